/*
 * Builds small binary glTF files in memory, damages some of them, and checks what the loader makes
 * of each; the last tests read the models in the assets folder. parseModel() turns bytes into a
 * ModelLoad that holds either a model or an error text, loadModel() reads the bytes from disk
 * first, and ModelLibrary adds path rules and a memory of earlier results. The loader mirrors x on
 * the way in, so positions, winding, joint matrices and clips must all change together, and much
 * of the checking is about that.
 */
#include "platform/assets/model_loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/assets/model_library.h"
#include "support/glb_fixture.h"

namespace fd {
namespace {

using test_support::GlbFixture;

// Too short to be a real picture. The loader accepts it because it keeps pictures as bytes and
// does not decode them.
const std::vector<std::uint8_t> kPngBytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 0};

ModelLoad parse(const GlbFixture& glb) {
    return parseModel(glb.bytes(), "models/test.glb");
}

TEST(ModelLoader, MeshesComeMirroredIntoTheScenesHandednessAndStillFaceOutwards) {
    GlbFixture glb;
    const int texture = glb.addTexture(kPngBytes);
    // A second picture holding the first one's smaller levels, named by its extras.
    std::vector<std::uint8_t> stackBytes = kPngBytes;
    // One changed byte lets the checks below tell the two pictures apart.
    stackBytes.back() = 7;
    glb.addTexture(stackBytes);
    // The number is the index of the picture that holds the smaller levels, here the second one.
    glb.doc["textures"][0]["extras"] = {{"mipStack", 1}};
    const int quad = glb.addQuadMesh(glb.addMaterial("Shirt", {0.5f, 0.25f, 1, 1}, texture));
    // The two -1 arguments mean no mesh and no parent.
    const int root = glb.addNode("Root", -1, -1, {2, 0, 0});
    glb.addNode("Front", quad, root, {0, 1, 0});
    const ModelLoad load = parse(glb);
    ASSERT_TRUE(load) << load.error;
    const ModelData& m = *load.model;

    ASSERT_EQ(m.meshes.size(), 1u);
    const ModelPrimitive& p = m.meshes[0].primitives[0];
    // glTF's +X is the model's left: it comes out at -X.
    EXPECT_EQ(p.positions[1], Vec3(-1, 0, 0));
    EXPECT_EQ(p.normals[0], Vec3(0, 0, 1));
    // Every triangle still winds counter-clockwise seen from where its normal points.
    for (std::size_t t = 0; t < p.indices.size(); t += 3) {
        const Vec3 a = p.positions[p.indices[t]], b = p.positions[p.indices[t + 1]],
                   c = p.positions[p.indices[t + 2]];
        // Mirroring one axis reverses the winding, so the loader has to reorder the indices as
        // well. If it did not, the cross product would point against the normal and the product
        // would be negative.
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), p.normals[p.indices[t]]), 0.0f) << "triangle " << t / 3;
    }
    EXPECT_EQ(p.uvs[2], Vec2(1, 0));
    EXPECT_FALSE(p.skinned());

    // The node tree: the child's rest pose and the mesh's placement include the parent's move.
    ASSERT_EQ(m.nodes.size(), 2u);
    EXPECT_EQ(m.roots, std::vector<int>{0});
    EXPECT_EQ(m.nodes[1].parent, 0);
    // Column 3 of the matrix is the translation: the parent's 2 along x comes out as -2, and the
    // child adds 1 in y.
    EXPECT_EQ(Vec3(m.nodes[1].rest[3]), Vec3(-2, 1, 0));
    ASSERT_EQ(m.placements.size(), 1u);
    EXPECT_EQ(m.placements[0].mesh, 0);
    EXPECT_EQ(Vec3(m.placements[0].transform[3]), Vec3(-2, 1, 0));
    // The mirrored quad spans x from -1 to 0 and y from 0 to 1; moved by (-2, 1, 0) it reaches
    // from (-3, 1, 0) to (-2, 2, 0).
    EXPECT_EQ(m.boundsMin, Vec3(-3, 1, 0));
    EXPECT_EQ(m.boundsMax, Vec3(-2, 2, 0));

    // Materials by name, with their colour, and the picture kept as the file has it.
    ASSERT_EQ(m.findMaterial("Shirt"), 0);
    EXPECT_EQ(m.findMaterial("Hair"), -1);
    EXPECT_EQ(m.materials[0].baseColour, Vec4(0.5f, 0.25f, 1, 1));
    ASSERT_EQ(m.materials[0].texture, 0);
    EXPECT_EQ(m.textures[0].png, kPngBytes);
    EXPECT_EQ(m.textures[0].mipStackPng, stackBytes);
    // The texture that holds the levels does not get a stack of its own.
    EXPECT_TRUE(m.textures[1].mipStackPng.empty());
    EXPECT_EQ(m.source, "models/test.glb");
    EXPECT_NE(m.serial, 0u);
}

