#include "platform/scene_render/scene_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "platform/ads/ad_service.h"
#include "platform/anim/animator.h"
#include "platform/bodies/body.h"
#include "platform/bodies/volume.h"
#include "platform/core/camera.h"
#include "platform/core/world.h"
#include "platform/render/ui_layout.h"
#include "platform/scene_render/figure_clips.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/minimap.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_focus.h"
#include "platform/ui/ui_rect.h"
#include "platform/visual/figure.h"
#include "platform/visual/guide_marker.h"
#include "platform/visual/model.h"
#include "platform/visual/shape.h"
#include "platform/visual/sky.h"

namespace fd {
namespace {

// Type tables of the components drawn, looked up once: comparing a component's table pointer is
// much cheaper than a dynamic_cast per component per frame.
struct DrawnTypes {
    const TypeInfo* shape = typeInfoOf(typeid(Shape));
    const TypeInfo* figure = typeInfoOf(typeid(Figure));
    const TypeInfo* guide = typeInfoOf(typeid(GuideMarker));
    const TypeInfo* model = typeInfoOf(typeid(Model));
    const TypeInfo* camera = typeInfoOf(typeid(Camera));
    const TypeInfo* canvas = typeInfoOf(typeid(Canvas));
    const TypeInfo* minimap = typeInfoOf(typeid(Minimap));
    const TypeInfo* mapMarker = typeInfoOf(typeid(MinimapMarker));
    const TypeInfo* materials = typeInfoOf(typeid(MaterialTable));
    const TypeInfo* sky = typeInfoOf(typeid(Sky));
    const TypeInfo* box = typeInfoOf(typeid(BoxVolume));
    const TypeInfo* body = typeInfoOf(typeid(Body));
    const TypeInfo* rect = typeInfoOf(typeid(UiRect));
    const TypeInfo* group = typeInfoOf(typeid(CanvasGroup));
    const TypeInfo* image = typeInfoOf(typeid(Image));
    const TypeInfo* text = typeInfoOf(typeid(Text));
    const TypeInfo* button = typeInfoOf(typeid(Button));
    const TypeInfo* scrollbar = typeInfoOf(typeid(Scrollbar));
};

const DrawnTypes& types() {
    static const DrawnTypes t;
    return t;
}

template <class T>
const T* firstOf(const GameObject& object, const TypeInfo* type) {
    if (!type) return nullptr;
    for (const auto& c : object.components())
        if (c->type() == type) return static_cast<const T*>(c.get());
    return nullptr;
}

bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

bool containsLetters(std::string_view text, std::string_view word) {
    for (std::size_t i = 0; i + word.size() <= text.size(); ++i)
        if (sameLetters(text.substr(i, word.size()), word)) return true;
    return false;
}

Primitive primitiveOf(ShapeKind3D kind) {
    switch (kind) {
        case ShapeKind3D::Box:
            return Primitive::Box;
        case ShapeKind3D::Plane:
            return Primitive::Plane;
        case ShapeKind3D::Cylinder:
            return Primitive::Cylinder;
        case ShapeKind3D::Sphere:
            return Primitive::Sphere;
        case ShapeKind3D::Capsule:
            return Primitive::Capsule;
    }
    return Primitive::Box;
}

UiFill fillOf(FillMethod method) {
    switch (method) {
        case FillMethod::None:
            return UiFill::None;
        case FillMethod::Horizontal:
            return UiFill::Horizontal;
        case FillMethod::Vertical:
            return UiFill::Vertical;
        case FillMethod::Radial:
            return UiFill::Radial;
    }
    return UiFill::None;
}

UiTextAlign alignOf(TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            return UiTextAlign::Left;
        case TextAlign::Center:
            return UiTextAlign::Center;
        case TextAlign::Right:
            return UiTextAlign::Right;
    }
    return UiTextAlign::Center;
}

float length3(const glm::vec4& column) {
    return glm::length(glm::vec3(column));
}

// A world matrix without its scale, for cameras and figures (a scaled parent must not stretch
// the view or the character).
void splitPose(const Mat4& m, Vec3& position, Quat& rotation) {
    position = Vec3(m[3]);
    glm::mat3 r(m);
    for (int i = 0; i < 3; ++i) {
        const float len = glm::length(r[i]);
        if (len > 1e-6f) r[i] /= len;
    }
    rotation = glm::normalize(glm::quat_cast(r));
}

constexpr float kShapeGlowStrength = 1.0f;
constexpr Vec3 kSunDirection{0.35f, -1.0f, 0.45f};
// The interface's rounded corners and the shadow under its large panels, in reference pixels;
// panels at least kFloatingPanel across both ways get the shadow.
constexpr float kCornerRadius = 14.0f;
constexpr float kFloatingPanel = 160.0f;
constexpr float kPanelShadow = 18.0f;
constexpr Vec4 kStaticBoxColour{0.55f, 0.55f, 0.58f, 1.0f};
constexpr Vec4 kScrollHandleColour{0.95f, 0.95f, 0.97f, 1.0f};
// A warm yellow that stands out on the blue and green buttons and on white panels alike.
constexpr Vec4 kFocusRingColour{1.0f, 0.78f, 0.1f, 1.0f};
// Reference pixels: the ring's thickness, and how far it stands off the button.
constexpr float kFocusRingWidth = 4.0f;
constexpr float kFocusRingGap = 3.0f;

// How deep a pressed button sinks: its picture drawn at this share of its size.
constexpr float kPressedScale = 0.93f;

struct ImageLook {
    float cornerRadius = 0;
    float shadow = 0;
};

// The interface's look for a plain image, in reference pixels: panels and buttons have rounded
// corners; sprites keep the shape they were drawn with, and what spans the whole width or height
// of the canvas (a fade, a dimmed backdrop, the eye-blink's lids, a bar along an edge) stays
// square, as its corners would show the game through. Large panels float on a soft shadow.
ImageLook lookOf(const Image& image, float width, float height, Vec2 canvas, bool button) {
    ImageLook look;
    const float shorter = std::min(width, height);
    if (image.cornerRadius >= 0) {
        look.cornerRadius = image.cornerRadius;
    } else if (image.sprite.empty() && width < canvas.x - 1 && height < canvas.y - 1) {
        look.cornerRadius = std::min(kCornerRadius, shorter * 0.25f);
    }
    if (look.cornerRadius > 0 && !button && shorter >= kFloatingPanel && image.color.a >= 0.9f)
        look.shadow = kPanelShadow;
    return look;
}

}  // namespace

