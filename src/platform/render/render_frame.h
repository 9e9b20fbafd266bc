#pragma once
// How to use: fill one RenderFrame per frame from the scene and hand it to Window::present() (on
// screen) or OffscreenRenderer::render() / saveScreenshot() (no display needed). It is plain data:
// keep one RenderFrame alive, call clear() at the start of each frame (capacity is kept) and
// push_back what is visible:
//   frame.clear();
//   frame.meshes.push_back({Primitive::Box, trsMatrix(position, rotation, scale), colour});
//   frame.figures.push_back(figure);                  // pose kind and phase from the animator
//   frame.models.push_back({model.get(), trsMatrix(position, rotation)});  // a loaded glTF model
//   frame.ui.push_back(UiImage{UiPlacement::pixels(20, 20, 200, 60), {1, 0, 0, 1}});
//   frame.minimapDots.push_back({playerPosition, {0, 1, 0, 1}});
//
// World space is Y up, in metres, and by default right-handed: the camera looks along its local
// -Z with local +Y up, and RenderCamera::lookAt() builds that rotation from an eye and a target.
// Scene transforms are the other way round (X right, Y up, Z forward): set leftHandedWorld and
// pass the camera object's position and rotation as they are; the camera then looks along its
// local +Z and nothing comes out mirrored. Figures face their local +Z either way.
//
// UI coordinates are reference pixels of UiCanvas::referenceSize, origin at the top-left, Y down;
// the canvas is scaled to the real viewport, so a layout made for 1280 x 720 fits any window. To
// pass rectangles already in real pixels, set the canvas's reference size to the viewport size;
// UiPlacement::fromBottomLeft() takes rectangles that count from the bottom-left instead.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fd {

struct ModelData;

// Textures are created by the Renderer (createTexture, loadTexture). 0 means plain white, so a
// draw without a texture shows its colour.
using TextureId = std::uint32_t;
inline constexpr TextureId kNoTexture = 0;

// Unit shapes, centred on the origin unless said otherwise; scale them with the model matrix.
//   Box: 1 x 1 x 1.  Plane: 1 x 1 in XZ at y = 0, facing +Y.  Cylinder: radius 0.5, height 1
//   along Y.  Sphere: radius 0.5.  Capsule: radius 0.5, height 2 along Y (caps included).
enum class Primitive : std::uint8_t { Box, Plane, Cylinder, Sphere, Capsule };
inline constexpr int kPrimitiveCount = 5;

