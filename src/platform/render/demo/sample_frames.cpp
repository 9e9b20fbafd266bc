/*
 * Builds two complete RenderFrames from constants: a showcase of primitives, poses and interface
 * elements, and a larger town with many draws. makeSampleTextures has to run first, on the
 * renderer that will draw the frames, since the frames carry just the ids it returns. Small
 * helpers append meshes and interface elements to the frame's lists, and interface elements rely
 * on their order, backgrounds before what lies on them. The town takes its variety from a
 * generator seeded afresh on each call, so its layout stays put from frame to frame while the
 * passed time moves poses, markers and the countdown.
 */
#include "platform/render/demo/sample_frames.h"

#include <cmath>
#include <cstdint>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/render/bitmap.h"

namespace fd::samples {

namespace {

// Turns about the vertical axis; a positive angle swings +Z towards +X, so 90 degrees lays a
// Z-long box along X.
glm::quat yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

// Appends a plain coloured mesh. Draws that need a texture, a texture scale or a glow fill in a
// MeshDraw themselves. The default rotation is the identity, with w written first.
void mesh(RenderFrame& frame, Primitive primitive, glm::vec3 position, glm::vec3 scale, glm::vec4 colour,
          glm::quat rotation = {1, 0, 0, 0}) {
    MeshDraw draw;
    draw.primitive = primitive;
    draw.model = trsMatrix(position, rotation, scale);
    draw.colour = colour;
    frame.meshes.push_back(draw);
}

// A square of grass of `side` metres centred on the origin, its texture repeated `tiles` times
// along each side.
void grassGround(RenderFrame& frame, const SampleTextures& textures, float side, float tiles) {
    MeshDraw ground;
    ground.primitive = Primitive::Plane;
    ground.model = trsMatrix({0, 0, 0}, {1, 0, 0, 0}, {side, 1, side});
    ground.texture = textures.grass;
    // Both scenes use one repeat for 4 m (60 / 15 and 240 / 60). The grass picture is two squares
    // across, so a square is 2 m wide in either scene.
    ground.uvScale = {tiles, tiles};
    frame.meshes.push_back(ground);
}

UiText label(UiPlacement rect, std::string text, float size, glm::vec4 colour = glm::vec4(1.0f),
             bool bold = false, UiTextAlign align = UiTextAlign::Left,
             UiTextVAlign verticalAlign = UiTextVAlign::Top) {
    UiText t;
    t.rect = rect;
    t.text = std::move(text);
    t.size = size;
    t.colour = colour;
    t.bold = bold;
    t.align = align;
    t.verticalAlign = verticalAlign;
    return t;
}

UiImage image(UiPlacement rect, glm::vec4 colour, TextureId texture = kNoTexture) {
    UiImage i;
    i.rect = rect;
    i.colour = colour;
    i.texture = texture;
    return i;
}

// Background and text share the rectangle and the state, and both colours pass through buttonTint,
// so they change together. The image goes in first so that the text lies on it.
void button(RenderFrame& frame, UiPlacement rect, const std::string& text, ButtonState state) {
    frame.ui.push_back(image(rect, buttonTint({0.20f, 0.55f, 0.95f, 1.0f}, state)));
    frame.ui.push_back(label(rect, text, 22, buttonTint(glm::vec4(1.0f), state), true, UiTextAlign::Center,
                             UiTextVAlign::Middle));
}

// A small deterministic generator, so the town is the same in every run and on every machine.
struct Random {
    std::uint32_t state = 12345u;
    float next() {
        // Unsigned arithmetic wraps modulo 2^32 by the language's rules, which is what makes the
        // sequence the same everywhere.
        state = state * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result runs from
        // 0 up to but not including 1. The dropped bits are also the least random ones in a
        // generator of this kind.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    // Each call uses up one number of the sequence, so adding, removing or moving a call changes
    // all the values drawn after it.
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }
};

}  // namespace

SampleTextures makeSampleTextures(Renderer& renderer) {
    SampleTextures t;
    t.checker = renderer.createTexture(makeCheckerBitmap(64, 64, 8, {1, 1, 1, 1}, {0.25f, 0.25f, 0.3f, 1}));
    t.grass = renderer.createTexture(
        makeCheckerBitmap(32, 32, 16, {0.36f, 0.62f, 0.28f, 1}, {0.33f, 0.58f, 0.26f, 1}));
    Bitmap brick = makeSolidBitmap(64, 32, {0.72f, 0.36f, 0.26f, 1});
    // Courses are 16 rows high and bricks 32 wide. In rows 0 to 15 the upright joints fall at x =
    // 0 and 32; in rows 16 to 31 they shift by half a brick to 16 and 48. The 64 x 32 picture
    // holds two whole bricks by two courses, so it repeats without a seam.
    for (int y = 0; y < brick.height; ++y)
        for (int x = 0; x < brick.width; ++x) {
            const bool mortarRow = y % 16 == 0;
            const bool mortarColumn = (x + (y / 16) * 16) % 32 == 0;
            if (mortarRow || mortarColumn) brick.setPixel(x, y, {210, 200, 190, 255});
        }
    t.brick = renderer.createTexture(brick);
    t.disc = renderer.createTexture(makeDiscBitmap(64), {false, true});
    return t;
}

// Callers outside can ask for the same rectangle the frame uses, so moving the panel here moves it
// for both.
UiPlacement showcasePanelRect() {
    return UiPlacement::pixels(20, 20, 320, 110);
}
// Anchor and pivot are both the {1, 1} corner, so the negative offset pulls the 230-pixel square
// 20 pixels inwards.
UiPlacement showcaseMinimapRect() {
    return UiPlacement::anchored({1, 1}, {1, 1}, {230, 230}, {-20, -20});
}

RenderFrame makeShowcaseFrame(const SampleTextures& textures) {
    RenderFrame frame;
    // The eye stands on the +Z side and looks back at the origin, so a smaller z is farther away:
    // figures at 2.5, primitives at -2, the brick wall at -5.
    frame.camera = RenderCamera::lookAt({0.0f, 4.2f, 12.5f}, {0.0f, 1.1f, 0.0f});
    frame.camera.verticalFovDegrees = 55.0f;

    grassGround(frame, textures, 60, 15);

    // The primitives on a row at the back, each on a low plinth.
    const float xs[5] = {-6.0f, -3.0f, 0.0f, 3.0f, 6.0f};
    // Meshes are centred on their position, so a plinth 0.3 high at y 0.15 rests on the ground
    // with its top at 0.3. The box above, 1.2 high and centred at 0.9, then starts exactly at 0.3.
    for (float x : xs)
        mesh(frame, Primitive::Box, {x, 0.15f, -2.0f}, {1.8f, 0.3f, 1.8f}, {0.85f, 0.85f, 0.8f, 1});
    MeshDraw box;
    box.primitive = Primitive::Box;
    box.model = trsMatrix({xs[0], 0.9f, -2.0f}, yaw(30), {1.2f, 1.2f, 1.2f});
    box.texture = textures.checker;
    box.colour = {1.0f, 0.85f, 0.4f, 1};
    frame.meshes.push_back(box);
    // Tilted 50 degrees about X, which leans its upper face towards the camera; lying flat it
    // would be seen nearly edge-on.
    mesh(frame, Primitive::Plane, {xs[1], 1.0f, -2.0f}, {1.4f, 1, 1.4f}, {0.9f, 0.3f, 0.8f, 1},
         glm::angleAxis(glm::radians(50.0f), glm::vec3(1, 0, 0)));
    mesh(frame, Primitive::Cylinder, {xs[2], 0.95f, -2.0f}, {1.1f, 1.3f, 1.1f}, {0.3f, 0.75f, 0.9f, 1});
    MeshDraw sphere;
    sphere.primitive = Primitive::Sphere;
    sphere.model = trsMatrix({xs[3], 0.95f, -2.0f}, {1, 0, 0, 0}, glm::vec3(1.3f));
    sphere.colour = {0.95f, 0.45f, 0.2f, 1};
    sphere.emissive = {0.25f, 0.08f, 0.0f};
    frame.meshes.push_back(sphere);
    mesh(frame, Primitive::Capsule, {xs[4], 1.0f, -2.0f}, {0.7f, 0.7f, 0.7f}, {0.45f, 0.85f, 0.35f, 1});
    // A brick wall behind, and a see-through glass pane in front of it.
    MeshDraw wall;
    wall.primitive = Primitive::Box;
    wall.model = trsMatrix({0, 1.5f, -5.0f}, {1, 0, 0, 0}, {18, 3, 0.4f});
    wall.texture = textures.brick;
    // Nine repeats over 18 m and three over 3 m make a repeat 2 m by 1 m, the same 2:1 shape as
    // the brick picture, so the bricks are not stretched.
    wall.uvScale = {9, 3};
    frame.meshes.push_back(wall);
    mesh(frame, Primitive::Box, {-9.0f, 1.2f, -1.0f}, {0.1f, 2.4f, 3.0f}, {0.5f, 0.8f, 1.0f, 0.35f});

    // One figure per pose in front.
    const FigurePose poses[5] = {FigurePose::Idle, FigurePose::Walk, FigurePose::Run, FigurePose::Sit,
                                 FigurePose::Jump};
    const glm::vec4 shirts[5] = {{0.9f, 0.2f, 0.25f, 1},
                                 {0.2f, 0.5f, 0.9f, 1},
                                 {0.95f, 0.75f, 0.15f, 1},
                                 {0.5f, 0.3f, 0.7f, 1},
                                 {0.2f, 0.7f, 0.4f, 1}};
    // `poses`, `shirts` and `xs` are read with the same index, so a sixth figure needs an entry in
    // all three.
    for (int i = 0; i < 5; ++i) {
        FigureDraw figure;
        figure.pose = poses[i];
        // The showcase has no time, so the phase is a fixed moment chosen per pose.
        figure.phase = poses[i] == FigurePose::Jump ? 0.5f : 0.25f;
        figure.outfit.shirt = figure.outfit.sleeves = shirts[i];
        figure.height = i == 4 ? 1.25f : 1.75f;
        // The jumping figure is raised 0.35 m to be clear of the ground; the walking and running
        // ones are turned 70 degrees instead of 15.
        figure.transform = trsMatrix({xs[i], poses[i] == FigurePose::Jump ? 0.35f : 0.0f, 2.5f},
                                     yaw(i == 1 || i == 2 ? 70.0f : 15.0f));
        if (poses[i] == FigurePose::Sit) {
            // A seat for the sitting figure: 0.48 high and centred at 0.24, so it stands on the
            // ground, and set 0.15 m farther from the camera than the figure.
            mesh(frame, Primitive::Box, {xs[i], 0.24f, 2.35f}, {0.6f, 0.48f, 0.55f}, {0.55f, 0.35f, 0.2f, 1});
            figure.blobShadow = false;
        }
        frame.figures.push_back(figure);
    }
    // Has to follow the loop, which fills the list; index 0 is the idle figure.
    frame.figures[0].outfit.shirtTexture = textures.checker;

    MarkerDraw ring;
    // The first minimap dot below repeats this position by hand, so the two must be changed
    // together.
    ring.position = {-6.6f, 0.0f, 4.6f};
    ring.radius = 1.0f;
    frame.markers.push_back(ring);
    MarkerDraw pillar;
    pillar.kind = MarkerKind::Pillar;
    pillar.position = {7.8f, 0.0f, 0.8f};
    pillar.radius = 0.7f;
    pillar.height = 4.0f;
    pillar.colour = {0.3f, 0.9f, 1.0f, 0.8f};
    frame.markers.push_back(pillar);

    // UI: the red panel with a title, fills of every kind, a sprite, buttons in their three
    // states, a wrapped dialogue, a countdown, the minimap and a light fade over everything.
    frame.ui.push_back(image(showcasePanelRect(), kShowcasePanelColour));
    frame.ui.push_back(label(UiPlacement::pixels(36, 26, 290, 40), "Family Day", 34, glm::vec4(1.0f), true));
    frame.ui.push_back(
        label(UiPlacement::pixels(36, 70, 290, 30), "Level 3  -  School run", 20, {1, 0.9f, 0.9f, 1}));

    frame.ui.push_back(image(UiPlacement::pixels(20, 145, 320, 26), {0.1f, 0.1f, 0.12f, 0.85f}));
    // Inset by 3 pixels on each side of the dark frame: 20 + 3 = 23 and 320 - 6 = 314. The
    // rectangle keeps its full size and fillAmount decides how much shows, here about 204 of the
    // 314 pixels.
    UiImage bar = image(UiPlacement::pixels(23, 148, 314, 20), {0.35f, 0.85f, 0.3f, 1});
    bar.fill = UiFill::Horizontal;
    bar.fillAmount = 0.65f;
    frame.ui.push_back(bar);

    frame.ui.push_back(image(UiPlacement::pixels(355, 20, 26, 151), {0.1f, 0.1f, 0.12f, 0.85f}));
    // The same 3-pixel inset turned upright: 151 - 6 = 145 high, of which 0.4 fills 58.
    UiImage column = image(UiPlacement::pixels(358, 23, 20, 145), {0.95f, 0.8f, 0.2f, 1});
    column.fill = UiFill::Vertical;
    column.fillAmount = 0.4f;
    frame.ui.push_back(column);

    frame.ui.push_back(
        image(UiPlacement::pixels(400, 20, 100, 100), {0.1f, 0.1f, 0.12f, 0.7f}, textures.disc));
    // Covers the dim disc pushed just before it, which stays visible in the unfilled 30 percent.
    // The "70%" label is plain text and has to be kept in step with fillAmount.
    UiImage dial = image(UiPlacement::pixels(400, 20, 100, 100), {1.0f, 0.55f, 0.1f, 1}, textures.disc);
    dial.fill = UiFill::Radial;
    dial.fillAmount = 0.7f;
    frame.ui.push_back(dial);
    frame.ui.push_back(label(UiPlacement::pixels(400, 20, 100, 100), "70%", 22, glm::vec4(1.0f), true,
                             UiTextAlign::Center, UiTextVAlign::Middle));

    UiImage sprite = image(UiPlacement::pixels(520, 20, 100, 100), glm::vec4(1.0f), textures.checker);
    // Shows one quarter of the checker picture, 32 x 32 of its 64 x 64 pixels, which is 4 x 4
    // squares.
    sprite.uv = {0.0f, 0.0f, 0.5f, 0.5f};
    frame.ui.push_back(sprite);

    // The three buttons are 170 wide and step by 185 (20, 205, 390), leaving gaps of 15.
    button(frame, UiPlacement::anchored({0, 1}, {0, 1}, {170, 56}, {20, -20}), "Play", ButtonState::Normal);
    button(frame, UiPlacement::anchored({0, 1}, {0, 1}, {170, 56}, {205, -20}), "Pressed",
           ButtonState::Pressed);
    button(frame, UiPlacement::anchored({0, 1}, {0, 1}, {170, 56}, {390, -20}), "Locked",
           ButtonState::Disabled);

    // The buttons reach 20 + 56 = 76 pixels in from that edge, so the offset of 96 leaves 20
    // pixels between them and the dialogue.
    const UiPlacement dialogue = UiPlacement::anchored({0.5f, 1}, {0.5f, 1}, {420, 120}, {40, -96});
    frame.ui.push_back(image(dialogue, {1, 1, 1, 0.92f}));
    UiText words = label(
        dialogue, "Mum: Good morning! Get dressed, have breakfast and we will drive to school together.", 21,
        {0.1f, 0.1f, 0.15f, 1});
    words.wrap = true;
    words.align = UiTextAlign::Center;
    words.verticalAlign = UiTextVAlign::Middle;
    frame.ui.push_back(words);

    frame.ui.push_back(label(UiPlacement::anchored({1, 0}, {1, 0}, {200, 50}, {-20, 16}), "02:45", 40,
                             {1, 1, 1, 1}, true, UiTextAlign::Right));

    UiMinimap map;
    map.rect = showcaseMinimapRect();
    map.centre = {0, 0, 0};
    map.extent = 30.0f;
    map.background = kShowcaseMinimapBackground;
    frame.minimapDots.push_back({{-6.6f, 0, 4.6f}, {1.0f, 0.85f, 0.2f, 1}, 14.0f, false});
    frame.minimapDots.push_back({{0, 0, 2.5f}, {0.2f, 1.0f, 0.3f, 1}, 12.0f, false});
    // Lies 100 m from the map's centre (80 and 60 along the axes), far outside the 30 m extent,
    // and is the one dot here with its last flag set.
    frame.minimapDots.push_back({{80, 0, -60}, {1.0f, 0.2f, 0.2f, 1}, 14.0f, true});
    frame.ui.push_back(map);

    // Has to stay the last element pushed, or whatever follows would escape the fade.
    frame.ui.push_back(image(UiPlacement::stretch(), {0, 0, 0, 0.08f}));
    return frame;
}

RenderFrame makeTownFrame(const SampleTextures& textures, float seconds) {
    RenderFrame frame;
    // A new generator on each call restarts the sequence; one kept between calls would rebuild the
    // town differently in each frame.
    Random random;
    // The camera, the walkers, the markers and the minimap are all placed from this point, so
    // moving it moves the whole view.
    const glm::vec3 player{2.0f, 0.0f, 14.0f};
    frame.camera =
        RenderCamera::lookAt(player + glm::vec3(0.0f, 5.5f, 9.0f), player + glm::vec3(0.0f, 1.2f, -4.0f));
    // The farthest corner of the ground is about 188 m from the camera, well within this distance.
    frame.camera.farPlane = 400.0f;

    grassGround(frame, textures, 240, 60);

    // Roads on a 40 m grid with dashed centre lines.
    const glm::vec4 asphalt{0.23f, 0.23f, 0.25f, 1}, paint{0.95f, 0.95f, 0.9f, 1};
    for (int i = -2; i <= 2; ++i) {
        const float at = static_cast<float>(i) * 40.0f;
        mesh(frame, Primitive::Box, {at, 0.02f, 0}, {8, 0.04f, 200}, asphalt);
        // Raised 1 mm above the roads running the other way, so the two tops do not coincide and
        // flicker where they cross. The paint reaches up to 0.05, above both road tops at 0.04 and
        // 0.041.
        mesh(frame, Primitive::Box, {0, 0.021f, at}, {200, 0.04f, 8}, asphalt);
        // Dashes 1.8 m long every 4 m from -96 to 96, which stays inside the 200 m road.
        for (int d = -24; d <= 24; ++d) {
            const float along = static_cast<float>(d) * 4.0f;
            mesh(frame, Primitive::Box, {at, 0.045f, along}, {0.2f, 0.01f, 1.8f}, paint);
            mesh(frame, Primitive::Box, {along, 0.045f, at}, {1.8f, 0.01f, 0.2f}, paint);
        }
    }

    // Forty houses and shops, each a body, a roof, a door, a chimney and two floors of windows.
    int built = 0;
    // Four by four blocks of three would give 48, so the limit cuts the last column of blocks
    // short: 36 are built for bx -2 to 0, and bx 1 gets the remaining four.
    for (int bx = -2; bx < 2 && built < 40; ++bx) {
        for (int bz = -2; bz < 2 && built < 40; ++bz) {
            for (int k = 0; k < 3 && built < 40; ++k, ++built) {
                // For bx = -2 and bz = -2 the three houses stand at x -70, -60 and -50, all at z
                // -68. The 10 m spacing leaves room for the widest house, 8.5 m plus the roof's
                // 0.6.
                const glm::vec3 base{
                    static_cast<float>(bx) * 40.0f + 20.0f + (static_cast<float>(k) - 1.0f) * 10.0f, 0.0f,
                    static_cast<float>(bz) * 40.0f + 12.0f};
                // Braced initialisers are evaluated left to right, so the numbers go to x, y and z
                // in that order with any compiler; plain function arguments would not promise it.
                const glm::vec3 size{random.range(6, 8.5f), random.range(4.5f, 9), random.range(6, 9)};
                const glm::vec4 wallColour{random.range(0.6f, 0.95f), random.range(0.55f, 0.9f),
                                           random.range(0.5f, 0.8f), 1};
                MeshDraw body;
                body.primitive = Primitive::Box;
                body.model = trsMatrix(base + glm::vec3(0, size.y * 0.5f, 0), {1, 0, 0, 0}, size);
                body.colour = wallColour;
                if (k == 1) {
                    body.texture = textures.brick;
                    // One repeat for every 2 m of front, so the bricks look the same size on small
                    // and large houses.
                    body.uvScale = {size.x * 0.5f, size.y * 0.5f};
                }
                frame.meshes.push_back(body);
                // The slab is 1.2 thick and centred 0.6 above the walls, so before its slight tilt
                // it rests on them, standing out 0.3 m on each side.
                mesh(frame, Primitive::Box, base + glm::vec3(0, size.y + 0.6f, 0),
                     {size.x + 0.6f, 1.2f, size.z + 0.6f}, {0.55f, 0.2f, 0.15f, 1},
                     glm::angleAxis(glm::radians(3.0f), glm::vec3(0, 0, 1)));
                mesh(frame, Primitive::Box, base + glm::vec3(size.x * 0.3f, size.y + 1.6f, 0),
                     {0.6f, 1.5f, 0.6f}, {0.4f, 0.35f, 0.35f, 1});
                // The +Z face, the one towards the camera. Doors and windows are 0.1 thick and
                // centred 0.03 outside it, so they sink 0.02 into the wall and stand out 0.08, and
                // no two faces share a plane.
                const float front = base.z + size.z * 0.5f + 0.03f;
                mesh(frame, Primitive::Box, {base.x, 1.1f, front}, {1.2f, 2.2f, 0.1f},
                     {0.35f, 0.22f, 0.12f, 1});
                for (int floor = 0; floor < 2; ++floor)
                    for (int w = 0; w < 4; ++w) {
                        // The two middle columns would overlap the door on the ground floor, so a
                        // house has two windows below and four above.
                        if (floor == 0 && (w == 1 || w == 2)) continue;
                        MeshDraw window;
                        window.primitive = Primitive::Box;
                        // Upper windows are centred at 1.6 + 2.4 = 4.0 and end at 4.5, exactly the
                        // lowest wall height drawn above. Lower walls would leave them sticking
                        // out over the top.
                        window.model = trsMatrix({base.x + (static_cast<float>(w) - 1.5f) * size.x * 0.22f,
                                                  1.6f + static_cast<float>(floor) * 2.4f, front},
                                                 {1, 0, 0, 0}, {0.9f, 1.0f, 0.1f});
                        window.colour = {0.55f, 0.75f, 0.9f, 1};
                        window.emissive = {0.05f, 0.06f, 0.08f};
                        frame.meshes.push_back(window);
                    }
            }
        }
    }

    // Trees in the park and along the streets, lamps along the roads.
    for (int i = 0; i < 260; ++i) {
        glm::vec3 at{random.range(-100, 100), 0, random.range(-100, 100)};
        // Keep them off the asphalt.
        const float rx = std::fmod(std::abs(at.x) + 4.0f, 40.0f),
                    rz = std::fmod(std::abs(at.z) + 4.0f, 40.0f);
        if (rx < 9.0f || rz < 9.0f) at.x += 10.0f;
        const float h = random.range(2.5f, 4.5f);
        // Centred at half its height, so the trunk stands on the ground whatever h is.
        mesh(frame, Primitive::Cylinder, at + glm::vec3(0, h * 0.5f, 0), {0.35f, h, 0.35f},
             {0.45f, 0.3f, 0.18f, 1});
        const glm::vec4 leaves{0.15f + random.range(0, 0.15f), 0.45f + random.range(0, 0.2f), 0.15f, 1};
        // The crown's lowest point is h + 0.6 - 1.3, which is 0.7 m below the trunk's top, so no
        // gap shows between them.
        mesh(frame, Primitive::Sphere, at + glm::vec3(0, h + 0.6f, 0), glm::vec3(2.6f), leaves);
        mesh(frame, Primitive::Sphere, at + glm::vec3(0.5f, h + 1.6f, 0.2f), glm::vec3(1.8f), leaves * 1.1f);
    }
    for (int i = -9; i <= 9; ++i) {
        for (int road = -2; road <= 2; ++road) {
            // The roads are 8 m wide, so 5 m from the centre line puts a lamp 1 m beyond the edge.
            // Lamps follow the roads that run along Z.
            const glm::vec3 at{static_cast<float>(road) * 40.0f + 5.0f, 0,
                               static_cast<float>(i) * 11.0f + 3.0f};
            mesh(frame, Primitive::Cylinder, at + glm::vec3(0, 2.0f, 0), {0.15f, 4.0f, 0.15f},
                 {0.3f, 0.3f, 0.32f, 1});
            MeshDraw lamp;
            lamp.primitive = Primitive::Sphere;
            lamp.model = trsMatrix(at + glm::vec3(0, 4.1f, 0), {1, 0, 0, 0}, glm::vec3(0.45f));
            lamp.colour = {1.0f, 0.95f, 0.7f, 1};
            lamp.emissive = {0.6f, 0.55f, 0.3f};
            frame.meshes.push_back(lamp);
        }
    }

    // Parked cars: a body, a cabin and four wheels each.
    for (int i = 0; i < 24; ++i) {
        // The remainder picks the road and the quotient the row: car 7 gets x = 0 * 40 - 2.2 and z
        // = 17 - 30 = -13. At 1.8 m wide, a car stays within its own half of the road.
        const glm::vec3 at{static_cast<float>(i % 5 - 2) * 40.0f - 2.2f, 0,
                           static_cast<float>(i / 5) * 17.0f - 30.0f};
        const glm::vec4 paintColour{random.range(0.1f, 0.95f), random.range(0.1f, 0.6f),
                                    random.range(0.1f, 0.95f), 1};
        mesh(frame, Primitive::Box, at + glm::vec3(0, 0.65f, 0), {1.8f, 0.7f, 4.2f}, paintColour);
        mesh(frame, Primitive::Box, at + glm::vec3(0, 1.25f, -0.2f), {1.6f, 0.6f, 2.2f},
             {0.6f, 0.75f, 0.85f, 1});
        // w % 2 picks the side and w / 2 the end of the car. A cylinder stands upright, so a
        // quarter turn about Z lays its axis across the car; its radius of 0.35 equals the
        // centre's height, so it touches the ground.
        for (int w = 0; w < 4; ++w)
            mesh(frame, Primitive::Cylinder,
                 at + glm::vec3(w % 2 ? 0.9f : -0.9f, 0.35f, w / 2 ? 1.3f : -1.3f), {0.7f, 0.25f, 0.7f},
                 {0.08f, 0.08f, 0.08f, 1}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    }

    // A fenced park with a pond.
    for (int i = 0; i < 120; ++i) {
        // Posts stand on a circle of radius 14, about 0.73 m apart. Their panels are 0.8 m long,
        // so they overlap slightly and close the ring.
        const float t = static_cast<float>(i) / 120.0f * 6.2831853f;
        const glm::vec3 at{-60.0f + std::cos(t) * 14.0f, 0.5f, -60.0f + std::sin(t) * 14.0f};
        // The negative angle turns the panel's long Z side along the circle: at t = 0 the post is
        // on the +X side and the panel runs along Z.
        mesh(frame, Primitive::Box, at, {0.15f, 1.0f, 0.8f}, {0.9f, 0.9f, 0.85f, 1}, yaw(-glm::degrees(t)));
    }
    // A flattened cylinder with half-widths of 8 and 6 m, so it lies inside the 14 m fence.
    mesh(frame, Primitive::Cylinder, {-60, 0.03f, -60}, {16, 0.05f, 12}, {0.25f, 0.5f, 0.85f, 0.7f});

    // Ten people walking, the player among them.
    for (int i = 0; i < 10; ++i) {
        FigureDraw figure;
        // About 36 degrees a step, so ten figures make one full turn around the player.
        const float angle = static_cast<float>(i) * 0.63f;
        // Figures 0, 3, 6 and 9 run, so the player is a runner; 7 stands still and the rest walk.
        figure.pose = i % 3 == 0 ? FigurePose::Run : (i == 7 ? FigurePose::Idle : FigurePose::Walk);
        // The offset of 0.17 per figure keeps them from stepping in unison. Figure 3, a runner,
        // has phase 2 * 1.4 + 0.51 = 3.31 after two seconds.
        figure.phase =
            seconds * (figure.pose == FigurePose::Run ? 1.4f : 0.9f) + static_cast<float>(i) * 0.17f;
        // The distance grows with i, so the figures form a widening spiral. The minus sign puts
        // the first four ahead of the player, in the direction the camera looks.
        const glm::vec3 at =
            i == 0 ? player
                   : player + glm::vec3(std::cos(angle) * (6.0f + static_cast<float>(i) * 2.0f), 0,
                                        -std::sin(angle) * (4.0f + static_cast<float>(i) * 3.0f));
        figure.transform = trsMatrix(at, yaw(static_cast<float>(i) * 47.0f));
        figure.height = i % 4 == 3 ? 1.25f : 1.75f;
        figure.outfit.shirt =
            figure.outfit.sleeves = {random.range(0.1f, 1), random.range(0.1f, 1), random.range(0.1f, 1), 1};
        frame.figures.push_back(figure);
    }
    for (int i = 0; i < 3; ++i) {
        MarkerDraw marker;
        marker.kind = i == 0 ? MarkerKind::Pillar : MarkerKind::Ring;
        // The pillar stands 6 m to one side and 12 m ahead; the two rings follow at 20 and 28 m,
        // stepping 6 m across each time.
        marker.position =
            player + glm::vec3(static_cast<float>(i) * 6.0f - 6.0f, 0, -12.0f - static_cast<float>(i) * 8.0f);
        marker.pulse = seconds * 0.8f;
        frame.markers.push_back(marker);
    }

    // The play interface: coins, countdown, joystick, action buttons and the minimap.
    frame.ui.push_back(image(UiPlacement::pixels(16, 16, 200, 48), {0, 0, 0, 0.45f}));
    frame.ui.push_back(image(UiPlacement::pixels(24, 24, 32, 32), {1.0f, 0.8f, 0.1f, 1}, textures.disc));
    frame.ui.push_back(label(UiPlacement::pixels(66, 16, 150, 48), "1250", 30, glm::vec4(1.0f), true,
                             UiTextAlign::Left, UiTextVAlign::Middle));
    // The fraction is cut off, so the clock changes once a second. After 115 seconds 65 remain,
    // shown as 1:05; the added "0" keeps two digits.
    const int secondsLeft = 180 - static_cast<int>(seconds);
    const std::string clock = std::to_string(secondsLeft / 60) + ":" + (secondsLeft % 60 < 10 ? "0" : "") +
                              std::to_string(secondsLeft % 60);
    frame.ui.push_back(label(UiPlacement::anchored({0.5f, 0}, {0.5f, 0}, {200, 50}, {0, 14}), clock, 36,
                             glm::vec4(1.0f), true, UiTextAlign::Center));
    frame.ui.push_back(
        image(UiPlacement::anchored({0, 1}, {0, 1}, {200, 200}, {40, -40}), {1, 1, 1, 0.25f}, textures.disc));
    // The knob is placed by its middle, the base by its corner. The base's middle lies at 40 + 100
    // = 140 across and -140 along the other axis, so the knob sits 20 pixels to the right of it,
    // as if pushed that way.
    frame.ui.push_back(image(UiPlacement::anchored({0, 1}, {0.5f, 0.5f}, {80, 80}, {160, -140}),
                             {1, 1, 1, 0.6f}, textures.disc));
    // Laid out from the right edge inwards with offsets -30, -175 and -320, so "Jump" is the
    // outermost. Buttons are 130 wide, which leaves gaps of 15.
    const char* buttons[3] = {"Jump", "Run", "Car"};
    for (int i = 0; i < 3; ++i)
        button(
            frame,
            UiPlacement::anchored({1, 1}, {1, 1}, {130, 70}, {-30.0f - static_cast<float>(i) * 145.0f, -40}),
            buttons[i], i == 2 ? ButtonState::Disabled : ButtonState::Normal);
    UiMinimap map;
    map.rect = UiPlacement::anchored({1, 0}, {1, 0}, {220, 220}, {-16, 16});
    map.centre = player;
    map.extent = 80.0f;
    // Reads the positions back from the frame, so this must come after the markers are added; a
    // dot then always matches its marker.
    for (const MarkerDraw& marker : frame.markers)
        frame.minimapDots.push_back({marker.position, {1, 0.85f, 0.2f, 1}, 12, true});
    frame.minimapDots.push_back({player, {0.2f, 1, 0.3f, 1}, 14, false});
    frame.ui.push_back(map);
    return frame;
}

}  // namespace fd::samples