FigurePose poseForState(std::string_view state) {
    if (sameLetters(state, "walk") || sameLetters(state, "back")) return FigurePose::Walk;
    // A running state may name its direction after an underscore ("run_fwd").
    if (sameLetters(state, "run") || sameLetters(state.substr(0, 4), "run_")) return FigurePose::Run;
    if (containsLetters(state, "sit")) return FigurePose::Sit;
    if (sameLetters(state, "jump")) return FigurePose::Jump;
    if (sameLetters(state, "kick")) return FigurePose::Kick;
    if (containsLetters(state, "keeper") || containsLetters(state, "dive")) return FigurePose::Dive;
    if (containsLetters(state, "dance")) return FigurePose::Dance;
    if (containsLetters(state, "clap")) return FigurePose::Clap;
    return FigurePose::Idle;
}

int poseVariant(std::string_view state) {
    // "Dance3" is the fourth move: the number the state's name ends with, from 1.
    int number = 0, scale = 1;
    for (std::size_t i = state.size(); i > 0 && state[i - 1] >= '0' && state[i - 1] <= '9' && scale <= 1000;
         --i, scale *= 10)
        number += (state[i - 1] - '0') * scale;
    return number > 0 ? number - 1 : 0;
}

float posePhase(FigurePose pose, float seconds) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    // Cycle lengths chosen to look right at the movers' speeds: a stride of about 1.4 m walking
    // at 1.5 m/s and 2.4 m running at 5 m/s; a relaxed breath; a jump as long as its arc.
    switch (pose) {
        case FigurePose::Idle:
            return std::fmod(seconds / 3.5f, 1.0f);
        case FigurePose::Walk:
            return std::fmod(seconds / 0.95f, 1.0f);
        case FigurePose::Run:
            return std::fmod(seconds / 0.5f, 1.0f);
        case FigurePose::Jump:
            return std::min(seconds / 0.8f, 1.0f);
        case FigurePose::Sit:
            return 0;
        // The kick's run-up lasts as long as the kicker's wait before the ball flies.
        case FigurePose::Kick:
            return std::min(seconds / 1.4f, 1.0f);
        case FigurePose::Dive:
            return std::min(seconds / 0.5f, 1.0f);
        case FigurePose::Dance:
            return std::fmod(seconds / 1.0f, 1.0f);
        case FigurePose::Clap:
            return std::fmod(seconds / 0.5f, 1.0f);
    }
    return 0;
}

