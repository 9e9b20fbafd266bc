#pragma once
// How to use: the front ends make one next to their renderer and pass it in SceneFrameOptions:
//   RendererSceneTextures textures(window->renderer(), runtime.options().assetsDir);
//   options.textures = &textures;
// Each name is loaded the first time a frame asks for it and kept for the renderer's life; a
// missing file is logged once and then reads as plain white (the colour alone shows). replace()
// swaps the picture behind a name at run time (an outfit's printed shirt, a changed poster).
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/render/bitmap.h"
#include "platform/scene_render/scene_frame.h"

namespace fd {

class Renderer;

class RendererSceneTextures : public SceneTextures {
public:
    RendererSceneTextures(Renderer& renderer, std::filesystem::path assetsDir);
    ~RendererSceneTextures() override;
    RendererSceneTextures(const RendererSceneTextures&) = delete;
    RendererSceneTextures& operator=(const RendererSceneTextures&) = delete;

    // assets/textures/<name>.png, repeating across faces.
    TextureId texture(std::string_view name) override;
    // assets/sprites/<name>.png, clamped at its edges.
    TextureId sprite(std::string_view name) override;

    // The texture or sprite of that name shows `image` from the next frame on.
    void replaceTexture(std::string_view name, const Bitmap& image);
    void replaceSprite(std::string_view name, const Bitmap& image);

private:
    using Cache = std::map<std::string, TextureId, std::less<>>;
    TextureId lookup(Cache& cache, std::string_view folder, std::string_view name, bool repeat);
    void replace(Cache& cache, std::string_view name, const Bitmap& image, bool repeat);

    Renderer& renderer_;
    std::filesystem::path assetsDir_;
    Cache textures_;
    Cache sprites_;
};

}  // namespace fd
