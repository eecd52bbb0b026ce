#!/usr/bin/env bash
# Installs what the builds and tests need on a Debian machine (as root), and nothing
# that is already there: the mingw-w64 cross compilers (i686 and x86_64), Wine (32-bit
# and 64-bit), Xvfb, Japanese fonts and Wine's own, clang (the clang preset and the
# fuzzers), clang-format (scripts/format.sh), the locale data the command-line tests use,
# what the package tests use (lld-link for the Microsoft import libraries,
# llvm-readobj, dpkg-shlibdeps, file, man, pkg-config, bash completion), and Debian's
# Python with the packages the Python package's tests need; nkf for the detection tests;
# the compression libraries of --search-zip and the compressors, ripgrep and git its
# command tests compare with.
#
#   bash scripts/setup.sh            everything above
#   bash scripts/setup.sh --native   only what the native build of the command needs (the
#                                    compiler, CMake, iconv), as scripts/run-sample.sh uses
set -euo pipefail

need=()
# What the native build of the vorlex command needs.
command -v cmake >/dev/null || need+=(cmake)
command -v g++ >/dev/null || need+=(g++)
command -v make >/dev/null || need+=(make)
command -v iconv >/dev/null || need+=(libc-bin)

install_needed() {
  [ ${#need[@]} -gt 0 ] || return 0
  if [ "$(id -u)" != 0 ]; then
    echo "setup: missing packages (${need[*]}); run this script as root to install them" >&2
    exit 1
  fi
  if [[ " ${need[*]} " == *":i386 "* ]]; then
    dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
  fi
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
}
if [ "${1:-}" = --native ]; then
  install_needed
  exit 0
fi

# Everything else the builds and tests use.
[ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
[ -d /usr/src/googletest ] || need+=(googletest)
[ -f /usr/include/benchmark/benchmark.h ] || need+=(libbenchmark-dev)
command -v i686-w64-mingw32-g++-posix >/dev/null || need+=(g++-mingw-w64-i686)
command -v x86_64-w64-mingw32-g++-posix >/dev/null || need+=(g++-mingw-w64-x86-64)
command -v wine >/dev/null || need+=(wine)
dpkg -s wine32:i386 >/dev/null 2>&1 || need+=(wine32:i386)
[ -x /usr/lib/wine/wine64 ] || need+=(wine64)
dpkg -s fonts-wine >/dev/null 2>&1 || need+=(fonts-wine)
command -v xvfb-run >/dev/null || need+=(xvfb xauth)
dpkg -s fonts-ipafont-gothic >/dev/null 2>&1 || need+=(fonts-ipafont-gothic fonts-ipafont-mincho)
command -v clang++ >/dev/null || need+=(clang)
dpkg -s libclang-rt-14-dev >/dev/null 2>&1 || need+=(libclang-rt-14-dev)
command -v clang-format >/dev/null || need+=(clang-format)
# nkf: the reference that the tests of encoding detection compare with.
command -v nkf >/dev/null || need+=(nkf)
command -v lld-link >/dev/null || need+=(lld)
command -v llvm-readobj >/dev/null || need+=(llvm)
command -v dpkg-shlibdeps >/dev/null || need+=(dpkg-dev)
command -v file >/dev/null || need+=(file)
command -v man >/dev/null || need+=(man-db)
command -v pkg-config >/dev/null || need+=(pkgconf)
[ -f /usr/share/bash-completion/bash_completion ] || need+=(bash-completion)
command -v lintian >/dev/null || need+=(lintian)
# msgfmt compiles the command's catalogs (po/); xgettext lists the messages marked in cli/.
command -v msgfmt >/dev/null || need+=(gettext)
# bench/run.sh draws docs/benchmarks.svg with gnuplot.
command -v gnuplot >/dev/null || need+=(gnuplot-nox)
# The Python package and its tests use Debian's own Python (/usr/bin/python3), whatever
# python3 comes first on PATH.
[ -x /usr/bin/python3 ] || need+=(python3)
dpkg -s python3-venv >/dev/null 2>&1 || need+=(python3-venv)
dpkg -s python3-pip >/dev/null 2>&1 || need+=(python3-pip)
dpkg -s python3-setuptools >/dev/null 2>&1 || need+=(python3-setuptools)
dpkg -s python3-wheel >/dev/null 2>&1 || need+=(python3-wheel)
dpkg -s python3-pytest >/dev/null 2>&1 || need+=(python3-pytest)
dpkg -s python3-dask >/dev/null 2>&1 || need+=(python3-dask)
dpkg -s python3-distributed >/dev/null 2>&1 || need+=(python3-distributed)
# vorlex.dask's bags become data frames through pandas.
dpkg -s python3-pandas >/dev/null 2>&1 || need+=(python3-pandas)
# The compression libraries the command's --search-zip reads through (zlib also for the
# Windows builds), and the compressors its tests make their fixtures with.
dpkg -s zlib1g-dev >/dev/null 2>&1 || need+=(zlib1g-dev)
dpkg -s libbz2-dev >/dev/null 2>&1 || need+=(libbz2-dev)
dpkg -s liblzma-dev >/dev/null 2>&1 || need+=(liblzma-dev)
dpkg -s libzstd-dev >/dev/null 2>&1 || need+=(libzstd-dev)
dpkg -s libz-mingw-w64-dev >/dev/null 2>&1 || need+=(libz-mingw-w64-dev)
command -v gzip >/dev/null || need+=(gzip)
command -v bzip2 >/dev/null || need+=(bzip2)
command -v xz >/dev/null || need+=(xz-utils)
command -v zstd >/dev/null || need+=(zstd)
# The tools the command's tests compare with: ripgrep for its forms, git for ignore files.
command -v rg >/dev/null || need+=(ripgrep)
command -v git >/dev/null || need+=(git)
# The sources of the kanji variant table, which a test checks the committed table against
# (chars/generate/kanji_variants.py).
dpkg -s kanjidic >/dev/null 2>&1 || need+=(kanjidic)
dpkg -s unicode-data >/dev/null 2>&1 || need+=(unicode-data)
# The definition of the ja_JP locale, which the Windows command tests generate for Wine.
[ -f /usr/share/i18n/locales/ja_JP ] || need+=(locales)

install_needed
