# Compiler launcher, warnings and sanitizers shared by every target of the project.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

# Warnings apply to our own targets only (see veltrin_target_defaults), never to
# third-party headers, which are included as system headers.
set(VELTRIN_WARNINGS -Wall -Wextra -Wno-unused-parameter)

# Undefined behaviour ends the program at its first report, as a memory error
# does, so that no report goes unnoticed in a passing test (tools/sanitize.sh).
if(VELTRIN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined)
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
