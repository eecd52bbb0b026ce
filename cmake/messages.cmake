# The command's translated messages (cli/args/messages.h): each po/LANG.po compiled by msgfmt
# into share/locale/LANG/LC_MESSAGES/vorlex.mo, in the build folder beside bin/ (so the
# built program finds them where the installed one does) and in the installation.
# Included by cmake/install.cmake, after GNUInstallDirs.
file(RELATIVE_PATH VORLEX_LOCALE_FROM_BIN /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LOCALEDIR})
if(TARGET vorlex_cli)
  target_compile_definitions(vorlex_cli PRIVATE
    VORLEX_LOCALE_FROM_BIN="${VORLEX_LOCALE_FROM_BIN}"
    VORLEX_LOCALEDIR="${CMAKE_INSTALL_FULL_LOCALEDIR}")
endif()

find_program(VORLEX_MSGFMT msgfmt)
file(GLOB po_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/*.po)
if(po_files AND NOT VORLEX_MSGFMT)
  message(WARNING "msgfmt not found (Debian package gettext): the command's messages stay English")
elseif(po_files)
  set(mo_files)
  foreach(po ${po_files})
    get_filename_component(lang ${po} NAME_WE)
    set(mo_dir ${CMAKE_BINARY_DIR}/bin/${VORLEX_LOCALE_FROM_BIN}/${lang}/LC_MESSAGES)
    cmake_path(NORMAL_PATH mo_dir)
    add_custom_command(OUTPUT ${mo_dir}/vorlex.mo
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${mo_dir}
                       COMMAND ${VORLEX_MSGFMT} --check -o ${mo_dir}/vorlex.mo ${po}
                       DEPENDS ${po} VERBATIM)
    list(APPEND mo_files ${mo_dir}/vorlex.mo)
    install(FILES ${mo_dir}/vorlex.mo DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${lang}/LC_MESSAGES)
  endforeach()
  add_custom_target(messages ALL DEPENDS ${mo_files})
  if(TARGET vorlex)
    add_dependencies(vorlex messages)
  endif()
endif()
