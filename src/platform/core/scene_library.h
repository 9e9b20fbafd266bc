#pragma once
// Scenes by name, read from JSON files under one folder (assets/scenes), and built into a world.
//
// A scene file:
//   { "include": ["day/town.json"],            // files whose "objects" come first, in this order
//     "objects": [ OBJECT, ... ] }
// An object:
//   { "name": "Finish", "tag": "Player", "active": false,
//     "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//     "components": [ { "type": "LevelFinisher", "enabled": true, "WinDelay": 2, "GM": "/GameManager" } ],
//     "children": [ OBJECT, ..., { "include": "day/level_03.json" } ] }
// A prefab instance: { "prefab": "prefabs/door.json", "name": ..., "position": ...,
//     "overrides": { "Leaf:OutsideDoor.waitTime": 2, ":Seat.Index": 1, "Marker:active": false } }
// where the prefab file is { "prefab": OBJECT }. References are paths: "/Root/Child" from the scene
// roots, "." for the object itself, "./Child", "../Sibling" from the object holding the field.
// Component references are a path (the first component of the field's type on that object) or
// { "path": ..., "type": ... }.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json_doc.h"

namespace fd {

class World;
class GameObject;

struct SceneData {
    std::string name;
    std::string mainFile;
    // Parsed files by their path below the scenes folder; nodes point at the stored names.
    std::deque<std::string> fileNames;
    std::map<std::string, json::Node> files;
};

class SceneLibrary {
public:
    static constexpr size_t kMaxFiles = 512;
    static constexpr int kMaxObjectDepth = 48;

    void setFolder(std::string folder) { folder_ = std::move(folder); }
    const std::string& folder() const { return folder_; }
    // A file kept in memory instead of on disk (tests); `path` is relative to the folder.
    void addText(std::string path, std::string text) { texts_[std::move(path)] = std::move(text); }
    // Every scene name: the .json files directly in the folder, and the in-memory ones at top level.
    std::vector<std::string> names() const;
    bool has(std::string_view name) const;

    // Reads one file per step, following includes and prefabs; progress grows towards 1.
    class Reader {
    public:
        Reader() = default;
        bool step(float& progress);  // true when finished (successfully or not)
        std::unique_ptr<SceneData> take(std::string& error);

    private:
        friend class SceneLibrary;
        const SceneLibrary* library_ = nullptr;
        std::unique_ptr<SceneData> data_;
        std::vector<std::pair<std::string, const json::Node*>> queue_;  // file, and the node that asked
        size_t read_ = 0;
        std::string error_;
    };
    Reader reader(std::string_view name) const;
    std::unique_ptr<SceneData> read(std::string_view name, std::string& error) const;

    // Builds the scene's objects as new roots of the world. On a mistake nothing is left behind and
    // `error` names the file, line and column, the object path and the field.
    static bool instantiate(World& world, const SceneData& data, std::vector<GameObject*>& roots,
                            std::string& error);

private:
    bool readText(const std::string& path, std::string& out, std::string& error) const;
    std::string folder_ = "assets/scenes";
    std::map<std::string, std::string> texts_;
};

}  // namespace fd
