// Draws small frames offscreen and reads the pixels back. Skipped when the machine offers no
// OpenGL 3.3 context at all (Mesa's llvmpipe is enough).
#include "platform/render/renderer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/assets/model_loader.h"
#include "platform/core/log.h"
#include "platform/render/demo/sample_frames.h"
#include "platform/render/offscreen_renderer.h"
#include "support/keep_gl_drivers.h"

namespace fd {
namespace {

constexpr glm::ivec2 kSize{160, 90};
const glm::vec4 kSky{0.0f, 0.0f, 0.0f, 1.0f};

class RendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        OffscreenOptions options;
        options.size = kSize;
        testing_support::compileShadersWithoutTheDiskCache();
        offscreen_ = OffscreenRenderer::create(options, &error_).release();
        testing_support::keepGlDriversLoaded();
    }
    static void TearDownTestSuite() {
        delete offscreen_;
        offscreen_ = nullptr;
    }
    void SetUp() override {
        if (!offscreen_) GTEST_SKIP() << "no OpenGL context: " << error_;
        offscreen_->resize(kSize);
    }

    static RenderFrame blankFrame() {
        RenderFrame frame;
        frame.camera = RenderCamera::lookAt({0, 0, 5}, {0, 0, 0});
        frame.camera.clearColour = kSky;
        return frame;
    }
    // An unlit, exactly coloured shape: black base colour plus emissive.
    static MeshDraw glowing(Primitive primitive, glm::vec3 position, glm::vec3 colour,
                            glm::vec3 scale = {1, 1, 1}, glm::quat rotation = {1, 0, 0, 0}) {
        MeshDraw draw;
        draw.primitive = primitive;
        draw.model = trsMatrix(position, rotation, scale);
        draw.colour = {0, 0, 0, 1};
        draw.emissive = colour;
        return draw;
    }
    Bitmap render(const RenderFrame& frame) { return offscreen_->render(frame); }
    const RenderStats& stats() { return offscreen_->renderer().stats(); }

    static OffscreenRenderer* offscreen_;
    static std::string error_;
};

OffscreenRenderer* RendererTest::offscreen_ = nullptr;
std::string RendererTest::error_;

bool isColour(glm::u8vec4 pixel, glm::vec3 colour, int tolerance = 3) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(static_cast<int>(pixel[i]) - static_cast<int>(colour[i] * 255.0f + 0.5f)) > tolerance)
            return false;
    return true;
}

int countColour(const Bitmap& image, glm::vec3 colour, int x0, int y0, int x1, int y1, int tolerance = 3) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += isColour(image.pixel(x, y), colour, tolerance);
    return n;
}

TEST_F(RendererTest, EmptyFrameIsTheClearColourEverywhere) {
    RenderFrame frame = blankFrame();
    frame.camera.clearColour = {0.2f, 0.4f, 0.6f, 1.0f};
    const Bitmap image = render(frame);
    ASSERT_EQ(image.width, kSize.x);
    ASSERT_EQ(image.height, kSize.y);
    EXPECT_EQ(countColour(image, {0.2f, 0.4f, 0.6f}, 0, 0, kSize.x, kSize.y), kSize.x * kSize.y);
}

TEST_F(RendererTest, EveryPrimitiveShowsWhereTheCameraLooks) {
    struct Case {
        Primitive primitive;
        glm::quat rotation;
    };
    // The plane is stood up to face the camera.
    const Case cases[] = {
        {Primitive::Box, {1, 0, 0, 0}},
        {Primitive::Plane, glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0))},
        {Primitive::Cylinder, {1, 0, 0, 0}},
        {Primitive::Sphere, {1, 0, 0, 0}},
        {Primitive::Capsule, {1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        RenderFrame frame = blankFrame();
        frame.meshes.push_back(glowing(c.primitive, {0, 0, 0}, {1, 0, 0}, {1, 1, 1}, c.rotation));
        const Bitmap image = render(frame);
        EXPECT_TRUE(isColour(image.pixel(80, 45), {1, 0, 0})) << static_cast<int>(c.primitive);
        EXPECT_TRUE(isColour(image.pixel(2, 2), glm::vec3(kSky))) << static_cast<int>(c.primitive);
        EXPECT_TRUE(isColour(image.pixel(157, 87), glm::vec3(kSky))) << static_cast<int>(c.primitive);
    }
}

TEST_F(RendererTest, NothingBehindTheCameraOrPastTheFarPlaneIsDrawn) {
    RenderFrame frame = blankFrame();
    frame.camera.farPlane = 50.0f;
    frame.meshes.push_back(glowing(Primitive::Box, {0, 0, 10}, {1, 0, 0}, glm::vec3(3)));
    frame.meshes.push_back(glowing(Primitive::Box, {0, 0, -80}, {0, 1, 0}, glm::vec3(20)));
    const Bitmap image = render(frame);
    EXPECT_EQ(countColour(image, glm::vec3(kSky), 0, 0, kSize.x, kSize.y), kSize.x * kSize.y);
}

TEST_F(RendererTest, NearerShapesHideFartherOnesInEitherListOrder) {
    for (bool nearFirst : {true, false}) {
        RenderFrame frame = blankFrame();
        const MeshDraw nearBox = glowing(Primitive::Box, {0, 0, 1}, {0, 0, 1});
        const MeshDraw farBox = glowing(Primitive::Box, {0, 0, -2}, {1, 0, 0}, glm::vec3(6));
        frame.meshes =
            nearFirst ? std::vector<MeshDraw>{nearBox, farBox} : std::vector<MeshDraw>{farBox, nearBox};
        const Bitmap image = render(frame);
        EXPECT_TRUE(isColour(image.pixel(80, 45), {0, 0, 1})) << nearFirst;
        EXPECT_TRUE(isColour(image.pixel(80, 25), {1, 0, 0})) << nearFirst;
    }
}

