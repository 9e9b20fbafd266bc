#pragma once
// How to use: draws RenderFrames with no display at all (screenshots, benchmarks, tests).
//   std::string error;
//   auto offscreen = OffscreenRenderer::create({.size = {1280, 720}}, &error);
//   if (!offscreen) { ... error says why each way of getting a GL context failed ... }
//   TextureId grass = offscreen->renderer().loadTexture("assets/textures/grass.png");
//   Bitmap picture = offscreen->render(frame);
//   savePng(picture, "out.png");
// One OffscreenRenderer per thread; it makes its own GL context current when created and
// before each draw.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/bitmap.h"
#include "platform/render/render_frame.h"
#include "platform/render/renderer.h"

namespace fd {

struct OffscreenOptions {
    glm::ivec2 size{1280, 720};
    // Multisampling smooths edges in screenshots; 0 draws like the window does.
    int samples = 0;
    RendererOptions renderer;
};

class OffscreenRenderer {
public:
    static std::unique_ptr<OffscreenRenderer> create(const OffscreenOptions& options, std::string* error);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    Renderer& renderer();
    glm::ivec2 size() const;
    void resize(glm::ivec2 size);
    // How the GL context was obtained: "sdl-offscreen", "egl-surfaceless" or "sdl-hidden-window".
    std::string backend() const;

    // Draws and waits until the picture is finished (what a benchmark should time).
    void draw(const RenderFrame& frame);
    // Draws and reads the picture back, top row first.
    Bitmap render(const RenderFrame& frame);

private:
    OffscreenRenderer();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Renders one frame at `size` and writes it as a PNG; returns an empty string or what failed.
std::string saveScreenshot(const RenderFrame& frame, glm::ivec2 size, const std::string& path,
                           int samples = 4);

}  // namespace fd