TEST(ModelLoader, SkinsAndClipsAreKeptMirroredLikeTheMeshes) {
    GlbFixture glb;
    const int positions = glb.addFloats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3");
    // Four joint numbers for each of three vertices. They count within the skin's joint list, not
    // among the nodes, so 1 means the second joint, the spine. The weights that follow give the
    // second vertex half to each of two joints and the third vertex none at all.
    const int joints = glb.addJoints({0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0});
    const int weights = glb.addFloats({1, 0, 0, 0, 0.5f, 0.5f, 0, 0, 0, 0, 0, 0}, "VEC4");
    glb.push("meshes",
             {{"name", "Body"},
              {"primitives",
               {{{"attributes", {{"POSITION", positions}, {"JOINTS_0", joints}, {"WEIGHTS_0", weights}}}}}}});
    const int hips = glb.addNode("Hips", -1, -1, {1, 0, 0});
    const int spine = glb.addNode("Spine", -1, hips, {0, 1, 0});
    const int body = glb.addNode("Body", 0);
    // The skin goes on the node through the raw document, since the addNode() call above does not
    // name one.
    glb.doc["nodes"][static_cast<std::size_t>(body)]["skin"] = 0;
    // Inverse bind of a joint moved 1 along glTF's +X.
    const int bind = glb.addFloats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, 0,  0, 1,  //
                                    1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1},
                                   "MAT4");
    glb.push("skins", {{"name", "Person"}, {"joints", {hips, spine}}, {"inverseBindMatrices", bind}});
    // The last key time, 1.25, becomes the length of the clip.
    const int times = glb.addFloats({0, 0.5f, 1.25f}, "SCALAR");
    // A quarter turn about Y at the end: (x, y, z, w).
    const int turns = glb.addFloats({0, 0, 0, 1, 0, 0, 0, 1, 0, 0.7071068f, 0, 0.7071068f}, "VEC4");
    const int moves = glb.addFloats({1, 0, 0, 2, 0, 0, 3, 0, 0}, "VEC3");
    // The first sampler names no interpolation, which glTF defines as linear; the second asks for
    // steps. Each channel then ties a sampler to one node and one property.
    glb.push("animations", {{"name", "Walk"},
                            {"samplers",
                             {{{"input", times}, {"output", turns}},
                              {{"input", times}, {"output", moves}, {"interpolation", "STEP"}}}},
                            {"channels",
                             {{{"sampler", 0}, {"target", {{"node", spine}, {"path", "rotation"}}}},
                              {{"sampler", 1}, {"target", {{"node", hips}, {"path", "translation"}}}}}}});
    const ModelLoad load = parse(glb);
    ASSERT_TRUE(load) << load.error;
    const ModelData& m = *load.model;

    const ModelPrimitive& p = m.meshes[0].primitives[0];
    ASSERT_TRUE(p.skinned());
    EXPECT_EQ(p.joints[1], glm::u16vec4(1, 0, 0, 0));
    EXPECT_EQ(p.weights[1], Vec4(0.5f, 0.5f, 0, 0));
    // A vertex without weights follows its first joint rather than collapsing to the origin.
    EXPECT_EQ(p.weights[2], Vec4(1, 0, 0, 0));
    // No normals in the file: made from the faces, pointing the way the triangle faces.
    EXPECT_NEAR(std::abs(p.normals[0].z), 1.0f, 1e-5f);

    ASSERT_EQ(m.skins.size(), 1u);
    EXPECT_EQ(m.skins[0].joints, (std::vector<int>{hips, spine}));
    // The file has -1 along x; the inverse bind must be mirrored like the vertices, or the skinned
    // mesh would be pulled out of place.
    EXPECT_EQ(Vec3(m.skins[0].inverseBind[0][3]), Vec3(1, 0, 0));
    // A skinned mesh is placed by its skin, so it sits at the model's origin.
    ASSERT_EQ(m.placements.size(), 1u);
    EXPECT_EQ(m.placements[0].transform, Mat4(1.0f));

    ASSERT_EQ(m.findClip("Walk"), 0);
    const ModelClip& walk = m.clips[0];
    EXPECT_FLOAT_EQ(walk.duration, 1.25f);
    ASSERT_EQ(walk.channels.size(), 2u);
    EXPECT_EQ(walk.channels[0].node, spine);
    EXPECT_EQ(walk.channels[0].target, ClipTarget::Rotation);
    EXPECT_EQ(walk.channels[0].interpolation, ClipInterpolation::Linear);
    // A turn about Y turns the other way in a mirrored world.
    EXPECT_NEAR(walk.channels[0].values[2].y, -0.7071068f, 1e-6f);
    EXPECT_EQ(walk.channels[1].interpolation, ClipInterpolation::Step);
    // Channel values share one four-part type; a translation fills the first three and leaves the
    // last at zero.
    EXPECT_EQ(walk.channels[1].values[2], Vec4(-3, 0, 0, 0));
    EXPECT_EQ(m.findNode("Spine"), spine);
}

