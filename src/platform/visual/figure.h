#pragma once
// A character's figure: a skinned model of a person when `model` names one (a .glb under assets/
// with the people's skeleton and clips), else the stand-in (head, torso, arms, legs). Its colours
// come from the scene, or from the named outfit material when one is set (outfit changes swap the
// material at run time). The renderer poses it from the object's Animator state: the state picks
// the model's clip, and a change of state fades from the old clip into the new one.
#include <string>

#include "platform/core/reflect.h"
#include "platform/visual/model.h"

namespace fd {

class Figure : public Component {
public:
    float height = 1.75f;
    Vec4 skin{0.93f, 0.76f, 0.62f, 1};
    Vec4 hair{0.25f, 0.16f, 0.1f, 1};
    Vec4 shirt{0.2f, 0.45f, 0.8f, 1};
    Vec4 trousers{0.2f, 0.2f, 0.3f, 1};
    Vec4 shoes{0.1f, 0.1f, 0.1f, 1};
    std::string material;  // an entry of the scene's MaterialTable, or empty
    ModelAsset model;      // empty draws the stand-in
    // The clip a figure without an Animator plays (a close shot washing hands, a rider sitting);
    // empty stands idle.
    std::string clip;

    static void describe(Schema<Figure>& s) {
        s.field("height", &Figure::height)
            .field("skin", &Figure::skin)
            .field("hair", &Figure::hair)
            .field("shirt", &Figure::shirt)
            .field("trousers", &Figure::trousers)
            .field("shoes", &Figure::shoes)
            .field("material", &Figure::material)
            .field("model", &Figure::model)
            .field("clip", &Figure::clip);
    }
};

// Outfit materials by name, for the figures of a scene.
class MaterialTable : public Component {
public:
    struct Material {
        std::string name;
        Vec4 shirt{1, 1, 1, 1};
        Vec4 trousers{0.2f, 0.2f, 0.3f, 1};
        Vec4 shoes{0.1f, 0.1f, 0.1f, 1};
        std::string texture;
        static void describe(Schema<Material>& s) {
            s.field("name", &Material::name)
                .field("shirt", &Material::shirt)
                .field("trousers", &Material::trousers)
                .field("shoes", &Material::shoes)
                .field("texture", &Material::texture);
        }
    };
    std::vector<Material> materials;
    static void describe(Schema<MaterialTable>& s) { s.field("materials", &MaterialTable::materials); }

    const Material* find(const std::string& name) const;
};

}  // namespace fd
