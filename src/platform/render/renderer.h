#pragma once
// How to use: a Renderer draws RenderFrames with OpenGL 3.3 core into whatever framebuffer is
// bound. You normally do not make one yourself: Window and OffscreenRenderer own one, create its
// GL context first and hand it out through renderer(). Textures made here live until
// destroyTexture() or the renderer's end, and are valid in every frame drawn by this renderer.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/bitmap.h"
#include "platform/render/font_files.h"
#include "platform/render/render_frame.h"

namespace fd {

struct RendererOptions {
    // The desktop's sans and sans bold (font_files.h).
    std::string regularFont = systemFontFiles().regular;
    std::string boldFont = systemFontFiles().bold;
};

struct TextureOptions {
    bool repeat = true;  // wrap outside 0..1 (tiled ground); off clamps to the edge (UI sprites)
    bool smooth = true;  // linear filtering with mipmaps; off keeps pixel art sharp
};

// What the last render() did, to check that batching holds as scenes grow.
struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0;   // mesh draws plus figure parts
    int drawnInstances = 0;  // of those, the ones inside the camera's view
    int triangles = 0;       // meshes' triangles sent to GL, minimaps included
    int textTextures = 0;    // rendered strings cached right now
    int shadowCasters = 0;   // instances drawn into the sun's shadow map (0 without one)
};

class Renderer {
public:
    // Needs a current OpenGL 3.3 core context. Returns null and sets `error` when the context or
    // a shader is unusable.
    static std::unique_ptr<Renderer> create(const RendererOptions& options, std::string* error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // A smooth texture is mipmapped with `smallerLevels`, the picture's chain down to 1 x 1 as the
    // asset generator stores it (unstackMipLevels()); without them (a picture made at run time)
    // the chain is built here.
    TextureId createTexture(const Bitmap& image, const TextureOptions& options = {},
                            std::span<const Bitmap> smallerLevels = {});
    // Logs and returns kNoTexture (plain white) when the file cannot be read. A smooth texture
    // takes its smaller levels from the file beside it (mipStackPath()) when there is one.
    TextureId loadTexture(const std::string& pngPath, const TextureOptions& options = {});
    void destroyTexture(TextureId id);

    // Clears and draws the world and then the frame's UI into the viewport (0, 0, size).
    void render(const RenderFrame& frame, glm::ivec2 size);
    // Makes the context's own framebuffer (a window's back buffer) the target of the next draws.
    void targetDefaultFramebuffer();
    // Draws more UI on top of what is there (a debug overlay). A minimap in it shows the world
    // of the last render(), without dots.
    void renderUi(const std::vector<UiElement>& ui, const UiCanvas& canvas, glm::ivec2 size);

    const RenderStats& stats() const;

private:
    Renderer();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fd
