# Writes vorlex.pc and vorlex-static.pc into the installation as it is installed, with the
# prefix it is installed under (cmake --install --prefix, the Debian package's /usr), so
# that every path in them is plain: "/usr/include", never "/usr/lib/pkgconfig/../../include".
# An installation moved after it was made is found with pkgconf --define-prefix.
# Run by install(CODE) with SOURCE_DIR, STAGE_DIR (a build folder), LIBDIR, INCLUDEDIR,
# PROJECT_VERSION and VORLEX_PC_LIBS_PRIVATE set; CMAKE_INSTALL_PREFIX is the install's own.
foreach(dir LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${${dir}}")
    set(path "${${dir}}")
  else()
    set(path "${CMAKE_INSTALL_PREFIX}/${${dir}}")
  endif()
  cmake_path(NORMAL_PATH path)
  string(REGEX REPLACE "(.)/$" "\\1" path "${path}")
  set(${dir}_PATH "${path}")
endforeach()
set(VORLEX_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
cmake_path(NORMAL_PATH VORLEX_PC_PREFIX)
string(REGEX REPLACE "(.)/$" "\\1" VORLEX_PC_PREFIX "${VORLEX_PC_PREFIX}")
# ${prefix} stands for the prefix where a path starts with it.
foreach(dir LIBDIR INCLUDEDIR)
  set(VORLEX_PC_${dir} "${${dir}_PATH}")
  string(FIND "${${dir}_PATH}/" "${VORLEX_PC_PREFIX}/" at)
  if(at EQUAL 0 AND NOT VORLEX_PC_PREFIX STREQUAL "/")
    string(LENGTH "${VORLEX_PC_PREFIX}" length)
    string(SUBSTRING "${${dir}_PATH}" ${length} -1 rest)
    set(VORLEX_PC_${dir} "\${prefix}${rest}")
  endif()
endforeach()
foreach(name vorlex vorlex-static)
  configure_file(${SOURCE_DIR}/dist/${name}.pc.in ${STAGE_DIR}/${name}.pc @ONLY)
  file(INSTALL ${STAGE_DIR}/${name}.pc DESTINATION "${LIBDIR_PATH}/pkgconfig")
endforeach()
