// The floor under the game's start-up time: a bare program that opens the same kind of offscreen
// SDL window with an OpenGL 3.3 core context, draws one frame into a 1280 x 720 target and waits
// for it, with nothing of the game in it. tools/bench-startup runs it beside
// `familyday --bench-startup` and compares the two.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>

#include <chrono>
#include <cstdio>

namespace {

GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

}  // namespace

int main(int, char**) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    // Milliseconds since start, as a fraction. Both reported times come from this one clock
    // reading, so the total includes the time by which the context was ready.
    auto since = [&] { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); };
    // SDL chooses its video driver inside SDL_Init, so the hint has to be set before it.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "startup-floor: SDL video: %s\n", SDL_GetError());
        return 1;
    }
    // These attributes shape the window and context made after them; set later, they would not
    // affect either one.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 16, 16,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    // A window that could not be made leaves the context null as well, so the one test below
    // covers both failures.
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "startup-floor: no GL context: %s\n", SDL_GetError());
        return 1;
    }
    const double contextAt = since();

    // The window is only 16 x 16 and hidden, so the picture goes into a framebuffer of its own,
    // with colour and depth storage at the full 1280 x 720. It stays bound to the end, which makes
    // it the target of the clear and the draw and the source of the pixel read.
    GLuint framebuffer = 0, colour = 0, depth = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 1280, 720);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, 1280, 720);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    glViewport(0, 0, 1280, 720);

    const GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER,
                                    "#version 330 core\n"
                                    "layout(location = 0) in vec2 p;\n"
                                    "void main() { gl_Position = vec4(p, 0.0, 1.0); }\n"));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER,
                                    "#version 330 core\n"
                                    "out vec4 colour;\n"
                                    "void main() { colour = vec4(0.9, 0.6, 0.2, 1.0); }\n"));
    glLinkProgram(program);
    const float triangle[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.0f, 0.5f};
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    // A core profile context draws nothing without a bound vertex array; this one records the
    // attribute setup that follows.
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof triangle, triangle, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Two floats a vertex, tightly packed, read from the start of the buffer bound above; location
    // 0 is p in the vertex shader.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(program);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    unsigned char pixel[4] = {0, 0, 0, 0};
    // GL may queue the commands above and return at once. Reading a pixel back makes the program
    // wait until the drawing is done, so the total has to be taken after this line. The centre
    // lies inside the triangle: it reads about 230,153,51 when the triangle was drawn, against
    // about 51,77,102 for the clear colour alone.
    glReadPixels(640, 360, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    const double total = since();
    std::printf(
        "startup-floor: first frame drawn after %.1f ms (GL context by %.1f ms); centre pixel %d,%d,%d\n",
        total, contextAt, pixel[0], pixel[1], pixel[2]);
    std::fflush(stdout);  // read as it comes, as the game's line is
    // The teardown comes after the time is taken and printed, so it is not part of the figure.
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
