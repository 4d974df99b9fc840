# The Debian package: `cpack -G DEB` in a release build folder. It holds what the install rules
# install (cmake/install.cmake), under /usr; the dependencies come from dpkg-shlibdeps.
set(KV_PACKAGE_MAINTAINER "Korvane maintainers <maintainers@korvane.invalid>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "Korvane maintainers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "RBBS/FMS file list tools: directory splitter, catalog reader, merger")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Text-mode tools for bulletin-board sysops and their callers, rebuilt for Linux terminals.\n"
    "vindar splits a board's master FMS file directory into one directory file per category;\n"
    "katul is an off-line catalog reader that browses, searches and prints the directory\n"
    "files a DIR.CAT names; boltex merges monthly update files in front of those directory\n"
    "files. Each runs on an emulated 80 x 25 PC text screen with the code page 437 glyphs and\n"
    "the 16 PC colours, driven by the keyboard and the mouse.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KV_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
