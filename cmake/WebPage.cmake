# The browser build of the game: oakwarden.js, .wasm and .data (the package folder, preloaded at
# /assets), and beside them the page, its script, the web-app manifest and the service worker.
set(OAK_WEB_PACKAGE "" CACHE PATH "package folder to preload; scripts/web makes it from a native build")
if(NOT OAK_WEB_PACKAGE OR NOT EXISTS ${OAK_WEB_PACKAGE}/atlas/atlas.json)
  message(FATAL_ERROR "OAK_WEB_PACKAGE (${OAK_WEB_PACKAGE}) is not a built package folder; use scripts/web")
endif()
set(web_out ${CMAKE_BINARY_DIR}/page)
set_target_properties(oakwarden PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${web_out} SUFFIX ".js")
target_link_options(oakwarden PRIVATE
  -fexceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=4194304
  -sINVOKE_RUN=0 -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js -sMAX_WEBGL_VERSION=2
  "-sEXPORTED_RUNTIME_METHODS=['FS','callMain','UTF8ToString','stringToUTF8','lengthBytesUTF8']"
  "-sEXPORTED_FUNCTIONS=['_main','_oak_enter_background','_oak_enter_foreground']"
  # SDL's audio code calls these from JavaScript; nothing else would pull them in.
  # (from a file: a shell would take their "$" for its own)
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web/library-funcs.json"
  "SHELL:--preload-file ${OAK_WEB_PACKAGE}@/assets")
set_property(TARGET oakwarden APPEND PROPERTY LINK_DEPENDS ${OAK_WEB_PACKAGE}/atlas/atlas.json)
file(GLOB page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
foreach(f ${page_files})
  get_filename_component(name ${f} NAME)
  configure_file(${f} ${web_out}/${name} COPYONLY)
endforeach()
