# Installs the resource component of BUILD_DIR into PREFIX and checks that
# every language of LANGUAGES (separated by commas) has its twelve bitmap fonts there, each the same
# bytes as the one the build generated.
string(REPLACE "," ";" LANGUAGES "${LANGUAGES}")
file(REMOVE_RECURSE "${PREFIX}")
execute_process(
  COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}" --component resources
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "installing the resources failed:\n${output}")
endif()

set(names font1 font1_bold font1_italic font2 font2_bold font2_italic
          font3 font3_bold font3_italic font4 font4_bold font4_italic)
foreach(language IN LISTS LANGUAGES)
  foreach(name IN LISTS names)
    set(installed "${PREFIX}/share/veltrin/Fonts/${language}/${name}.ogf")
    set(built "${BUILD_DIR}/resources/Fonts/${language}/${name}.ogf")
    if(NOT EXISTS "${installed}")
      message(FATAL_ERROR "not installed: ${installed}")
    endif()
    file(SHA256 "${installed}" installed_hash)
    file(SHA256 "${built}" built_hash)
    if(NOT installed_hash STREQUAL built_hash)
      message(FATAL_ERROR "${installed} differs from ${built}")
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
