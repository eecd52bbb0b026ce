"""vorlex.dask.search on a local cluster of two worker processes (loopback only): the
same hits as vorlex.grep, and partitions balanced by size."""
import os

import pytest

import vorlex

distributed = pytest.importorskip("distributed")
import vorlex.dask  # noqa: E402  (needs dask)


@pytest.fixture(scope="module")
def client():
    cluster = distributed.LocalCluster(n_workers=2, threads_per_worker=2, processes=True,
                                       host="127.0.0.1", dashboard_address=None)
    with distributed.Client(cluster) as c:
        yield c
    cluster.close()


def key(hit):
    return (hit["path"], hit["line_number"], hit["start"])


@pytest.mark.parametrize("terms,keywords", [
    ("灯台", {}),
    ("harbor\n港", {"ignore_case": True, "width": True, "only_matching": True}),
    ("[0-9]行目&灯台", {"pattern": True}),
])
def test_the_same_hits_as_grep(client, tree, terms, keywords):
    bag = vorlex.dask.search(str(tree / "**" / "*.txt"), terms, client=client, **keywords)
    got = bag.compute()
    expected = [h._asdict() for h in vorlex.grep(terms, tree, recursive=True, **keywords)]
    assert expected
    assert sorted(got, key=key) == sorted(expected, key=key)
    # Workers in other processes did the work.
    assert bag.npartitions > 1


def test_a_folder_or_a_list_of_names(client, tree):
    files = sorted(str(p) for p in tree.rglob("*.txt"))
    by_list = vorlex.dask.search(files, "港町", client=client, partitions=3)
    by_folder = vorlex.dask.search(tree, "港町", client=client)
    assert by_list.npartitions == 3
    assert sorted(by_list.compute(), key=key) == sorted(by_folder.compute(), key=key)
    assert len(by_list.compute()) == 14


def test_errors(client, tree):
    with pytest.raises(ValueError):
        vorlex.dask.search(tree, "\ud800", client=client)
    missing = vorlex.dask.search([str(tree / "missing.txt")], "港", client=client)
    with pytest.raises(FileNotFoundError):
        missing.compute()
    assert vorlex.dask.search(str(tree / "*.none"), "港", client=client).compute() == []


def test_groups_are_balanced_by_size(tmp_path):
    sizes = [1000, 900, 800, 400, 300, 300, 200, 100, 50, 10]
    files = []
    for i, s in enumerate(sizes):
        p = tmp_path / f"f{i}.txt"
        p.write_bytes(b"x" * s)
        files.append(str(p))
    groups = vorlex.dask.groups_by_size(files, 3)
    assert sorted(f for g in groups for f in g) == sorted(files)
    totals = [sum(os.path.getsize(f) for f in g) for g in groups]
    assert max(totals) - min(totals) <= max(sizes)
    assert len(vorlex.dask.groups_by_size(files, 50)) == len(files)
    assert vorlex.dask.groups_by_size([], 4) == []


def test_a_data_frame_without_meta(client, tree):
    pandas = pytest.importorskip("pandas")
    frame = vorlex.dask.search(tree, "港町", client=client, partitions=4).to_dataframe()
    got = frame.compute()
    assert list(got.columns) == list(vorlex.Hit._fields)
    assert len(got) == 14
    assert got["line_number"].dtype == "int64" and got["start"].dtype == "int64"
    # No hit at all, and hits in a later partition only: the columns are known just
    # the same.
    none = vorlex.dask.search(tree, "見当たらない", client=client).to_dataframe().compute()
    assert list(none.columns) == list(vorlex.Hit._fields) and len(none) == 0
    late = tree / "zz" / "late.txt"
    late.parent.mkdir()
    late.write_bytes("まれな語\n".encode("cp932"))
    rare = vorlex.dask.search(tree, "まれな語", client=client, partitions=6).to_dataframe()
    assert rare.compute()["path"].tolist() == [str(late)]
    assert isinstance(got, pandas.DataFrame)


def test_the_files_of_greps_walk(client, tmp_path):
    """Hidden files, links (one leading nowhere), binary files, globs and excluded
    folders: the files searched are those vorlex.grep searches with the same keywords."""
    root = tmp_path / "walk"
    (root / "sub").mkdir(parents=True)
    (root / ".hid").mkdir()
    (root / "a.txt").write_bytes("港 a\n".encode())
    (root / ".hidden.txt").write_bytes("港 hidden\n".encode())
    (root / ".hid" / "in.txt").write_bytes("港 in\n".encode())
    (root / "sub" / "bin.dat").write_bytes("港 bin\n\0\n".encode())
    (root / "sub" / "c.md").write_bytes("港 c\n".encode("cp932"))
    os.symlink("nowhere", root / "broken")
    os.symlink("a.txt", root / "link.txt")
    cases = [{}, {"hidden": True}, {"follow_links": True}, {"binary_files": "text"},
             {"include": ["*.txt"]}, {"exclude": ["c*"]}, {"exclude_dir": ["sub"]}]
    for keywords in cases:
        dask_errors, grep_errors = [], []
        got = vorlex.dask.search(root, "港", client=client, on_error=dask_errors.append,
                                 **keywords).compute()
        expected = [h._asdict() for h in vorlex.grep("港", root, recursive=True,
                                                     on_error=grep_errors.append, **keywords)]
        assert sorted(got, key=key) == sorted(expected, key=key), keywords
        assert [e.filename for e in dask_errors] == [e.filename for e in grep_errors]
    # The link that leads nowhere, followed, raises without on_error; a glob holds the
    # same rules.
    with pytest.raises(FileNotFoundError):
        vorlex.dask.search(root, "港", client=client, follow_links=True)
    hidden = vorlex.dask.search(str(root / "**" / "*.txt"), "港", client=client, hidden=True)
    assert sorted(h["path"] for h in hidden.compute()) == [
        str(root / ".hid" / "in.txt"), str(root / ".hidden.txt"), str(root / "a.txt")]
    plain = vorlex.dask.search(str(root / "**" / "*.txt"), "港", client=client)
    assert [h["path"] for h in plain.compute()] == [str(root / "a.txt")]
