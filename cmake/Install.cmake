# Installation layout (GNUInstallDirs) and the desktop integration of a packaged program.
# Everything is installed below CMAKE_INSTALL_PREFIX; nothing is written outside it.
include(GNUInstallDirs)

# TAVROSINE_APP_ID, the name of the desktop entry, the icon and the AppStream file, is set in
# the top-level CMakeLists.txt: the desktop front end is compiled with it too.

# The program finds its data beside bin/ (<exe>/../share/tavrosine/) and, failing that, in
# the folder it was installed to: src/platform/CMakeLists.txt compiles TAVROSINE_INSTALL_DATADIR from
# the same CMAKE_INSTALL_FULL_DATADIR into the data lookup.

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
