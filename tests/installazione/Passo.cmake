# One step of an install test: the command runs, or the test stops with its output.
function(passo descrizione)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE esito OUTPUT_VARIABLE uscita ERROR_VARIABLE uscita)
  if(NOT esito EQUAL 0)
    message(FATAL_ERROR "${descrizione} non riuscita (${esito}):\n${uscita}")
  endif()
  set(uscita_passo "${uscita}" PARENT_SCOPE)
endfunction()
