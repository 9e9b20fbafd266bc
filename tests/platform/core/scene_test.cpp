// Scene files: what they build, and the one message a mistake gives.
#include <gtest/gtest.h>

#include "platform/core/bound_call.h"
#include "platform/core/log.h"
#include "platform/core/scene_library.h"
#include "platform/core/world.h"

namespace fd {
namespace {

// Its fields cover the kinds of value a scene file can set here: numbers, text, object and
// component references, a list of structures and a list of bound calls.
class Finisher : public Behaviour {
public:
    struct Step {
        std::vector<ObjectRef> Enable;
        // A nested structure needs its own description, or the loader would have no names for the
        // members of a Steps entry.
        static void describe(Schema<Step>& s) { s.field("Enable", &Step::Enable); }
    };
    float WinDelay = 1.5f;
    int Level = 3;
    std::string Text = "default";
    ObjectRef Next;
    Ref<Finisher> Other;
    std::vector<Step> Steps;
    std::vector<BoundCall> OnDone;
    // Not described, so no scene can set it; a change from -1 shows that Set really ran.
    int got = -1;

    void Set(int v) { got = v; }
    static void describe(Schema<Finisher>& s) {
        // These strings are the names scene files use, so renaming one breaks the files even if
        // the C++ member stays the same.
        s.field("WinDelay", &Finisher::WinDelay)
            .field("Level", &Finisher::Level)
            .field("Text", &Finisher::Text)
            .field("Next", &Finisher::Next)
            .field("Other", &Finisher::Other)
            .field("Steps", &Finisher::Steps)
            .field("OnDone", &Finisher::OnDone)
            .op("Set", &Finisher::Set);
    }
};
class Survivor : public Behaviour {
public:
    // The search takes in inactive copies, and skips this one and any already waiting for removal,
    // so a copy on its way out cannot make its replacement leave too.
    void created() override {
        // A second copy of a once-per-run object removes itself.
        for (auto* s : world().findAll<Survivor>(true))
            if (s != this && !s->object().removalPending()) {
                // Removal waits for the end of the frame, so the return is needed to keep this
                // copy from also being marked as kept.
                world().remove(object());
                return;
            }
        world().keepAcrossScenes(object());
    }
};
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerType<Finisher>("Finisher");
        registerType<Survivor>("Survivor");
        // The folder does not exist, so every scene must come from text added by the test.
        world.scenes().setFolder("/nonexistent");
    }
    // Returns the message from reading or, if that passes, from building the objects. "(loaded)"
    // means the text was accepted, which a test expecting a message then reports as a mismatch.
    std::string failure(const std::string& text) {
        world.scenes().addText("bad.json", text);
        std::string error;
        auto data = world.scenes().read("bad", error);
        if (!data) return error;
        std::vector<GameObject*> roots;
        // Taken before anything is built, so objects left over from a load that fails halfway show
        // up in the count.
        size_t before = world.objectCount();
        if (SceneLibrary::instantiate(world, *data, roots, error)) return "(loaded)";
        EXPECT_EQ(world.objectCount(), before) << "a failed load leaves nothing behind";
        return error;
    }
    World world;
};