TEST_F(RendererTest, SeeThroughMeshesBlendOverWhatIsBehind) {
    RenderFrame frame = blankFrame();
    frame.meshes.push_back(glowing(Primitive::Box, {0, 0, -2}, {1, 0, 0}, glm::vec3(3)));
    MeshDraw glass = glowing(Primitive::Plane, {0, 0, 1}, {0, 0, 0}, glm::vec3(2),
                             glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    glass.colour = {0, 0, 0, 0.5f};  // half-covering black: halves what is behind
    frame.meshes.insert(frame.meshes.begin(), glass);
    const Bitmap image = render(frame);
    EXPECT_TRUE(isColour(image.pixel(80, 45), {0.5f, 0, 0}, 4)) << int(image.pixel(80, 45).r);
}

TEST_F(RendererTest, OverlappingGlassIsBlendedFarthestFirst) {
    const glm::quat facing = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    for (bool nearListedFirst : {true, false}) {
        RenderFrame frame = blankFrame();
        MeshDraw nearPane = glowing(Primitive::Plane, {0, 0, 1}, {0, 0, 0.5f}, glm::vec3(2), facing);
        MeshDraw farPane = glowing(Primitive::Plane, {0, 0, -1}, {0.5f, 0, 0}, glm::vec3(2), facing);
        nearPane.colour.a = farPane.colour.a = 0.5f;
        frame.meshes = nearListedFirst ? std::vector<MeshDraw>{nearPane, farPane}
                                       : std::vector<MeshDraw>{farPane, nearPane};
        const Bitmap image = render(frame);
        // Each pane shows half its colour over half of what was behind: red first, then blue over
        // it, gives (0.125, 0, 0.25); the other way round would give (0.25, 0, 0.125).
        EXPECT_TRUE(isColour(image.pixel(80, 45), {0.125f, 0, 0.25f}, 3))
            << nearListedFirst << ": " << int(image.pixel(80, 45).r) << " " << int(image.pixel(80, 45).b);
    }
}

TEST_F(RendererTest, BatchesByPrimitiveTextureAndBlendingNotByMeshCount) {
    const TextureId a = offscreen_->renderer().createTexture(makeSolidBitmap(2, 2, {1, 1, 0, 1}));
    const TextureId b = offscreen_->renderer().createTexture(makeSolidBitmap(2, 2, {0, 1, 1, 1}));
    struct Case {
        const char* what;
        int boxes;
        int spheres;
        bool textured;
        bool blended;
        int drawCalls;
    };
    const Case cases[] = {
        {"one box", 1, 0, false, false, 1},
        {"many boxes", 400, 0, false, false, 1},
        {"boxes and spheres", 400, 400, false, false, 2},
        {"two textures among the boxes", 400, 400, true, false, 4},
        {"and some see-through", 400, 400, true, true, 5},
    };
    for (const Case& c : cases) {
        RenderFrame frame = blankFrame();
        frame.camera = RenderCamera::lookAt({0, 0, 20}, {0, 0, 0});
        // Same distance for every shape, so none switches to its far mesh.
        for (int i = 0; i < c.boxes + c.spheres; ++i) {
            MeshDraw draw =
                glowing(i < c.boxes ? Primitive::Box : Primitive::Sphere,
                        {static_cast<float>(i % 20) - 10.0f, static_cast<float>(i / 20 % 20) - 10.0f, 0},
                        {1, 1, 1}, glm::vec3(0.5f));
            if (c.textured && i < c.boxes) draw.texture = i % 3 == 0 ? a : (i % 3 == 1 ? b : kNoTexture);
            if (c.blended && i == 1) draw.colour.a = 0.5f;
            frame.meshes.push_back(draw);
        }
        render(frame);
        EXPECT_EQ(stats().drawCalls, c.drawCalls) << c.what;
        EXPECT_EQ(stats().meshInstances, c.boxes + c.spheres) << c.what;
        EXPECT_EQ(stats().drawnInstances, c.boxes + c.spheres) << c.what;
    }
    offscreen_->renderer().destroyTexture(a);
    offscreen_->renderer().destroyTexture(b);
}

TEST_F(RendererTest, ShapesOutOfViewAreNotSent) {
    RenderFrame frame = blankFrame();
    frame.meshes.push_back(glowing(Primitive::Box, {0, 0, 0}, {1, 0, 0}));
    frame.meshes.push_back(glowing(Primitive::Sphere, {40, 0, 0}, {1, 0, 0}));  // far to the right
    frame.meshes.push_back(glowing(Primitive::Sphere, {0, 0, 30}, {1, 0, 0}));  // behind
    frame.meshes.push_back(glowing(Primitive::Box, {0, 0, -400}, {1, 0, 0}, glm::vec3(0.01f)));  // tiny, far
    render(frame);
    EXPECT_EQ(stats().meshInstances, 4);
    EXPECT_EQ(stats().drawnInstances, 1);
    EXPECT_EQ(stats().drawCalls, 1);
}

// The top of a box stretched, squashed and turned must stay lit as a face pointing straight up:
// a normal carried through a non-uniform scale without correction tilts and darkens.
TEST_F(RendererTest, LightingFollowsTheSurfaceThroughNonUniformScale) {
    RenderFrame frame = blankFrame();
    frame.camera = RenderCamera::lookAt({0, 10, 0.01f}, {0, 0, 0});
    frame.light.direction = {0, -1, 0};
    frame.light.colour = glm::vec3(0.5f);
    frame.light.ambient = glm::vec3(0.2f);
    for (glm::vec3 scale :
         {glm::vec3(1), glm::vec3(6, 0.3f, 2), glm::vec3(0.8f, 0.5f, 8), glm::vec3(3, 1, 0.7f)}) {
        MeshDraw box;
        box.model = trsMatrix({0, 0, 0},
                              glm::angleAxis(glm::radians(35.0f), glm::vec3(0, 1, 0)) *
                                  glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 0, 1)),
                              scale);
        frame.meshes = {box};
        const Bitmap image = render(frame);
        // The face is tilted 20 degrees from the light: ambient from above plus light * cos(20).
        const float up = std::cos(glm::radians(20.0f));
        const float expected = 0.2f * (0.8f + 0.2f * up) + 0.5f * up;
        EXPECT_TRUE(isColour(image.pixel(80, 45), glm::vec3(expected), 3))
            << "scale " << scale.x << " " << scale.y << " " << scale.z << ": got "
            << int(image.pixel(80, 45).r) << " expected " << expected * 255.0f;
    }
}

