# fieldctl/ with its own project(): configured without the program, built, installed; the
# install holds the library and its package files, and nothing of the program.
include(${CMAKE_CURRENT_LIST_DIR}/Passo.cmake)
set(costruzione ${BUILD}/prova-libreria-da-sola)
set(prefisso ${costruzione}-installata)
file(REMOVE_RECURSE ${costruzione} ${prefisso})
# Configured for /usr as a packager would (the multiarch library folder), installed elsewhere.
passo("configurazione di fieldctl da sola"
  ${CMAKE_COMMAND} -S ${SORGENTI} -B ${costruzione} -G ${GENERATORE} -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr)
passo("compilazione di fieldctl da sola" ${CMAKE_COMMAND} --build ${costruzione})
if(EXISTS ${costruzione}/demo)
  message(FATAL_ERROR "la demo è stata compilata senza essere chiesta")
endif()
passo("installazione di fieldctl da sola" ${CMAKE_COMMAND} --install ${costruzione} --prefix ${prefisso})
foreach(f ${LIBDIR}/libQelTextBox.so.1 ${LIBDIR}/cmake/QelTextBox/QelTextBoxConfig.cmake
          ${LIBDIR}/pkgconfig/QelTextBox.pc include/QelTextBox/Qel_TextBox.h include/QelTextBox/QelTextBoxVersione.h)
  if(NOT EXISTS ${prefisso}/${f})
    message(FATAL_ERROR "manca nell'installazione di fieldctl: ${f}")
  endif()
endforeach()
file(GLOB_RECURSE estranei ${prefisso}/*corvatto*)
if(estranei)
  message(FATAL_ERROR "fieldctl ha installato file del programma: ${estranei}")
endif()
file(REMOVE_RECURSE ${costruzione} ${prefisso})
