#pragma once
// An OpenGL 3.3 core context with no window on screen, for screenshots, benchmarks and tests.
// Backends are tried in order: SDL's "offscreen" video driver (EGL pbuffer on Mesa), EGL
// surfaceless, then a hidden SDL window on whatever display there is (Xvfb under CI).
// FD_RENDER_BACKEND=sdl-offscreen|egl-surfaceless|sdl-hidden-window picks one.
#include <memory>
#include <string>

namespace fd::detail {

enum class ContextBackend { SdlOffscreen, EglSurfaceless, SdlHiddenWindow };

const char* backendName(ContextBackend backend);

class HeadlessContext {
public:
    static std::unique_ptr<HeadlessContext> create(std::string* error);
    static std::unique_ptr<HeadlessContext> create(ContextBackend backend, std::string* error);
    ~HeadlessContext();
    HeadlessContext(const HeadlessContext&) = delete;
    HeadlessContext& operator=(const HeadlessContext&) = delete;

    ContextBackend backend() const { return backend_; }
    bool makeCurrent();

    // Backend state, defined in the .cpp only.
    struct Sdl;
    struct Egl;

private:
    HeadlessContext() = default;
    ContextBackend backend_ = ContextBackend::SdlOffscreen;
    std::unique_ptr<Sdl> sdl_;
    std::unique_ptr<Egl> egl_;
};

}  // namespace fd::detail
