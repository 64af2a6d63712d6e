# The user interface, its text, the console's immediate-mode GUI and the debug overlay, drawn with
# OpenGL (through libepoxy). Text comes from stb_truetype, the console from Dear ImGui.
if(NOT TARGET PkgConfig::EPOXY)
  pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
endif()
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
find_path(STB_TRUETYPE_DIR stb_truetype.h PATH_SUFFIXES stb REQUIRED)

file(GLOB_RECURSE UI_DRAWING_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_library(riposte_ui_drawing STATIC ${UI_DRAWING_SOURCES})
target_include_directories(riposte_ui_drawing PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_include_directories(riposte_ui_drawing SYSTEM PRIVATE ${STB_TRUETYPE_DIR})
target_link_libraries(riposte_ui_drawing PUBLIC riposte_window riposte_all PkgConfig::EPOXY PkgConfig::IMGUI PRIVATE riposte_warnings)
