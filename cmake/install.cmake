# What `cmake --install` puts where on Linux (GNUInstallDirs), and the Debian package that
# `cmake --build --preset native --target package` makes of the same files
# (vorlex_VERSION_amd64.deb, by cmake/make-deb.cmake). The C API's libraries, header,
# pkg-config files and CMake package are installed where the build has the C API.
# Libraries go to the machine's multiarch folder (lib/x86_64-linux-gnu) where the system
# has one, as Debian lays them out, whatever the prefix (a plain "lib", GNUInstallDirs'
# choice outside /usr, included; -DCMAKE_INSTALL_LIBDIR=other/folder is kept).
if(CMAKE_LIBRARY_ARCHITECTURE AND (NOT DEFINED CACHE{CMAKE_INSTALL_LIBDIR} OR "$CACHE{CMAKE_INSTALL_LIBDIR}" STREQUAL "lib"))
  set(CMAKE_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE} CACHE PATH "Object code libraries (LIBDIR)" FORCE)
endif()
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)
include(${CMAKE_CURRENT_LIST_DIR}/messages.cmake)

# Manual pages are installed compressed (gzip -9n: no name or time stamp in the file, so
# that two builds make the same bytes): docs/vorlex.1 as man1/vorlex.1, docs/vorlex.LANG.1
# as LANG/man1/vorlex.1.
file(GLOB man_pages CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/vorlex.1 ${CMAKE_SOURCE_DIR}/docs/vorlex.*.1)
set(man_dir ${CMAKE_BINARY_DIR}/dist/man)
set(man_outputs)
foreach(page ${man_pages})
  get_filename_component(name ${page} NAME)
  set(section_dir man1)
  if(name MATCHES "^vorlex\\.([^.]+)\\.1$")
    set(section_dir ${CMAKE_MATCH_1}/man1)
  endif()
  add_custom_command(OUTPUT ${man_dir}/${section_dir}/vorlex.1.gz
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${man_dir}/${section_dir}
                     COMMAND gzip -9n -c ${page} > ${man_dir}/${section_dir}/vorlex.1.gz
                     DEPENDS ${page} VERBATIM)
  list(APPEND man_outputs ${man_dir}/${section_dir}/vorlex.1.gz)
  install(FILES ${man_dir}/${section_dir}/vorlex.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${section_dir})
endforeach()
add_custom_target(man_pages ALL DEPENDS ${man_outputs})