TEST_F(SceneTest, BuildsObjectsFieldsReferencesPrefabsAndIncludes) {
    // The relative path starts at Zone itself: ".." is the prefab's root and "Marker" its child.
    // It therefore still works after the root is renamed, and each instance would find its own
    // marker.
    world.scenes().addText("prefabs/stop.json", R"({"prefab": {"name": "Stop", "children": [
        {"name": "Marker", "active": true},
        {"name": "Zone", "components": [{"type": "Finisher", "Next": "../Marker", "Level": 1}]}]}})");
    world.scenes().addText("parts/level.json", R"({"objects": [{"name": "Level_3", "active": false}]})");
    // GM refers to /Stop1/Zone, which comes later in the list, so references cannot be resolved
    // until all the objects exist. The override keys name a child first, then after the colon
    // either a member of the object or a component and its field.
    world.scenes().addText("Main.json", R"({
      "include": ["parts/level.json"],
      "objects": [
        {"name": "GM", "tag": "Controller", "position": [1, 2, 3], "components": [
          {"type": "Finisher", "WinDelay": 2, "Other": "/Stop1/Zone",
           "Steps": [{"Enable": ["/Level_3", null]}, {"Enable": []}],
           "OnDone": [{"target": "/GM", "type": "Finisher", "call": "Set", "arg": 7}]}]},
        {"prefab": "prefabs/stop.json", "name": "Stop1", "position": [5, 0, 0],
         "overrides": {"Marker:active": false, "Zone:Finisher.Level": 9}}
      ]})");
    ASSERT_TRUE(world.loadScene("Main"));
    world.frame(1.f / 60);
    EXPECT_EQ(world.sceneName(), "Main");
    GameObject* gm = world.find("/GM");
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->tag(), "Controller");
    EXPECT_EQ(gm->position(), Vec3(1, 2, 3));
    auto* f = gm->get<Finisher>();
    ASSERT_NE(f, nullptr);
    EXPECT_FLOAT_EQ(f->WinDelay, 2);
    EXPECT_EQ(f->Level, 3) << "fields the file does not set keep their defaults";
    EXPECT_EQ(f->Text, "default");
    ASSERT_EQ(f->Steps.size(), 2u);
    ASSERT_EQ(f->Steps[0].Enable.size(), 2u);
    // The object is inactive, yet the reference and the path lookup both reach it.
    EXPECT_EQ(f->Steps[0].Enable[0].get(), world.find("/Level_3"));
    EXPECT_FALSE(f->Steps[0].Enable[1]) << "empty entries are kept, and empty";
    auto* zone = f->Other.get();
    ASSERT_NE(zone, nullptr);
    // The override's 9 wins over the prefab's 1, which itself replaced the default of 3.
    EXPECT_EQ(zone->Level, 9);
    EXPECT_EQ(zone->Next.get(), world.find("/Stop1/Marker"));
    EXPECT_FALSE(world.find("/Stop1/Marker")->activeSelf());
    EXPECT_FALSE(world.find("/Level_3")->activeSelf());
    ASSERT_EQ(f->OnDone.size(), 1u);
    EXPECT_TRUE(f->OnDone[0].invoke());
    // The bound call found the Finisher on /GM and passed the file's argument to Set.
    EXPECT_EQ(f->got, 7);
}

TEST_F(SceneTest, MistakesStopTheLoadWithOneMessageNamingTheirPlace) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Messages read file:line:column, then the object's path and the fault. The column is that of
    // the offending value: for the unknown type "Nope" 51 characters come before it, so it is 52.
    // For an unknown field it is likewise the field's value, not its name.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Finisher", "WinDelay": "soon"}]}]})",
         "bad.json:1:76: /A: Finisher.WinDelay: expected a number, got a string"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "bad.json:1:52: /A: unknown component type \"Nope\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Finisher", "Speed": 1}]}]})",
         "bad.json:1:73: /A: Finisher: unknown field \"Speed\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Finisher", "Next": "/Missing"}]}]})",
         "bad.json:1:72: /A: Finisher.Next: \"/Missing\" resolves to no object"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Finisher", "Next": "/Missing/Marker"}]}]})",
         "bad.json:1:72: /A: Finisher.Next: \"/Missing/Marker\" resolves to no object"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Finisher", "Level": 1.5}]}]})",
         "bad.json:1:73: /A: Finisher.Level: expected a 32-bit integer, got 1.5"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Finisher", "Other": "/B"}]}, {"name": "B"}]})",
         "bad.json:1:73: /A: Finisher.Other: /B has no component of the field's type component"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Finisher",
            "OnDone": [{"target": "/A", "call": "Missing"}]}]}]})",
         "bad.json:2:24: /A: Finisher.OnDone: /A has no component with an operation \"Missing\""},
        {R"({"objects": [{"name": "A", "colour": 1}]})",
         "bad.json:1:38: /A: unknown member \"colour\" of an object"},
        {R"({"include": ["bad.json"]})", "bad.json:1:14: (scene): include cycle: bad.json -> bad.json"},
        {R"({"include": ["../../etc/passwd.json"]})",
         "bad.json:1:14: \"../../etc/passwd.json\" is not a path to a .json file inside the scenes folder"},
        {R"({"objects": [{"name": "A",])", "bad.json:1:27: expected a member name in double quotes"},
        {R"({"objects": [{"name": "A", "active": "yes"}]})",
         "bad.json:1:38: (scene): active: expected true or false"},
    };
    // Every case replaces the text of bad.json, and the whole message must match, position
    // included.
    for (auto& c : cases) EXPECT_EQ(failure(c.text), c.message) << c.text;
}

