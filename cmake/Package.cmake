# The Debian package, made by CPack from the install rules: `cpack -G DEB` in the build folder
# gives horion_<version>_<arch>.deb. dpkg-shlibdeps finds the libraries' packages; what the
# program needs without linking it (the ephemeris files, the time zones, Qt's window-system and
# SVG plugins) is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME horion)
set(CPACK_PACKAGE_VENDOR "Quillfen Technologies")
set(CPACK_PACKAGE_CONTACT "${HORION_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "charts and time lords of Hellenistic astrology")
set(CPACK_PACKAGE_DESCRIPTION "Horion casts birth charts through the Swiss Ephemeris and applies the
doctrines of the Hellenistic tradition: sect, whole-sign houses, dignities,
lots and twelfth parts. It draws the chart as a wheel, a square chart or a
bi-wheel, runs the ancient time-lord systems (decennials, profections,
circumambulations, zodiacal releasing and others), and writes reports and
an HTML page of a chart with its wheel.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "swe-standard-data, tzdata, qt6-qpa-plugins, libqt6svg6")
# The report image's captions ask for Arial, whose metric twin this is.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2")
# horion-fetch-atlas fetches the atlas's place list with it.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "npm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The package ships the program without its debug information.
set(CPACK_STRIP_FILES ON)
# xz, as Debian's own packages are compressed.
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The package installs its component by name (CMAKE_INSTALL_DEFAULT_COMPONENT_NAME), so that its
# staging writes lists of its own and leaves the user's install_manifest.txt alone, and with it
# the lintian overrides that `cmake --install` leaves out.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};horion;/;${CMAKE_BINARY_DIR};${PROJECT_NAME};debian;/")
# The same build gives the same package: every file, folder and archive member is dated by the
# release (the changelog's top entry), unless the builder gives SOURCE_DATE_EPOCH, as Debian's
# tools do from the same entry.
set(HORION_CPACK_CONFIG ${CMAKE_BINARY_DIR}/HorionCPackConfig.cmake)
file(WRITE ${HORION_CPACK_CONFIG} "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})\n"
     "  set(ENV{SOURCE_DATE_EPOCH} ${HORION_RELEASE_EPOCH})\n" "endif()\n")
set(CPACK_PROJECT_CONFIG_FILE ${HORION_CPACK_CONFIG})
include(CPack)