if(TARGET vorlex)
  install(TARGETS vorlex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(TARGETS vorlex32 LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${CMAKE_SOURCE_DIR}/include/vorlex32.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
# The package's copyright and its change log (Debian's format, compressed as man pages are).
configure_file(${CMAKE_SOURCE_DIR}/dist/debian/changelog.in ${CMAKE_BINARY_DIR}/dist/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/dist/changelog.gz
                   COMMAND gzip -9n -f -k ${CMAKE_BINARY_DIR}/dist/changelog
                   DEPENDS ${CMAKE_BINARY_DIR}/dist/changelog VERBATIM)
add_custom_target(changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/dist/changelog.gz)
install(FILES ${CMAKE_SOURCE_DIR}/dist/debian/copyright ${CMAKE_BINARY_DIR}/dist/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/dist/bash-completion/vorlex
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

if(TARGET vorlex_capi_shared)
  install(TARGETS vorlex_capi_shared LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(TARGETS vorlex_capi ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(FILES ${CMAKE_SOURCE_DIR}/include/vorlex.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

  # The libraries' C++ code needs these where a host links the static library.
  set(VORLEX_STATIC_LINK_LIBRARIES stdc++ m)
  list(TRANSFORM VORLEX_STATIC_LINK_LIBRARIES PREPEND -l OUTPUT_VARIABLE pc_libs)
  list(JOIN pc_libs " " VORLEX_PC_LIBS_PRIVATE)
  string(APPEND VORLEX_PC_LIBS_PRIVATE " -pthread")
  # vorlex.pc (the shared library; with --static, what linking libvorlex.a adds) and
  # vorlex-static.pc (libvorlex.a itself), written with the prefix of the install.
  install(CODE "
    set(SOURCE_DIR \"${CMAKE_SOURCE_DIR}\")
    set(STAGE_DIR \"${CMAKE_BINARY_DIR}/dist\")
    set(LIBDIR \"${CMAKE_INSTALL_LIBDIR}\")
    set(INCLUDEDIR \"${CMAKE_INSTALL_INCLUDEDIR}\")
    set(PROJECT_VERSION \"${PROJECT_VERSION}\")
    set(VORLEX_PC_LIBS_PRIVATE \"${VORLEX_PC_LIBS_PRIVATE}\")
    include(\"${CMAKE_SOURCE_DIR}/cmake/pkg-config-files.cmake\")")

  set(config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/vorlex)
  configure_package_config_file(${CMAKE_SOURCE_DIR}/dist/vorlex-config.cmake.in
                                ${CMAKE_BINARY_DIR}/dist/vorlex-config.cmake
                                INSTALL_DESTINATION ${config_dir}
                                PATH_VARS CMAKE_INSTALL_LIBDIR CMAKE_INSTALL_INCLUDEDIR)
  write_basic_package_version_file(${CMAKE_BINARY_DIR}/dist/vorlex-config-version.cmake
                                   COMPATIBILITY SameMajorVersion)
  install(FILES ${CMAKE_BINARY_DIR}/dist/vorlex-config.cmake
                ${CMAKE_BINARY_DIR}/dist/vorlex-config-version.cmake
          DESTINATION ${config_dir})
endif()

# The Debian package: cmake/make-deb.cmake builds it with dpkg-deb from the files CPack
# installs under /usr, with the control data it writes itself (a trigger, not a script, to
# run ldconfig; dependencies from dpkg-shlibdeps).
set(CPACK_GENERATOR External)
set(CPACK_EXTERNAL_ENABLE_STAGING ON)
set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${CMAKE_SOURCE_DIR}/cmake/make-deb.cmake)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Installed with DESTDIR, so that the files written at install time (vorlex.pc) see /usr.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_NAME vorlex)
set(CPACK_PACKAGE_VENDOR "vorlex developers")
set(CPACK_PACKAGE_CONTACT "vorlex developers <vorlex@vorlex.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Japanese (Shift_JIS, CP932) text search: command and libraries")
# (No semicolon in the text: CMake would take it for a list separator.)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "vorlex searches Shift_JIS (CP932) and Unicode text line by line for up to\n"
    "60 terms, comparing characters after a normalization of case, full and half\n"
    "width, hiragana and katakana. The package holds:\n"
    "  - the vorlex command (grep's options), with its manual pages in English\n"
    "    and Japanese, its messages in Japanese and a bash completion. Its romaji\n"
    "    search (--romaji) reads the SKK dictionary of skkdic.\n"
    "  - libvorlex.so.1, the reentrant C library (vorlex.h), with the static\n"
    "    libvorlex.a, pkg-config files and a CMake package.\n"
    "  - libvorlex32.so, the library of the 35 classic functions (vorlex32.h).")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# --romaji reads SKK's dictionary (/usr/share/skk/SKK-JISYO.L) when it is installed.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS skkdic)
set(CPACK_DEBIAN_CAPI_SONAME_NAME vorlex)
set(CPACK_DEBIAN_CAPI_SOVERSION ${VORLEX_CAPI_SOVERSION})
set(CPACK_DEBIAN_LINTIAN_OVERRIDES ${CMAKE_SOURCE_DIR}/dist/debian/lintian-overrides)
# The compression libraries the command loads for --search-zip by their sonames, which
# dpkg-shlibdeps cannot see.
set(vorlex_zip_libraries "zlib1g, libbz2-1.0, liblzma5, libzstd1")
# And the reading dictionary --romaji looks words up in (/usr/share/skk/SKK-JISYO.L).
set(vorlex_recommends "${vorlex_zip_libraries}, skkdic")
if(CPACK_DEBIAN_PACKAGE_RECOMMENDS)
  string(APPEND CPACK_DEBIAN_PACKAGE_RECOMMENDS ", ${vorlex_recommends}")
else()
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${vorlex_recommends}")
endif()
set(CPACK_STRIP_FILES ON)
include(CPack)