struct RenderCamera {
    glm::vec3 position{0.0f, 2.0f, 10.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    // When set, `view` is used as it is (it must map to OpenGL eye space, looking along -Z) and
    // position/rotation are ignored.
    bool useViewMatrix = false;
    glm::mat4 view{1.0f};
    float verticalFovDegrees = 60.0f;
    float nearPlane = 0.1f;
    float farPlane = 500.0f;
    glm::vec4 clearColour{0.56f, 0.75f, 0.93f, 1.0f};

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
    // A camera at `eye` looking at `target`; `up` must not be parallel to the view direction.
    static RenderCamera lookAt(glm::vec3 eye, glm::vec3 target, glm::vec3 up = {0.0f, 1.0f, 0.0f});
};

// How the sun's shadows fall: through a shadow map over what the camera sees (soft-edged, every
// shape casts and takes them), or only as a soft disc under each figure, which costs nothing.
enum class ShadowMode : std::uint8_t { Blobs, SunMap };

struct DirectionalLight {
    // The direction the light travels (from the sun towards the ground); need not be normalised.
    glm::vec3 direction{-0.35f, -1.0f, -0.45f};
    glm::vec3 colour{1.0f, 0.96f, 0.88f};
    glm::vec3 ambient{0.36f, 0.39f, 0.46f};
    ShadowMode shadows = ShadowMode::Blobs;
    // Metres ahead of the camera that the shadow map covers; beyond it nothing is shadowed.
    float shadowDistance = 45.0f;
};

// The sky behind the world and the haze it lays over the distance. Off, the camera's clear colour
// fills the background and nothing fades.
struct SkyLook {
    bool enabled = false;
    glm::vec3 zenith{0.36f, 0.58f, 0.88f};
    glm::vec3 horizon{0.74f, 0.85f, 0.96f};
    // Eye distances in metres: shapes start to fade into the horizon colour at fogStart and are
    // gone in it at fogEnd.
    float fogStart = 80.0f;
    float fogEnd = 320.0f;
};

struct MeshDraw {
    Primitive primitive = Primitive::Box;
    glm::mat4 model{1.0f};
    // Multiplies the texture. Alpha below 1 draws the mesh blended, after everything solid.
    glm::vec4 colour{1.0f};
    TextureId texture = kNoTexture;
    // Texture repeats across each face; e.g. {20, 20} tiles a grass texture over a 20 m plane.
    glm::vec2 uvScale{1.0f, 1.0f};
    // When above 0, the texture repeats every this many metres on each face by the face's own
    // size (uvScale is then unused): a ground's slabs, a wall's bricks stay their real size.
    float textureMetres = 0.0f;
    // Added after lighting, so a marker or a lit window glows at night as well as by day.
    glm::vec3 emissive{0.0f};
    // Off for what only takes shadows (the ground, roads, floors): the sun's map is then drawn
    // without them, which on a software renderer is most of its cost.
    bool castsShadow = true;
};

// One material of a model drawn in another colour (and texture, when set) than the file gives it.
struct MaterialColour {
    int material = -1;  // into the model's materials
    glm::vec4 colour{1.0f};
    TextureId texture = kNoTexture;  // none keeps the material's own
};

// A model (platform/assets) placed in the world. The renderer uploads its meshes and textures the
// first time it is drawn and keeps them for the renderer's life; the data must stay alive while
// frames name it (the model library keeps every model it read).
struct ModelDraw {
    static constexpr int kMaxColours = 8;

    const ModelData* model = nullptr;
    // Places the model's origin; models face their local +Z, like figures.
    glm::mat4 transform{1.0f};
    // Materials recoloured for this draw (a painted door, a car's body): see recolour().
    std::array<MaterialColour, kMaxColours> colours{};
    int colourCount = 0;

