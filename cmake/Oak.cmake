# Shared build settings and the helper that turns a src/ folder into a library.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

set(OAK_WARNINGS -Wall -Wextra -Wpedantic)

add_library(oak_options INTERFACE)
target_compile_options(oak_options INTERFACE ${OAK_WARNINGS})
target_include_directories(oak_options INTERFACE ${CMAKE_SOURCE_DIR}/src)
if(OAK_ASSERTS)
  target_compile_definitions(oak_options INTERFACE OAK_ASSERTS)
endif()
if(OAK_SANITIZE)
  target_compile_options(oak_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
  target_link_options(oak_options INTERFACE -fsanitize=address,undefined)
  # The leak checker's suppressions for system libraries (cmake/dev/lsan.supp) and what makes
  # them match, built into each program so windowed runs of the dev build need no environment.
  file(READ ${CMAKE_SOURCE_DIR}/cmake/dev/lsan.supp OAK_LSAN_SUPPRESSIONS)
  file(WRITE ${CMAKE_BINARY_DIR}/generated/LsanSuppressions.inc "R\"lsan(${OAK_LSAN_SUPPRESSIONS})lsan\"\n")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/dev/lsan.supp)
endif()

# oak_program(TARGET): what every executable of the game needs beyond its libraries.
function(oak_program target)
  if(OAK_SANITIZE)
    target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/dev/SanitizerSupport.cpp)
    target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/generated)
  endif()
endfunction()

# The platform built for: a folder named after one (src/engine/platform/web/) is compiled only
# for that platform.
if(EMSCRIPTEN)
  set(OAK_PLATFORM web)
else()
  set(OAK_PLATFORM linux)
endif()
set(OAK_PLATFORMS linux web)

# oak_library(NAME folder DEPS ...): one static library from every .cpp under src/<folder>.
function(oak_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(platform ${OAK_PLATFORMS})
    if(NOT platform STREQUAL OAK_PLATFORM)
      list(FILTER srcs EXCLUDE REGEX "/platform/${platform}/")
    endif()
  endforeach()
  if(NOT srcs)
    # A folder that has no sources yet is a header-only library.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE oak_options ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_link_libraries(${name} PUBLIC oak_options ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()
