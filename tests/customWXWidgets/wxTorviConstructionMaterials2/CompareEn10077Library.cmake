# Runs the EN 10077-2 library tool into SCRATCH and compares each language's
# file with the one delivered under DELIVERED.
file(REMOVE_RECURSE "${SCRATCH}")
execute_process(COMMAND "${TOOL}" "${SCRATCH}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The tool failed: ${status}")
endif()
foreach(language en_US it_IT fr_FR es_ES)
  set(written "${SCRATCH}/Data/${language}/customMaterials.bin")
  set(delivered "${DELIVERED}/Data/${language}/customMaterials.bin")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${written}" "${delivered}"
    RESULT_VARIABLE different)
  if(NOT different EQUAL 0)
    message(FATAL_ERROR "${delivered} is not what the tool writes: build the target "
      "en10077_material_library and commit the files.")
  endif()
endforeach()