TEST(ModelLoader, BrokenFilesAreRefusedWithWhatIsWrong) {
    // breakIt spoils a fresh fixture before its bytes are taken, and expected is a fragment that
    // the error must contain. An edit should upset one thing only, so that no earlier check
    // answers first.
    struct Case {
        const char* name;
        std::function<void(GlbFixture&)> breakIt;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"index past the vertices",
         [](GlbFixture& g) {
             g.addNode("A", g.addQuadMesh(-1));
             // The quad's indices lie at the end of the binary data; this turns one of the last
             // into 9, more than a quad has vertices.
             g.bin[g.bin.size() - 4] = 9;
         },
         "an index points past the vertices"},
        {"accessor outside its buffer",
         [](GlbFixture& g) {
             g.addNode("A", g.addQuadMesh(-1));
             // The count grows while the data stays the same size, so the accessor claims more
             // than is there.
             g.doc["accessors"][0]["count"] = 40;
         },
         "reaches outside its buffer"},
        {"accessor offset outside its buffer",
         [](GlbFixture& g) {
             g.addNode("A", g.addQuadMesh(-1));
             // Here the count is right and only the start is wrong, about a billion bytes in.
             g.doc["accessors"][0]["byteOffset"] = 1u << 30;
         },
         "reaches outside its buffer"},
        {"lines instead of triangles",
         [](GlbFixture& g) {
             g.addNode("A", g.addQuadMesh(-1));
             g.doc["meshes"][0]["primitives"][0]["mode"] = 1;
         },
         "only triangles"},
        {"material that does not exist",
         [](GlbFixture& g) {
             g.addNode("A", g.addQuadMesh(-1));
             g.doc["meshes"][0]["primitives"][0]["material"] = 3;
         },
         "names a material that does not exist"},
        {"picture that is not a PNG",
         [](GlbFixture& g) {
             // No mesh or node uses this material, so pictures must be checked even when nothing
             // shows them.
             g.addMaterial("M", {1, 1, 1, 1},
                           g.addTexture({0xff, 0xd8, 0xff, 0xe0, 1, 2, 3, 4}, "image/jpeg"));
         },
         "not a PNG"},
        {"buffer in another file",
         [](GlbFixture& g) {
             g.addNode("A", g.addQuadMesh(-1));
             // A buffer has to be inside the file itself. One that points elsewhere is refused
             // with the same general message as unreadable data.
             g.doc["buffers"] = {{{"byteLength", 100}, {"uri", "../../secret.bin"}}};
         },
         "not a readable binary glTF file"},
        {"buffer of no length",
         [](GlbFixture& g) {
             g.addNode("A", g.addQuadMesh(-1));
             g.doc["buffers"] = {{{"byteLength", 0}}};
         },
         "not a readable binary glTF file"},
        {"mip levels named by a word",
         [](GlbFixture& g) {
             g.addTexture(kPngBytes);
             g.doc["textures"][0]["extras"] = {{"mipStack", "levels.png"}};
         },
         "not named by a picture number"},
        {"mip levels in the texture's own picture",
         [](GlbFixture& g) {
             g.addTexture(kPngBytes);
             // Picture 0 does exist, but it is the one the texture already shows; this shares its
             // message with a number out of range.
             g.doc["textures"][0]["extras"] = {{"mipStack", 0}};
         },
         "name a picture that does not exist"},
        {"mip levels in a picture that does not exist",
         [](GlbFixture& g) {
             g.addTexture(kPngBytes);
             g.doc["textures"][0]["extras"] = {{"mipStack", 5}};
         },
         "name a picture that does not exist"},
        {"node that is its own child",
         [](GlbFixture& g) {
             g.addNode("A");
             // A node listed as its own child would make a walk down the tree go round for ever.
             g.doc["nodes"][0]["children"] = {0};
         },
         "has a child that does not exist"},
        {"node with two parents",
         [](GlbFixture& g) {
             g.addNode("A");
             g.addNode("B");
             // C is already a child of A; the next line also lists it under B, which is node 1.
             g.addNode("C", -1, 0);
             g.doc["nodes"][1]["children"] = {2};
         },
         "has two parents"},
    };
    for (const Case& c : cases) {
        GlbFixture glb;
        c.breakIt(glb);
        const ModelLoad load = parseModel(glb.bytes(), "models/broken.glb");
        EXPECT_FALSE(load) << c.name;
        // The error carries the name passed in with the bytes, so a message tells which model it
        // is about.
        EXPECT_NE(load.error.find("models/broken.glb: "), std::string::npos) << c.name << ": " << load.error;
        EXPECT_NE(load.error.find(c.expected), std::string::npos) << c.name << ": " << load.error;
    }
    const std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
    EXPECT_NE(parseModel(text, "models/text.glb").error.find("not a readable binary glTF file"),
              std::string::npos);
    // The second argument is the name used in messages; the path on disk does not replace it.
    EXPECT_NE(
        loadModel("/no/such/file.glb", "models/none.glb").error.find("models/none.glb: cannot read the file"),
        std::string::npos);
}