UiPlacement defaultMinimapPlacement() {
    return UiPlacement::anchored({1, 0}, {1, 0}, {220, 220}, {-16, 96});
}

UiElement& SceneFrameBuilder::nextUi(UiKind kind) {
    auto& ui = frame_->ui;
    UiElement& slot = uiCount_ < ui.size() ? ui[uiCount_] : ui.emplace_back();
    ++uiCount_;
    slot.kind = kind;
    return slot;
}

void SceneFrameBuilder::build(const World& world, Vec2 viewport, RenderFrame& frame,
                              const SceneFrameOptions& options) {
    frame_ = &frame;
    options_ = &options;
    viewport_ = glm::max(viewport, Vec2(1));
    seconds_ = world.time().unscaledTime;
    uiCount_ = 0;
    mapScale_ = uiScaleFor(Vec2(1280, 720), viewport_);
    camera_ = nullptr;
    cameraDepth_ = 0;
    looseMinimap_ = nullptr;
    materials_ = nullptr;
    sky_ = nullptr;
    pendingFigures_.clear();
    mapDots_.clear();
    canvases_.clear();
    const UiFocus* focus = world.service<UiFocus>();
    const Button* focusedButton = focus ? focus->shown() : nullptr;
    focused_ = focusedButton ? &focusedButton->object() : nullptr;

    frame.meshes.clear();
    frame.figures.clear();
    frame.models.clear();
    frame.markers.clear();
    frame.leftHandedWorld = true;
    frame.light = DirectionalLight{};
    // Nearly every level starts with the camera looking along +Z (south, down the hall to the front
    // door, along the school's west side): the sun stands behind it in the north-west, so the faces
    // turned to that camera and the west faces beside it (the hall's east wall, the school's
    // entrance) are lit, not their backs.
    frame.light.direction = kSunDirection;
    // Rectangles are placed in real pixels: each canvas has its own reference size and scale.
    frame.canvas = UiCanvas{viewport_, 1.0f};

    const Mat4 identity(1.0f);
    for (const GameObject* root : world.roots()) visitWorld(*root, identity, false);
    for (const GameObject* root : world.persistentRoots()) visitWorld(*root, identity, false);

    RenderCamera& camera = frame.camera;
    camera = RenderCamera{};
    if (camera_) {
        const auto& c = *static_cast<const Camera*>(camera_);
        Vec3 position;
        Quat rotation;
        splitPose(c.object().localToWorld(), position, rotation);
        camera.position = position;
        camera.rotation = rotation;
        camera.verticalFovDegrees = std::clamp(c.fieldOfView, 1.0f, 179.0f);
        camera.nearPlane = std::max(c.nearClip, 0.001f);
        camera.farPlane = std::max(c.farClip, camera.nearPlane * 2);
        camera.clearColour = c.clearColor;
    }
    frame.sky = SkyLook{};
    if (sky_) {
        const auto& s = *static_cast<const Sky*>(sky_);
        frame.sky.enabled = true;
        frame.sky.zenith = Vec3(s.zenith);
        frame.sky.horizon = Vec3(s.horizon);
        // A far clip nearer than the haze's end pulls the haze in, so nothing is cut off in clear air.
        frame.sky.fogEnd = std::clamp(s.fogEnd, 0.01f, camera.farPlane);
        frame.sky.fogStart = std::clamp(s.fogStart, 0.0f, frame.sky.fogEnd);
        // Past the haze's end everything is the horizon's colour, which the sky dome shows there
        // anyway: the view stops at it, so what the haze hides is neither drawn nor shaded.
        camera.farPlane = std::max(frame.sky.fogEnd, camera.nearPlane * 2);
    }
    frame.light.shadows = options.sunShadows ? ShadowMode::SunMap : ShadowMode::Blobs;

    const auto* table = static_cast<const MaterialTable*>(materials_);
    for (const PendingFigure& p : pendingFigures_) {
        const MaterialTable::Material* m = table ? table->find(*p.material) : nullptr;
        if (!m) continue;
        FigureOutfit& outfit = frame.figures[p.index].outfit;
        outfit.shirt = m->shirt;
        outfit.sleeves = m->shirt;
        outfit.trousers = m->trousers;
        outfit.shoes = m->shoes;
        if (!m->texture.empty() && options.textures)
            outfit.shirtTexture = options.textures->texture(m->texture);
    }

    // Sort orders change rarely and canvases are few: an insertion sort keeps scene order among
    // equal orders without the buffer a stable sort would allocate.
    for (std::size_t i = 1; i < canvases_.size(); ++i)
        for (std::size_t j = i; j > 0 && canvases_[j - 1].canvas->sortOrder > canvases_[j].canvas->sortOrder;
             --j)
            std::swap(canvases_[j - 1], canvases_[j]);
    for (const CanvasEntry& entry : canvases_) {
        const Canvas& canvas = *entry.canvas;
        uiScale_ = uiScaleFor(canvas.referenceSize, viewport_);
        const GameObject& root = canvas.object();
        float alpha = 1;
        bool interactable = true;
        for (const GameObject* p = root.parent(); p; p = p->parent())
            if (const auto* g = firstOf<CanvasGroup>(*p, types().group)) {
                alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
                interactable = interactable && g->interactable;
            }
        canvasSize_ = viewport_ / uiScale_;
        visitUi(root, 0, 0, canvasSize_.x, canvasSize_.y, alpha, interactable);
    }

    if (looseMinimap_) {
        UiCanvas reference{};
        // Fitted whole as the scene's canvases are: by the width on a screen narrower than 16:9.
        const Vec2 fit = viewport_ / reference.referenceSize;
        reference.matchWidthOrHeight = fit.x < fit.y ? 0.0f : 1.0f;
        uiScale_ = canvasScale(reference, viewport_);
        const PixelRect r = resolveRect(defaultMinimapPlacement(), reference, viewport_);
        addMinimap(*looseMinimap_, UiPlacement::pixels(r.min.x, r.min.y, r.width(), r.height()));
    }

    if (options.ads && options.ads->isShowing()) {
        UiImage& cover = nextUi(UiKind::Image).image;
        cover = UiImage{};
        cover.rect = UiPlacement::stretch();
        cover.colour = {0.03f, 0.03f, 0.05f, 1.0f};
        const float scale = uiScaleFor(Vec2(1280, 720), viewport_);
        UiText& title = nextUi(UiKind::Text).text;
        title.rect = UiPlacement::pixels(0, viewport_.y * 0.4f, viewport_.x, viewport_.y * 0.2f);
        title.text = "Advertisement";
        title.size = 48 * scale;
        title.bold = true;
        title.colour = Vec4(1);
        title.align = UiTextAlign::Center;
        title.verticalAlign = UiTextVAlign::Middle;
        title.wrap = false;
        UiText& countdown = nextUi(UiKind::Text).text;
        countdown.rect = UiPlacement::pixels(viewport_.x - 300 * scale, 20 * scale, 280 * scale, 50 * scale);
        char text[32];
        const float left = std::max(0.0f, options.ads->secondsLeft());
        std::snprintf(text, sizeof text, "%d s", static_cast<int>(std::ceil(left)));
        countdown.text = text;
        countdown.size = 32 * scale;
        countdown.bold = true;
        countdown.colour = Vec4(1, 1, 1, 0.85f);
        countdown.align = UiTextAlign::Right;
        countdown.verticalAlign = UiTextVAlign::Top;
        countdown.wrap = false;
    }

    // Dots are shared by every minimap of the frame, sized for the scale of the map shown last.
    frame.minimapDots.clear();
    for (const MapDot& d : mapDots_)
        frame.minimapDots.push_back({d.position, d.colour, d.size * mapScale_, false});

    frame.ui.resize(uiCount_);
    frame_ = nullptr;
    options_ = nullptr;
}

