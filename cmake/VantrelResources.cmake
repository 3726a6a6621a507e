# vantrel_add_resources(TARGET <name> SCRIPT <file.rc> [INCLUDE_DIRS <dir>...])
#
#   Compiles the resource script with vantrel_rc at build time into the C++
#   source of a resource table, builds it as the static library
#   <name>_table, and makes <name> an interface library that links it whole
#   (the table has no symbol anyone calls; it registers itself with the
#   loaders at static initialisation, so a plain archive would be dropped).
#
#   A program or test links <name>:
#       target_link_libraries(my_program PRIVATE <name>)
#   This also works through static libraries in between. The script is
#   compiled again when it, a header it includes or a file it names changes.
#   Files a script names are looked for next to it, then on INCLUDE_DIRS.
#   Our Win32 headers (platform/include) are always on the include path,
#   after INCLUDE_DIRS: #include <windows.h> in a script reads win32.h.
function(vantrel_add_resources)
  cmake_parse_arguments(R "" "TARGET;SCRIPT" "INCLUDE_DIRS" ${ARGN})
  if(NOT R_TARGET OR NOT R_SCRIPT)
    message(FATAL_ERROR "vantrel_add_resources needs TARGET and SCRIPT")
  endif()
  get_filename_component(script ${R_SCRIPT} ABSOLUTE)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${R_TARGET}_table.cpp)
  set(depfile ${CMAKE_CURRENT_BINARY_DIR}/${R_TARGET}_table.d)
  set(include_args)
  foreach(dir IN LISTS R_INCLUDE_DIRS)
    get_filename_component(dir ${dir} ABSOLUTE)
    list(APPEND include_args -I ${dir})
  endforeach()
  list(APPEND include_args -I ${CMAKE_SOURCE_DIR}/platform/include)
  add_custom_command(
    OUTPUT ${source}
    COMMAND vantrel_rc ${include_args} -o ${source} --depfile ${depfile} ${script}
    DEPENDS vantrel_rc ${script}
    DEPFILE ${depfile}
    COMMENT "Compiling resources ${R_SCRIPT}"
    VERBATIM)
  add_library(${R_TARGET}_table STATIC ${source})
  target_link_libraries(${R_TARGET}_table
    PUBLIC vantrel_platform_resources PRIVATE vantrel_resource_table_header)
  add_library(${R_TARGET} INTERFACE)
  target_link_libraries(${R_TARGET} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${R_TARGET}_table>")
endfunction()
