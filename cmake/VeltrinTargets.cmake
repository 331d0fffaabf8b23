# Helpers that give every library, test and benchmark of the project the same settings.

# veltrin_target_defaults(<target>): warnings and language level for our own code.
function(veltrin_target_defaults target)
  target_compile_options(${target} PRIVATE ${VELTRIN_WARNINGS})
  target_compile_features(${target} PUBLIC cxx_std_17)
endfunction()

# veltrin_add_test(<name> SOURCES ... LIBRARIES ... [DISPLAY])
# One GoogleTest executable per library target; suites are discovered so that
# `ctest -R Suite` selects them. DISPLAY marks tests that need an X server:
# each test runs on a private Xvfb server (tools/own-display.sh), because tests
# running side by side on one display take each other's pointer grabs, focus
# and clicks. Each of them gets a time-out well below the run's global one,
# because a popup or a nested event loop that no hook reaches would otherwise
# block the whole run (Xvfb has no window manager to end it).
set(VELTRIN_DISPLAY_TEST_TIMEOUT 120 CACHE STRING "Seconds after which one test under a display is stopped")
option(VELTRIN_TEST_OWN_DISPLAY "Run every test that needs a display on an Xvfb server of its own" ON)
function(veltrin_add_test name)
  cmake_parse_arguments(ARG "DISPLAY" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  veltrin_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    VELTRIN_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  set(properties LABELS unit)
  if(ARG_DISPLAY)
    set(properties LABELS display TIMEOUT ${VELTRIN_DISPLAY_TEST_TIMEOUT})
    if(VELTRIN_TEST_OWN_DISPLAY)
      set_target_properties(${name} PROPERTIES
        CROSSCOMPILING_EMULATOR "${PROJECT_SOURCE_DIR}/tools/own-display.sh")
    endif()
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${properties})
endfunction()

# veltrin_add_subdirectories(<dir> [EXCLUDE names...]): adds every direct
# sub-folder of <dir> that has a CMakeLists.txt, in name order, so that a new
# library or test folder needs no edit of the parent file.
function(veltrin_add_subdirectories dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB children RELATIVE "${dir}" CONFIGURE_DEPENDS "${dir}/*/CMakeLists.txt")
  list(SORT children)
  foreach(child IN LISTS children)
    get_filename_component(name "${child}" DIRECTORY)
    if(NOT name IN_LIST ARG_EXCLUDE AND NOT name MATCHES "^build")
      add_subdirectory("${dir}/${name}")
    endif()
  endforeach()
endfunction()
