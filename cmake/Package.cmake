# The Debian package, built by CPack from the install rules (scripts/package.sh).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavrosine)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Quorvane)
set(CPACK_PACKAGE_CONTACT "Quorvane Packaging Team <packaging@quorvane.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "DDS texture to JPEG batch converter")
# Debian's description format: CPack indents these lines and writes " ." for the empty one.
set(CPACK_PACKAGE_DESCRIPTION
"Zelmorith converts DirectDraw Surface textures (.dds files, the texture
format of most PC games) into JPEG pictures: one texture, a list of
textures or a whole folder tree at a time.

Each picture can be rotated, resized, flipped, corrected in brightness,
contrast and gamma, turned to greyscale or black and white, framed and
watermarked with text or a picture. Output names come from a filename
mask. The program has a desktop window and a console front end for
scripts.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY tavrosine)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Stripped as dh_strip does, in the staging folder only: the build keeps its symbols.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/StripPackage.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.quorvane.example/tavro/")
# Libraries the program links are found by dpkg-shlibdeps; the SVG image plugin is loaded
# at run time, so nothing links it and it is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
# The Qt module is a private plugin the program opens by path, not a library on the loader's
# path: CPack's ldconfig maintainer scripts for it are taken out again.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DropLdconfigScripts.cmake)
# Folders 0755 and files 0644/0755 whatever the builder's umask, as Debian requires.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

include(CPack)
