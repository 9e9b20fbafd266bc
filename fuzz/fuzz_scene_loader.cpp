// Arbitrary bytes as a scene file, read and built into a world that knows only the platform's
// component types. A file may include the small prefab and part files set beside it, so the fuzzer
// can reach prefab overrides and includes too. A failed build must leave nothing behind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/anim/anim_types.h"
#include "platform/bodies/body_types.h"
#include "platform/core/core_types.h"
#include "platform/core/log.h"
#include "platform/core/scene_library.h"
#include "platform/core/world.h"
#include "platform/ui/ui_types.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fd::registerCoreTypes();
    fd::registerAnimTypes();
    fd::registerBodyTypes();
    fd::registerUiTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fd::log::setEcho(false), true);
    (void)quiet;
    fd::log::clearRecord();
    fd::World world;
    fd::SceneLibrary& scenes = world.scenes();
    scenes.setFolder("/nonexistent");
    scenes.addText("prefabs/door.json",
                   R"({"prefab": {"name": "Door", "children": [{"name": "Leaf", "components": [
                       {"type": "UiRect"}, {"type": "Image"}, {"type": "Button"}]}]}})");
    scenes.addText("parts/ui.json",
                   R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}]}]})");
    scenes.addText("Fuzz.json", std::string(reinterpret_cast<const char*>(data), size));

    std::string error;
    auto scene = scenes.read("Fuzz", error);
    if (!scene) return 0;
    const size_t before = world.objectCount();
    std::vector<fd::GameObject*> roots;
    if (!fd::SceneLibrary::instantiate(world, *scene, roots, error)) {
        if (world.objectCount() != before || error.empty()) std::abort();
        return 0;
    }
    for (auto* root : roots)
        if (!root || root->parent()) std::abort();
    return 0;
}
