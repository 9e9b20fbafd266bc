// familyday --check-scenes: every scene built from its files, references resolved, one line each.
#include <algorithm>
#include <filesystem>
#include <iostream>

#include "app/front_ends.h"
#include "level_flow/scene_names.h"
#include "platform/core/log.h"
#include "platform/core/scene_library.h"
#include "platform/core/world.h"
#include "talks/chat_box.h"

namespace fd {

int runSceneCheckFrontEnd(const AppOptions& options) {
    log::setEcho(options.verbose);
    std::vector<std::string> names;
    std::string folder;
    {
        auto runtime = makeRuntime(options, true, ModelReading::WithScenes);
        folder = runtime->world().scenes().folder();
        names = runtime->world().scenes().names();
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::cout << "no scene folder at " << folder << "\n";
        return kExitRefused;
    }
    if (names.empty()) {
        std::cout << "no scenes in " << folder << "\n";
        return kExitOk;
    }
    int bad = 0;
    for (const auto& name : names) {
        // A fresh run per scene, so one scene's objects or services cannot hide another's mistake.
        auto runtime = makeRuntime(options, true, ModelReading::WithScenes);
        World& world = runtime->world();
        bool ok = world.loadScene(name) && world.switchPendingScene();
        if (ok) {
            std::cout << "ok   " << name << " (" << world.objectCount() << " objects)\n";
            // Talks the dialogue box could never show do not stop the scene, but a level would.
            const GameManager* gm = GameManager::in(world);
            const int playable = gm ? static_cast<int>(gm->Player.size()) : 1;
            for (const ChatBox* box : world.findAll<ChatBox>(true))
                for (const std::string& problem : box->problems(playable))
                    std::cout << "warn " << name << ": " << box->object().name() << ": " << problem << "\n";
        } else {
            ++bad;
            // A load names every misspelt bound operation on a line of its own.
            std::string error = world.lastSceneError();
            for (size_t at = error.find('\n'); at != std::string::npos; at = error.find('\n', at + 1))
                error.insert(at + 1, "     ");
            std::cout << "BAD  " << name << ": " << error << "\n";
        }
    }
    // A folder the game plays from (its own, or one holding any of the game's scenes) must hold
    // every scene the game opens by name; a folder of small test scenes is none of those.
    const auto has = [&](std::string_view name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    const bool gameFolder =
        !options.scenesDir || std::any_of(scenes::kLoadedByName.begin(), scenes::kLoadedByName.end(), has);
    for (std::string_view needed : scenes::kLoadedByName)
        if (gameFolder && !has(needed)) {
            ++bad;
            std::cout << "BAD  " << needed << ": missing from " << folder
                      << ", and the game opens it by name\n";
        }
    std::cout << names.size() << " scene" << (names.size() == 1 ? "" : "s") << " checked, " << bad
              << " bad\n";
    return bad == 0 ? kExitOk : kExitFailed;
}

}  // namespace fd
