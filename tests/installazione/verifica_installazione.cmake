# cmake --install into a temporary prefix, then every file of a Debian-style install is
# there, the metadata are valid and the installed calculator runs.
include(${CMAKE_CURRENT_LIST_DIR}/Passo.cmake)
set(prefisso ${BUILD}/prova-installazione)
file(REMOVE_RECURSE ${prefisso})
passo("cmake --install" ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefisso})

set(attesi
  bin/corvatto
  bin/corvatto-calc
  ${LIBEXECDIR}/corvatto/corvatto-calc-report
  share/corvatto/Deltavia.db
  share/corvatto/rptStampaDettaglio.rpt
  share/corvatto/rptInteresseLegale.rpt
  share/corvatto/help/indice.html
  share/applications/it.corvatto.Corvatto.desktop
  share/icons/hicolor/scalable/apps/it.corvatto.Corvatto.svg
  share/metainfo/it.corvatto.Corvatto.metainfo.xml
  share/doc/corvatto/copyright
  share/doc/libqeltextbox1/copyright
  share/doc/libqeltextbox-dev/copyright
  ${LIBDIR}/libQelTextBox.so.${VERSIONE}
  ${LIBDIR}/libQelTextBox.so.1
  ${LIBDIR}/libQelTextBox.so
  ${LIBDIR}/cmake/QelTextBox/QelTextBoxConfig.cmake
  ${LIBDIR}/cmake/QelTextBox/QelTextBoxConfigVersion.cmake
  ${LIBDIR}/cmake/QelTextBox/QelTextBoxTargets.cmake
  ${LIBDIR}/pkgconfig/QelTextBox.pc
  include/QelTextBox/Qel_TextBox.h
  include/QelTextBox/Scelta.h
  include/QelTextBox/QelTextBoxExport.h
  include/QelTextBox/QelTextBoxVersione.h)
if(PLUGIN_QT AND EXISTS ${BUILD}/bin/designer/libqeltextboxplugin.so)
  list(APPEND attesi ${PLUGIN_QT}/designer/libqeltextboxplugin.so)
endif()
foreach(f IN LISTS attesi)
  if(NOT EXISTS ${prefisso}/${f})
    message(FATAL_ERROR "manca nell'installazione: ${f}")
  endif()
endforeach()

# The shipped archive is shared data: nobody writes it.
execute_process(COMMAND stat -c %a ${prefisso}/share/corvatto/Deltavia.db OUTPUT_VARIABLE permessi OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT permessi STREQUAL "444")
  message(FATAL_ERROR "l'archivio installato ha permessi ${permessi}, attesi 444")
endif()
# The soname is versioned.
execute_process(COMMAND objdump -p ${prefisso}/${LIBDIR}/libQelTextBox.so.${VERSIONE} OUTPUT_VARIABLE intestazione)
if(NOT intestazione MATCHES "SONAME +libQelTextBox\\.so\\.1")
  message(FATAL_ERROR "soname non versionato:\n${intestazione}")
endif()

find_program(APPSTREAMCLI appstreamcli REQUIRED)
if(APPSTREAMCLI)
  passo("validazione dei metadati AppStream"
    ${APPSTREAMCLI} validate --no-net --pedantic ${prefisso}/share/metainfo/it.corvatto.Corvatto.metainfo.xml)
endif()
find_program(XMLLINT xmllint REQUIRED)
if(XMLLINT)
  passo("lettura dell'icona SVG" ${XMLLINT} --noout ${prefisso}/share/icons/hicolor/scalable/apps/it.corvatto.Corvatto.svg)
endif()

# The installed programs start from the prefix with an empty environment: no LD_LIBRARY_PATH,
# no ldconfig, the field library found through their own RUNPATH.
foreach(programma corvatto corvatto-calc)
  passo("lettura di ${programma}" readelf -d ${prefisso}/bin/${programma})
  if(NOT uscita_passo MATCHES "RUNPATH[^\n]*\\$ORIGIN/\\.\\./${LIBDIR}")
    message(FATAL_ERROR "${programma} installato non cerca le librerie in ../${LIBDIR}:\n${uscita_passo}")
  endif()
