#!/usr/bin/env bash
# Tests what the project ships, after the native and Windows builds: an installation into a
# scratch prefix with consumers built against it (through pkg-config and through
# find_package where the build has the C API), the Debian package installed with dpkg and
# removed again (as root), and each Windows release zip unpacked, with a host linked against
# its Microsoft-format import library and run under Wine.
#
#   bash scripts/test-packages.sh [install] [deb] [zip32] [zip64]     (default: all four)
#
# Prints one line per check, "packages: NAME ok" or "packages: NAME failed", and exits
# non-zero when one failed.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
checks=("$@")
[ ${#checks[@]} -gt 0 ] || checks=(install deb zip32 zip64)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0

say() { echo "packages: $*"; }
fail() {
  echo "packages: $*" >&2
  return 1
}

version_of() {
  sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "build/$1/CMakeCache.txt"
}
# The library folder of an installation, relative to its prefix (lib/x86_64-linux-gnu).
libdir_of() {
  sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "build/$1/CMakeCache.txt"
}

# The consumers of the C API, through pkg-config and through find_package, against the
# shared and the static library; prefix is the installation, lib its library folder.
check_c_api_consumers() {
  local prefix=$1 version=$2 lib=$3 out=$scratch/consumers
  mkdir -p "$out"
  for f in $lib/libvorlex.so.1 $lib/libvorlex.so $lib/libvorlex.a $lib/pkgconfig/vorlex.pc \
           $lib/pkgconfig/vorlex-static.pc $lib/cmake/vorlex/vorlex-config.cmake; do
    [ -e "$prefix/$f" ] || fail "missing $f" || return 1
  done
  [ -L "$prefix/$lib/libvorlex.so" ] || fail "$lib/libvorlex.so is not a link" || return 1
  # The file is named after the library's own version, the link after its soname.
  local soname
  soname=$(readelf -d "$prefix/$lib/libvorlex.so.1" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
  [ "$soname" = libvorlex.so.1 ] || fail "soname $soname" || return 1
  [[ $(readlink "$prefix/$lib/libvorlex.so.1") == libvorlex.so.1.[0-9]*.[0-9]* ]] ||
    fail "libvorlex.so.1 -> $(readlink "$prefix/$lib/libvorlex.so.1")" || return 1

  local pc="env PKG_CONFIG_LIBDIR=$prefix/$lib/pkgconfig pkg-config"
  [ "$($pc --modversion vorlex)" = "$version" ] || fail "pkg-config: version $($pc --modversion vorlex)" || return 1
  # Plain paths: the installation's own folders, nothing climbing out of pkgconfig/.
  local flags
  flags=$($pc --cflags vorlex)
  [ "${flags% }" = "-I$prefix/include" ] || fail "pkg-config: cflags $flags" || return 1
  flags=$($pc --libs vorlex)
  [ "${flags% }" = "-L$prefix/$lib -lvorlex" ] || fail "pkg-config: libs $flags" || return 1
  local libdir
  libdir=$($pc --variable=libdir vorlex)
  [ "$libdir" = "$prefix/$lib" ] || fail "pkg-config: libdir $libdir" || return 1
  local define="-DVORLEX_EXPECTED_VERSION=\"$version\""
  # shellcheck disable=SC2046
  cc -Wall -Wextra -o "$out/pc_shared" tests/packages/consumer.c "$define" \
     $($pc --cflags --libs vorlex) -Wl,-rpath,"$libdir" || fail "pkg-config: shared build" || return 1
  grep -q 'NEEDED.*\[libvorlex\.so\.1\]' <<<"$(readelf -d "$out/pc_shared")" || fail "pkg-config: consumer does not need libvorlex.so.1" || return 1
  "$out/pc_shared" || fail "pkg-config: shared consumer" || return 1
  # The static forms: a whole static program from `pkg-config --static` (the libraries
  # libvorlex.a needs), and vorlex-static, libvorlex.a in an otherwise dynamic program.
  # shellcheck disable=SC2046
  cc -Wall -Wextra -static -o "$out/pc_static" tests/packages/consumer.c "$define" \
     $($pc --cflags --static --libs vorlex) || fail "pkg-config --static: build" || return 1
  ! readelf -d "$out/pc_static" 2>/dev/null | grep -q NEEDED || fail "pkg-config --static: consumer needs shared libraries" || return 1
  # shellcheck disable=SC2046
  cc -Wall -Wextra -o "$out/pc_archive" tests/packages/consumer.c "$define" \
     $($pc --cflags --libs vorlex-static) || fail "pkg-config vorlex-static: build" || return 1
  ! grep -q 'libvorlex' <<<"$(readelf -d "$out/pc_archive")" || fail "pkg-config vorlex-static: consumer needs a shared vorlex" || return 1

  # find_package, against the installation moved elsewhere: it finds its files from where
  # it lies.
  local moved=$scratch/moved-prefix
  cp -a "$prefix" "$moved"
  cmake -S tests/packages -B "$out/cmake" -DCMAKE_PREFIX_PATH="$moved" \
        -DCMAKE_FIND_USE_CMAKE_SYSTEM_PATH=OFF >"$out/cmake.log" 2>&1 || { cat "$out/cmake.log"; fail "find_package: configure"; return 1; }
  grep -qx "vorlex_DIR:PATH=$moved/$lib/cmake/vorlex" "$out/cmake/CMakeCache.txt" || fail "find_package: found another vorlex" || return 1
  cmake --build "$out/cmake" >"$out/build.log" 2>&1 || { cat "$out/build.log"; fail "find_package: build"; return 1; }
  rm -rf "${prefix:?}/lib"  # the moved copy alone serves the programs
  "$out/cmake/consumer_shared" && "$out/cmake/consumer_static" || fail "find_package: consumers" || return 1
  # The static consumers start with no libvorlex.so.1 anywhere.
  "$out/pc_static" && "$out/pc_archive" || fail "pkg-config: static consumers without libvorlex.so.1" || return 1
}

check_install() {
  local version lib prefix=$scratch/prefix
  version=$(version_of native)
  lib=$(libdir_of native)
  cmake --install build/native --prefix "$prefix" >/dev/null || return 1
  for f in bin/vorlex $lib/libvorlex32.so include/vorlex32.h share/man/man1/vorlex.1.gz \
           share/bash-completion/completions/vorlex share/doc/vorlex/copyright \
           share/locale/ja/LC_MESSAGES/vorlex.mo share/man/ja/man1/vorlex.1.gz; do
    [ -f "$prefix/$f" ] || fail "missing $f" || return 1
  done
  [ "$("$prefix/bin/vorlex" --version)" = "vorlex $version" ] || fail "vorlex --version" || return 1
  zgrep -q "^\.TH VORLEX 1 .* \"vorlex $version\"" "$prefix/share/man/man1/vorlex.1.gz" || fail "the man page names another version" || return 1
  # The installed program finds its catalog from where it lies: Japanese under ja_JP.
  mkdir -p "$scratch/locale"
  localedef -i ja_JP -f UTF-8 "$scratch/locale/ja_JP.UTF-8" 2>/dev/null || [ -d "$scratch/locale/ja_JP.UTF-8" ] ||
    fail "localedef ja_JP.UTF-8" || return 1
  [[ $(LOCPATH=$scratch/locale LC_ALL=ja_JP.UTF-8 "$prefix/bin/vorlex" --help) == 使い方:* ]] ||
    fail "the installed vorlex --help is not Japanese under ja_JP.UTF-8" || return 1
  cc -Wall -Wextra -o "$scratch/consumer32" tests/packages/consumer32.c -I"$prefix/include" \
     -L"$prefix/$lib" -lvorlex32 -Wl,-rpath,"$prefix/$lib" && "$scratch/consumer32" || fail "libvorlex32.so consumer" || return 1

  # The completion: the options that `vorlex --help` lists, and the words of the options
  # that take one of a few, each of which the command takes.
  local line want offered
  while IFS='|' read -r line want; do
    offered=$(PATH="$prefix/bin:$PATH" bash -c '
      source /usr/share/bash-completion/bash_completion
      source "$1"
      COMP_LINE=$2; COMP_POINT=${#COMP_LINE}; read -ra COMP_WORDS <<<"$2"
      [[ $2 == *" " ]] && COMP_WORDS+=("")
      COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
      _vorlex vorlex "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
      echo "${COMPREPLY[*]}"' _ "$prefix/share/bash-completion/completions/vorlex" "$line" 2>/dev/null)
    [ "$offered" = "$want" ] || fail "completion of '$line' offered '$offered', not '$want'" || return 1
    local option=${line#vorlex } word
    option=${option%%[= ]*}
    for word in $offered; do
      [[ $word == -* ]] && continue
      local given=("$option=$word")
      [[ $option == --* ]] || given=("$option" "$word")
      "$prefix/bin/vorlex" "${given[@]}" -q vorlex-no-such-term /dev/null
      [ $? = 1 ] || fail "vorlex ${given[*]} is refused" || return 1
    done
  done <<'CASES'
vorlex --ignore-c|--ignore-case
vorlex --input-encoding=|auto cp932 utf-8 utf-16 utf-16le utf-16be euc-jp iso-2022-jp
vorlex --input-encoding utf-16|utf-16 utf-16le utf-16be
vorlex --input-encoding=e|euc-jp
vorlex --encoding=c|cp932
vorlex --color=|never always auto
vorlex --binary-files=w|without-match
vorlex --binary-files |binary text without-match
vorlex -d |read skip recurse
vorlex --directories=s|skip
vorlex -D |read skip
vorlex --devices=r|read
CASES
  [ "$(bash -c 'source /usr/share/bash-completion/bash_completion; source "$1"; complete -p vorlex' _ \
       "$prefix/share/bash-completion/completions/vorlex")" = "complete -F _vorlex vorlex" ] ||
    fail "completion not registered" || return 1

  if [ -f "$prefix/include/vorlex.h" ]; then
    check_c_api_consumers "$prefix" "$version" "$lib"
  else
    # No C API in this build: then nothing of it is installed for pkg-config or CMake to find.
    ! env PKG_CONFIG_LIBDIR="$prefix/$lib/pkgconfig" pkg-config --exists vorlex || fail "vorlex.pc without the C API" || return 1
    ! cmake -S tests/packages -B "$scratch/no-api" -DCMAKE_PREFIX_PATH="$prefix" \
          -DCMAKE_FIND_USE_CMAKE_SYSTEM_PATH=OFF >"$scratch/no-api.log" 2>&1 || fail "find_package found vorlex without the C API" || return 1
    grep -q 'provided by "vorlex"' "$scratch/no-api.log" || { cat "$scratch/no-api.log"; return 1; }
    echo "packages: this build has no C API: its consumers were not built" >&2
  fi
}

# dpkg -i, the command and its manual page, dpkg --purge. One run at a time on a machine:
# the package is installed system-wide, so a vorlex package already there (installed, or
# removed with its configuration kept) is left alone and the check fails.
check_deb() {
  local version deb
  version=$(version_of native)
  [ "$(id -u)" = 0 ] || fail "the Debian package test installs the package: run it as root" || return 1
  cmake --build --preset native --target package >/dev/null || return 1
  deb=$root/build/native/vorlex_${version}_amd64.deb
  [ -f "$deb" ] || fail "no $deb" || return 1
  local depends
  depends=$(dpkg-deb -f "$deb" Depends)
  [[ $depends == *libc6* && $depends == *libstdc++6* ]] || fail "Depends: $depends" || return 1
  [[ "$(dpkg-deb -f "$deb" Recommends)" == *skkdic* ]] || fail "Recommends: $(dpkg-deb -f "$deb" Recommends)" || return 1
  # Debian's own checks: no error, no warning (the overrides the package ships say why
  # each overridden one does not apply).
  local hints
  hints=$(lintian --fail-on error,warning "$deb" 2>&1) || fail "lintian: $hints" || return 1
  hints=$(grep -v '^running with root privileges' <<<"$hints")
  [ -z "$hints" ] || fail "lintian: $hints" || return 1
  (
    flock -w 600 9 || exit 1
    local known
    known=$(dpkg-query -W -f '${db:Status-Status}' vorlex 2>/dev/null)
    if [ -n "$known" ] && [ "$known" != not-installed ]; then
      fail "a vorlex package is on this machine already ($known); not replacing it"
      exit 1
    fi
    trap 'dpkg --purge vorlex >/dev/null 2>&1' EXIT
    dpkg -i "$deb" >/dev/null || exit 1
    [ "$(/usr/bin/vorlex --version)" = "vorlex $version" ] || fail "vorlex --version" || exit 1
    local page=/usr/share/man/man1/vorlex.1.gz shown warnings
    shown=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>"$scratch/man.err") || exit 1
    warnings=$(cat "$scratch/man.err")
    [ -z "$warnings" ] || fail "man: $warnings" || exit 1
    grep -q -- '--ignore-case' <<<"$shown" && grep -q 'EXIT STATUS' <<<"$shown" || fail "man -l shows no options" || exit 1
    [ "$(man -w vorlex)" = "$page" ] || fail "man -w vorlex: $(man -w vorlex)" || exit 1
    # The Japanese page, where a Japanese reader's man finds it.
    local ja_page=/usr/share/man/ja/man1/vorlex.1.gz
    shown=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$ja_page" 2>"$scratch/man.err") || exit 1
    warnings=$(cat "$scratch/man.err")
    [ -z "$warnings" ] || fail "man (Japanese): $warnings" || exit 1
    grep -q '終了ステータス' <<<"$shown" || fail "the Japanese man page shows no exit status" || exit 1
    [ "$(man -w -L ja vorlex)" = "$ja_page" ] || fail "man -w -L ja vorlex: $(man -w -L ja vorlex)" || exit 1
    if [ -f /usr/include/vorlex.h ]; then
      # The C API as the system has it: pkg-config's own search path (which leaves out
      # the system's folders, and shows no other), the loader's cache.
      local flags
      flags="$(pkg-config --cflags vorlex)|$(pkg-config --libs vorlex)"
      [ "${flags// /}" = "|-lvorlex" ] || fail "pkg-config under /usr: $flags" || exit 1
      # shellcheck disable=SC2046
      cc -Wall -Wextra -o "$scratch/deb_consumer" tests/packages/consumer.c \
         "-DVORLEX_EXPECTED_VERSION=\"$version\"" $(pkg-config --cflags --libs vorlex) &&
        "$scratch/deb_consumer" || fail "consumer of the installed package" || exit 1
    fi
    dpkg --purge vorlex >/dev/null || exit 1
    trap - EXIT
    [ ! -e /usr/bin/vorlex ] && [ ! -e "$page" ] || fail "files left after dpkg --purge" || exit 1
  ) 9>/run/lock/vorlex-package-test.lock
}

# The release zip of a Windows preset: its files, the exports of its DLL, its import library
# in the Microsoft format, a host linked against that library and run under Wine, vorlex.exe.
check_zip() {
  local preset=$1 name=$2 arch=$3 cc=$4 version dir
  version=$(version_of "$preset")
  cmake --build --preset "$preset" --target package >/dev/null || return 1
  dir=$scratch/$name
  mkdir -p "$dir"
  (cd "$dir" && cmake -E tar xf "$root/build/$preset/$name-$version-$arch.zip") || return 1
  dir=$dir/$name-$version-$arch
  local listed expected
  listed=$(cd "$dir" && ls | sort | tr '\n' ' ')
  expected=$(printf '%s\n' README.txt "lib$name.dll.a" vorlex.exe vorlex32.h "$name.def" "$name.dll" \
             "$name.lib" vorlex.h vorlex.dll libvorlex.dll.a vorlex.lib vorlex.def two_threads.c \
             two_threads.exe | sort | tr '\n' ' ')
  [ "$listed" = "$expected" ] || fail "$name zip holds: $listed" || return 1

  # The DLL publishes exactly the names of the shipped .def at their ordinals.
  local published shipped
  published=$("${cc%-gcc*}-objdump" -p "$dir/$name.dll" |
              sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/s/^\s*\[ *\([0-9]*\)\] \(.*\)/\2 \1/p' |
              awk '{print $1, "@" $2 + 1}' | sort)
  shipped=$(grep -E '^[^;].* @[0-9]+$' "$dir/$name.def" | sort)
  [ "$(wc -l <<<"$shipped")" = 35 ] && [ "$published" = "$shipped" ] || fail "$name.dll exports differ from $name.def" || return 1

  # Microsoft's short import format, every export imported under its published name.
  local by_name
  by_name=$(llvm-readobj "$dir/$name.lib" | grep -c 'Name type: name')
  [ "$by_name" = 35 ] || fail "$name.lib: $by_name imports by name" || return 1

  "$cc" -Wall -Wextra -I"$dir" -o "$dir/release_host.exe" tests/packages/release_host.c "$dir/$name.lib" ||
    return 1
  grep -q "DLL Name: $name.dll" <<<"$("${cc%-gcc*}-objdump" -p "$dir/release_host.exe")" || fail "host does not import $name.dll" || return 1
  local run="env WINEPREFIX=$root/build/$preset/wineprefix $root/cmake/wine-run.sh"
  (cd "$dir" && $run release_host.exe 2>/dev/null) || fail "release host under Wine" || return 1
  [ "$(cd "$dir" && $run vorlex.exe --version 2>/dev/null | tr -d '\r')" = "vorlex $version" ] || fail "vorlex.exe --version" || return 1

  # The reentrant C API: vorlex.dll publishes the functions vorlex.h declares, each import
  # library imports them all, and the example runs: as shipped, and built from its source
  # against each import library.
  local declared
  declared=$(sed -n 's/^VORLEX_PUBLIC .*[ *]\(vorlex_[a-z0-9_]*\)(.*/\1/p' "$dir/vorlex.h" | sort)
  published=$("${cc%-gcc*}-objdump" -p "$dir/vorlex.dll" |
              sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/s/^\s*\[ *[0-9]*\] \(.*\)/\1/p' | sort)
  [ -n "$declared" ] && [ "$published" = "$declared" ] || fail "vorlex.dll exports: $published" || return 1
  by_name=$(llvm-readobj "$dir/vorlex.lib" | grep -c 'Name type: ')
  [ "$by_name" = "$(wc -l <<<"$declared")" ] || fail "vorlex.lib: $by_name imports" || return 1
  local sample=$root/samples/sample-sjis.txt want got
  want=$(printf '%s\n' "vorlex $version" "thread 1: 1 hit lines, 1 hits in 40 lines" "19:   7. The Lighthouse Keeper's Daughter" \
         "thread 2: 1 hit lines, 2 hits in 40 lines" "8: Harbor" "8: HARBOR")
  "$cc" -Wall -Wextra -I"$dir" -o "$dir/two_threads_msvc_lib.exe" "$dir/two_threads.c" "$dir/vorlex.lib" \
        -static -pthread || fail "example against vorlex.lib" || return 1
  "$cc" -Wall -Wextra -I"$dir" -o "$dir/two_threads_mingw_lib.exe" "$dir/two_threads.c" -L"$dir" -lvorlex \
        -static -pthread || fail "example against libvorlex.dll.a" || return 1
  local example
  for example in two_threads.exe two_threads_msvc_lib.exe two_threads_mingw_lib.exe; do
    got=$(cd "$dir" && $run "$example" "$sample" Lighthouse harbor 2>/dev/null | tr -d '\r')
    [ "$got" = "$want" ] || fail "$example under Wine: $got" || return 1
  done
}

for check in "${checks[@]}"; do
  case $check in
    install) check_install ;;
    deb) check_deb ;;
    zip32) check_zip windows vorlex32 win32 i686-w64-mingw32-gcc ;;
    zip64) check_zip windows64 vorlex64 win64 x86_64-w64-mingw32-gcc ;;
    *) fail "unknown check $check"; false ;;
  esac
  if [ $? = 0 ]; then
    say "$check ok"
  else
    say "$check failed"
    status=1
  fi
done
exit $status
