# Installation layout (GNUInstallDirs) and the desktop integration of a packaged program.
# Everything is installed below CMAKE_INSTALL_PREFIX; nothing is written outside it.
include(GNUInstallDirs)

# The one lower-case reverse-DNS name of the desktop entry, the icon and the AppStream file.
set(TAVROSINE_APP_ID "example.quorvane.tavrosine")

# A program started from somewhere else than <prefix>/bin (a copy, a wrapper) still finds
# its data in the folder it was installed to. Searched after <exe>/../share/tavrosine/.
target_compile_definitions(tavrosine_engine PRIVATE
  TAVROSINE_INSTALL_DATADIR="${CMAKE_INSTALL_FULL_DATADIR}")

install(TARGETS tavrosine RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The Qt module the program loads on demand sits where the build tree puts it, beside bin/:
# the program looks for it at <exe>/../lib/tavrosine/, so the multiarch library folder of
# GNUInstallDirs would not be found. Like every shared object in a Debian package it is not
# executable (dh_fixperms would make it 0644 too).
if(TARGET tavrosine_qt)
  install(TARGETS tavrosine_qt LIBRARY DESTINATION lib/tavrosine
          PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()

# The build tree already lays out the program's data (the manual, the themes) as it is
# installed; the whole folder is installed as built, so every build step that writes into
# share/tavrosine/ is packaged without a rule of its own.
install(DIRECTORY ${CMAKE_BINARY_DIR}/share/tavrosine/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/tavrosine)

add_subdirectory(${PROJECT_SOURCE_DIR}/packaging ${CMAKE_BINARY_DIR}/packaging)

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
