# The Windows release: `cmake --build --preset windows --target package` (or windows64)
# makes vorlex32-VERSION-win32.zip (vorlex64-VERSION-win64.zip) holding the DLL, its header,
# its module definition in the form Microsoft's tools read, the mingw import library, an
# import library in the Microsoft format, vorlex.exe and a README; and the reentrant C API
# (vorlex.h) as vorlex.dll with its two import libraries (libvorlex.dll.a, vorlex.lib),
# its module definition and its example host (two_threads.c, two_threads.exe).
if(VORLEX_HOST_LIBRARY STREQUAL "vorlex64")
  set(release_arch win64)
  set(release_machine x64)
  set(release_lookup "xSet")
else()
  set(release_arch win32)
  set(release_machine x86)
  set(release_lookup "_xSet@4")
endif()
set(release_dir ${CMAKE_BINARY_DIR}/release)
set(release_def ${release_dir}/${VORLEX_HOST_LIBRARY}.def)
set(release_lib ${release_dir}/${VORLEX_HOST_LIBRARY}.lib)

# The Microsoft-format import library is made from that module definition by lld-link,
# which writes only an import library when it is given a .def and no objects. (Its
# name-type rules are Microsoft's: "_xSet@4" is imported under that very name; mingw's
# dlltool and llvm-dlltool would strip the underscore.)
find_program(VORLEX_LLD_LINK NAMES lld-link lld-link-14)
add_custom_command(
  OUTPUT ${release_def}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${VORLEX_HOST_DEF} -DOUTPUT=${release_def}
          -P ${CMAKE_SOURCE_DIR}/cmake/msvc-def.cmake
  DEPENDS ${VORLEX_HOST_DEF} ${CMAKE_SOURCE_DIR}/cmake/msvc-def.cmake
  COMMENT "Module definition of ${VORLEX_HOST_LIBRARY}.dll for Microsoft's tools")
set(release_files ${release_def})
if(VORLEX_LLD_LINK)
  add_custom_command(
    OUTPUT ${release_lib}
    COMMAND ${VORLEX_LLD_LINK} /nologo /machine:${release_machine} /def:${release_def}
            /out:${VORLEX_HOST_LIBRARY}.dll /implib:${release_lib}
    WORKING_DIRECTORY ${release_dir}
    DEPENDS ${release_def}
    COMMENT "Microsoft-format import library ${VORLEX_HOST_LIBRARY}.lib")
  list(APPEND release_files ${release_lib})
else()
  message(WARNING "lld-link not found (Debian package lld): the release zip lacks ${VORLEX_HOST_LIBRARY}.lib")
endif()

# vorlex.dll's Microsoft-format import library, from the module definition the mingw link
# wrote (plain names: lld-link adds the underscore of 32-bit C functions itself).
set(capi_def ${CMAKE_BINARY_DIR}/bin/vorlex.def)
set(capi_lib ${release_dir}/vorlex.lib)
if(VORLEX_LLD_LINK)
  add_custom_command(
    OUTPUT ${capi_lib}
    COMMAND ${VORLEX_LLD_LINK} /nologo /machine:${release_machine} /def:${capi_def}
            /out:vorlex.dll /implib:${capi_lib}
    WORKING_DIRECTORY ${release_dir}
    DEPENDS vorlex_capi_shared
    COMMENT "Microsoft-format import library vorlex.lib")
  list(APPEND release_files ${capi_lib})
endif()
add_custom_target(release_files ALL DEPENDS ${release_files})

configure_file(${CMAKE_SOURCE_DIR}/dist/windows/README.txt.in ${release_dir}/README.txt @ONLY)

install(TARGETS ${VORLEX_HOST_LIBRARY} RUNTIME DESTINATION . ARCHIVE DESTINATION .)
install(FILES ${CMAKE_SOURCE_DIR}/include/vorlex32.h ${release_files} ${release_dir}/README.txt
        DESTINATION .)
if(TARGET vorlex)
  install(TARGETS vorlex RUNTIME DESTINATION .)
endif()
install(TARGETS vorlex_capi_shared vorlex_two_threads RUNTIME DESTINATION . ARCHIVE DESTINATION .)
install(FILES ${CMAKE_SOURCE_DIR}/include/vorlex.h ${capi_def} ${CMAKE_SOURCE_DIR}/examples/two_threads.c
        DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME ${VORLEX_HOST_LIBRARY}-${PROJECT_VERSION}-${release_arch})
set(CPACK_STRIP_FILES ON)
include(CPack)
