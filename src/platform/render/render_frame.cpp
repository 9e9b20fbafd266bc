/*
 * Holds the arithmetic behind a frame's description: camera matrices, material overrides, UI
 * rectangles, button colours and object transforms. It makes no GL calls. UI placements pair two
 * anchor points with two pixel offsets, and the helpers differ only in how they fill these in.
 */
#include "platform/render/render_frame.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/assets/model_data.h"

namespace fd {

glm::mat4 RenderCamera::viewMatrix() const {
    // A ready-made matrix takes precedence; position and rotation are then ignored.
    if (useViewMatrix) return view;
    // The camera's world transform is translate(position) * rotate(rotation); the view undoes it.
    const glm::mat3 rotationT = glm::transpose(glm::mat3_cast(glm::normalize(rotation)));
    // A rotation's inverse is its transpose, which holds only for a unit quaternion, hence the
    // normalising above. The translation is the negated position turned into camera space.
    glm::mat4 result(rotationT);
    result[3] = glm::vec4(-(rotationT * position), 1.0f);
    return result;
}

glm::mat4 RenderCamera::projectionMatrix(float aspect) const {
    return glm::perspective(glm::radians(verticalFovDegrees), aspect, nearPlane, farPlane);
}

RenderCamera RenderCamera::lookAt(glm::vec3 eye, glm::vec3 target, glm::vec3 up) {
    RenderCamera camera;
    camera.position = eye;
    const glm::mat4 view = glm::lookAt(eye, target, up);
    // The view holds the inverse rotation, so transposing it gives the camera's own. `up` must not
    // be parallel to the line of sight.
    camera.rotation = glm::quat_cast(glm::transpose(glm::mat3(view)));
    return camera;
}

// A material coloured before is overwritten in place, so repeats use no extra slot. Returns false
// without a model, for an unknown material, or when a new one finds all kMaxColours slots taken.
bool ModelDraw::recolour(std::string_view material, glm::vec4 colour, TextureId texture) {
    const int index = model ? model->findMaterial(material) : -1;
    if (index < 0) return false;
    for (int i = 0; i < colourCount; ++i)
        if (colours[static_cast<std::size_t>(i)].material == index) {
            colours[static_cast<std::size_t>(i)] = {index, colour, texture};
            return true;
        }
    if (colourCount >= kMaxColours) return false;
    colours[static_cast<std::size_t>(colourCount++)] = {index, colour, texture};
    return true;
}

UiPlacement UiPlacement::pixels(float x, float y, float w, float h) {
    return UiPlacement{{0.0f, 0.0f}, {0.0f, 0.0f}, {x, y}, {x + w, y + h}};
}

UiPlacement UiPlacement::anchored(glm::vec2 anchor, glm::vec2 pivot, glm::vec2 size, glm::vec2 offset) {
    // The pivot is a fraction of the size: at 0.5, a width of 200 with no offset spans -100 to 100
    // around the anchor.
    const glm::vec2 min = offset - pivot * size;
    return UiPlacement{anchor, anchor, min, min + size};
}

UiPlacement UiPlacement::stretch(float inset) {
    return UiPlacement{{0.0f, 0.0f}, {1.0f, 1.0f}, {inset, inset}, {-inset, -inset}};
}

UiPlacement UiPlacement::fromBottomLeft(float x, float y, float w, float h, float canvasHeight) {
    // Flips to a top-left origin: on a canvas 720 high, y = 10 and h = 50 give a top edge at 660.
    return pixels(x, canvasHeight - y - h, w, h);
}

void RenderFrame::clear() {
    meshes.clear();
    figures.clear();
    models.clear();
    markers.clear();
    ui.clear();
    minimapDots.clear();
}

glm::vec4 buttonTint(glm::vec4 colour, ButtonState state) {
    switch (state) {
        case ButtonState::Normal:
            return colour;
        case ButtonState::Pressed:
            return {glm::vec3(colour) * 0.75f, colour.a};
        case ButtonState::Disabled: {
            const float grey = glm::dot(glm::vec3(colour), glm::vec3(0.299f, 0.587f, 0.114f));
            // Moves 70% of the way to grey, then darkens and fades. Pure red has grey 0.299, so
            // its red channel ends near 0.41 and the other two near 0.17.
            return {glm::mix(glm::vec3(colour), glm::vec3(grey), 0.7f) * 0.8f, colour.a * 0.6f};
        }
    }
    return colour;
}

glm::mat4 trsMatrix(glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
    glm::mat4 m = glm::mat4_cast(rotation);
    // Scaling the columns equals multiplying by the scale on the right, so an object is scaled
    // along its own axes before it is turned.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = glm::vec4(position, 1.0f);
    return m;
}

}  // namespace fd