// Boxes keep their normals' directions under any scale; round shapes do not. A sphere stretched
// six times along X, lit from +X, is lit on its front only grazingly.
TEST_F(RendererTest, StretchedRoundShapesAreLitByTheirTrueSurface) {
    RenderFrame frame = blankFrame();
    frame.camera = RenderCamera::lookAt({0, 0, 8}, {0, 0, 0});
    frame.light.direction = {-1, 0, 0};
    frame.light.colour = glm::vec3(1.0f);
    frame.light.ambient = glm::vec3(0.0f);
    MeshDraw sphere;
    sphere.primitive = Primitive::Sphere;
    sphere.model = trsMatrix({0, 0, 0}, {1, 0, 0, 0}, {6, 1, 1});
    frame.meshes = {sphere};
    const Bitmap image = render(frame);
    // About 2.2 m right of the centre the true surface faces the camera within 20 degrees.
    const glm::u8vec4 pixel = image.pixel(102, 45);
    EXPECT_GT(pixel.r, 0);
    EXPECT_LT(pixel.r, 110) << "the light reads a normal bent towards +X";
}

TEST_F(RendererTest, LeftHandedWorldsAreNotMirrored) {
    // Scene convention: X right, Y up, Z forward, the camera looking along its +Z.
    RenderFrame frame = blankFrame();
    frame.leftHandedWorld = true;
    frame.camera = RenderCamera{};
    frame.camera.position = {0, 0, 0};
    frame.camera.clearColour = kSky;
    frame.meshes.push_back(glowing(Primitive::Box, {3, 0, 10}, {1, 0, 0}));
    Bitmap image = render(frame);
    EXPECT_GT(countColour(image, {1, 0, 0}, 81, 0, 160, 90), 20);
    EXPECT_EQ(countColour(image, {1, 0, 0}, 0, 0, 80, 90), 0);

    // Looking straight down at a one-sided plane: culling must keep its upper face.
    frame.camera.position = {0, 5, 0};
    frame.camera.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    frame.meshes = {glowing(Primitive::Plane, {0, 0, 0}, {0, 1, 0}, glm::vec3(2))};
    image = render(frame);
    EXPECT_TRUE(isColour(image.pixel(80, 45), {0, 1, 0}));
}

TEST_F(RendererTest, UiRectanglesScaleWithTheCanvas) {
    RenderFrame frame = blankFrame();
    // A quarter of the 1280 x 720 reference canvas is a quarter of any 16:9 viewport.
    frame.ui.push_back(UiImage{UiPlacement::pixels(0, 0, 640, 360), {1, 0, 0, 1}});
    frame.ui.push_back(UiImage{UiPlacement::anchored({1, 1}, {1, 1}, {640, 360}), {0, 1, 0, 1}});
    for (glm::ivec2 size : {glm::ivec2(160, 90), glm::ivec2(320, 180)}) {
        offscreen_->resize(size);
        const Bitmap image = render(frame);
        ASSERT_EQ(image.width, size.x);
        EXPECT_EQ(countColour(image, {1, 0, 0}, 0, 0, size.x, size.y), size.x * size.y / 4) << size.x;
        EXPECT_EQ(countColour(image, {0, 1, 0}, 0, 0, size.x, size.y), size.x * size.y / 4) << size.x;
        EXPECT_TRUE(isColour(image.pixel(size.x - 1, size.y - 1), {0, 1, 0})) << size.x;
    }
}

TEST_F(RendererTest, FillsShowTheirPartOfTheImage) {
    struct Case {
        UiFill fill;
        float amount;
        glm::ivec2 inside;
        glm::ivec2 outside;
    };
    const Case cases[] = {
        {UiFill::Horizontal, 0.5f, {20, 45}, {140, 45}},
        {UiFill::Vertical, 0.5f, {80, 80}, {80, 10}},
        {UiFill::Radial, 0.25f, {120, 20}, {40, 20}},
        {UiFill::Radial, 0.75f, {40, 70}, {40, 20}},
    };
    for (const Case& c : cases) {
        RenderFrame frame = blankFrame();
        UiImage bar{UiPlacement::stretch(), {1, 1, 0, 1}};
        bar.fill = c.fill;
        bar.fillAmount = c.amount;
        frame.ui.push_back(bar);
        const Bitmap image = render(frame);
        EXPECT_TRUE(isColour(image.pixel(c.inside.x, c.inside.y), {1, 1, 0}))
            << static_cast<int>(c.fill) << c.amount;
        EXPECT_TRUE(isColour(image.pixel(c.outside.x, c.outside.y), glm::vec3(kSky)))
            << static_cast<int>(c.fill) << c.amount;
    }
}

TEST_F(RendererTest, SpritesShowTheChosenPartOfTheirTexture) {
    // Nearest filtering keeps the four texels exact: red, green over blue, white.
    Bitmap texels = makeSolidBitmap(2, 2, {1, 0, 0, 1});
    texels.setPixel(1, 0, {0, 255, 0, 255});
    texels.setPixel(0, 1, {0, 0, 255, 255});
    texels.setPixel(1, 1, {255, 255, 255, 255});
    const TextureId texture = offscreen_->renderer().createTexture(texels, {false, false});
    RenderFrame frame = blankFrame();
    UiImage whole{UiPlacement::pixels(0, 0, 640, 720), glm::vec4(1), texture};
    UiImage part{UiPlacement::pixels(640, 0, 640, 720), glm::vec4(1), texture};
    part.uv = {0.5f, 0.5f, 1.0f, 1.0f};  // the bottom-right texel only
    frame.ui = {whole, part};
    const Bitmap image = render(frame);
    EXPECT_TRUE(isColour(image.pixel(10, 10), {1, 0, 0}));
    EXPECT_TRUE(isColour(image.pixel(70, 10), {0, 1, 0}));
    EXPECT_TRUE(isColour(image.pixel(10, 80), {0, 0, 1}));
    EXPECT_EQ(countColour(image, {1, 1, 1}, 80, 0, 160, 90), 80 * 90);
    offscreen_->renderer().destroyTexture(texture);
}

