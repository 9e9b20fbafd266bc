/*
 * Finds outfit materials by exact name; the returned pointer lasts only while `materials` is
 * unchanged.
 */
#include "platform/visual/figure.h"
#include "platform/visual/shape.h"

namespace fd {

const MaterialTable::Material* MaterialTable::find(const std::string& name) const {
    for (auto& m : materials)
        if (m.name == name) return &m;
    return nullptr;
}

}  // namespace fd
