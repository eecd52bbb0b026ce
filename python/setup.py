"""The build step of the vorlex package (its metadata is in pyproject.toml): it copies the
C library the package loads (libvorlex.so.1) into it.

    python3 -m pip install --no-build-isolation ./python

Nothing is downloaded. The library is the file VORLEX_LIBRARY names when that is set;
otherwise it is built with CMake from the source tree this folder is part of: in the
native preset's build folder when that is configured (build/native), else in a build
folder of its own (build/python-library).
"""
import os
import shutil
import subprocess

from setuptools import setup
from setuptools.command.build_py import build_py

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
LIBRARY = "libvorlex.so.1"


def library_file():
    named = os.environ.get("VORLEX_LIBRARY")
    if named:
        if not os.path.isfile(named):
            raise SystemExit(f"VORLEX_LIBRARY names no file: {named}")
        return named
    if not os.path.isfile(os.path.join(ROOT, "capi", "CMakeLists.txt")):
        raise SystemExit("not inside the vorlex source tree: set VORLEX_LIBRARY to a "
                         "built libvorlex.so.1")
    build = os.path.join(ROOT, "build", "native")
    if not os.path.isfile(os.path.join(build, "CMakeCache.txt")):
        build = os.path.join(ROOT, "build", "python-library")
        subprocess.check_call(["cmake", "-S", ROOT, "-B", build, "-DCMAKE_BUILD_TYPE=Release",
                               "-DBUILD_TESTING=OFF", "-DVORLEX_BENCHMARKS=OFF"])
    subprocess.check_call(["cmake", "--build", build, "--target", "vorlex_capi_shared",
                           "-j8"])
    return os.path.join(build, "bin", LIBRARY)


class BuildWithLibrary(build_py):
    """Copies the library into the package as it is built."""

    def run(self):
        super().run()
        target = os.path.join(self.build_lib, "vorlex", LIBRARY)
        shutil.copyfile(library_file(), target)


commands = {"build_py": BuildWithLibrary}
try:
    from wheel.bdist_wheel import bdist_wheel

    class PlatformWheel(bdist_wheel):
        """The wheel holds a machine's library: tag it for the platform, any Python 3."""

        def finalize_options(self):
            super().finalize_options()
            self.root_is_pure = False

        def get_tag(self):
            return "py3", "none", super().get_tag()[2]

    commands["bdist_wheel"] = PlatformWheel
except ImportError:
    pass

setup(cmdclass=commands)
