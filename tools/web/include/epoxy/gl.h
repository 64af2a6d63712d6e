#pragma once
// The browser build has no GL loader to go through: WebGL 2 is OpenGL ES 3.0, whose functions
// emscripten links directly. The renderer keeps to what ES 3.0 offers.
#include <GLES3/gl3.h>
