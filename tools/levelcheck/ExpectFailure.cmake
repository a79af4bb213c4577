# Runs the level checker on a broken level and passes only when it fails with exit status 1 and
# names the file and the fault: cmake -DCHECKER=... -DLEVEL=... -DEXPECT=... [-DOPTIONS=a;b]
# -P ExpectFailure.cmake
execute_process(COMMAND "${CHECKER}" ${OPTIONS} "${LEVEL}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "levelcheck exited with ${status} on a broken level, not 1:\n${out}${err}")
endif()
string(FIND "${err}" "${EXPECT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "levelcheck did not say \"${EXPECT}\":\n${err}")
endif()
message(STATUS "levelcheck failed as it should: ${err}")