TEST(ModelLibrary, PathsMustStayInsideTheAssetsFolder) {
    // modelPathProblem() returns an empty text for a good path and a description otherwise. A good
    // path is relative, uses single forward slashes, has no dot parts and ends in a .glb file
    // name.
    for (const char* good : {"models/house.glb", "models/people/father.glb", "tree.glb"})
        EXPECT_EQ(modelPathProblem(good), "") << good;
    for (const char* bad : {"", "/etc/passwd.glb", "../house.glb", "models/../../x.glb", "models/./house.glb",
                            "models//house.glb", "models\\house.glb", "models/house.gltf", "models/"})
        EXPECT_NE(modelPathProblem(bad), "") << bad;
    EXPECT_FALSE(ModelLibrary::shared().get("../outside.glb"));
}

TEST(ModelLibrary, ReadsEachFileOnceAndRemembersFailures) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::path(testing::TempDir()) / ("model_library_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "models");
    GlbFixture glb;
    glb.addNode("A", glb.addQuadMesh(-1));
    glb.write((folder / "models" / "quad.glb").string());

    // A library of its own, not the shared one, so the count of files read starts at zero and the
    // folder set here affects no other test.
    ModelLibrary library;
    library.setFolder(folder);
    const ModelLoad first = library.get("models/quad.glb");
    ASSERT_TRUE(first) << first.error;
    // Both loads must hold the same model object, not just equal contents.
    EXPECT_EQ(library.get("models/quad.glb").model, first.model);
    EXPECT_EQ(library.filesRead(), 1);

    EXPECT_NE(library.get("models/missing.glb").error.find("models/missing.glb: cannot read the file"),
              std::string::npos);
    // Written later, it is still the failure: the run read the folder once.
    glb.write((folder / "models" / "missing.glb").string());
    EXPECT_FALSE(library.get("models/missing.glb"));
    // One read for the quad and one for the failed attempt; asking for the missing file again adds
    // none.
    EXPECT_EQ(library.filesRead(), 2);
    std::filesystem::remove_all(folder);
}

