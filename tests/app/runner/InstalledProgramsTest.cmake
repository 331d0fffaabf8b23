# Installs the build into a fresh prefix outside it, checks that both programs
# are in its bin folder and runs the installed runner from the file-system root
# on the example wall with the installed resource folder; the check script
# compares the wall's U with EN ISO 6946.
# Variables: BUILD_DIR, PYTHON, CHECK, EXAMPLE.
string(RANDOM LENGTH 10 suffix)
set(PREFIX "/tmp/veltrin-installed-programs-${suffix}")
file(REMOVE_RECURSE "${PREFIX}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE installed OUTPUT_QUIET ERROR_VARIABLE installErrors)

set(failure "")
if(NOT installed EQUAL 0)
  set(failure "cmake --install ${BUILD_DIR} failed (${installed}); build veltrin and veltrin_project_runner first:\n${installErrors}")
endif()
foreach(program veltrin veltrin_project_runner)
  if(failure STREQUAL "" AND NOT (EXISTS "${PREFIX}/bin/${program}" AND NOT IS_DIRECTORY "${PREFIX}/bin/${program}"))
    set(failure "the install has no ${PREFIX}/bin/${program}")
  endif()
endforeach()
if(failure STREQUAL "")
  execute_process(
    COMMAND "${PYTHON}" "${CHECK}" "${PREFIX}/bin/veltrin_project_runner" "${PREFIX}/share/veltrin" "${EXAMPLE}"
    WORKING_DIRECTORY /
    RESULT_VARIABLE ran OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  message(STATUS "installed runner: ${output}")
  if(NOT ran EQUAL 0)
    set(failure "the installed runner did not simulate the example (${ran}):\n${output}${errors}")
  endif()
endif()

file(REMOVE_RECURSE "${PREFIX}")
if(NOT failure STREQUAL "")
  message(FATAL_ERROR "${failure}")
endif()
