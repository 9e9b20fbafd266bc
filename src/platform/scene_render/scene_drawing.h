#pragma once
// How to use: what a front end keeps to draw a world every frame, next to its renderer.
//   SceneDrawing drawing(window->renderer(), runtime.options().assetsDir);
//   drawing.options().ads = &adService;                 // optional
//   window->present(drawing.build(world, Vec2(window->drawableSize())));
// The frame, the builder's lists and the loaded textures are kept between frames.
#include <filesystem>

#include "platform/render/render_frame.h"
#include "platform/scene_render/scene_frame.h"
#include "platform/scene_render/scene_textures.h"

namespace fd {

class Renderer;
class World;

class SceneDrawing {
public:
    SceneDrawing(Renderer& renderer, std::filesystem::path assetsDir);

    // The world as it is now, for a viewport of that many pixels.
    const RenderFrame& build(const World& world, Vec2 viewport);

    SceneFrameOptions& options() { return options_; }
    RendererSceneTextures& textures() { return textures_; }
    const RenderFrame& frame() const { return frame_; }

private:
    RendererSceneTextures textures_;
    SceneFrameOptions options_;
    SceneFrameBuilder builder_;
    RenderFrame frame_;
};

}  // namespace fd
