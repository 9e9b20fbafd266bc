#pragma once
// The one place OpenGL is included; only render .cpp files include this header. Entry points
// resolve through the system's GL dispatch library, which serves EGL and GLX contexts alike.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
