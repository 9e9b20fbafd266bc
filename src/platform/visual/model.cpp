#include "platform/visual/model.h"

#include "platform/assets/model_library.h"
#include "platform/core/log.h"

namespace fd {

bool ModelAsset::resolve() {
    ModelLoad load = ModelLibrary::shared().get(path);
    data = load.model;
    if (!data) log::error("model not read: " + load.error);
    return data != nullptr;
}

bool Codec<ModelAsset>::load(ModelAsset& m, const json::Node& n, LoadContext& c) {
    m.data = nullptr;
    if (!detail::loadString(m.path, n, c)) return false;
    if (m.path.empty()) return true;
    if (std::string problem = modelPathProblem(m.path); !problem.empty()) {
        c.error(n, problem);
        return false;
    }
    // Read once the scene is built, with the other checks, so a load names every missing file.
    c.deferCheck(n, [&m] {
        ModelLoad load = ModelLibrary::shared().get(m.path);
        m.data = load.model;
        return load.error;
    });
    return true;
}

}  // namespace fd