    // Shows the material of that name in `colour` (and `texture`); false when the model has no
    // such material or the draw already recolours kMaxColours of them.
    bool recolour(std::string_view material, glm::vec4 colour, TextureId texture = kNoTexture);
};

// Kick (run-up and shot), Dive (a keeper's save) and Jump play once; the others loop.
enum class FigurePose : std::uint8_t { Idle, Walk, Run, Sit, Jump, Kick, Dive, Dance, Clap };

// Colours of a stand-in character, part by part. A torso texture (a printed shirt, a uniform)
// is multiplied with `shirt`.
struct FigureOutfit {
    glm::vec4 skin{0.93f, 0.76f, 0.62f, 1.0f};
    glm::vec4 hair{0.25f, 0.16f, 0.10f, 1.0f};
    glm::vec4 shirt{0.20f, 0.45f, 0.80f, 1.0f};
    glm::vec4 sleeves{0.20f, 0.45f, 0.80f, 1.0f};
    glm::vec4 trousers{0.20f, 0.22f, 0.30f, 1.0f};
    glm::vec4 shoes{0.12f, 0.10f, 0.10f, 1.0f};
    TextureId shirtTexture = kNoTexture;
};

// A moment of one of a model's clips: its number among the model's clips (-1: none) and seconds
// into it, wrapped round when it loops, else held at its ends.
struct ClipTime {
    int clip = -1;
    float time = 0.0f;
    bool loop = true;
};

// How a skinned figure is posed: the clip it is in, faded in over the one it left while `fade` is
// below 1, and a clip over both that moves only some joints (arms carrying a tray).
struct FigureClips {
    ClipTime current;
    ClipTime previous;
    float fade = 1.0f;
    ClipTime overlay;
};

struct FigureDraw {
    // Places the figure: the origin is between its feet on the ground, it faces local +Z.
    glm::mat4 transform{1.0f};
    // Standing height in metres (a child is about 1.2, an adult 1.7 to 1.8).
    float height = 1.75f;
    FigureOutfit outfit;
    FigurePose pose = FigurePose::Idle;
    // Position in the pose's cycle, 0..1 (wraps): breath for Idle, stride for Walk and Run, the
    // arc from take-off (0) to landing (1) for Jump, run-up to follow-through for Kick, take-off
    // to full stretch for Dive, one beat for Dance and Clap. Ignored when sitting.
    float phase = 0.0f;
    // Which of the dance moves (any number; taken modulo the moves there are).
    int variant = 0;
    // A soft dark disc on the ground under the figure (off while sitting on a raised seat).
    bool blobShadow = true;
    // When set, the figure is this skinned model instead of the stand-in: scaled to `height`,
    // posed by `clips`, its "Skin", "Hair", "Shirt", "Trousers" and "Shoes" materials drawn in
    // the outfit's colours. It must outlive the frame (models are kept for the run).
    const ModelData* model = nullptr;
    FigureClips clips;
};

enum class MarkerKind : std::uint8_t { Ring, Pillar };

// A glowing goal marker, drawn unlit with additive light so it reads from afar.
struct MarkerDraw {
    MarkerKind kind = MarkerKind::Ring;
    // Centre of the ring on the ground, or of the pillar's base.
    glm::vec3 position{0.0f};
    float radius = 1.0f;
    float height = 3.0f;  // pillars only
    glm::vec4 colour{1.0f, 0.82f, 0.20f, 0.9f};
    // 0..1; brightens and widens the ring a little along a sine so it seems to breathe.
    float pulse = 0.0f;
};

// A rectangle relative to the canvas: the anchors are fractions of the canvas (0,0 top-left,
// 1,1 bottom-right) and the offsets move the rectangle's corners from them in reference pixels.
struct UiPlacement {
    glm::vec2 anchorMin{0.0f};
    glm::vec2 anchorMax{0.0f};
    glm::vec2 offsetMin{0.0f};
    glm::vec2 offsetMax{0.0f};

