/*
 * Finds materials, nodes and clips by name with one shared linear search. The first match wins,
 * names compare exactly, and the result is an index into the model's own list.
 */
#include "platform/assets/model_data.h"

namespace fd {
namespace {

template <class List>
int indexNamed(const List& list, std::string_view name) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

int ModelData::findMaterial(std::string_view name) const {
    return indexNamed(materials, name);
}

int ModelData::findNode(std::string_view name) const {
    return indexNamed(nodes, name);
}

int ModelData::findClip(std::string_view name) const {
    return indexNamed(clips, name);
}

}  // namespace fd