// A picture's stored smaller levels are the ones drawn when it is shrunk: here green under a red
// picture, where levels built from it would be red; a stack that does not fit is logged and the
// levels are built instead.
TEST_F(RendererTest, StoredMipLevelsAreTheOnesDrawnSmall) {
    const Bitmap red = makeSolidBitmap(64, 64, {1, 0, 0, 1});
    std::vector<Bitmap> green;
    for (int side = 32; side >= 1; side /= 2) green.push_back(makeSolidBitmap(side, side, {0, 1, 0, 1}));
    const std::filesystem::path folder =
        std::filesystem::path(testing::TempDir()) / ("mips_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "red.png").string();
    ASSERT_EQ(savePng(red, file), "");
    // The stack: 32 wide, 32 + 16 + 8 + 4 + 2 + 1 rows, all green.
    ASSERT_EQ(savePng(makeSolidBitmap(32, 63, {0, 1, 0, 1}), mipStackPath(file)), "");

    Renderer& renderer = offscreen_->renderer();
    auto drawnSmall = [&](TextureId texture) {
        RenderFrame frame = blankFrame();
        // 8 x 8 screen pixels of a 64 x 64 picture: its third level.
        frame.ui = {UiImage{UiPlacement::pixels(0, 0, 64, 64), glm::vec4(1), texture}};
        frame.canvas.referenceSize = {1280, 720};
        return render(frame).pixel(4, 4);
    };
    struct Case {
        const char* name;
        TextureId texture;
        glm::vec3 expected;
    };
    log::clearRecord();
    const Case cases[] = {
        {"levels given", renderer.createTexture(red, {}, green), {0, 1, 0}},
        {"levels built", renderer.createTexture(red), {1, 0, 0}},
        {"levels read beside the file", renderer.loadTexture(file), {0, 1, 0}},
    };
    EXPECT_FALSE(log::contains("mip levels"));
    ASSERT_EQ(savePng(makeSolidBitmap(32, 40, {0, 1, 0, 1}), mipStackPath(file)), "");
    const TextureId unfit = renderer.loadTexture(file);
    EXPECT_TRUE(log::contains("red.mips.png: mip levels of a 64 x 64 picture need a 32 x 63 stack"));
    for (const Case& c : cases) {
        EXPECT_TRUE(isColour(drawnSmall(c.texture), c.expected)) << c.name;
        renderer.destroyTexture(c.texture);
    }
    EXPECT_TRUE(isColour(drawnSmall(unfit), {1, 0, 0}));
    renderer.destroyTexture(unfit);
    std::filesystem::remove_all(folder);
}

TEST_F(RendererTest, MissingTextureFileIsLoggedAndDrawsWhite) {
    log::clearRecord();
    const TextureId id = offscreen_->renderer().loadTexture("/nonexistent/sprite.png");
    EXPECT_EQ(id, kNoTexture);
    EXPECT_TRUE(log::contains("/nonexistent/sprite.png"));
}

TEST_F(RendererTest, TextDrawsInsideItsRectangleAndIsCachedWhileShown) {
    RenderFrame frame = blankFrame();
    UiText text;
    text.rect = UiPlacement::pixels(0, 0, 640, 720);
    text.text = "Hello";
    text.size = 160;
    text.bold = true;
    frame.ui.push_back(text);
    const Bitmap image = render(frame);
    EXPECT_GT(countColour(image, {1, 1, 1}, 0, 0, 80, 90, 40), 50);
    EXPECT_EQ(countColour(image, {1, 1, 1}, 85, 0, 160, 90, 200), 0);

    for (int i = 0; i < 3; ++i) render(frame);
    EXPECT_EQ(stats().textTextures, 1);
    frame.ui[0].text.text = "Bye";
    render(frame);
    EXPECT_EQ(stats().textTextures, 2);
    // Strings not drawn for a while are let go, so a ticking counter does not pile up textures.
    for (int i = 0; i < 200; ++i) render(blankFrame());
    EXPECT_EQ(stats().textTextures, 0);
}

TEST_F(RendererTest, AnOpaqueRectangleOverTheWholeViewHidesWhatIsBeforeIt) {
    const TextureId picture = offscreen_->renderer().createTexture(makeSolidBitmap(2, 2, glm::vec4(1.0f)));
    struct Case {
        const char* name;
        UiImage cover;
        bool hides;
    };
    const UiImage plain{UiPlacement::stretch(), {0, 0, 1, 1}};
    UiImage seeThrough = plain, rounded = plain, short_ = plain, textured = plain;
    seeThrough.colour.a = 0.9f;
    rounded.cornerRadius = 12;
    short_.rect = UiPlacement::pixels(0, 0, 1280, 700);
    textured.texture = picture;
    const Case cases[] = {{"plain and opaque", plain, true},
                          {"see-through", seeThrough, false},
                          {"rounded corners", rounded, false},
                          {"short of the bottom edge", short_, false},
                          {"a picture, which may have holes", textured, false}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderFrame frame = blankFrame();
        UiText under;
        under.rect = UiPlacement::pixels(0, 0, 1280, 360);
        under.text = "under " + std::to_string(++n);
        under.size = 160;
        under.bold = true;
        UiText over = under;
        over.text = "over " + std::to_string(n);
        frame.ui.push_back(under);
        frame.ui.push_back(c.cover);
        frame.ui.push_back(over);
        const int before = stats().textTextures;
        const Bitmap image = render(frame);
        // The text below is not even made when hidden (the rectangle is then a clear of the view in
        // its colour); what shows is the same either way.
        EXPECT_EQ(stats().textTextures - before, c.hides ? 1 : 2);
        EXPECT_TRUE(isColour(image.pixel(80, 80), {0, 0, c.cover.colour.a}));
        EXPECT_GT(countColour(image, {1, 1, 1}, 0, 0, 160, 45, 40), 50) << "the text above shows";
    }
    offscreen_->renderer().destroyTexture(picture);
}

TEST_F(RendererTest, CenteredTextSitsInTheMiddleOfItsRectangle) {
    RenderFrame frame = blankFrame();
    UiText text;
    text.rect = UiPlacement::stretch();
    text.text = "I";
    text.size = 400;
    text.align = UiTextAlign::Center;
    text.verticalAlign = UiTextVAlign::Middle;
    frame.ui.push_back(text);
    const Bitmap image = render(frame);
    int left = 0, right = 0;
    for (int y = 0; y < kSize.y; ++y)
        for (int x = 0; x < kSize.x; ++x)
            if (isColour(image.pixel(x, y), {1, 1, 1}, 60)) (x < kSize.x / 2 ? left : right)++;
    EXPECT_GT(left + right, 30);
    EXPECT_NEAR(left, right, (left + right) / 5 + 2);
}

TEST_F(RendererTest, MinimapShowsTheWorldFromAboveWithDots) {
    RenderFrame frame = blankFrame();
    UiMinimap map;
    map.rect = UiPlacement::pixels(640, 0, 640, 720);  // right half: 80 x 90 pixels
    map.centre = {0, 0, 0};
    map.extent = 20.0f;  // 20 m across the 80 pixel side
    map.background = {0, 0, 1, 1};
    frame.minimapDots.push_back({{0, 0, 0}, {1, 0, 0, 1}, 40.0f, false});
    frame.minimapDots.push_back({{500, 0, 0}, {0, 1, 0, 1}, 40.0f, true});    // far east, pinned
    frame.minimapDots.push_back({{-500, 0, 0}, {1, 1, 0, 1}, 40.0f, false});  // far west, hidden
    frame.ui.push_back(map);
    frame.meshes.push_back(glowing(Primitive::Box, {0, 0, -7}, {1, 1, 1}, {2, 2, 2}));  // north of the centre

    Bitmap image = render(frame);
    EXPECT_TRUE(isColour(image.pixel(120, 45), {1, 0, 0}));  // the centre dot
    EXPECT_TRUE(isColour(image.pixel(157, 45), {0, 1, 0}));  // pinned at the east edge
    EXPECT_EQ(countColour(image, {1, 1, 0}, 0, 0, kSize.x, kSize.y), 0);
    EXPECT_TRUE(isColour(image.pixel(120, 45 - 28), {1, 1, 1}));  // 7 m north = 28 px up
    EXPECT_TRUE(isColour(image.pixel(85, 80), {0, 0, 1}));        // background
    EXPECT_TRUE(isColour(image.pixel(40, 45), glm::vec3(kSky)));  // the map stays in its rectangle

    // Heading west: the map turns so that west is up, and the box in the north goes right.
    frame.ui[0].minimap.headingDegrees = 90.0f;
    image = render(frame);
    EXPECT_TRUE(isColour(image.pixel(120 + 28, 45), {1, 1, 1}));
    EXPECT_FALSE(isColour(image.pixel(120, 45 - 28), {1, 1, 1}));
}

// The map's picture is drawn again only every few frames, yet the map follows its centre every
// frame, and what appears in the world shows on it within those few frames.
TEST_F(RendererTest, TheMinimapFollowsItsCentreEveryFrame) {
    RenderFrame frame = blankFrame();
    UiMinimap map;
    map.rect = UiPlacement::pixels(640, 0, 640, 720);  // right half: 80 x 90 pixels
    map.extent = 20.0f;                                // 4 pixels a metre
    map.background = {0, 0, 1, 1};
    frame.ui.push_back(map);
    frame.meshes.push_back(glowing(Primitive::Box, {0, 0, -7}, {1, 1, 1}, {2, 2, 2}));  // 28 px north
    for (float east : {0.0f, 1.0f, 2.5f, 4.0f, 9.0f}) {
        frame.ui[0].minimap.centre = {east, 0, 0};
        const Bitmap image = render(frame);
        // The centre moves east, the box goes west on the map.
        EXPECT_TRUE(isColour(image.pixel(120 - static_cast<int>(east * 4), 45 - 28), {1, 1, 1})) << east;
        EXPECT_TRUE(isColour(image.pixel(120 - static_cast<int>(east * 4) + 12, 45 - 28), {0, 0, 1})) << east;
    }
    frame.meshes.push_back(glowing(Primitive::Box, {9, 0, 7}, {0, 1, 0}, {2, 2, 2}));  // 28 px south
    int frames = 0;
    while (frames < 8 && !isColour(render(frame).pixel(120, 45 + 28), {0, 1, 0})) ++frames;
    EXPECT_LT(frames, 8);
}

TEST_F(RendererTest, MarkersAddLightAndFiguresCastASoftShadow) {
    RenderFrame frame = blankFrame();
    frame.camera = RenderCamera::lookAt({0, 6, 6}, {0, 0, 0});
    MeshDraw ground = glowing(Primitive::Plane, {0, 0, 0}, glm::vec3(0.4f), glm::vec3(20));
    frame.meshes.push_back(ground);
    const Bitmap before = render(frame);
    const glm::u8vec4 groundPixel = before.pixel(80, 45);

    MarkerDraw ring;
    ring.position = {0, 0, 0};
    ring.radius = 2.0f;
    ring.colour = {1, 0.8f, 0.2f, 1};
    frame.markers.push_back(ring);
    Bitmap image = render(frame);
    // The ring passes 1.8 m in front of the centre, which is near the bottom of the view.
    int brighter = 0;
    for (int y = 45; y < 90; ++y) brighter += image.pixel(80, y).r > groundPixel.r + 40;
    EXPECT_GT(brighter, 0);
    EXPECT_TRUE(isColour(image.pixel(80, 45), glm::vec3(groundPixel) / 255.0f, 2));  // the middle stays clear

    frame.markers.clear();
    FigureDraw figure;
    figure.blobShadow = false;
    frame.figures.push_back(figure);
    const Bitmap unshaded = render(frame);
    int changed = 0;
    for (int y = 0; y < kSize.y; ++y)
        for (int x = 0; x < kSize.x; ++x) changed += unshaded.pixel(x, y) != before.pixel(x, y);
    EXPECT_GT(changed, 30);

    frame.figures[0].blobShadow = true;
    const Bitmap shaded = render(frame);
    int darker = 0, lighter = 0;
    for (int y = 0; y < kSize.y; ++y) {
        for (int x = 0; x < kSize.x; ++x) {
            darker += shaded.pixel(x, y).r + 5 < unshaded.pixel(x, y).r;
            lighter += shaded.pixel(x, y).r > unshaded.pixel(x, y).r;
        }
    }
    EXPECT_GT(darker, 5);
    EXPECT_EQ(lighter, 0);
}

TEST_F(RendererTest, SampleScenesDrawWithoutGlErrors) {
    log::clearRecord();
    const samples::SampleTextures textures = samples::makeSampleTextures(offscreen_->renderer());
    for (const RenderFrame& frame :
         {samples::makeShowcaseFrame(textures), samples::makeTownFrame(textures, 1.0f)}) {
        RenderFrame mirrored = frame;
        mirrored.leftHandedWorld = true;
        render(frame);
        render(mirrored);
        offscreen_->renderer().renderUi(frame.ui, frame.canvas, kSize);
    }
    EXPECT_FALSE(log::contains("OpenGL error"));
    for (TextureId id : {textures.checker, textures.grass, textures.brick, textures.disc})
        offscreen_->renderer().destroyTexture(id);
}

TEST_F(RendererTest, BackendsDrawTheSamePicture) {
    RenderFrame frame = blankFrame();
    frame.meshes.push_back(glowing(Primitive::Sphere, {0, 0, 0}, {1, 0.5f, 0}, glm::vec3(2)));
    frame.ui.push_back(UiImage{UiPlacement::pixels(0, 0, 200, 200), {0, 1, 0, 1}});
    const Bitmap reference = render(frame);
    for (const char* backend : {"sdl-offscreen", "egl-surfaceless"}) {
        ::setenv("FD_RENDER_BACKEND", backend, 1);
        std::string error;
        OffscreenOptions options;
        options.size = kSize;
        auto other = OffscreenRenderer::create(options, &error);
        ::unsetenv("FD_RENDER_BACKEND");
        if (!other) {
            ADD_FAILURE() << backend << ": " << error;
            continue;
        }
        EXPECT_EQ(other->backend(), backend);
        const Bitmap image = other->render(frame);
        EXPECT_EQ(image.rgba, reference.rgba) << backend;
    }
    // The suite's own context must still be usable after the others came and went.
    EXPECT_EQ(render(frame).rgba, reference.rgba);
}

TEST_F(RendererTest, ScreenshotIsWrittenAtTheAskedSize) {
    RenderFrame frame = blankFrame();
    frame.meshes.push_back(glowing(Primitive::Box, {0, 0, 0}, {1, 0, 0}));
    const auto path =
        std::filesystem::temp_directory_path() / ("fd_render_shot_" + std::to_string(::getpid()) + ".png");
    ASSERT_EQ(saveScreenshot(frame, {64, 48}, path.string()), "");
    const BitmapResult loaded = loadPng(path.string());
    std::filesystem::remove(path);
    ASSERT_TRUE(loaded.image) << loaded.error;
    EXPECT_EQ(loaded.image->width, 64);
    EXPECT_EQ(loaded.image->height, 48);
    EXPECT_TRUE(isColour(loaded.image->pixel(32, 24), {1, 0, 0}));
}

// Pixels clearly of one primary colour (lighting keeps the hue of a pure colour).
int countHue(const Bitmap& image, int channel) {
    int n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const glm::u8vec4 p = image.pixel(x, y);
            const int others = channel == 0   ? std::max(p.g, p.b)
                               : channel == 1 ? std::max(p.r, p.b)
                                              : std::max(p.r, p.g);
            n += p[channel] > 60 && p[channel] > 3 * others;
        }
    return n;
}

