# The Debian package (`./package.sh`, or `cpack -G DEB` in the build folder): the installed files
# under /usr, with the Qt runtime packages as dependencies found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Vantor developers")
set(CPACK_PACKAGE_CONTACT "The Vantor developers <vantor@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor of the machine set-up files of Tarvo installations")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Vantor opens the machine files, post-processor parameter files and
personalisation files of a Tarvo CAM installation for sheet-metal machines
(punch presses, laser, plasma and oxy-fuel cutters), as a parameter grid or
as a guided form. Every save keeps a copy of the file as it was and changes
only the edited parameter's lines; a history window restores earlier copies.
The command line (vantor list, get, set, check, diff, report) serves scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt finds its platform plugins at run time; dpkg-shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
