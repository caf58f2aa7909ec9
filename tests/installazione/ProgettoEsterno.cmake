# A program of someone else's, knowing nothing of this source tree, built against the field
# library installed under a prefix (libraries in <prefix>/<cartella_lib>), both ways the
# library's README gives: a CMake project with find_package(QelTextBox), and the compiler
# alone with `pkg-config --cflags --libs QelTextBox`. Both run offscreen and check what they
# type. The CMake one starts as built (CMake writes the library's folder into its build
# RUNPATH); the pkg-config one with LD_LIBRARY_PATH, as the README says.
include(${CMAKE_CURRENT_LIST_DIR}/Passo.cmake)
set(PROGETTO_ESTERNO ${CMAKE_CURRENT_LIST_DIR}/esterno)
function(prova_progetto_esterno prefisso cartella_lib costruzione)
  file(REMOVE_RECURSE ${costruzione})
  passo("configurazione del progetto esterno"
    ${CMAKE_COMMAND} -S ${PROGETTO_ESTERNO} -B ${costruzione} -G ${GENERATORE}
      -DCMAKE_PREFIX_PATH=${prefisso} -DCMAKE_BUILD_TYPE=Release)
  passo("compilazione del progetto esterno" ${CMAKE_COMMAND} --build ${costruzione})
  passo("esterno-cmake" env QT_QPA_PLATFORM=offscreen ${costruzione}/esterno-cmake)
  message(STATUS "esterno-cmake: ${uscita_passo}")

  passo("pkg-config --cflags --libs QelTextBox"
    env PKG_CONFIG_PATH=${prefisso}/${cartella_lib}/pkgconfig pkg-config --cflags --libs QelTextBox Qt6Test)
  separate_arguments(opzioni UNIX_COMMAND "${uscita_passo}")
  passo("compilazione con pkg-config"
    ${COMPILATORE} -std=c++20 -fPIC ${PROGETTO_ESTERNO}/main.cpp -o ${costruzione}/esterno-pkgconfig ${opzioni})
  passo("esterno-pkgconfig" env LD_LIBRARY_PATH=${prefisso}/${cartella_lib} QT_QPA_PLATFORM=offscreen
    ${costruzione}/esterno-pkgconfig)
  message(STATUS "esterno-pkgconfig: ${uscita_passo}")
  file(REMOVE_RECURSE ${costruzione})
endfunction()