void SceneFrameBuilder::visitWorld(const GameObject& object, const Mat4& parent, bool underCanvas) {
    if (!object.activeSelf()) return;
    const Mat4 world =
        parent * trsMatrix(object.localPosition(), object.localRotation(), object.localScale());
    const DrawnTypes& t = types();
    RenderFrame& frame = *frame_;
    bool hasLook = false;
    const BoxVolume* box = nullptr;
    bool hasBody = false;
    bool canvasHere = false;

    for (const auto& owned : object.components()) {
        const Component& c = *owned;
        const TypeInfo* type = c.type();
        // A type without a table (a class only a test knows) is none of the drawn ones.
        if (!type) continue;
        if (type == t.camera) {
            const auto& camera = static_cast<const Camera&>(c);
            // The same rule as activeCamera(): highest depth, the first one met on a tie.
            if (camera.isEnabled() && (!camera_ || camera.depth > cameraDepth_)) {
                camera_ = &camera;
                cameraDepth_ = camera.depth;
            }
            continue;
        }
        if (!c.isEnabled()) continue;
        if (type == t.shape) {
            const auto& shape = static_cast<const Shape&>(c);
            hasLook = true;
            MeshDraw& draw = frame.meshes.emplace_back();
            draw.primitive = primitiveOf(shape.primitive);
            Vec3 size = shape.size;
            // The unit capsule is two units tall; a shape's size is its whole extent.
            if (draw.primitive == Primitive::Capsule) size.y *= 0.5f;
            draw.model = world * trsMatrix(shape.offset, Quat(1, 0, 0, 0), size);
            draw.colour = shape.color;
            draw.texture = !shape.texture.empty() && options_->textures
                               ? options_->textures->texture(shape.texture)
                               : kNoTexture;
            draw.emissive = Vec3(shape.color) * std::clamp(shape.glow, 0.0f, 1.0f) * kShapeGlowStrength;
            draw.castsShadow = shape.castShadows;
            draw.textureMetres = std::max(shape.textureSize, 0.0f);
        } else if (type == t.figure) {
            const auto& figure = static_cast<const Figure&>(c);
            hasLook = true;
            FigureDraw& draw = frame.figures.emplace_back();
            Vec3 position;
            Quat rotation;
            splitPose(world, position, rotation);
            draw.transform = trsMatrix(position, rotation);
            draw.height = std::max(figure.height, 0.1f);
            draw.outfit = FigureOutfit{};
            draw.outfit.skin = figure.skin;
            draw.outfit.hair = figure.hair;
            draw.outfit.shirt = figure.shirt;
            draw.outfit.sleeves = figure.shirt;
            draw.outfit.trousers = figure.trousers;
            draw.outfit.shoes = figure.shoes;
            // The animator may sit on the character's root while the figure is a child of it.
            const Animator* animator = nullptr;
            for (const GameObject* o = &object; o && !animator; o = o->parent())
                animator = o->get<Animator>();
            draw.pose = animator ? poseForState(animator->currentState()) : FigurePose::Idle;
            draw.variant =
                animator && draw.pose == FigurePose::Dance ? poseVariant(animator->currentState()) : 0;
            draw.phase =
                posePhase(draw.pose, animator ? animator->stateTime() : static_cast<float>(seconds_));
            draw.blobShadow = draw.pose != FigurePose::Sit;
            draw.model = nullptr;
            draw.clips = FigureClips{};
            if (const ModelData* model = figure.model.data(); model && !model->skins.empty()) {
                draw.model = model;
                draw.clips = figureClips(*model, animator, figure.clip, static_cast<float>(seconds_));
                draw.blobShadow = draw.blobShadow && draw.clips.current.clip != model->findClip("Lie") &&
                                  draw.clips.current.clip != model->findClip("Sit");
            }
            if (!figure.material.empty())
                pendingFigures_.push_back({frame.figures.size() - 1, &figure.material});
        } else if (type == t.model) {
            const auto& model = static_cast<const Model&>(c);
            const ModelData* data = model.asset.data();
            if (!data) continue;
            hasLook = true;
            ModelDraw& draw = frame.models.emplace_back();
            draw.model = data;
            draw.transform = world;
            for (const Model::Recolour& r : model.recolour) draw.recolour(r.material, r.color);
        } else if (type == t.guide) {
            const auto& guide = static_cast<const GuideMarker&>(c);
            hasLook = true;
            MarkerDraw& draw = frame.markers.emplace_back();
            draw.kind = guide.kind == GuideMarkerKind::Pillar ? MarkerKind::Pillar : MarkerKind::Ring;
            draw.position = Vec3(world[3]);
            const float across = std::max(length3(world[0]), length3(world[2]));
            draw.radius = std::max(guide.radius, 0.05f) * across;
            draw.height = std::max(guide.height, 0.05f) * length3(world[1]);
            draw.colour = guide.color;
            draw.pulse = guide.pulseRate > 0
                             ? 0.5f + 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi *
                                                                         guide.pulseRate * seconds_))
                             : 0.0f;
        } else if (type == t.mapMarker) {
            const auto& marker = static_cast<const MinimapMarker&>(c);
            mapDots_.push_back({Vec3(world[3]), marker.color, marker.size});
        } else if (type == t.canvas) {
            canvasHere = true;
            if (!underCanvas) canvases_.push_back({static_cast<const Canvas*>(&c), canvases_.size()});
        } else if (type == t.minimap) {
            if (!underCanvas && !canvasHere && !firstOf<UiRect>(object, t.rect))
                looseMinimap_ = static_cast<const Minimap*>(&c);
        } else if (type == t.materials) {
            if (!materials_) materials_ = &c;
        } else if (type == t.sky) {
            if (!sky_) sky_ = &c;
        } else if (type == t.box) {
            const auto& volume = static_cast<const BoxVolume&>(c);
            if (!volume.isTrigger && !box) box = &volume;
        } else if (type == t.body) {
            hasBody = true;
        }
    }
    if (options_->drawStaticBoxes && box && !hasLook && !hasBody) {
        MeshDraw& draw = frame.meshes.emplace_back();
        draw.primitive = Primitive::Box;
        draw.model = world * trsMatrix(box->center, Quat(1, 0, 0, 0), box->size);
        draw.colour = kStaticBoxColour;
    }
    for (const GameObject* child : object.children()) visitWorld(*child, world, underCanvas || canvasHere);
}

