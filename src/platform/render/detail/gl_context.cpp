/*
 * Creates an OpenGL 3.3 core context through SDL or EGL and ties its release to the lifetime of
 * one object. The automatic create() walks the backends and gathers their failure reasons, while
 * the other create() builds exactly one. Each helper fills a small owner struct step by step, so
 * an early return on failure releases whatever was already made. SDL's video subsystem and the EGL
 * display are process-wide, so both are released by counting users.
 */
#include "platform/render/detail/gl_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/core/log.h"

namespace fd::detail {

// These strings are also the values that FD_RENDER_BACKEND is compared with, so renaming one
// changes what the variable accepts.
const char* backendName(ContextBackend backend) {
    switch (backend) {
        case ContextBackend::SdlOffscreen:
            return "sdl-offscreen";
        case ContextBackend::EglSurfaceless:
            return "egl-surfaceless";
        case ContextBackend::SdlHiddenWindow:
            return "sdl-hidden-window";
    }
    return "unknown";
}

// Owns one SDL video reference with its window and context. It may exist only after
// SDL_InitSubSystem has succeeded, because the destructor always gives one reference back. The
// context goes before the window it was created for, and the subsystem last.
struct HeadlessContext::Sdl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ~Sdl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        // Video was initialised once per context; SDL counts the subsystem's users.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

// Several contexts may share Mesa's one surfaceless display, and terminating it would pull it
// from under the others, so it is terminated with its last user.
int eglDisplayUsers = 0;

}  // namespace

// Owns one EGL context and one share of the display. `display` is set only when the user count is
// raised, so an object abandoned before that leaves the count alone.
struct HeadlessContext::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    ~Egl() {
        if (display == EGL_NO_DISPLAY) return;
        // EGL puts off destroying a context that is still current, so it is released from this
        // thread first.
        if (eglGetCurrentContext() == context)
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
        if (--eglDisplayUsers == 0) eglTerminate(display);
    }
};

std::unique_ptr<HeadlessContext> HeadlessContext::create(std::string* error) {
    // A forced backend is tried alone, with no fallback, and an unknown name is an error. An empty
    // value counts as unset.
    if (const char* forced = std::getenv("FD_RENDER_BACKEND"); forced && *forced) {
        for (ContextBackend b :
             {ContextBackend::SdlOffscreen, ContextBackend::EglSurfaceless, ContextBackend::SdlHiddenWindow})
            if (std::strcmp(forced, backendName(b)) == 0) return create(b, error);
        if (error) *error = std::string("FD_RENDER_BACKEND names no backend: ") + forced;
        return nullptr;
    }
    std::string reasons;
    for (ContextBackend b :
         {ContextBackend::SdlOffscreen, ContextBackend::EglSurfaceless, ContextBackend::SdlHiddenWindow}) {
        // Each attempt writes to its own string, so after a success the caller's `error` is
        // untouched by earlier failures. If all fail, the message lists them in order, as in
        // "sdl-offscreen: ...; egl-surfaceless: ...".
        std::string why;
        if (auto context = create(b, &why)) return context;
        reasons += std::string(reasons.empty() ? "" : "; ") + backendName(b) + ": " + why;
    }
    if (error) *error = "no OpenGL 3.3 context (" + reasons + ")";
    return nullptr;
}

namespace {

// SDL reads these attributes when it creates the window and the context, so they must be set
// before both.
void setContextAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

std::unique_ptr<HeadlessContext::Sdl> createSdl(bool offscreenDriver, std::string* error) {
    if (offscreenDriver) {
        // SDL runs one video driver per process. If video is already up on another driver the hint
        // could not change it, so this backend gives way; if it is already "offscreen", it is
        // shared.
        const char* current = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
        if (current && std::strcmp(current, "offscreen") != 0) {
            if (error) *error = std::string("SDL video already runs on ") + current;
            return nullptr;
        }
        if (!current) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("SDL video: ") + SDL_GetError();
        if (offscreenDriver) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        return nullptr;
    }
    // Only this call wanted the offscreen driver; a later window must get the real display.
    if (offscreenDriver) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    // Made only now that the subsystem reference is held; from here on, returning early destroys
    // the window and gives the reference back.
    auto sdl = std::make_unique<HeadlessContext::Sdl>();
    setContextAttributes();
    sdl->window = SDL_CreateWindow("familyday offscreen", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                   16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!sdl->window) {
        if (error) *error = std::string("SDL window: ") + SDL_GetError();
        return nullptr;
    }
    sdl->context = SDL_GL_CreateContext(sdl->window);
    if (!sdl->context) {
        if (error) *error = std::string("SDL GL context: ") + SDL_GetError();
        return nullptr;
    }
    return sdl;
}

std::unique_ptr<HeadlessContext::Egl> createEgl(std::string* error) {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        if (error) *error = "eglGetPlatformDisplayEXT is missing";
        return nullptr;
    }
    auto egl = std::make_unique<HeadlessContext::Egl>();
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        if (error) *error = "no surfaceless EGL display";
        return nullptr;
    }
    // From here the destructor is responsible for the display, so these two lines belong together.
    egl->display = display;
    ++eglDisplayUsers;
    // EGL's default API is OpenGL ES, so desktop OpenGL must be bound before the context is
    // created.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        if (error) *error = "EGL cannot bind desktop OpenGL";
        return nullptr;
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                 3,
                                 EGL_CONTEXT_MINOR_VERSION,
                                 3,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                 EGL_NONE};
    // No config is needed because no EGL surface will ever be attached.
    egl->context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (egl->context == EGL_NO_CONTEXT) {
        if (error) *error = "EGL context: error " + std::to_string(eglGetError());
        return nullptr;
    }
    // With no surfaces there is no default framebuffer to draw to, so rendering has to go to
    // framebuffer objects.
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl->context)) {
        if (error) *error = "EGL make current: error " + std::to_string(eglGetError());
        return nullptr;
    }
    return egl;
}

}  // namespace

// On success the new context is already current on the calling thread: SDL_GL_CreateContext does
// that itself, and createEgl does it explicitly.
std::unique_ptr<HeadlessContext> HeadlessContext::create(ContextBackend backend, std::string* error) {
    std::unique_ptr<HeadlessContext> context(new HeadlessContext());
    context->backend_ = backend;
    switch (backend) {
        case ContextBackend::SdlOffscreen:
            context->sdl_ = createSdl(true, error);
            if (!context->sdl_) return nullptr;
            break;
        case ContextBackend::EglSurfaceless:
            context->egl_ = createEgl(error);
            if (!context->egl_) return nullptr;
            break;
        case ContextBackend::SdlHiddenWindow:
            context->sdl_ = createSdl(false, error);
            if (!context->sdl_) return nullptr;
            break;
    }
    return context;
}

// Defined here because unique_ptr needs the complete Sdl and Egl types to delete them.
HeadlessContext::~HeadlessContext() = default;

// A created context has exactly one of the two owners set. SDL reports success as 0 and EGL as
// EGL_TRUE, and both become true here.
bool HeadlessContext::makeCurrent() {
    if (sdl_) return SDL_GL_MakeCurrent(sdl_->window, sdl_->context) == 0;
    if (egl_) return eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl_->context) == EGL_TRUE;
    return false;
}

}  // namespace fd::detail
