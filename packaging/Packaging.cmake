# What `cmake --install` puts in place, and the Debian package made of it (`cpack -G DEB`).
# The shipped database and workbook are resources inside the programs: nothing else to install.
include(GNUInstallDirs)

set(PELMORA_APP_ID app.pelmora.Pelmora)
set(PELMORA_LINUX_FILES ${CMAKE_CURRENT_LIST_DIR}/linux)

install(TARGETS pelmora pelmora-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PELMORA_LINUX_FILES}/${PELMORA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PELMORA_LINUX_FILES}/${PELMORA_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PELMORA_LINUX_FILES}/${PELMORA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Debian keeps a package's license as /usr/share/doc/<package>/copyright.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pelmora RENAME copyright)

set(CPACK_PACKAGE_NAME pelmora)
set(CPACK_PACKAGE_VENDOR "Pelmora team")
set(CPACK_PACKAGE_CONTACT "Pelmora team <support@pelmora.app>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calorie diary and meal planner with a Russian interface")
set(CPACK_PACKAGE_DESCRIPTION
    "Pelmora keeps a diary of what you eat by day and meal, finds foods in a catalogue of Russian\n"
    "products and dishes, builds recipes and daily rations, fits portion weights to a daily calorie\n"
    "limit and exchanges food lists with .xlsx workbooks. The interface is in Russian.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://pelmora.app)
# Dependencies come from dpkg-shlibdeps. Qt loads its platform plugins at run time: the X11 one is
# in libqt6gui6, the native Wayland one is worth recommending.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libxlsxwriter is loaded only when a workbook is written, so dpkg-shlibdeps cannot see it: its
# package is named after its SONAME, as Debian names libraries (libxlsxwriter.so.4: libxlsxwriter4).
string(REGEX REPLACE "^(.+)\\.so\\.([0-9]+)$" "\\1\\2" PELMORA_XLSXWRITER_PACKAGE ${PELMORA_XLSXWRITER_SONAME})
set(CPACK_DEBIAN_PACKAGE_DEPENDS ${PELMORA_XLSXWRITER_PACKAGE})
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

include(CPack)