void SceneFrameBuilder::visitUi(const GameObject& object, float x, float y, float width, float height,
                                float alpha, bool interactable) {
    if (!object.activeSelf()) return;
    const DrawnTypes& t = types();
    if (const auto* rect = firstOf<UiRect>(object, t.rect)) {
        const ScreenRect r = rect->within(ScreenRect{x, y, width, height});
        x = r.x;
        y = r.y;
        width = r.width;
        height = r.height;
    }
    if (const auto* group = firstOf<CanvasGroup>(object, t.group)) {
        alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        interactable = interactable && group->interactable;
    }
    const Button* button = firstOf<Button>(object, t.button);
    // A button just pressed sinks a little about its middle for the frames it looks pressed: what
    // is stretched over it follows, what is centred on it stays centred. Only the picture: a touch
    // still hits the rectangle the layout gives it.
    if (button && button->pressedFrames > 0) {
        x += width * (1 - kPressedScale) * 0.5f;
        y += height * (1 - kPressedScale) * 0.5f;
        width *= kPressedScale;
        height *= kPressedScale;
    }
    // Our rectangles count from the bottom-left in reference pixels; the frame's from the
    // top-left in real pixels.
    const float s = uiScale_;
    const UiPlacement placement =
        UiPlacement::pixels(x * s, viewport_.y - (y + height) * s, width * s, height * s);

    for (const auto& owned : object.components()) {
        const Component& c = *owned;
        if (!c.isEnabled()) continue;
        const TypeInfo* type = c.type();
        if (!type) continue;
        if (type == t.image) {
            const auto& image = static_cast<const Image&>(c);
            UiImage& out = nextUi(UiKind::Image).image;
            out.rect = placement;
            Vec4 colour = image.color;
            if (button) {
                const bool usable = button->isEnabled() && button->interactable && interactable;
                colour = buttonTint(colour, !usable                     ? ButtonState::Disabled
                                            : button->pressedFrames > 0 ? ButtonState::Pressed
                                                                        : ButtonState::Normal);
            }
            colour.a *= alpha;
            out.colour = colour;
            out.texture = !image.sprite.empty() && options_->textures
                              ? options_->textures->sprite(image.sprite)
                              : kNoTexture;
            out.uv = {0, 0, 1, 1};
            out.fill = fillOf(image.fillMethod);
            out.fillAmount = std::clamp(image.fillAmount, 0.0f, 1.0f);
            const ImageLook look = lookOf(image, width, height, canvasSize_, button != nullptr);
            out.cornerRadius = look.cornerRadius * s;
            out.shadow = look.shadow * s;
            out.fillReversed = image.fillOrigin != 0;
        } else if (type == t.text) {
            const auto& text = static_cast<const Text&>(c);
            if (text.text.empty()) continue;
            UiText& out = nextUi(UiKind::Text).text;
            out.rect = placement;
            out.text = text.text;
            out.size = static_cast<float>(std::max(text.fontSize, 1)) * s;
            out.bold = text.bold;
            out.colour = text.color;
            out.colour.a *= alpha;
            out.align = alignOf(text.align);
            out.verticalAlign = UiTextVAlign::Middle;
            out.wrap = true;
        } else if (type == t.scrollbar) {
            const auto& bar = static_cast<const Scrollbar&>(c);
            const ScrollHandle h = scrollHandleOf(ScreenRect{x, y, width, height}, bar.value);
            const float hx = h.x, hy = h.y, hw = h.width, hh = h.height;
            const float inset = std::min(3.0f, std::min(hw, hh) * 0.2f);
            UiImage& handle = nextUi(UiKind::Image).image;
            handle = UiImage{};
            handle.rect = UiPlacement::pixels((hx + inset) * s, viewport_.y - (hy + hh - inset) * s,
                                              (hw - 2 * inset) * s, (hh - 2 * inset) * s);
            handle.colour =
                buttonTint(kScrollHandleColour,
                           bar.interactable && interactable ? ButtonState::Normal : ButtonState::Disabled);
            handle.colour.a *= alpha;
            handle.cornerRadius = std::min(kCornerRadius, std::min(hw, hh) * 0.5f - inset) * s;
        } else if (type == t.minimap) {
            addMinimap(static_cast<const Minimap&>(c), placement);
        }
    }
    for (const GameObject* child : object.children())
        visitUi(*child, x, y, width, height, alpha, interactable);
    if (&object == focused_)
        addFocusRing(x * s, viewport_.y - (y + height) * s, width * s, height * s, alpha);
}

