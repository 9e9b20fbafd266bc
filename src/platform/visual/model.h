#pragma once
// A 3D model drawn on its object: a binary glTF file under the assets folder, named by the scene
// ({"type": "Model", "asset": "models/house.glb"}), placed at the object's origin and facing its
// +Z. A missing file stops the scene's load with the file, line and object, like any other mistake
// in it. Runs that draw, and the scene check, read the whole file with the scene, so a damaged one
// stops the load too; other runs leave it unread until something asks for the model's data, since
// nothing but drawing needs it (ModelReading). The model's materials may be recoloured by name.
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/model_data.h"
#include "platform/core/reflect.h"

namespace fd {

// A scene field naming a model file: the path as written, and the model once it is read.
class ModelAsset {
public:
    std::string path;

    // The model named by `path`, read from the run's library the first time it is asked for; null
    // when no path is set or the file cannot be read (the reason logged at that first time).
    const ModelData* data() const;
    // Reads the model now; false, with the reason logged, when there is none.
    bool resolve() const;
    // Checks the file as a scene load does (ModelLibrary::check), keeping the model when that read
    // it; false, with the reason logged, when the file cannot be used.
    bool checkFile();
    // Drops the model read for an earlier path.
    void forget() {
        model_ = nullptr;
        read_ = false;
    }
    // The model as a scene load read it (or found it read), so a later data() costs nothing.
    void adopt(std::shared_ptr<const ModelData> model) {
        model_ = std::move(model);
        read_ = true;
    }

private:
    mutable std::shared_ptr<const ModelData> model_;
    mutable bool read_ = false;
};

template <>
struct Codec<ModelAsset> {
    static constexpr const char* name = "model file";
    static bool load(ModelAsset& m, const json::Node& n, LoadContext& c);
    static std::string format(const ModelAsset& m) { return m.path; }
    static bool assign(ModelAsset& m, const CallArg& a) {
        if (!a.asString(m.path)) return false;
        m.forget();
        return m.path.empty() || m.checkFile();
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
