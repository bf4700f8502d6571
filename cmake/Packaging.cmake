# The Debian package: cmake --build build --target package. CPack installs the project under /usr into a
# staging folder and dpkg-shlibdeps (dpkg-dev) works out the dependencies from the shared libraries the
# programs link: the Qt 6 runtime libraries and what they need. The fonts of the data card are compiled
# into the program, so no font package is needed.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zenthar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(ZENTHAR_PACKAGE_MAINTAINER "Zenthar developers <zenthar@example.org>" CACHE STRING
    "The Maintainer of the Debian package: name and e-mail address")
set(CPACK_PACKAGE_CONTACT ${ZENTHAR_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "companion for the Zenthar, Terrak and Morvath miniature wargames")
# The long description: CPack puts each line after a space, and an empty line as " .".
set(CPACK_PACKAGE_DESCRIPTION "Zenthar designs starships and ground vehicles under the construction rules of
the Zenthar wargames and keeps them in the games' record files, adds up the
points of fleets and ground forces, prints vehicle data cards, rolls dice,
draws damage chits, shows the combat tables and rolls campaign events.

The package holds the zenthar program, the zrtool command that lists the
record files as text, JSON or CSV, the game data (the ground weapons file, the
die faces and chit pictures) and sample ship and vehicle files in
/usr/share/zenthar.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
# Not "games": Debian keeps the programs of that section in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/packages)
include(CPack)
