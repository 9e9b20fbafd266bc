#pragma once
// A 3D model drawn on its object: a binary glTF file under the assets folder, named by the scene
// ({"type": "Model", "asset": "models/house.glb"}), placed at the object's origin and facing its
// +Z. A missing or broken file stops the scene's load with the file, line and object, like any
// other mistake in it; the file is read then, without a GL context (headless runs have the data
// too), and kept for the rest of the run. The model's materials may be recoloured by name.
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/model_data.h"
#include "platform/core/reflect.h"

namespace fd {

// A scene field naming a model file: the path as written, and the model once it is read.
struct ModelAsset {
    std::string path;
    std::shared_ptr<const ModelData> data;

    // Reads the model named by `path` (from the run's library); false, with the reason logged
    // once, when there is none.
    bool resolve();
};

template <>
struct Codec<ModelAsset> {
    static constexpr const char* name = "model file";
    static bool load(ModelAsset& m, const json::Node& n, LoadContext& c);
    static std::string format(const ModelAsset& m) { return m.path; }
    static bool assign(ModelAsset& m, const CallArg& a) {
        if (!a.asString(m.path)) return false;
        return m.path.empty() ? (m.data = nullptr, true) : m.resolve();
    }
};

class Model : public Component {
public:
    // One of the model's materials shown in another colour (a painted door, a car's body).
    struct Recolour {
        std::string material;
        Vec4 color{1, 1, 1, 1};
        static void describe(Schema<Recolour>& s) {
            s.field("material", &Recolour::material).field("color", &Recolour::color);
        }
    };

    ModelAsset asset;  // empty draws nothing
    std::vector<Recolour> recolour;

    static void describe(Schema<Model>& s) {
        s.field("asset", &Model::asset).field("recolour", &Model::recolour);
    }
};

}  // namespace fd
