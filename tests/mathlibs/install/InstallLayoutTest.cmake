# Installs the math libraries into a fresh prefix outside the build tree, puts
# the probe executable in its bin folder and runs it from the file-system root:
#   1. with the build tree's library folder moved away, both libraries load
#      from <prefix>/lib/veltrin;
#   2. with the installed libraries removed, the installed probe fails: it
#      never reaches back into the build tree.
# Variables: BUILD_DIR, BUILD_LIBRARY_DIR, PROBE. Runs alone (RUN_SERIAL): the
# build tree's library folder is away for a moment.
string(RANDOM LENGTH 10 suffix)
set(PREFIX "/tmp/veltrin-install-test-${suffix}")
file(REMOVE_RECURSE "${PREFIX}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --component mathlibs --prefix "${PREFIX}"
  RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  file(REMOVE_RECURSE "${PREFIX}")
  message(FATAL_ERROR "installing the math libraries failed: ${installed}")
endif()
file(COPY "${PROBE}" DESTINATION "${PREFIX}/bin")
get_filename_component(probeName "${PROBE}" NAME)

set(movedAway "${BUILD_LIBRARY_DIR}.moved-by-install-test")
file(RENAME "${BUILD_LIBRARY_DIR}" "${movedAway}")
execute_process(
  COMMAND "${PREFIX}/bin/${probeName}"
  WORKING_DIRECTORY /
  RESULT_VARIABLE ran OUTPUT_VARIABLE output ERROR_VARIABLE errors)
file(RENAME "${movedAway}" "${BUILD_LIBRARY_DIR}")

set(failure "")
if(NOT ran EQUAL 0)
  set(failure "the installed probe failed with the build folder moved away (${ran}): ${output}${errors}")
endif()
foreach(library libtorviMKL.so libtorviIPP.so)
  string(FIND "${output}" "${PREFIX}/lib/veltrin/${library}" found)
  if(found EQUAL -1 AND failure STREQUAL "")
    set(failure "${library} was not loaded from the installed folder:\n${output}")
  endif()
endforeach()

if(failure STREQUAL "")
  file(REMOVE_RECURSE "${PREFIX}/lib/veltrin")
  execute_process(
    COMMAND "${PREFIX}/bin/${probeName}"
    WORKING_DIRECTORY /
    RESULT_VARIABLE ran OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(ran EQUAL 0)
    set(failure "without its installed libraries the probe still loaded some:\n${output}")
  endif()
  string(FIND "${output}${errors}" "${BUILD_LIBRARY_DIR}" named)
  if(NOT named EQUAL -1 AND failure STREQUAL "")
    set(failure "the installed probe looked into the build tree:\n${output}${errors}")
  endif()
endif()

file(REMOVE_RECURSE "${PREFIX}")
if(NOT failure STREQUAL "")
  message(FATAL_ERROR "${failure}")
endif()
