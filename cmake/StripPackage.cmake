# Run by CPack on the staged files before they are packed (CPACK_PRE_BUILD_SCRIPTS): strips
# the program and its modules as Debian's dh_strip does, symbols and the .comment and .note
# sections (compiler notes nobody reads at run time) included.
find_program(STRIP_PROGRAM NAMES strip REQUIRED)
file(GLOB_RECURSE staged_programs LIST_DIRECTORIES false
     "${CPACK_TEMPORARY_DIRECTORY}/*/bin/*")
file(GLOB_RECURSE staged_modules LIST_DIRECTORIES false
     "${CPACK_TEMPORARY_DIRECTORY}/*/lib/tavrosine/*.so")
if(NOT staged_programs)
  message(FATAL_ERROR "StripPackage: no program staged below ${CPACK_TEMPORARY_DIRECTORY}")
endif()
foreach(file IN LISTS staged_programs staged_modules)
  set(mode --strip-all)
  if(file MATCHES "[.]so$")
    set(mode --strip-unneeded)
  endif()
  execute_process(
    COMMAND ${STRIP_PROGRAM} ${mode} --remove-section=.comment --remove-section=.note ${file}
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "StripPackage: strip failed on ${file}")
  endif()
endforeach()
