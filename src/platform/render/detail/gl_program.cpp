/*
 * Turns a vertex and a fragment source into a linked program, or returns 0 with the driver's log
 * in `error`. Both stages get the same defines, and whatever was created before a failure is
 * deleted. A GL context must be current.
 */
#include "platform/render/detail/gl_program.h"

#include <cstring>

namespace fd::detail {

namespace {

GLuint compileShader(GLenum kind, const char* source, const char* defines, std::string* error) {
    GLuint shader = glCreateShader(kind);
    // GLSL wants #version ahead of everything but comments and blank space, so the defines go in
    // after the first line. A source with no newline is passed whole, behind the defines.
    const char* firstLineEnd = std::strchr(source, '\n');
    const std::string versionLine = firstLineEnd ? std::string(source, firstLineEnd + 1) : std::string();
    const char* parts[3] = {versionLine.c_str(), defines, firstLineEnd ? firstLineEnd + 1 : source};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Longer logs are cut to 2047 characters.
        char buffer[2048] = {};
        glGetShaderInfoLog(shader, sizeof buffer, nullptr, buffer);
        if (error) *error = std::string("shader does not compile: ") + buffer;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLuint buildProgram(const char* vertexSource, const char* fragmentSource, std::string* error,
                    const char* defines) {
    const GLuint vs = compileShader(GL_VERTEX_SHADER, vertexSource, defines, error);
    if (!vs) return 0;
    const GLuint fs = compileShader(GL_FRAGMENT_SHADER, fragmentSource, defines, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only flagged here; GL frees them when the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buffer[2048] = {};
        glGetProgramInfoLog(program, sizeof buffer, nullptr, buffer);
        if (error) *error = std::string("shader program does not link: ") + buffer;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace fd::detail
