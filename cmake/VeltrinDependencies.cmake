# Third-party packages, all from Debian (see tools/install-deps.sh).

find_package(Threads REQUIRED)
find_package(Boost 1.74 REQUIRED COMPONENTS serialization wserialization filesystem system thread regex date_time)
find_package(wxWidgets 3.2 REQUIRED COMPONENTS base)
find_package(GTest REQUIRED)
find_package(PNG REQUIRED)
find_package(ZLIB REQUIRED)
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED)
find_package(GLEW REQUIRED)

# wx base only: the engine libraries must not pull in wx core.
add_library(veltrin_wx_base INTERFACE)
target_include_directories(veltrin_wx_base SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(veltrin_wx_base INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(veltrin_wx_base INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(veltrin_wx_base INTERFACE ${wxWidgets_LIBRARIES})

# wx core, aui and gl for the GUI-side targets (GL canvases, image loading,
# dialogs, AUI tool bars). Components are listed explicitly: `wx-config --libs all`
# names a library that Debian does not ship.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS aui gl core base)
add_library(veltrin_wx_gui INTERFACE)
target_include_directories(veltrin_wx_gui SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(veltrin_wx_gui INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(veltrin_wx_gui INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(veltrin_wx_gui INTERFACE ${wxWidgets_LIBRARIES})

# The styled text control, for the targets that edit source text.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS stc aui core base)
add_library(veltrin_wx_stc INTERFACE)
target_include_directories(veltrin_wx_stc SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(veltrin_wx_stc INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(veltrin_wx_stc INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(veltrin_wx_stc INTERFACE ${wxWidgets_LIBRARIES})

# GTK 3 itself, for the widget library only: its native styling reaches the GTK
# widgets behind the toolkit's controls. libwxgtk3.2-dev does not pull in GTK's
# headers; they come from libgtk-3-dev.
find_package(PkgConfig REQUIRED)
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
# The THERM-XML import reads its files with tinyxml2 (libtinyxml2-dev).
pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)

# The embedded interpreter is Debian's Python 3.11. A pyenv interpreter may
# stand first on PATH: pin Debian's, and remember its home, which the program
# hands to the interpreter so that no variable or other installation on the
# user's machine can change which standard library the scripts run with.
if(NOT DEFINED Python3_EXECUTABLE AND EXISTS /usr/bin/python3)
  set(Python3_EXECUTABLE /usr/bin/python3 CACHE FILEPATH "Python whose library the program embeds")
endif()
find_package(Python3 3.11 EXACT REQUIRED COMPONENTS Interpreter Development.Embed)
execute_process(
  COMMAND "${Python3_EXECUTABLE}" -I -c "import sys; sys.stdout.write(sys.base_prefix)"
  OUTPUT_VARIABLE VELTRIN_PYTHON_HOME
  RESULT_VARIABLE veltrin_python_home_result)
if(NOT veltrin_python_home_result EQUAL 0 OR VELTRIN_PYTHON_HOME STREQUAL "")
  message(FATAL_ERROR "Cannot ask ${Python3_EXECUTABLE} for its home folder")
endif()
