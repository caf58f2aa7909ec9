# cmake --install into a temporary prefix, then every file of a Debian-style install is
# there, the metadata are valid and the installed calculator runs.
include(${CMAKE_CURRENT_LIST_DIR}/Passo.cmake)
set(prefisso ${BUILD}/prova-installazione)
file(REMOVE_RECURSE ${prefisso})
passo("cmake --install" ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefisso})

set(attesi
  bin/corvatto
  bin/corvatto-calc
  share/corvatto/Deltavia.db
  share/corvatto/rptStampaDettaglio.rpt
  share/corvatto/rptInteresseLegale.rpt
  share/corvatto/help/indice.html
  share/applications/it.corvatto.Corvatto.desktop
  share/icons/hicolor/scalable/apps/it.corvatto.Corvatto.svg
  share/metainfo/it.corvatto.Corvatto.metainfo.xml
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

passo("corvatto-calc installato" ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${prefisso}/${LIBDIR} ${prefisso}/bin/corvatto-calc --help)
if(NOT uscita_passo MATCHES "rivalutazione")
  message(FATAL_ERROR "corvatto-calc --help installato non descrive i modi:\n${uscita_passo}")
endif()
file(REMOVE_RECURSE ${prefisso})
message(STATUS "installazione completa in un prefisso temporaneo")
