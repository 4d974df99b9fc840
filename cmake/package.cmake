# The Debian package: `cpack -G DEB` in a release build folder. It holds what the install rules
# install (cmake/install.cmake), under /usr; the dependencies come from dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "Korvane maintainers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "RBBS/FMS file list tools: directory splitter, catalog reader, merger")
# The long description: lines of at most 79 characters, as Debian's policy asks.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Text-mode tools for bulletin-board sysops and their callers, rebuilt for\n"
    "Linux terminals. vindar splits a board's master FMS file directory into one\n"
    "directory file per category; katul is an off-line catalog reader that\n"
    "browses, searches and prints the directory files a DIR.CAT names; boltex\n"
    "merges monthly update files in front of those directory files. Each runs on\n"
    "an emulated 80 x 25 PC text screen with the code page 437 glyphs and the 16\n"
    "PC colours, driven by the keyboard and the mouse.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KV_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