endforeach()
passo("librerie di corvatto installato" env -i LD_TRACE_LOADED_OBJECTS=1 ${prefisso}/bin/corvatto)
if(uscita_passo MATCHES "not found" OR NOT uscita_passo MATCHES "libQelTextBox\\.so\\.1 => ${prefisso}/bin/\\.\\./${LIBDIR}/libQelTextBox\\.so\\.1")
  message(FATAL_ERROR "corvatto installato non trova le sue librerie nel prefisso:\n${uscita_passo}")
endif()

# A calculation by the installed calculator on a copy of the installed archive gives what the
# one in the build gives.
set(casa ${prefisso}/casa)
file(MAKE_DIRECTORY ${casa})
file(COPY_FILE ${prefisso}/share/corvatto/Deltavia.db ${casa}/Deltavia.db)
file(CHMOD ${casa}/Deltavia.db PERMISSIONS OWNER_READ OWNER_WRITE)
set(calcolo --archivio ${casa}/Deltavia.db interesse-legale --decorrenza 01/01/2015 --scadenza 31/12/2023
  --capitale 10.000,00 --anatocismo annuale)
passo("calcolo di corvatto-calc installato" env -i HOME=${casa} ${prefisso}/bin/corvatto-calc ${calcolo})
set(installato "${uscita_passo}")
passo("calcolo di corvatto-calc della compilazione" ${BUILD}/bin/corvatto-calc ${calcolo})
if(NOT installato STREQUAL uscita_passo OR NOT installato MATCHES "[0-9]\\.[0-9][0-9][0-9],[0-9][0-9]")
  message(FATAL_ERROR "corvatto-calc installato calcola altro:\n${installato}\nattesi:\n${uscita_passo}")
endif()
# The installed calculator answers without the GUI libraries and hands a PDF to its report
# part in libexec.
passo("librerie di corvatto-calc installato" env -i LD_TRACE_LOADED_OBJECTS=1 ${prefisso}/bin/corvatto-calc)
if(uscita_passo MATCHES "libQt6(Widgets|Gui|Charts|PrintSupport|OpenGL)")
  message(FATAL_ERROR "corvatto-calc installato carica le librerie grafiche:\n${uscita_passo}")
endif()
passo("PDF di corvatto-calc installato" env -i HOME=${casa} ${prefisso}/bin/corvatto-calc ${calcolo} --pdf ${casa}/calcolo.pdf)
passo("lettura del PDF" pdftotext ${casa}/calcolo.pdf -)
if(NOT uscita_passo MATCHES "Interessi")
  message(FATAL_ERROR "il PDF di corvatto-calc installato non ha il calcolo:\n${uscita_passo}")
endif()
passo("corvatto installato"
  env -i HOME=${casa} QT_QPA_PLATFORM=offscreen ${prefisso}/bin/corvatto --schermata ${casa}/finestra.png)
if(NOT EXISTS ${casa}/finestra.png OR NOT EXISTS ${casa}/.local/share/Corvatto/Deltavia.db)
  message(FATAL_ERROR "corvatto installato non si è avviato sul suo archivio:\n${uscita_passo}")
endif()

# The release date comes from the source, not from the day of the build.
file(READ ${prefisso}/share/metainfo/it.corvatto.Corvatto.metainfo.xml metadati)
if(NOT metadati MATCHES "<release version=\"${VERSIONE}\" date=\"${DATA_RILASCIO}\"/>")
  message(FATAL_ERROR "i metadati AppStream non danno la versione ${VERSIONE} del ${DATA_RILASCIO}:\n${metadati}")
endif()
file(REMOVE_RECURSE ${prefisso})
message(STATUS "installazione completa in un prefisso temporaneo")
