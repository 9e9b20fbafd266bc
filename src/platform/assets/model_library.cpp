/*
 * Turns asset paths into loaded or checked models and remembers the outcome, failures included. A
 * path is vetted as text before the lock is taken; the lock is then held through the file read, so
 * two threads asking for one model cause one read. Full loads and header checks have separate
 * caches, and check() looks in the full one first.
 */
#include "platform/assets/model_library.h"

namespace fd {

std::string modelPathProblem(std::string_view path) {
    if (path.empty()) return "no model file named";
    if (path.front() == '/' || path.find('\\') != std::string_view::npos)
        return "\"" + std::string(path) + "\" must be a relative path under the assets folder";
    if (path.find('\0') != std::string_view::npos) return "a model path may not hold a NUL character";
    std::size_t start = 0;
    // The bound includes path.size() so that a trailing slash yields one last empty step: "a/"
    // gives "a", then "", which is refused.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view step = path.substr(start, end - start);
        if (step.empty() || step == "." || step == "..")
            return "\"" + std::string(path) +
                   "\" must stay inside the assets folder (no empty, \".\" or \"..\" steps)";
        start = end + 1;
    }
    if (path.size() < 4 || path.substr(path.size() - 4) != ".glb")
        return "\"" + std::string(path) + "\" is not a binary glTF file (.glb)";
    return {};
}

ModelLibrary& ModelLibrary::shared() {
    static ModelLibrary library;
    return library;
}

void ModelLibrary::setFolder(std::filesystem::path assetsDir) {
    std::lock_guard lock(mutex_);
    folder_ = std::move(assetsDir);
}

std::filesystem::path ModelLibrary::folder() const {
    std::lock_guard lock(mutex_);
    return folder_;
}

void ModelLibrary::setReading(ModelReading reading) {
    std::lock_guard lock(mutex_);
    reading_ = reading;
}

ModelReading ModelLibrary::reading() const {
    std::lock_guard lock(mutex_);
    return reading_;
}

ModelLoad ModelLibrary::get(std::string_view asset) {
    if (std::string problem = modelPathProblem(asset); !problem.empty()) return {nullptr, problem};
    std::lock_guard lock(mutex_);
    return getLocked(asset);
}

// The caller must hold mutex_, which is not recursive; that is why check() calls this and not
// get().
ModelLoad ModelLibrary::getLocked(std::string_view asset) {
    // Keyed by the whole path, so runs with different asset folders never share an entry.
    const std::filesystem::path file = folder_ / asset;
    const std::string key = file.string();
    if (auto found = models_.find(key); found != models_.end()) return found->second;
    // Counted before the load, so a file that fails to load counts too.
    ++filesRead_;
    return models_.emplace(key, loadModel(file, std::string(asset))).first->second;
}

ModelCheck ModelLibrary::check(std::string_view asset) {
    if (std::string problem = modelPathProblem(asset); !problem.empty()) return {nullptr, problem};
    std::lock_guard lock(mutex_);
    if (reading_ == ModelReading::WithScenes) {
        ModelLoad load = getLocked(asset);
        // `load` is a copy of the cached entry, so moving out of it leaves the cache whole.
        return {std::move(load.model), std::move(load.error)};
    }
    const std::filesystem::path file = folder_ / asset;
    const std::string key = file.string();
    // A full read, good or failed, knows more than the header check and takes precedence.
    if (auto found = models_.find(key); found != models_.end())
        return {found->second.model, found->second.error};
    auto found = checked_.find(key);
    if (found == checked_.end())
        found = checked_.emplace(key, modelFileProblem(file, std::string(asset))).first;
    // No model here even when the error is empty: only the header was looked at.
    return {nullptr, found->second};
}

int ModelLibrary::filesRead() const {
    std::lock_guard lock(mutex_);
    return filesRead_;
}

// Both caches go together, or a file would keep an old verdict in one of them. The read count
// stays.
void ModelLibrary::clear() {
    std::lock_guard lock(mutex_);
    models_.clear();
    checked_.clear();
}

}  // namespace fd
