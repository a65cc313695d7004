# Configures the throwaway project once right and once per wrong link; only the right one may
# configure. Run as: cmake -DKV_SOURCE_DIR=... -DWORK_DIR=... -P run_check.cmake
foreach(wrong none up screens tool)
  set(build "${WORK_DIR}/${wrong}")
  file(REMOVE_RECURSE "${build}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${KV_SOURCE_DIR}/tests/support/area_order -B ${build}
            -DKV_SOURCE_DIR=${KV_SOURCE_DIR} -DKV_WRONG_LINK=${wrong}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(wrong STREQUAL "none")
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "the right project failed to configure:\n${out}\n${err}")
    endif()
  else()
    if(result EQUAL 0)
      message(FATAL_ERROR "the wrong link '${wrong}' configured without complaint")
    endif()
    if(NOT err MATCHES "Areas must depend one way")
      message(FATAL_ERROR "the wrong link '${wrong}' failed for another reason:\n${err}")
    endif()
    message(STATUS "wrong link '${wrong}' refused as it should be")
  endif()
endforeach()
