# Makes the Debian package vorlex_VERSION_ARCH.deb of the files CPack staged under /usr
# (CPack's External generator runs this with CPACK_TEMPORARY_DIRECTORY holding them).
# It writes the control data itself: the control file with the dependencies that
# dpkg-shlibdeps finds, shlibs for libvorlex.so.1, an ldconfig trigger (dpkg runs ldconfig
# once after installing or removing libraries), md5sums, and the lintian overrides; then
# dpkg-deb builds the package with files owned by root.
set(root "${CPACK_TEMPORARY_DIRECTORY}")
set(name ${CPACK_PACKAGE_NAME})
set(version ${CPACK_PACKAGE_VERSION})
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

file(INSTALL ${CPACK_DEBIAN_LINTIAN_OVERRIDES} DESTINATION ${root}/usr/share/lintian/overrides
     RENAME ${name})

# The dependencies of every ELF file in the package, by dpkg-shlibdeps (which wants a
# debian/control where it runs).
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${root} ${root}/*)
set(elf_files)
foreach(f ${files})
  if(NOT IS_SYMLINK ${root}/${f})
    file(READ ${root}/${f} magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
      list(APPEND elf_files ${root}/${f})
    endif()
  endif()
endforeach()
set(work ${CPACK_TOPLEVEL_DIRECTORY}/deb-work)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work}/debian)
file(WRITE ${work}/debian/control "Source: ${name}\n\nPackage: ${name}\nArchitecture: any\n")
execute_process(COMMAND dpkg-shlibdeps -O --ignore-missing-info ${elf_files}
                WORKING_DIRECTORY ${work} OUTPUT_VARIABLE substvars ERROR_VARIABLE errors
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "dpkg-shlibdeps: ${errors}")
endif()
string(REGEX MATCH "shlibs:Depends=([^\n]*)" _ "${substvars}")
set(depends "${CMAKE_MATCH_1}")
if(depends STREQUAL "")
  message(FATAL_ERROR "dpkg-shlibdeps found no dependencies: ${substvars}")
endif()

set(control_dir ${root}/DEBIAN)
file(MAKE_DIRECTORY ${control_dir})
execute_process(COMMAND du -sk --exclude=DEBIAN ${root} OUTPUT_VARIABLE size)
string(REGEX MATCH "^[0-9]+" size "${size}")
string(REPLACE "\n" "\n " description "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
string(REGEX REPLACE "\n \n" "\n .\n" description "${description}")
set(control "Package: ${name}\nVersion: ${version}\nArchitecture: ${arch}\n")
string(APPEND control "Maintainer: ${CPACK_PACKAGE_CONTACT}\nInstalled-Size: ${size}\n")
string(APPEND control "Depends: ${depends}\n")
if(CPACK_DEBIAN_PACKAGE_RECOMMENDS)
  string(APPEND control "Recommends: ${CPACK_DEBIAN_PACKAGE_RECOMMENDS}\n")
endif()
string(APPEND control "Section: ${CPACK_DEBIAN_PACKAGE_SECTION}\nPriority: ${CPACK_DEBIAN_PACKAGE_PRIORITY}\n")
string(APPEND control "Description: ${CPACK_PACKAGE_DESCRIPTION_SUMMARY}\n ${description}\n")
file(WRITE ${control_dir}/control "${control}")
file(WRITE ${control_dir}/shlibs
     "lib${CPACK_DEBIAN_CAPI_SONAME_NAME} ${CPACK_DEBIAN_CAPI_SOVERSION} ${name} (>= ${version})\n")
file(WRITE ${control_dir}/triggers "activate-noawait ldconfig\n")

set(sums "")
foreach(f ${files})
  if(NOT IS_SYMLINK ${root}/${f})
    file(MD5 ${root}/${f} sum)
    string(APPEND sums "${sum}  ${f}\n")
  endif()
endforeach()
file(WRITE ${control_dir}/md5sums "${sums}")
foreach(f control shlibs triggers md5sums)
  file(CHMOD ${control_dir}/${f} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
# Every folder 0755, whatever the umask of the build.
execute_process(COMMAND find ${root} -type d -exec chmod 0755 {} +)

set(deb ${CPACK_PACKAGE_DIRECTORY}/${name}_${version}_${arch}.deb)
execute_process(COMMAND dpkg-deb --root-owner-group -Zxz --build ${root} ${deb}
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${control_dir} ${work})
set(CPACK_EXTERNAL_BUILT_PACKAGES ${deb})
