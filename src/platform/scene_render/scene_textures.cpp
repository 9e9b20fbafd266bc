#include "platform/scene_render/scene_textures.h"

#include "platform/render/renderer.h"

namespace fd {

RendererSceneTextures::RendererSceneTextures(Renderer& renderer, std::filesystem::path assetsDir)
    : renderer_(renderer), assetsDir_(std::move(assetsDir)) {}

// The textures stay with the renderer, which frees them when it goes: front ends often let the
// window (and its renderer) go first, and a texture freed through a gone renderer would crash.
RendererSceneTextures::~RendererSceneTextures() = default;

TextureId RendererSceneTextures::texture(std::string_view name) {
    return lookup(textures_, "textures", name, true);
}

TextureId RendererSceneTextures::sprite(std::string_view name) {
    return lookup(sprites_, "sprites", name, false);
}

void RendererSceneTextures::replaceTexture(std::string_view name, const Bitmap& image) {
    replace(textures_, name, image, true);
}

void RendererSceneTextures::replaceSprite(std::string_view name, const Bitmap& image) {
    replace(sprites_, name, image, false);
}

TextureId RendererSceneTextures::lookup(Cache& cache, std::string_view folder, std::string_view name,
                                        bool repeat) {
    if (name.empty()) return kNoTexture;
    if (auto found = cache.find(name); found != cache.end()) return found->second;
    const std::filesystem::path file = assetsDir_ / folder / (std::string(name) + ".png");
    // A missing file is remembered as plain white, so it is logged once rather than every frame.
    const TextureId id = renderer_.loadTexture(file.string(), TextureOptions{repeat, true});
    cache.emplace(std::string(name), id);
    return id;
}

void RendererSceneTextures::replace(Cache& cache, std::string_view name, const Bitmap& image, bool repeat) {
    if (name.empty()) return;
    const TextureId id = renderer_.createTexture(image, TextureOptions{repeat, true});
    auto found = cache.find(name);
    if (found == cache.end()) {
        cache.emplace(std::string(name), id);
        return;
    }
    if (found->second != kNoTexture) renderer_.destroyTexture(found->second);
    found->second = id;
}

}  // namespace fd
