#pragma once
// Shader programs from GLSL sources, for the renderer and its parts.
#include <string>

#include "platform/render/detail/gl.h"

namespace fd::detail {

// Compiles and links the two stages, with `defines` (lines of "#define NAME") put right after each
// source's #version line; 0 with `error` set when either does not compile or the program does not
// link.
GLuint buildProgram(const char* vertexSource, const char* fragmentSource, std::string* error,
                    const char* defines = "");

}  // namespace fd::detail
