# The game as a web page in RIPOSTE_WEB_PAGE_DIR:
#   index.html            the loader (tools/web/shell.html): checks, one progress bar, start failures
#   index.js, index.wasm  the program
#   index.data            the content, unpacked into the page's file system before the game starts,
#                         with the fonts cut down to what the game shows (tools/web/subset-fonts.py)
#   manifest.webmanifest, icon-*.png   what a phone's home screen needs (tools/web/draw-icons.py)
#   sw.js                 the service worker that starts this build offline (tools/web/sw.js)
#   NAME.br               brotli copies for the server, written after the build (tools/web/build.sh)
# The target riposte-web makes them all.
set(RIPOSTE_WEB_PAGE_DIR ${CMAKE_BINARY_DIR}/page CACHE PATH "Where the page is written")
# Made on the host before the build (tools/web/build.sh): the build root has no font tools.
set(RIPOSTE_WEB_FONTS ${RIPOSTE_WEB_PAGE_DIR}/fonts CACHE PATH "The page's cut-down fonts")
set(WEB_DIR ${CMAKE_CURRENT_LIST_DIR})

file(GLOB WEB_FONTS CONFIGURE_DEPENDS ${RIPOSTE_WEB_FONTS}/*.ttf)
if(NOT WEB_FONTS)
  message(FATAL_ERROR "No fonts for the page in ${RIPOSTE_WEB_FONTS}: tools/web/build.sh makes them (make web)")
endif()

file(GLOB WEB_PLATFORM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/platform/web/*.cpp ${CMAKE_SOURCE_DIR}/engine/host/web/*.cpp)
# The program's parts (the build's loading) without its command-line entry.
file(GLOB WEB_APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/*.cpp ${CMAKE_SOURCE_DIR}/app/*.cpp)
list(FILTER WEB_APP_SOURCES EXCLUDE REGEX "/app/main\\.cpp$")
# The game session and the content folder's finding come with the editor's libraries.
list(REMOVE_ITEM WEB_APP_SOURCES ${SESSION_SOURCES} ${CMAKE_SOURCE_DIR}/app/ContentFolder.cpp)
add_executable(riposte-web-program ${WEB_APP_SOURCES} ${WEB_PLATFORM_SOURCES})
target_include_directories(riposte-web-program PRIVATE ${CMAKE_SOURCE_DIR}/app)
target_compile_definitions(riposte-web-program PRIVATE RIPOSTE_VERSION="${PROJECT_VERSION}")
# The level editor ("?edit") is the window's own editing view and loop.
target_link_libraries(riposte-web-program PRIVATE riposte_editor_window riposte_window riposte_ui_drawing riposte_all riposte_warnings)
set_target_properties(riposte-web-program PROPERTIES OUTPUT_NAME index SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${RIPOSTE_WEB_PAGE_DIR})

# The content as it is, but its fonts: the page's cut-down copies take their place.
set(WEB_PRELOADS "--preload-file=${CMAKE_SOURCE_DIR}/content@/content" "--exclude-file=*/content/fonts/*.ttf")
foreach(font IN LISTS WEB_FONTS)
  get_filename_component(name ${font} NAME)
  list(APPEND WEB_PRELOADS "--preload-file=${font}@/content/fonts/${name}")
endforeach()
target_link_options(riposte-web-program PRIVATE
  # The page, not node: overrides the node settings every other program here gets.
  -sENVIRONMENT=web -sNODERAWFS=0 -sEXIT_RUNTIME=0
  -lidbfs.js "--pre-js=${CMAKE_SOURCE_DIR}/engine/host/web/BrowserStorage.js"
  "--js-library=${CMAKE_SOURCE_DIR}/engine/host/web/WebHost.js"
  "--js-library=${CMAKE_SOURCE_DIR}/engine/host/web/BrowserFiles.js"
  ${WEB_PRELOADS}
  -sEXPORTED_FUNCTIONS=_main,_free,_RiposteRecording,_RiposteSceneIndex,_RiposteLevelsWon,_RiposteStoragePersistFailed,_RiposteFilePicked
  -sEXPORTED_RUNTIME_METHODS=ccall
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$stringToNewUTF8")
file(GLOB_RECURSE WEB_CONTENT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_property(TARGET riposte-web-program APPEND PROPERTY LINK_DEPENDS
  ${WEB_CONTENT_FILES} ${WEB_FONTS} ${CMAKE_SOURCE_DIR}/engine/host/web/BrowserStorage.js
  ${CMAKE_SOURCE_DIR}/engine/host/web/WebHost.js ${CMAKE_SOURCE_DIR}/engine/host/web/BrowserFiles.js)
# Our licence and the notices of what the page ships (NOTICES.md), beside the page.
add_custom_command(TARGET riposte-web-program POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/NOTICES.md ${RIPOSTE_WEB_PAGE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/third-party ${RIPOSTE_WEB_PAGE_DIR}/third-party
  VERBATIM)
file(GLOB WEB_NOTICE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/third-party/*)
set_property(TARGET riposte-web-program APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/NOTICES.md ${WEB_NOTICE_FILES})
set(WEB_ICONS ${RIPOSTE_WEB_PAGE_DIR}/icon-192.png ${RIPOSTE_WEB_PAGE_DIR}/icon-512.png ${RIPOSTE_WEB_PAGE_DIR}/icon-maskable-512.png)
add_custom_command(OUTPUT ${WEB_ICONS}
  COMMAND python3 ${WEB_DIR}/draw-icons.py ${RIPOSTE_WEB_PAGE_DIR}
  DEPENDS ${WEB_DIR}/draw-icons.py
  COMMENT "Drawing the page's icons")

add_custom_command(OUTPUT ${RIPOSTE_WEB_PAGE_DIR}/index.html ${RIPOSTE_WEB_PAGE_DIR}/sw.js ${RIPOSTE_WEB_PAGE_DIR}/manifest.webmanifest
  COMMAND ${CMAKE_COMMAND} -DPAGE_DIR=${RIPOSTE_WEB_PAGE_DIR} -DWEB_DIR=${WEB_DIR} -P ${WEB_DIR}/FinishPage.cmake
  DEPENDS riposte-web-program $<TARGET_FILE:riposte-web-program> ${WEB_ICONS}
    ${WEB_DIR}/FinishPage.cmake ${WEB_DIR}/shell.html ${WEB_DIR}/sw.js ${WEB_DIR}/manifest.webmanifest
  COMMENT "Finishing the page: index.html, the manifest, the service worker")
add_custom_target(riposte-web ALL DEPENDS ${RIPOSTE_WEB_PAGE_DIR}/index.html ${RIPOSTE_WEB_PAGE_DIR}/sw.js)
