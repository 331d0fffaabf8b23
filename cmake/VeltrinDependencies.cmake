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