// The generator's files and this reader agree: every model the game ships reads, with its meshes
// placed and, for people, the skin its meshes use.
TEST(ModelLoader, EveryShippedModelReads) {
    int models = 0;
    // FD_SOURCE_DIR has to be a string literal, because it is joined to the rest of the path at
    // compile time. Only files directly in this folder are visited, not those in folders below it.
    for (const auto& entry : std::filesystem::directory_iterator(FD_SOURCE_DIR "/assets/models")) {
        if (entry.path().extension() != ".glb") continue;
        ++models;
        const ModelLoad load = loadModel(entry.path(), entry.path().filename().string());
        ASSERT_TRUE(load) << load.error;
        EXPECT_FALSE(load.model->placements.empty()) << entry.path();
        for (const ModelNode& node : load.model->nodes) {
            // A negative mesh marks a node that only places others or serves as a joint.
            if (node.mesh < 0) continue;
            for (const ModelPrimitive& part :
                 load.model->meshes[static_cast<std::size_t>(node.mesh)].primitives)
                if (part.skinned()) {
                    EXPECT_GE(node.skin, 0) << entry.path() << ": " << node.name;
                }
        }
    }
    // Without this, a folder holding no models would pass.
    EXPECT_GT(models, 0);
}

// A character's printed shirt is printed all round: every triangle of a person's "Shirt", front,
// back, sides and sleeves, covers about as much of the print as its size says (one tile to 0.4 m
// of cloth), neither smeared to a line nor squeezed.
TEST(ModelLoader, ShirtPrintsCoverPeopleAllRound) {
    constexpr float kTile = 0.4f;
    int shirts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(FD_SOURCE_DIR "/assets/models")) {
        if (entry.path().extension() != ".glb") continue;
        const ModelLoad load = loadModel(entry.path(), entry.path().filename().string());
        ASSERT_TRUE(load) << load.error;
        const ModelData& model = *load.model;
        const int shirt = model.findMaterial("Shirt");
        // The people's skin (the sample rig's shirt wears no print).
        if (shirt < 0 || model.skins.empty() || model.skins[0].name != "Person") continue;
        for (const ModelMesh& mesh : model.meshes)
            for (const ModelPrimitive& part : mesh.primitives) {
                if (part.material != shirt) continue;
                ++shirts;
                // Must stop the test when it fails, since the loop below uses position indices to
                // look up uvs.
                ASSERT_EQ(part.uvs.size(), part.positions.size()) << entry.path();
                // The starting values lie outside the limits on the harmless side, so the first
                // measured triangle replaces both.
                float least = 1e9f, most = 0.0f;
                for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
                    const std::uint32_t a = part.indices[i], b = part.indices[i + 1], c = part.indices[i + 2];
                    const float cloth = 0.5f * glm::length(glm::cross(part.positions[b] - part.positions[a],
                                                                      part.positions[c] - part.positions[a]));
                    // Below a tenth of a square millimetre the ratio would be mostly rounding
                    // error, or a division by zero.
                    if (cloth < 1e-7f) continue;
                    const Vec2 u = part.uvs[b] - part.uvs[a], v = part.uvs[c] - part.uvs[a];
                    // The area in uv units times the tile's area gives square metres of print. A
                    // right triangle with 0.4 m sides has 0.08 of cloth; spanning one whole tile
                    // it has 0.5 * 0.16 = 0.08 of print, a ratio of 1. The absolute value lets a
                    // print run in either direction.
                    const float print = 0.5f * std::abs(u.x * v.y - u.y * v.x) * kTile * kTile;
                    least = std::min(least, print / cloth);
                    most = std::max(most, print / cloth);
                }
                // A smeared triangle has almost no print area and falls towards 0, while a
                // squeezed one packs in several tiles and rises above 3.
                EXPECT_GT(least, 0.3f) << entry.path();
                EXPECT_LT(most, 3.0f) << entry.path();
            }
    }
    EXPECT_GT(shirts, 0);
}

}  // namespace
}  // namespace fd