void SceneFrameBuilder::addFocusRing(float x, float y, float width, float height, float alpha) {
    const float w = kFocusRingWidth * uiScale_, gap = kFocusRingGap * uiScale_;
    x -= gap + w;
    y -= gap + w;
    width += 2 * (gap + w);
    height += 2 * (gap + w);
    const float bars[4][4] = {{x, y, width, w},
                              {x, y + height - w, width, w},
                              {x, y + w, w, height - 2 * w},
                              {x + width - w, y + w, w, height - 2 * w}};
    for (const auto& b : bars) {
        UiImage& bar = nextUi(UiKind::Image).image;
        bar = UiImage{};
        bar.rect = UiPlacement::pixels(b[0], b[1], b[2], b[3]);
        bar.colour = kFocusRingColour;
        bar.colour.a *= alpha;
    }
}

void SceneFrameBuilder::addMinimap(const Minimap& map, const UiPlacement& rect) {
    const GameObject* target = map.followed();
    if (!target || map.range <= 0) return;
    mapScale_ = uiScale_;
    UiMinimap& out = nextUi(UiKind::Minimap).minimap;
    out.rect = rect;
    out.centre = target->position();
    out.extent = 2 * map.range;
    out.headingDegrees = 0;
    out.turns = map.rotateWithTarget;
    if (map.rotateWithTarget) {
        const Vec3 f = target->forward();
        out.headingDegrees = glm::degrees(std::atan2(f.x, f.z));
    }
    out.showFigures = true;
    out.showDots = true;
}

void buildRenderFrame(const World& world, Vec2 viewport, RenderFrame& frame,
                      const SceneFrameOptions& options) {
    thread_local SceneFrameBuilder builder;
    builder.build(world, viewport, frame, options);
}

}  // namespace fd
