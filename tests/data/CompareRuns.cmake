# Runs the database writer twice into fresh files and fails unless the bytes are identical.
foreach(run a b)
  file(REMOVE ${OUT}/determinism_${run}.db)
  execute_process(COMMAND ${GAMEDB} ${OUT}/determinism_${run}.db RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "gamedb failed (${rc})")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/determinism_a.db ${OUT}/determinism_b.db
                RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "two runs of gamedb wrote different bytes")
endif()
