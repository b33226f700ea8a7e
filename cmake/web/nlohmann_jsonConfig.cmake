# find_package(nlohmann_json) in the browser build: cmake/WebDeps.cmake has made the target.
set(nlohmann_json_FOUND TRUE)
