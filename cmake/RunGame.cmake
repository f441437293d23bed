# Runs the game program once on a fresh data folder, for the smoke tests:
#   cmake -DGAME=<program> -DDATA=<folder> "-DARGS=--frames;300" -P RunGame.cmake
# The folder is emptied first and removed after; a non-zero exit fails the run.
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
execute_process(COMMAND "${GAME}" --data-dir "${DATA}" ${ARGS} RESULT_VARIABLE rc)
file(REMOVE_RECURSE "${DATA}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${GAME} ${ARGS} exited with ${rc}")
endif()
