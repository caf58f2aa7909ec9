# Installing the program where a Debian system expects it, and the .deb package.
#
#   cmake --install build --prefix /usr         (or any prefix)
#   cd build && cpack -G DEB                     -> build/pacchetti/*.deb and their -dbgsym .ddeb
#
# Installed, the program finds its reports, help and ready archive in share/corvatto beside
# its bin folder, copies the archive to the user's data folder at first start and keeps its
# settings in the user's configuration folder (comune/PercorsiProgramma). Run from the build
# folder it works as before, everything beside it.
include(GNUInstallDirs)

set(CORVATTO_ID it.corvatto.Corvatto)
set(CORVATTO_DATI ${CMAKE_INSTALL_DATADIR}/corvatto)

install(TARGETS corvatto corvatto-calc RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Programma)
# The calculator's report part: run by corvatto-calc only, for --pdf, --csv and --xlsx.
install(TARGETS corvatto-calc-report RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/corvatto COMPONENT Programma)
# The field library is found beside bin/ in whatever prefix the tree is installed to, with no
# ldconfig or LD_LIBRARY_PATH (a relative RUNPATH, harmless under /usr).
file(RELATIVE_PATH corvatto_da_bin_a_lib /radice/${CMAKE_INSTALL_BINDIR} /radice/${CMAKE_INSTALL_LIBDIR})
set_target_properties(corvatto corvatto-calc PROPERTIES INSTALL_RPATH "$ORIGIN/${corvatto_da_bin_a_lib}")

file(GLOB corvatto_report CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/reports/*.rpt)
install(FILES ${corvatto_report} DESTINATION ${CORVATTO_DATI} COMPONENT Programma)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/help/pagine/ DESTINATION ${CORVATTO_DATI}/help COMPONENT Programma)

# A ready archive made for the package from data/ alone: the one beside the program in the
# build folder may hold what someone typed while trying the program.
set(corvatto_archivio_pacchetto ${CMAKE_BINARY_DIR}/installazione/Deltavia.db)
file(GLOB corvatto_dati_csv CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*.csv)
add_custom_command(OUTPUT ${corvatto_archivio_pacchetto}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${corvatto_archivio_pacchetto}
  COMMAND corvatto-crea-archivio ${CMAKE_SOURCE_DIR}/data ${corvatto_archivio_pacchetto}
  DEPENDS corvatto-crea-archivio ${corvatto_dati_csv}
  COMMENT "Archivio pronto per l'installazione")
add_custom_target(archivio-installazione ALL DEPENDS ${corvatto_archivio_pacchetto})
install(FILES ${corvatto_archivio_pacchetto} DESTINATION ${CORVATTO_DATI}
  PERMISSIONS OWNER_READ GROUP_READ WORLD_READ COMPONENT Programma)

# Menu entry, icon and AppStream metadata.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${CORVATTO_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT Programma)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${CORVATTO_ID}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT Programma)
configure_file(${CMAKE_CURRENT_LIST_DIR}/${CORVATTO_ID}.metainfo.xml
  ${CMAKE_BINARY_DIR}/installazione/${CORVATTO_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/installazione/${CORVATTO_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT Programma)

# The machine-readable copyright file every package carries.
foreach(corvatto_pacchetto_componente corvatto:Programma libqeltextbox1:QelTextBox libqeltextbox-dev:QelTextBoxSviluppo)
  string(REPLACE ":" ";" corvatto_coppia ${corvatto_pacchetto_componente})
  list(GET corvatto_coppia 0 corvatto_pacchetto)
  list(GET corvatto_coppia 1 corvatto_componente)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${corvatto_pacchetto} COMPONENT ${corvatto_componente})
endforeach()

# ---- the .deb packages, one per component:
#   corvatto           the program (Programma)
#   libqeltextbox1     the field library's runtime (QelTextBox)
#   libqeltextbox-dev  its headers, CMake package, pkg-config file, Designer plugin (QelTextBoxSviluppo)
# each with its debug information apart in a -dbgsym .ddeb, the binaries stripped.
set(CPACK_PACKAGE_NAME corvatto)
set(CPACK_PACKAGE_VENDOR "Corvatto")
set(CPACK_PACKAGE_CONTACT "Corvatto <assistenza@corvatto.it>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_COMPONENTS_ALL Programma QelTextBox QelTextBoxSviluppo)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING IGNORE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
# The program's and the plugin's link to the field library, found in the build.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/bin)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

set(CPACK_DEBIAN_PROGRAMMA_PACKAGE_NAME corvatto)
set(CPACK_DEBIAN_PROGRAMMA_PACKAGE_SECTION misc)
set(CPACK_COMPONENT_PROGRAMMA_DEPENDS QelTextBox)
set(CPACK_DEBIAN_PROGRAMMA_DESCRIPTION "Rivalutazione monetaria ISTAT e calcolo degli interessi
Calcoli di denaro della pratica legale italiana: rivalutazione ISTAT, interessi legali e convenzionali, anatocismo, maggior danno, calcolo inverso; con il calcolatore a riga di comando corvatto-calc.")
# What no library link shows: the SQLite driver and the window system plugins Qt loads at
# run time, its Italian texts, the report font.
set(CPACK_DEBIAN_PROGRAMMA_PACKAGE_DEPENDS "libqt6sql6-sqlite, qt6-qpa-plugins, qt6-translations-l10n, fonts-dejavu-core")
# The PostgreSQL driver only for a firm's shared archive ([Archivio] Tipo=postgresql).
set(CPACK_DEBIAN_PROGRAMMA_PACKAGE_SUGGESTS "libqt6sql6-psql")

set(CPACK_DEBIAN_QELTEXTBOX_PACKAGE_NAME libqeltextbox1)
set(CPACK_DEBIAN_QELTEXTBOX_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_QELTEXTBOX_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_QELTEXTBOX_DESCRIPTION "Campo di immissione formattato per Qt Widgets
Importi, date, percentuali e codici digitati con le regole di tastiera di Corvatto: la libreria condivisa.")

set(CPACK_DEBIAN_QELTEXTBOXSVILUPPO_PACKAGE_NAME libqeltextbox-dev)
set(CPACK_DEBIAN_QELTEXTBOXSVILUPPO_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_QELTEXTBOXSVILUPPO_DEPENDS QelTextBox)
# Its CMake package and pkg-config file ask for Qt Widgets' own.
set(CPACK_DEBIAN_QELTEXTBOXSVILUPPO_PACKAGE_DEPENDS "qt6-base-dev")
set(CPACK_DEBIAN_QELTEXTBOXSVILUPPO_DESCRIPTION "Campo di immissione formattato per Qt Widgets: file di sviluppo
Intestazioni, pacchetto CMake, file pkg-config e plugin di Qt Designer per compilare altri programmi.")

set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/pacchetti)
include(CPack)
