# Writes the module definition of the Windows library in the form Microsoft's tools read:
# the LIBRARY line and one line per export, its published name and its ordinal
# ("_xSet@4 @32"). The input is the .def the DLL is linked with, whose GNU forms
# ("xSet@4 @32 == _xSet@4", "?KViewWinsProc@@...=KViewWinsProc@16 @2") those tools do not
# read. Run as: cmake -DINPUT=library/vorlex32.def -DOUTPUT=out.def -P msvc-def.cmake
file(READ ${INPUT} text)
# Comment lines go first: their semicolons would split the list of lines below.
string(REGEX REPLACE "(^|\n);[^\n]*" "" text "${text}")
string(REPLACE "\n" ";" lines "${text}")
get_filename_component(name ${INPUT} NAME)
set(out "; Made from ${name}: each export of the library under the name it publishes, at its ordinal.\n")
foreach(line IN LISTS lines)
  if(line STREQUAL "")
    continue()
  elseif(line MATCHES "^(LIBRARY .*|EXPORTS)$")
    string(APPEND out "${line}\n")
  elseif(line MATCHES "^([^ =]+)=[^ ]+ +(@[0-9]+)$")         # published=internal @n
    string(APPEND out "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}\n")
  elseif(line MATCHES "^[^ ]+ +(@[0-9]+) +== +([^ ]+)$")     # internal @n == published
    string(APPEND out "${CMAKE_MATCH_2} ${CMAKE_MATCH_1}\n")
  elseif(line MATCHES "^([^ =]+) +(@[0-9]+)$")               # name @n
    string(APPEND out "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}\n")
  else()
    message(FATAL_ERROR "${INPUT}: a line of no known form: ${line}")
  endif()
endforeach()
file(WRITE ${OUTPUT} "${out}")