TEST_F(RendererTest, AFigureWithAModelIsThatModelSkinnedInItsOutfitAndPosedByItsClips) {
    const ModelLoad load = loadModel(FD_SOURCE_DIR "/assets/models/father.glb", "models/father.glb");
    ASSERT_TRUE(load) << load.error;
    const ModelData& model = *load.model;
    RenderFrame frame = blankFrame();
    frame.camera = RenderCamera::lookAt({0, 1, 3.2f}, {0, 0.9f, 0});
    FigureDraw figure;
    figure.blobShadow = false;
    figure.height = 1.8f;
    figure.outfit.skin = figure.outfit.hair = figure.outfit.shoes = {0.1f, 0.1f, 0.1f, 1};
    figure.outfit.shirt = {0, 1, 0, 1};
    figure.outfit.trousers = {0, 0, 1, 1};
    frame.figures.push_back(figure);
    render(frame);
    const int standIn = stats().triangles;

    frame.figures[0].model = &model;
    frame.figures[0].clips.current = {model.findClip("Idle"), 0.0f, true};
    const Bitmap standing = render(frame);
    EXPECT_NE(stats().triangles, standIn);
    EXPECT_EQ(stats().drawnInstances, 1)
        << "the model is drawn, in one call, instead of the stand-in's shapes";
    const int shirt = countHue(standing, 1), trousers = countHue(standing, 2);
    EXPECT_GT(shirt, 100);
    EXPECT_GT(trousers, 80);

    frame.figures[0].outfit.shirt = {1, 0, 0, 1};
    const Bitmap changed = render(frame);
    EXPECT_EQ(countHue(changed, 1), 0) << "another outfit shows at once";
    EXPECT_GT(countHue(changed, 0), shirt / 2);

    // Sitting folds the legs towards the camera and lowers the hips.
    frame.figures[0].clips.current = {model.findClip("Sit"), 0.0f, true};
    const Bitmap sitting = render(frame);
    int moved = 0;
    for (int y = 0; y < kSize.y; ++y)
        for (int x = 0; x < kSize.x; ++x) moved += sitting.pixel(x, y) != changed.pixel(x, y);
    EXPECT_GT(moved, 300);

    // Half-way through a fade the pose lies between the two clips.
    frame.figures[0].clips.previous = {model.findClip("Idle"), 0.0f, true};
    frame.figures[0].clips.fade = 0.5f;
    const Bitmap fading = render(frame);
    int between = 0;
    for (int y = 0; y < kSize.y; ++y)
        for (int x = 0; x < kSize.x; ++x)
            between += fading.pixel(x, y) != sitting.pixel(x, y) && fading.pixel(x, y) != changed.pixel(x, y);
    EXPECT_GT(between, 50);

    frame.figures[0].transform = trsMatrix({0, 0, 20});  // behind the camera
    render(frame);
    EXPECT_EQ(stats().drawnInstances, 0);
}

