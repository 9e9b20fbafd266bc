#pragma once
// How to use: scenes name models by their path under the assets folder; the library reads each
// file the first time it is asked for and keeps it (and a failure, so it is reported once) for
// the rest of the run:
//   ModelLibrary::shared().setFolder(assetsDir);          // the runtime does this
//   ModelLoad load = ModelLibrary::shared().get("models/house.glb");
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

class ModelLibrary {
public:
    // The program's one library (the front ends' runtimes share it, so a file is read once however
    // many scenes or runs use it).
    static ModelLibrary& shared();

    void setFolder(std::filesystem::path assetsDir);
    std::filesystem::path folder() const;

    ModelLoad get(std::string_view asset);
    // How many files have been read (cache misses), for tests and benchmarks.
    int filesRead() const;
    // Forgets every model (tests; a renderer's uploads are keyed by serial, so none is mistaken).
    void clear();

private:
    mutable std::mutex mutex_;
    std::filesystem::path folder_ = FD_SOURCE_DIR "/assets";
    std::map<std::string, ModelLoad, std::less<>> models_;
    int filesRead_ = 0;
};

}  // namespace fd
