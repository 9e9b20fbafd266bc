#pragma once
// How to use: once per drawn frame, after the world's frame has run,
//   buildRenderFrame(world, Vec2(window->drawableSize()), frame, options);
//   window->present(frame);   // or offscreen->render(frame)
// Keep `frame` (and the SceneFrameBuilder, if you make your own) alive between frames: every list
// is refilled in place, so a steady scene allocates nothing once the lists have grown.
//
// What is drawn: the active camera (see activeCamera()), the first active Sky, every Shape, Figure
// and GuideMarker on an active object, the UI of every active root Canvas in sort order (later and higher
// drawn on top, as buttonAt() hits them), the minimap when one is active, and a showing advertisement's
// countdown over everything. The UI is laid out exactly as screenRectOf() lays it out, so what
// a click hits is what the player sees there.
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/render_frame.h"

namespace fd {

class AdService;
class Canvas;
class Component;
class GameObject;
class Minimap;
class World;

// Where texture and sprite names of the scene become renderer textures. Names are looked up
// every frame, so an implementation should answer from a cache after the first time.
class SceneTextures {
public:
    virtual ~SceneTextures() = default;
    // A name under assets/textures (a Shape's texture, an outfit material's texture).
    virtual TextureId texture(std::string_view name) = 0;
    // A name under assets/sprites (an Image's sprite).
    virtual TextureId sprite(std::string_view name) = 0;
};

struct SceneFrameOptions {
    // None: textured shapes and sprites show their plain colour.
    SceneTextures* textures = nullptr;
    // When it shows a video, the video's countdown covers the screen.
    const AdService* ads = nullptr;
    // Debugging aid: solid box volumes on objects without a body and without a look of their own
    // are drawn as grey boxes, so blocked-out level geometry can be seen before it is dressed.
    bool drawStaticBoxes = false;
    // The sun casts its shadows through a shadow map; off, figures get soft blob shadows, which
    // cost a slow machine nothing.
    bool sunShadows = true;
};

// The figure's pose for an animator state: "walk" and "back" walk, "run" runs, a state whose
// name contains "sit" sits, "jump" jumps, "kick" kicks; a name containing "keeper" or "dive"
// dives, "dance" dances, "clap" claps; anything else (no animator too) stands idle.
FigurePose poseForState(std::string_view state);
// Which move of a pose with several (the dances) a state's name picks.
int poseVariant(std::string_view state);
// Where in its cycle a pose is after `seconds` in its state (0..1; a jump stays landed at 1).
float posePhase(FigurePose pose, float seconds);

// Where the minimap is drawn when its object carries no UI rectangle: the top-right corner of a
// 1280 x 720 canvas.
UiPlacement defaultMinimapPlacement();

class SceneFrameBuilder {
public:
    void build(const World& world, Vec2 viewport, RenderFrame& frame, const SceneFrameOptions& options = {});

private:
    struct PendingFigure {
        std::size_t index;
        const std::string* material;
    };
    struct MapDot {
        Vec3 position;
        Vec4 colour;
        float size;
    };
    struct CanvasEntry {
        const Canvas* canvas;
        std::size_t order;
    };

    void visitWorld(const GameObject& object, const Mat4& parent, bool underCanvas);
    void visitUi(const GameObject& object, float x, float y, float width, float height, float alpha,
                 bool interactable);
    void addMinimap(const Minimap& map, const UiPlacement& rect);
    // The keyboard and controller focus drawn round a button's rectangle (real pixels, top-left).
    void addFocusRing(float x, float y, float width, float height, float alpha);
    // The next UI element, reusing the storage of the one that was in that place last frame.
    UiElement& nextUi(UiKind kind);

    // Valid during build() only.
    RenderFrame* frame_ = nullptr;
    const SceneFrameOptions* options_ = nullptr;
    Vec2 viewport_{0};
    float uiScale_ = 1;
    Vec2 canvasSize_{1280, 720};  // of the canvas being visited, in its reference pixels
    float mapScale_ = 1;
    double seconds_ = 0;
    std::size_t uiCount_ = 0;
    const Component* camera_ = nullptr;
    int cameraDepth_ = 0;
    const Minimap* looseMinimap_ = nullptr;
    const Component* materials_ = nullptr;
    const Component* sky_ = nullptr;
    const GameObject* focused_ = nullptr;

    std::vector<PendingFigure> pendingFigures_;
    std::vector<MapDot> mapDots_;
    std::vector<CanvasEntry> canvases_;
};

// The same with a builder kept per thread.
void buildRenderFrame(const World& world, Vec2 viewport, RenderFrame& frame,
                      const SceneFrameOptions& options = {});

}  // namespace fd