TEST_F(SceneTest, NestingDepthIsCapped) {
    std::string deep = R"({"objects": [)";
    // Each round opens an object and an array and closes neither, so the text is also cut short.
    // The depth message must win, which means the limit is met before the end of the text.
    for (int i = 0; i < 200; ++i) deep += R"({"name": "N", "children": [)";
    std::string err = failure(deep);
    EXPECT_NE(err.find("nested too deeply"), std::string::npos) << err;
}

TEST_F(SceneTest, BackgroundLoadReportsProgressThenSwitchesAndKeepsSurvivors) {
    world.scenes().addText("First.json",
                           R"({"objects": [{"name": "Music", "components": [{"type": "Survivor"}]},
                                                         {"name": "Menu"}]})");
    world.scenes().addText("part.json", R"({"objects": [{"name": "Town"}]})");
    // Holds its own Music with a Survivor, so after the switch two copies meet and the newer one
    // has to give way.
    world.scenes().addText("Second.json", R"({"include": ["part.json"], "objects": [{"name": "Music",
                                              "components": [{"type": "Survivor"}]}]})");
    ASSERT_TRUE(world.loadScene("First"));
    world.frame(1.f / 60);
    // A handle, so its survival can be tested later even if the object were gone.
    ObjectRef music(world.find("/Music"));
    auto load = world.loadSceneAsync("Second");
    std::vector<float> seen;
    // The limit of 20 frames makes a load that never finishes fail the check below instead of
    // hanging the test.
    for (int i = 0; i < 20 && !load->done; ++i) {
        world.frame(1.f / 60);
        seen.push_back(load->progress);
    }
    ASSERT_TRUE(load->done);
    // The switch itself happens in the next frame, so code that sees done can still use the old
    // scene's objects for the rest of this one.
    EXPECT_NE(world.find("/Menu"), nullptr) << "the frame that sees done still runs the old scene";
    EXPECT_GE(seen.size(), 2u) << "the load is spread over frames";
    EXPECT_FLOAT_EQ(seen.back(), 1.f);
    // Progress may stand still from one frame to the next but must not go back.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
    world.frame(1.f / 60);
    EXPECT_EQ(world.find("/Menu"), nullptr);
    EXPECT_NE(world.find("/Town"), nullptr);
    EXPECT_TRUE(music) << "the first music object survives";
    EXPECT_EQ(world.findAll<Survivor>(true).size(), 1u) << "the second copy removed itself";
}

TEST_F(SceneTest, AFailedSceneLoadKeepsTheCurrentScene) {
    world.scenes().addText("Good.json", R"({"objects": [{"name": "Keep"}]})");
    world.scenes().addText("Broken.json",
                           R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    ASSERT_TRUE(world.loadScene("Good"));
    world.frame(1.f / 60);
    auto load = world.loadSceneAsync("Broken");
    for (int i = 0; i < 10; ++i) world.frame(1.f / 60);
    // A failed load never sets done, so anything waiting for it has to watch failed as well or it
    // would wait for ever.
    EXPECT_FALSE(load->done);
    EXPECT_TRUE(load->failed);
    EXPECT_NE(world.find("/Keep"), nullptr);
    // An unknown name is refused at once through the return value, with no frame needed.
    EXPECT_FALSE(world.loadScene("NoSuchScene"));
}

}  // namespace
}  // namespace fd
