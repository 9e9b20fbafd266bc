#pragma once
// What an object looks like when it is not a character: one flat-shaded primitive in its object's
// space, coloured or textured. Scenes block out the town with these.
#include <string>

#include "platform/core/reflect.h"

namespace fd {

enum class ShapeKind3D { Box = 0, Plane = 1, Cylinder = 2, Sphere = 3, Capsule = 4 };

class Shape : public Component {
public:
    ShapeKind3D primitive = ShapeKind3D::Box;
    Vec3 size{1, 1, 1};  // before the object's scale
    Vec3 offset{0, 0, 0};
    Vec4 color{0.8f, 0.8f, 0.8f, 1};
    std::string texture;  // a name under assets/textures, or empty
    // Metres one repeat of the texture covers on every face; 0 stretches it once over each face.
    float textureSize = 0;
    float glow = 0;  // 0..1: markers and lamps glow
    // Off for ground, roads and floors: they take the sun's shadows but cast none worth drawing.
    bool castShadows = true;

    static void describe(Schema<Shape>& s) {
        s.field("primitive", &Shape::primitive)
            .field("size", &Shape::size)
            .field("offset", &Shape::offset)
            .field("color", &Shape::color)
            .field("texture", &Shape::texture)
            .field("textureSize", &Shape::textureSize)
            .field("glow", &Shape::glow)
            .field("castShadows", &Shape::castShadows);
    }
};

}  // namespace fd
