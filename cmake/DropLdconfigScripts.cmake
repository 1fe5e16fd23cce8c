# Run by CPack after it wrote the package (CPACK_POST_BUILD_SCRIPTS). CPack 3.25 adds postinst
# and postrm scripts calling ldconfig for any shared object in a folder below /usr/lib, and
# has no switch against it. The only shared object here is the Qt module in the private
# /usr/lib/tavrosine/, which the program opens by path and ldconfig never looks at, so the
# calls do nothing; Debian wants none (lintian: maintscript-calls-ldconfig) and this package
# has no maintainer scripts of its own. They are removed if they are exactly CPack's.
find_program(DPKG_DEB_PROGRAM dpkg-deb REQUIRED)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "[.]deb$")
    continue()
  endif()
  set(tree "${CPACK_TOPLEVEL_DIRECTORY}/drop-ldconfig")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND ${DPKG_DEB_PROGRAM} --raw-extract ${package} ${tree}
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "DropLdconfigScripts: cannot unpack ${package}")
  endif()
  set(dropped FALSE)
  foreach(script postinst postrm)
    set(path "${tree}/DEBIAN/${script}")
    if(NOT EXISTS "${path}")
      continue()
    endif()
    file(STRINGS "${path}" lines)
    list(FILTER lines EXCLUDE REGEX "^[ \t]*(#!/bin/sh|set -e|ldconfig|if \\[ \"\\$1\" = \"(configure|remove)\" \\]; then|fi|)$")
    if(lines)
      message(FATAL_ERROR "DropLdconfigScripts: ${script} does more than call ldconfig: ${lines}")
    endif()
    file(REMOVE "${path}")
    set(dropped TRUE)
  endforeach()
  if(dropped)
    execute_process(COMMAND ${DPKG_DEB_PROGRAM} --root-owner-group --build ${tree} ${package}
                    OUTPUT_QUIET RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "DropLdconfigScripts: cannot pack ${package}")
    endif()
  endif()
  file(REMOVE_RECURSE "${tree}")
endforeach()
