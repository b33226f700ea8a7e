# oak_version: the generated OakVersion.h (project version plus the git commit), refreshed on
# every build. Link it into the one file of a program that prints --version.
set(OAK_VERSION_DIR ${CMAKE_BINARY_DIR}/generated/version)
set(OAK_VERSION_HEADER ${OAK_VERSION_DIR}/OakVersion.h)
add_custom_target(oak_version_header
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DVERSION=${PROJECT_VERSION}
          -DOUT=${OAK_VERSION_HEADER} -P ${CMAKE_SOURCE_DIR}/cmake/WriteVersion.cmake
  BYPRODUCTS ${OAK_VERSION_HEADER}
  COMMENT ""
  VERBATIM)
add_library(oak_version INTERFACE)
target_include_directories(oak_version INTERFACE ${OAK_VERSION_DIR})
add_dependencies(oak_version oak_version_header)
