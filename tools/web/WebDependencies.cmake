# The browser build (emcmake, inside the build root of tools/web/build-root.sh): the same
# libraries as the native build, built for WebAssembly into RIPOSTE_WEB_PREFIX.
set(RIPOSTE_WEB_PREFIX /build/prefix CACHE PATH "Where the WebAssembly builds of Bullet, SDL2, ImGui and GoogleTest are")
list(APPEND CMAKE_FIND_ROOT_PATH ${RIPOSTE_WEB_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${RIPOSTE_WEB_PREFIX})
set(ENV{PKG_CONFIG_LIBDIR} ${RIPOSTE_WEB_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# em++ leaves exceptions out unless both compiling and linking ask for them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1 -sSTACK_SIZE=1MB)

# No GL loader in a browser: WebGL 2 through emscripten's OpenGL ES 3.0 (tools/web/include).
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
target_include_directories(PkgConfig::EPOXY SYSTEM INTERFACE ${CMAKE_CURRENT_LIST_DIR}/include)
target_link_options(PkgConfig::EPOXY INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

# The prefix's headers are where the system's are for the native build (some code finds JSON
# there without naming the library).
include_directories(SYSTEM ${RIPOSTE_WEB_PREFIX}/include)

# Header-only JSON, copied into the prefix.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${RIPOSTE_WEB_PREFIX}/include)
set(nlohmann_json_FOUND TRUE)
set(nlohmann_json_DIR ${CMAKE_CURRENT_LIST_DIR})

# SDL2, static only.
find_package(SDL2 REQUIRED CONFIG PATHS ${RIPOSTE_WEB_PREFIX} NO_DEFAULT_PATH)
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 INTERFACE IMPORTED)
  target_link_libraries(SDL2::SDL2 INTERFACE SDL2::SDL2-static)
endif()
set(SDL2_FOUND TRUE)

# No benchmark library is built for the browser.
set(RIPOSTE_BENCH OFF CACHE BOOL "" FORCE)

# Every program but the page runs under node, on the machine's own files (tests, the headless
# game); tools/web/WebPage.cmake overrides this for the page.
add_link_options(-sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