// A person's file holds a second, lighter mesh: drawn instead of the full one while the figure is
// small on screen, never as well as it.
TEST_F(RendererTest, AFigureSmallOnScreenIsDrawnWithItsFarMesh) {
    const ModelLoad load = loadModel(FD_SOURCE_DIR "/assets/models/father.glb", "models/father.glb");
    ASSERT_TRUE(load) << load.error;
    const ModelData& model = *load.model;
    int full = 0, far = 0;
    for (const ModelMesh& mesh : model.meshes)
        for (const ModelPrimitive& part : mesh.primitives)
            (mesh.farDetail() ? far : full) += static_cast<int>(part.indices.size() / 3);
    ASSERT_GT(far, 0);
    ASSERT_LT(far, full / 2);

    RenderFrame frame = blankFrame();
    FigureDraw figure;
    figure.blobShadow = false;
    figure.height = 1.8f;
    figure.outfit.shirt = {0, 1, 0, 1};
    figure.model = &model;
    figure.clips.current = {model.findClip("Idle"), 0.0f, true};
    frame.figures.push_back(figure);
    // 90 pixels high: from 1 m the figure is taller than the picture, from 3.2 m half as tall.
    frame.camera = RenderCamera::lookAt({0, 1, 1}, {0, 0.9f, 0});
    render(frame);
    EXPECT_EQ(stats().triangles, full);
    frame.camera = RenderCamera::lookAt({0, 1, 3.2f}, {0, 0.9f, 0});
    const Bitmap small = render(frame);
    EXPECT_EQ(stats().triangles, far);
    EXPECT_GT(countHue(small, 1), 20) << "the far mesh wears the outfit";
}

