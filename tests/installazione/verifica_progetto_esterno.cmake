# A separate project, knowing nothing of this source tree, built against the field library
# installed into a temporary prefix: once with find_package(QelTextBox), once with
# pkg-config; both programs run offscreen and check what they type.
set(prefisso ${BUILD}/prova-libreria)
set(costruzione ${BUILD}/prova-progetto-esterno)
file(REMOVE_RECURSE ${prefisso} ${costruzione})
foreach(componente QelTextBox QelTextBoxSviluppo)
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefisso} --component ${componente}
    RESULT_VARIABLE esito)
  if(NOT esito EQUAL 0)
    message(FATAL_ERROR "installazione del componente ${componente} non riuscita")
  endif()
endforeach()
if(EXISTS ${prefisso}/bin/corvatto)
  message(FATAL_ERROR "i componenti della libreria hanno installato il programma")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${prefisso}/${LIBDIR}/pkgconfig
    ${CMAKE_COMMAND} -S ${ESTERNO} -B ${costruzione} -G ${GENERATORE}
    -DCMAKE_PREFIX_PATH=${prefisso} -DCMAKE_BUILD_TYPE=Release
  RESULT_VARIABLE esito OUTPUT_VARIABLE uscita ERROR_VARIABLE uscita)
if(NOT esito EQUAL 0)
  message(FATAL_ERROR "configurazione del progetto esterno non riuscita:\n${uscita}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${costruzione} RESULT_VARIABLE esito OUTPUT_VARIABLE uscita ERROR_VARIABLE uscita)
if(NOT esito EQUAL 0)
  message(FATAL_ERROR "compilazione del progetto esterno non riuscita:\n${uscita}")
endif()
foreach(programma esterno-cmake esterno-pkgconfig)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${prefisso}/${LIBDIR} QT_QPA_PLATFORM=offscreen
      ${costruzione}/${programma}
    RESULT_VARIABLE esito OUTPUT_VARIABLE uscita ERROR_VARIABLE uscita)
  if(NOT esito EQUAL 0)
    message(FATAL_ERROR "${programma}: esito ${esito}\n${uscita}")
  endif()
  message(STATUS "${programma}: ${uscita}")
endforeach()
file(REMOVE_RECURSE ${prefisso} ${costruzione})
