# A separate project, knowing nothing of this source tree, built against the field library
# installed into a temporary prefix: once with find_package(QelTextBox), once with
# pkg-config; both programs run offscreen and check what they type.
include(${CMAKE_CURRENT_LIST_DIR}/Passo.cmake)
set(prefisso ${BUILD}/prova-libreria)
set(costruzione ${BUILD}/prova-progetto-esterno)
file(REMOVE_RECURSE ${prefisso} ${costruzione})
foreach(componente QelTextBox QelTextBoxSviluppo)
  passo("installazione del componente ${componente}"
    ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefisso} --component ${componente})
endforeach()
if(EXISTS ${prefisso}/bin/corvatto)
  message(FATAL_ERROR "i componenti della libreria hanno installato il programma")
endif()

passo("configurazione del progetto esterno"
  ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${prefisso}/${LIBDIR}/pkgconfig
  ${CMAKE_COMMAND} -S ${ESTERNO} -B ${costruzione} -G ${GENERATORE} -DCMAKE_PREFIX_PATH=${prefisso} -DCMAKE_BUILD_TYPE=Release)
passo("compilazione del progetto esterno" ${CMAKE_COMMAND} --build ${costruzione})
foreach(programma esterno-cmake esterno-pkgconfig)
  passo("${programma}" ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${prefisso}/${LIBDIR} QT_QPA_PLATFORM=offscreen
    ${costruzione}/${programma})
  message(STATUS "${programma}: ${uscita_passo}")
endforeach()
file(REMOVE_RECURSE ${prefisso} ${costruzione})