// A lit white ground with a box hovering over its middle, seen from above at a slant, the sun
// straight overhead: the box's shadow falls on the ground right under it.
RenderFrame shadowStage(ShadowMode shadows) {
    RenderFrame frame;
    frame.camera = RenderCamera::lookAt({0, 8, 6}, {0, 0, 0});
    frame.camera.clearColour = kSky;
    frame.light.direction = {0.0f, -1.0f, 0.0f};
    frame.light.colour = glm::vec3(0.7f);
    frame.light.ambient = glm::vec3(0.3f);
    frame.light.shadows = shadows;
    MeshDraw ground;
    ground.primitive = Primitive::Plane;
    ground.model = trsMatrix({0, 0, 0}, {1, 0, 0, 0}, glm::vec3(30));
    frame.meshes.push_back(ground);
    MeshDraw box;
    box.model = trsMatrix({0, 1.5f, 0}, {1, 0, 0, 0}, {2, 0.4f, 2});
    box.colour = {1, 0, 0, 1};
    frame.meshes.push_back(box);
    return frame;
}

// Where `point` shows in a frame's picture, in pixels from the top-left.
glm::vec3 groundSeenAt(const RenderFrame& frame, glm::vec3 point) {
    glm::mat4 view = frame.camera.viewMatrix();
    if (frame.leftHandedWorld) view = glm::scale(glm::mat4(1.0f), {1, 1, -1}) * view;
    const glm::mat4 vp = frame.camera.projectionMatrix(static_cast<float>(kSize.x) / kSize.y) * view;
    const glm::vec4 clip = vp * glm::vec4(point, 1.0f);
    return {(clip.x / clip.w * 0.5f + 0.5f) * kSize.x, (0.5f - clip.y / clip.w * 0.5f) * kSize.y, 0.0f};
}

TEST_F(RendererTest, TheSunsShadowMapDarkensWhatACasterHidesFromIt) {
    for (bool leftHanded : {false, true}) {
        RenderFrame frame = shadowStage(ShadowMode::SunMap);
        frame.leftHandedWorld = leftHanded;
        // A scene camera looks along its own +Z.
        if (leftHanded)
            frame.camera.rotation = glm::quatLookAtLH(glm::normalize(glm::vec3(0, -8, -6)), {0, 1, 0});
        // Under the box, seen past its front edge, and a patch of open ground beside it.
        const glm::vec3 under = groundSeenAt(frame, {0, 0, 0.9f});
        const glm::vec3 open = groundSeenAt(frame, {3.5f, 0, 0.9f});
        RenderFrame blobs = frame;
        blobs.light.shadows = ShadowMode::Blobs;
        const Bitmap lit = render(blobs);
        EXPECT_EQ(stats().shadowCasters, 0);
        const Bitmap shadowed = render(frame);
        EXPECT_GE(stats().shadowCasters, 2);
        const int x = static_cast<int>(under.x), y = static_cast<int>(under.y);
        // The ground is white: ambient 0.3 in the shadow, 1.0 in the sun.
        EXPECT_LT(shadowed.pixel(x, y).g, 100) << leftHanded;
        EXPECT_GT(lit.pixel(x, y).g, 240) << leftHanded;
        EXPECT_GT(shadowed.pixel(static_cast<int>(open.x), static_cast<int>(open.y)).g, 240) << leftHanded;
        // The box's top, in the sun itself, does not shadow itself.
        const glm::vec3 top = groundSeenAt(frame, {0, 1.7f, 0});
        EXPECT_GT(shadowed.pixel(static_cast<int>(top.x), static_cast<int>(top.y)).r, 240) << leftHanded;
    }
}

