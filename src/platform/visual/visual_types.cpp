/*
 * Ties component classes to their type names. Scenes refer to a type by its string, as in "type":
 * "Model", so renaming one breaks scenes using it.
 */
#include "platform/visual/visual_types.h"

#include "platform/core/reflect.h"
#include "platform/visual/figure.h"
#include "platform/visual/guide_marker.h"
#include "platform/visual/model.h"
#include "platform/visual/shape.h"
#include "platform/visual/sky.h"

namespace fd {

void registerVisualTypes() {
    registerType<Shape>("Shape");
    registerType<Figure>("Figure");
    registerType<MaterialTable>("MaterialTable");
    registerType<GuideMarker>("GuideMarker");
    registerType<Model>("Model");
    registerType<Sky>("Sky");
}

}  // namespace fd
