# fieldctl/ with its own project(): configured without the program, built, installed; the
# install holds the library and its package files, and nothing of the program, and a separate
# project builds and runs against it.
include(${CMAKE_CURRENT_LIST_DIR}/ProgettoEsterno.cmake)
set(costruzione ${BUILD}/prova-libreria-da-sola)
set(prefisso ${costruzione}-installata)
file(REMOVE_RECURSE ${costruzione} ${prefisso})
# Configured as the library's README says (the default prefix /usr/local, so lib/ and not
# the multiarch folder), installed elsewhere.
passo("configurazione di fieldctl da sola"
  ${CMAKE_COMMAND} -S ${SORGENTI} -B ${costruzione} -G ${GENERATORE} -DCMAKE_BUILD_TYPE=Release)
passo("compilazione di fieldctl da sola" ${CMAKE_COMMAND} --build ${costruzione})
if(EXISTS ${costruzione}/demo)
  message(FATAL_ERROR "la demo è stata compilata senza essere chiesta")
endif()
passo("installazione di fieldctl da sola" ${CMAKE_COMMAND} --install ${costruzione} --prefix ${prefisso})
foreach(f lib/libQelTextBox.so.1 lib/cmake/QelTextBox/QelTextBoxConfig.cmake
          lib/pkgconfig/QelTextBox.pc include/QelTextBox/Qel_TextBox.h include/QelTextBox/QelTextBoxVersione.h)
  if(NOT EXISTS ${prefisso}/${f})
    message(FATAL_ERROR "manca nell'installazione di fieldctl: ${f}")
  endif()
endforeach()
file(GLOB_RECURSE estranei ${prefisso}/*corvatto*)
if(estranei)
  message(FATAL_ERROR "fieldctl ha installato file del programma: ${estranei}")
endif()
prova_progetto_esterno(${prefisso} lib ${costruzione}-esterno)
file(REMOVE_RECURSE ${costruzione} ${prefisso})
