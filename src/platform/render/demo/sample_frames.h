#pragma once
// How to use: ready-made RenderFrames for the render demo, the screenshot check and the frame
// benchmark. makeSampleTextures() needs the renderer that will draw the frames.
#include "platform/render/render_frame.h"
#include "platform/render/renderer.h"

namespace fd::samples {

struct SampleTextures {
    TextureId checker = kNoTexture;
    TextureId grass = kNoTexture;
    TextureId brick = kNoTexture;
    TextureId disc = kNoTexture;
};

SampleTextures makeSampleTextures(Renderer& renderer);

// The red panel at the top-left of the showcase's UI; the screenshot check looks for it.
UiPlacement showcasePanelRect();
inline constexpr glm::vec4 kShowcasePanelColour{0.86f, 0.10f, 0.10f, 1.0f};
// The minimap's rectangle and background colour, also checked.
UiPlacement showcaseMinimapRect();
inline constexpr glm::vec4 kShowcaseMinimapBackground{0.10f, 0.16f, 0.30f, 1.0f};

// Every primitive, a figure in each pose, both marker kinds, and every UI element kind.
RenderFrame makeShowcaseFrame(const SampleTextures& textures);

// A synthetic town of a few thousand primitives (ground, roads, ~40 buildings of boxes, trees,
// lamps, cars, 10 walking figures, markers) seen from a follow camera, with a game UI on top.
// `seconds` animates the figures and markers.
RenderFrame makeTownFrame(const SampleTextures& textures, float seconds);

}  // namespace fd::samples