// Past the light's shadow distance nothing is shadowed: the far side is drawn without the map's
// lookups, the ground reaching across the end is drawn by both sides, clipped, with no seam or gap.
TEST_F(RendererTest, TheSunsShadowEndsAtItsDistanceWithoutASeam) {
    struct Case {
        const char* name;
        float shadowDistance;  // the box is about 10 m from the camera, the ground reaches 22 m
        bool underIsDark;
    };
    const Case cases[] = {
        {"all of it inside", 40.0f, true},
        {"the ground across the end", 16.0f, true},
        {"the box beyond the end", 6.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderFrame frame = shadowStage(ShadowMode::SunMap);
        frame.light.shadowDistance = c.shadowDistance;
        RenderFrame blobs = frame;
        blobs.light.shadows = ShadowMode::Blobs;
        const Bitmap lit = render(blobs);
        const Bitmap shadowed = render(frame);
        const glm::vec3 under = groundSeenAt(frame, {0, 0, 0.9f});
        const int g = shadowed.pixel(static_cast<int>(under.x), static_cast<int>(under.y)).g;
        if (c.underIsDark)
            EXPECT_LT(g, 100);
        else
            EXPECT_GT(g, 240);
        // Open ground from near to far, across the end: the same sunlit white as without the map.
        for (float z = 4.0f; z >= -14.0f; z -= 0.5f) {
            const glm::vec3 open = groundSeenAt(frame, {4.0f, 0, z});
            const int x = static_cast<int>(open.x), y = static_cast<int>(open.y);
            if (x < 0 || y < 0 || x >= kSize.x || y >= kSize.y) continue;
            EXPECT_NEAR(shadowed.pixel(x, y).g, lit.pixel(x, y).g, 3) << "z " << z;
        }
    }
}

TEST_F(RendererTest, FiguresGetBlobShadowsOnlyWithoutTheSunsMap) {
    for (ShadowMode mode : {ShadowMode::Blobs, ShadowMode::SunMap}) {
        RenderFrame frame = shadowStage(mode);
        frame.meshes.pop_back();
        FigureDraw figure;
        // Sitting figures cast no blob; the map shadows them anyway.
        figure.blobShadow = true;
        frame.figures.push_back(figure);
        const Bitmap with = render(frame);
        frame.figures[0].blobShadow = false;
        const Bitmap without = render(frame);
        EXPECT_EQ(with.rgba == without.rgba, mode == ShadowMode::SunMap) << static_cast<int>(mode);
    }
}

TEST_F(RendererTest, SkinnedPeopleCastIntoTheSunsMap) {
    const ModelLoad load = loadModel(FD_SOURCE_DIR "/assets/models/father.glb", "models/father.glb");
    ASSERT_TRUE(load) << load.error;
    RenderFrame frame = shadowStage(ShadowMode::SunMap);
    frame.meshes.pop_back();
    // A person standing on a step a metre up: the sun overhead puts the shadow of the chest on the
    // ground right under it, which the camera sees past the legs.
    FigureDraw figure;
    figure.model = load.model.get();
    figure.clips.current = {load.model->findClip("Idle"), 0.0f, true};
    figure.height = 1.8f;
    figure.transform = trsMatrix({0, 1, 0});
    const glm::vec3 under = groundSeenAt(frame, {0, 0, 0});
    const int x = static_cast<int>(under.x), y = static_cast<int>(under.y);
    EXPECT_GT(render(frame).pixel(x, y).g, 240);
    frame.figures.push_back(figure);
    EXPECT_LT(render(frame).pixel(x, y).g, 180);
}

TEST_F(RendererTest, TheSkyIsDeeperOverheadAndTheHazeTakesFarShapes) {
    RenderFrame frame = blankFrame();
    frame.camera = RenderCamera::lookAt({0, 1, 0}, {0, 1.6f, -10});
    frame.camera.clearColour = kSky;
    frame.sky.enabled = true;
    frame.sky.zenith = {0.1f, 0.2f, 0.8f};
    frame.sky.horizon = {0.9f, 0.9f, 0.9f};
    frame.sky.fogStart = 20;
    frame.sky.fogEnd = 60;
    // Two red boxes of the same size on screen: one in clear air, one past the haze's end.
    frame.meshes.push_back(glowing(Primitive::Box, {-1.2f, 1.0f, -8}, {1, 0, 0}));
    frame.meshes.push_back(glowing(Primitive::Box, {12, 10, -80}, {1, 0, 0}, glm::vec3(10)));
    const Bitmap image = render(frame);
    const glm::u8vec4 top = image.pixel(kSize.x / 2, 0), low = image.pixel(kSize.x / 2, kSize.y - 1);
    EXPECT_GT(top.b, top.r + 60) << "overhead is the zenith's blue";
    EXPECT_GT(low.r, top.r + 60) << "lower down the sky pales";
    const glm::vec3 nearBox = groundSeenAt(frame, {-1.2f, 1.0f, -8}),
                    farBox = groundSeenAt(frame, {12, 10, -80});
    EXPECT_TRUE(
        isColour(image.pixel(static_cast<int>(nearBox.x), static_cast<int>(nearBox.y)), {1, 0, 0}, 4));
    EXPECT_TRUE(
        isColour(image.pixel(static_cast<int>(farBox.x), static_cast<int>(farBox.y)), glm::vec3(0.9f), 4));

    frame.sky.enabled = false;
    const Bitmap plain = render(frame);
    EXPECT_TRUE(isColour(plain.pixel(kSize.x / 2, 0), glm::vec3(kSky)));
    EXPECT_TRUE(isColour(plain.pixel(static_cast<int>(farBox.x), static_cast<int>(farBox.y)), {1, 0, 0}, 4));
}

}  // namespace
}  // namespace fd
