# What `cmake --install` puts in place, and the Debian package made of it (`cpack -G DEB`).
# The shipped database and workbook are resources inside the programs: nothing else to install.
include(GNUInstallDirs)

set(PELMORA_APP_ID app.pelmora.Pelmora)
set(PELMORA_LINUX_FILES ${CMAKE_CURRENT_LIST_DIR}/linux)
set(PELMORA_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
set(PELMORA_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/pelmora)

# The release's version and date go into the metainfo, the man pages and the changelog.
execute_process(COMMAND date -u -R -d "${PELMORA_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE PELMORA_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
configure_file(${PELMORA_LINUX_FILES}/${PELMORA_APP_ID}.metainfo.xml.in
               ${PELMORA_PACKAGING_OUT}/${PELMORA_APP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${PELMORA_PACKAGING_OUT}/changelog @ONLY)
foreach(program pelmora pelmora-cli)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/man/${program}.1.in ${PELMORA_PACKAGING_OUT}/${program}.1 @ONLY)
endforeach()
# Debian wants man pages and changelogs compressed with gzip -9, without a time stamp (-n) so
# that the package is the same at every build.
foreach(file pelmora.1 pelmora-cli.1 changelog)
  execute_process(COMMAND gzip -9nc ${PELMORA_PACKAGING_OUT}/${file}
                  OUTPUT_FILE ${PELMORA_PACKAGING_OUT}/${file}.gz COMMAND_ERROR_IS_FATAL ANY)
endforeach()

install(TARGETS pelmora pelmora-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS pelmora_ondemand LIBRARY DESTINATION ${PELMORA_ONDEMAND_DIR})
# `cmake --install --strip` (as cpack installs) strips the symbols; the compiler's and linker's
# notes go too, as Debian's dh_strip takes them out.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(file ${CMAKE_INSTALL_BINDIR}/pelmora ${CMAKE_INSTALL_BINDIR}/pelmora-cli
                 ${PELMORA_ONDEMAND_DIR}/$<TARGET_FILE_NAME:pelmora_ondemand>)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${file}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")
install(FILES ${PELMORA_LINUX_FILES}/${PELMORA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PELMORA_LINUX_FILES}/${PELMORA_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PELMORA_PACKAGING_OUT}/${PELMORA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PELMORA_PACKAGING_OUT}/pelmora.1.gz ${PELMORA_PACKAGING_OUT}/pelmora-cli.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# Where bash-completion finds it when `pelmora-cli` is first completed.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/bash-completion/pelmora-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
# Debian's places for a package's license and history; the package is native (no Debian revision),
# so its changelog is changelog.gz.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright DESTINATION ${PELMORA_DOC_DIR})
install(FILES ${PELMORA_PACKAGING_OUT}/changelog.gz DESTINATION ${PELMORA_DOC_DIR})

set(CPACK_PACKAGE_NAME pelmora)
set(CPACK_PACKAGE_VENDOR "Pelmora team")
set(CPACK_PACKAGE_CONTACT "Pelmora team <support@pelmora.app>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calorie diary and meal planner with a Russian interface")
# Debian shows at most 80 columns of the extended description, and a line may not start with a dot.
set(CPACK_PACKAGE_DESCRIPTION
    "Pelmora keeps a diary of what you eat by day and meal, finds foods in a\n"
    "catalogue of Russian products and dishes, builds recipes and daily rations,\n"
    "fits portion weights to a daily calorie limit and exchanges food lists\n"
    "with .xlsx workbooks. The interface is in Russian.")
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
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
# libxlsxwriter is loaded only when a workbook is written, so dpkg-shlibdeps cannot see it: the
# dependency is the package that owns the library this build was made against, at least the
# version installed here (its upstream part, as the library's shlibs give it).
find_program(DPKG_QUERY dpkg-query)
if(DPKG_QUERY)
  set(xlsxwriter_library ${pkgcfg_lib_XLSXWRITER_xlsxwriter})
  get_filename_component(xlsxwriter_dir ${xlsxwriter_library} DIRECTORY)
  execute_process(COMMAND ${DPKG_QUERY} --search ${xlsxwriter_dir}/${PELMORA_XLSXWRITER_SONAME}
                  OUTPUT_VARIABLE xlsxwriter_owner RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(failed OR NOT xlsxwriter_owner MATCHES "^([^:, ]+)(:[^:]+)?: ")
    message(FATAL_ERROR "no Debian package owns ${xlsxwriter_dir}/${PELMORA_XLSXWRITER_SONAME}")
  endif()
  set(xlsxwriter_package ${CMAKE_MATCH_1})
  execute_process(COMMAND ${DPKG_QUERY} --showformat=\${Version} --show ${xlsxwriter_package}${CMAKE_MATCH_2}
                  OUTPUT_VARIABLE xlsxwriter_version COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX REPLACE "-[^-]*$" "" xlsxwriter_version ${xlsxwriter_version})
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${xlsxwriter_package} (>= ${xlsxwriter_version})")
endif()

include(CPack)
