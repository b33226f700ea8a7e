# The browser build's libraries, built by scripts/web-deps from Debian's sources. They are linked
# by path: emcc would map -lSDL2_mixer and friends to its own ports, which download.
if(NOT OAK_WEB_DEPS)
  execute_process(COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/web-deps --prefix
                  OUTPUT_VARIABLE OAK_WEB_DEPS OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
if(NOT EXISTS ${OAK_WEB_DEPS}/lib/libSDL2.a)
  message(FATAL_ERROR "no web libraries in ${OAK_WEB_DEPS}: run scripts/web-deps first")
endif()
set(d ${OAK_WEB_DEPS})
add_library(oak_web_deps INTERFACE)
target_include_directories(oak_web_deps SYSTEM INTERFACE ${d}/include ${d}/include/SDL2)
target_link_libraries(oak_web_deps INTERFACE
  ${d}/lib/libSDL2_mixer.a ${d}/lib/libSDL2_ttf.a ${d}/lib/libSDL2_image.a ${d}/lib/libSDL2.a
  ${d}/lib/libvorbisfile.a ${d}/lib/libvorbis.a ${d}/lib/libogg.a ${d}/lib/libfreetype.a
  ${d}/lib/libpng16.a ${d}/lib/libz.a ${d}/lib/libbox2d.a ${d}/lib/libfmt.a ${d}/lib/libsqlite3.a)

# Header-only JSON, Debian's copy in the same prefix; the game's folders find it as usual.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${d}/include)
set(nlohmann_json_DIR ${CMAKE_SOURCE_DIR}/cmake/web CACHE PATH "" FORCE)

# What libc++ 13 lacks, supplied before anything else in every file.
target_compile_options(oak_options INTERFACE "SHELL:-include ${CMAKE_SOURCE_DIR}/cmake/web/LibcxxCompat.h")
# libc++ 13's coroutines are the experimental ones (CoroutineSupport.h), and EM_ASM's $0 is no
# identifier of ours: neither is worth a warning here.
target_compile_options(oak_options INTERFACE -Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension)
