#pragma once
// How to use: scenes name models by their path under the assets folder; the library reads each
// file the first time it is asked for and keeps it (and a failure, so it is reported once) for
// the rest of the run:
//   ModelLibrary::shared().setFolder(assetsDir);          // the runtime does this
//   ModelLoad load = ModelLibrary::shared().get("models/house.glb");
// A scene load asks check() instead, which reads the file only in runs that read models with
// their scenes (ModelReading): a headless game has no use for a model's data, and reading every
// model's glTF is most of a warm load's work.
// Paths must stay inside the folder: relative, with no "." or ".." steps, ending in ".glb".
// Safe to call from several threads.
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/assets/model_loader.h"

namespace fd {

// Empty when `path` may name a model under the assets folder, else what is wrong with it.
std::string modelPathProblem(std::string_view path);

// When a scene's models are read from their files.
enum class ModelReading {
    // A scene load only checks that each file is there and starts as a binary glTF file; the
    // model is read the first time something asks for its data (drawing). Headless runs.
    WhenAsked,
    // A scene load reads every model it names, so a damaged file stops the load, and the first
    // frame drawn has nothing left to read. Runs that draw, and the scene check.
    WithScenes,
};

// What a scene load learns about a model file: why it cannot be used (empty when it can), and the
// model when it was read for the check (or had been read before).
struct ModelCheck {
    std::shared_ptr<const ModelData> model;
    std::string error;
};

class ModelLibrary {
public:
    // The program's one library (the front ends' runtimes share it, so a file is read once however
    // many scenes or runs use it).
    static ModelLibrary& shared();

    void setFolder(std::filesystem::path assetsDir);
    std::filesystem::path folder() const;

    void setReading(ModelReading reading);
    ModelReading reading() const;

    ModelLoad get(std::string_view asset);
    // The check a scene load makes of a model it names, as the reading chosen asks (each file
    // looked at once).
    ModelCheck check(std::string_view asset);
    // How many files have been read (cache misses), for tests and benchmarks.
    int filesRead() const;
    // Forgets every model (tests; a renderer's uploads are keyed by serial, so none is mistaken).
    void clear();

private:
    ModelLoad getLocked(std::string_view asset);

    mutable std::mutex mutex_;
    std::filesystem::path folder_ = FD_SOURCE_DIR "/assets";
    ModelReading reading_ = ModelReading::WhenAsked;
    std::map<std::string, ModelLoad, std::less<>> models_;
    // Files checked without being read: why each cannot be used, or empty.
    std::map<std::string, std::string, std::less<>> checked_;
    int filesRead_ = 0;
};

}  // namespace fd
