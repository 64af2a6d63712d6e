# The game as a web page: index.html, index.js, index.wasm and index.data (the content and the
# fonts, unpacked into the page's file system before the game starts) in RIPOSTE_WEB_PAGE_DIR.
set(RIPOSTE_WEB_PAGE_DIR ${CMAKE_BINARY_DIR}/page CACHE PATH "Where the page is written")
set(WEB_FONT_DIR /usr/share/fonts/truetype/dejavu)

file(GLOB WEB_PLATFORM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/platform/web/*.cpp)
# The program's parts (the build's loading, the game's event log) without its command-line entry.
file(GLOB WEB_APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/*.cpp ${CMAKE_SOURCE_DIR}/app/*.cpp)
list(FILTER WEB_APP_SOURCES EXCLUDE REGEX "/app/main\\.cpp$")
add_executable(riposte-web ${WEB_APP_SOURCES} ${WEB_PLATFORM_SOURCES})
target_include_directories(riposte-web PRIVATE ${CMAKE_SOURCE_DIR}/app)
target_compile_definitions(riposte-web PRIVATE RIPOSTE_VERSION="${PROJECT_VERSION}")
target_link_libraries(riposte-web PRIVATE riposte_window riposte_ui_drawing riposte_all riposte_warnings)
set_target_properties(riposte-web PROPERTIES OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${RIPOSTE_WEB_PAGE_DIR})

set(WEB_PRELOADS "--preload-file=${CMAKE_SOURCE_DIR}/content@/content")
# The faces the build root has (its fonts-dejavu-core has no oblique ones; text falls back to
# the upright face).
foreach(face DejaVuSans DejaVuSans-Bold DejaVuSans-Oblique DejaVuSans-BoldOblique)
  if(EXISTS ${WEB_FONT_DIR}/${face}.ttf)
    list(APPEND WEB_PRELOADS "--preload-file=${WEB_FONT_DIR}/${face}.ttf@${WEB_FONT_DIR}/${face}.ttf")
  endif()
endforeach()
target_link_options(riposte-web PRIVATE
  # The page, not node: overrides the node settings every other program here gets.
  -sENVIRONMENT=web -sNODERAWFS=0 -sEXIT_RUNTIME=0 -sMINIFY_HTML=0
  -lidbfs.js "--pre-js=${CMAKE_SOURCE_DIR}/engine/platform/web/BrowserStorage.js"
  "--js-library=${CMAKE_SOURCE_DIR}/engine/platform/web/WebHost.js"
  "--shell-file=${CMAKE_CURRENT_LIST_DIR}/shell.html"
  ${WEB_PRELOADS}
  -sEXPORTED_FUNCTIONS=_main,_free,_RiposteRecording,_RiposteSceneIndex,_RiposteLevelsWon,_RiposteStoragePersistFailed
  -sEXPORTED_RUNTIME_METHODS=ccall
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$stringToNewUTF8")
file(GLOB_RECURSE WEB_CONTENT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_property(TARGET riposte-web APPEND PROPERTY LINK_DEPENDS
  ${WEB_CONTENT_FILES} ${CMAKE_CURRENT_LIST_DIR}/shell.html ${CMAKE_SOURCE_DIR}/engine/platform/web/BrowserStorage.js
  ${CMAKE_SOURCE_DIR}/engine/platform/web/WebHost.js)
# Our licence and the notices of what the page ships (NOTICES.md), beside the page.
add_custom_command(TARGET riposte-web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/NOTICES.md ${RIPOSTE_WEB_PAGE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/third-party ${RIPOSTE_WEB_PAGE_DIR}/third-party
  VERBATIM)
file(GLOB WEB_NOTICE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/third-party/*)
set_property(TARGET riposte-web APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/NOTICES.md ${WEB_NOTICE_FILES})
