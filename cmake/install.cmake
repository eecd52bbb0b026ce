# What `cmake --install` puts where on Linux (GNUInstallDirs), and the Debian package that
# `cmake --build --preset native --target package` makes of the same files
# (vorlex_VERSION_amd64.deb). The C API's libraries, header, pkg-config file and CMake
# package are installed where the build has the C API.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

if(TARGET vorlex)
  install(TARGETS vorlex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(TARGETS vorlex32 LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${CMAKE_SOURCE_DIR}/include/vorlex32.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${CMAKE_SOURCE_DIR}/docs/vorlex.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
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
  # Both files find the installed tree from where they lie, so an installation can move
  # (cmake --install --prefix, DESTDIR, the Debian package's /usr).
  file(RELATIVE_PATH VORLEX_PC_TO_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
  configure_file(${CMAKE_SOURCE_DIR}/dist/vorlex.pc.in ${CMAKE_BINARY_DIR}/dist/vorlex.pc @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/dist/vorlex.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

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

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorlex)
set(CPACK_PACKAGE_VENDOR "vorlex developers")
set(CPACK_PACKAGE_CONTACT "vorlex developers <vorlex@invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Japanese (Shift_JIS, CP932) text search: command and library")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "vorlex searches Shift_JIS text files line by line for up to 60 terms, comparing\n"
    "characters after a normalization of case, full and half width, hiragana and\n"
    "katakana. The package holds the vorlex command with its manual page and bash\n"
    "completion, and the library libvorlex32.so with its header.")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_STRIP_FILES ON)
include(CPack)