    // x, y, w, h in reference pixels from the top-left corner.
    static UiPlacement pixels(float x, float y, float w, float h);
    // A w x h box whose pivot (fractions of the box) sits at `anchor` (fractions of the canvas),
    // moved by `offset`: anchored({1, 0}, {1, 0}, ...) is a box in the top-right corner.
    static UiPlacement anchored(glm::vec2 anchor, glm::vec2 pivot, glm::vec2 size, glm::vec2 offset = {0, 0});
    // The whole canvas, shrunk by `inset` reference pixels on every side.
    static UiPlacement stretch(float inset = 0.0f);
    // x, y, w, h with y measured upwards from the bottom of a canvas `canvasHeight` tall.
    static UiPlacement fromBottomLeft(float x, float y, float w, float h, float canvasHeight);
};

enum class UiFill : std::uint8_t { None, Horizontal, Vertical, Radial };

// A solid or sprite image. Buttons are images and texts too: use buttonTint() for their states,
// and a full-screen image with alpha for fades.
struct UiImage {
    UiPlacement rect;
    glm::vec4 colour{1.0f};
    TextureId texture = kNoTexture;
    // Part of the texture shown: u0, v0, u1, v1 with v = 0 at the top of the image.
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
    UiFill fill = UiFill::None;
    // 0..1 of the image shown. Horizontal fills from the left, Vertical from the bottom, Radial
    // clockwise from twelve o'clock; `fillReversed` starts from the other end (or anticlockwise).
    float fillAmount = 1.0f;
    bool fillReversed = false;
    // Rounded corners of this radius in reference pixels (0 keeps them square; at most half the
    // shorter side).
    float cornerRadius = 0.0f;
    // A soft shadow this many reference pixels wide around and a little below the image (0: none),
    // for panels that float over the game.
    float shadow = 0.0f;
};

enum class UiTextAlign : std::uint8_t { Left, Center, Right };
enum class UiTextVAlign : std::uint8_t { Top, Middle, Bottom };

struct UiText {
    UiPlacement rect;
    std::string text;
    float size = 24.0f;  // reference pixels
    bool bold = false;
    glm::vec4 colour{1.0f};
    UiTextAlign align = UiTextAlign::Left;
    UiTextVAlign verticalAlign = UiTextVAlign::Top;
    // Breaks lines at the rectangle's width; otherwise one line, overflowing the rectangle.
    bool wrap = false;
};

struct MinimapDot {
    glm::vec3 position{0.0f};
    glm::vec4 colour{1.0f, 0.2f, 0.2f, 1.0f};
    float size = 10.0f;  // diameter in reference pixels
    // Dots outside the map are pinned to its border (a goal far away); otherwise they are hidden.
    bool pinToEdge = false;
};

// A view of the world from straight above drawn into `rect`, with the frame's minimap dots on it.
struct UiMinimap {
    UiPlacement rect;
    glm::vec3 centre{0.0f};
    // Metres of the world across the rectangle's shorter side.
    float extent = 60.0f;
    // Degrees about +Y of the direction shown as "up": 0 shows the camera's forward axis at no
    // turn (-Z, or +Z in a left-handed world) up; the followed object's yaw keeps its forward up.
    float headingDegrees = 0.0f;
    // Whether the heading follows something that turns. A map that neither turns nor has a
    // heading keeps a smaller picture of the world (one its rectangle fits, not its whole circle).
    bool turns = false;
    glm::vec4 background{0.18f, 0.22f, 0.18f, 1.0f};
    bool showFigures = true;
    bool showDots = true;
};

enum class UiKind : std::uint8_t { Image, Text, Minimap };

// One entry of the UI list; push a UiImage, UiText or UiMinimap and it converts. A tagged record
// rather than a std::variant: GCC 12 at -O2 warns falsely wherever a vector of such variants
// grows, and the game builds with warnings as errors.
struct UiElement {
    UiKind kind = UiKind::Image;
    UiImage image;
    UiText text;
    UiMinimap minimap;

    UiElement() = default;
    UiElement(const UiImage& value) : kind(UiKind::Image), image(value) {}
    UiElement(const UiText& value) : kind(UiKind::Text), text(value) {}
    UiElement(UiText&& value) : kind(UiKind::Text), text(std::move(value)) {}
    UiElement(const UiMinimap& value) : kind(UiKind::Minimap), minimap(value) {}
};

// How reference pixels become real pixels: the scale blends between fitting the width (0) and
// fitting the height (1), geometrically. Matching the height is what the game's UI objects do.
struct UiCanvas {
    glm::vec2 referenceSize{1280.0f, 720.0f};
    float matchWidthOrHeight = 1.0f;
};

struct RenderFrame {
    // See the top of this file: true when positions and rotations come from scene transforms.
    bool leftHandedWorld = false;
    RenderCamera camera;
    DirectionalLight light;
    SkyLook sky;
    std::vector<MeshDraw> meshes;
    std::vector<FigureDraw> figures;
    std::vector<ModelDraw> models;
    std::vector<MarkerDraw> markers;
    UiCanvas canvas;
    std::vector<UiElement> ui;  // drawn in list order, later ones on top
    // Markers shown on every UiMinimap of the frame (the player, goals, the car).
    std::vector<MinimapDot> minimapDots;

    // Empties the lists and keeps their storage, camera, light and canvas.
    void clear();
};

enum class ButtonState : std::uint8_t { Normal, Pressed, Disabled };
// The colour a button image is drawn with in a state: pressed darkens, disabled greys and fades.
glm::vec4 buttonTint(glm::vec4 colour, ButtonState state);

// Model matrix helpers for filling MeshDraw::model.
glm::mat4 trsMatrix(glm::vec3 position, glm::quat rotation = {1, 0, 0, 0}, glm::vec3 scale = {1, 1, 1});

}  // namespace fd
