/*
 * Reads models through the shared library, on the first data() call or earlier through a check,
 * and keeps the outcome in the asset.
 */
#include "platform/visual/model.h"

#include "platform/assets/model_library.h"
#include "platform/core/log.h"

namespace fd {

const ModelData* ModelAsset::data() const {
    if (!read_ && !path.empty()) resolve();
    return model_.get();
}

bool ModelAsset::resolve() const {
    ModelLoad load = ModelLibrary::shared().get(path);
    model_ = load.model;
    // Set on failure too, so data() does not read and log again until forget() clears it.
    read_ = true;
    if (!model_) log::error("model not read: " + load.error);
    return model_ != nullptr;
}

bool ModelAsset::checkFile() {
    ModelCheck check = ModelLibrary::shared().check(path);
    if (!check.error.empty()) {
        log::error("model not usable: " + check.error);
        return false;
    }
    // A check can pass without handing over a model; data() then reads it later.
    if (check.model) adopt(std::move(check.model));
    return true;
}

bool Codec<ModelAsset>::load(ModelAsset& m, const json::Node& n, LoadContext& c) {
    m.forget();
    if (!detail::loadString(m.path, n, c)) return false;
    if (m.path.empty()) return true;
    if (std::string problem = modelPathProblem(m.path); !problem.empty()) {
        c.error(n, problem);
        return false;
    }
    // Checked once the scene is built, with the other checks, so a load names every missing file.
    c.deferCheck(n, [&m] {
        // The check holds `m` by reference, so the asset must stay at its address until it has
        // run.
        ModelCheck check = ModelLibrary::shared().check(m.path);
        if (check.model) m.adopt(std::move(check.model));
        return check.error;
    });
    return true;
}

}  // namespace fd
