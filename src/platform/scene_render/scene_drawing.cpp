/*
 * Builds a world into one kept frame, with options pointing at its own textures.
 */
#include "platform/scene_render/scene_drawing.h"

namespace fd {

SceneDrawing::SceneDrawing(Renderer& renderer, std::filesystem::path assetsDir)
    : textures_(renderer, std::move(assetsDir)) {
    options_.textures = &textures_;
}

// The next call overwrites the frame returned here.
const RenderFrame& SceneDrawing::build(const World& world, Vec2 viewport) {
    builder_.build(world, viewport, frame_, options_);
    return frame_;
}

}  // namespace fd
