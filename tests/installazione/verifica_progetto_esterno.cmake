# A separate project, knowing nothing of this source tree, built against the field library
# installed into a temporary prefix by the program's build (the multiarch library folder).
include(${CMAKE_CURRENT_LIST_DIR}/ProgettoEsterno.cmake)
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

prova_progetto_esterno(${prefisso} ${LIBDIR} ${costruzione})
file(REMOVE_RECURSE ${prefisso} ${costruzione})
