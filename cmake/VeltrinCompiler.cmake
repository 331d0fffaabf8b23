# Compiler launcher, warnings and sanitizers shared by every target of the project.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

# Warnings apply to our own targets only (see veltrin_target_defaults), never to
# third-party headers, which are included as system headers.
set(VELTRIN_WARNINGS -Wall -Wextra -Wno-unused-parameter)

# The build folders hold every test program with its debug information: the
# static libraries name their objects instead of copying them (thin archives),
# and the programs keep their debug sections compressed (the debugger and the
# sanitizers' reports read them so). docs/layout.md gives the sizes.
foreach(language C CXX)
  set(CMAKE_${language}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${language}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()
add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-Wl,--compress-debug-sections=zlib>)

# Undefined behaviour ends the program at its first report, as a memory error
# does, so that no report goes unnoticed in a passing test (tools/sanitize.sh).
if(VELTRIN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined)
  # Line tables are all a report needs to name the functions, files and lines
  # of its stacks; full debug information would make the build folder several
  # times larger.
  add_compile_options(-g1)
  # The descriptors of the instrumented globals hold addresses: in a
  # position-independent executable each needs a relocation at load time, a
  # third of the file. The sanitized programs are linked at a fixed address.
  add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)
endif()

# The fuzz build: clang (CMAKE_CXX_COMPILER=clang++-14) in a build folder of its
# own; every target is instrumented for libFuzzer, only the fuzz targets link it.
if(VELTRIN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VELTRIN_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_C_COMPILER=clang-14")
  endif()
  if(VELTRIN_SANITIZE OR VELTRIN_SANITIZE_THREAD)
    message(FATAL_ERROR "VELTRIN_FUZZ brings its own sanitizers")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # Line tables name the functions, files and lines of a report's stacks.
  add_compile_options(-g1)
endif()

# ThreadSanitizer cannot be combined with AddressSanitizer: use its own build folder.
if(VELTRIN_SANITIZE_THREAD)
  if(VELTRIN_SANITIZE)
    message(FATAL_ERROR "VELTRIN_SANITIZE_THREAD and VELTRIN_SANITIZE exclude each other")
  endif()
  # -Wno-tsan: Boost.Asio's fences, which the sanitizer cannot see, are not ours to fix.
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer -Wno-tsan)
  add_link_options(-fsanitize=thread)
endif()

# Unity builds batch translation units to keep full builds short on small machines.
# Files with heavy or clashing headers (CGAL, TetGen) opt out with SKIP_UNITY_BUILD_INCLUSION.
if(NOT DEFINED CMAKE_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
endif()
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
