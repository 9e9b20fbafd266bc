#pragma once
// How to use: read a binary glTF file into plain data (no GL context needed).
//   ModelLoad load = loadModel("assets/models/house.glb", "models/house.glb");
//   if (!load) log::error(load.error);      // "models/house.glb: ..." says what is wrong
//   draw.model = load.model.get();
// Scenes do not call this: they name models by asset path, and ModelLibrary reads each file once.
// A model must be self-contained: buffers and PNG pictures inside the .glb, triangles only.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "platform/assets/model_data.h"

namespace fd {

struct ModelLoad {
    std::shared_ptr<const ModelData> model;
    std::string error;  // empty when `model` is set

    explicit operator bool() const { return model != nullptr; }
};

// Files above this size are refused unread.
inline constexpr std::size_t kMaxModelBytes = 64u << 20;

// `source` names the model in messages and in ModelData::source (the asset path).
ModelLoad loadModel(const std::filesystem::path& file, const std::string& source);
ModelLoad parseModel(std::span<const std::uint8_t> bytes, const std::string& source);
// What is wrong with the file at a glance, without reading it whole: missing, too large, or not
// starting with a binary glTF header whose length it holds; empty when it may be a model (damage
// further in is only found by loadModel). Messages as loadModel's.
std::string modelFileProblem(const std::filesystem::path& file, const std::string& source);

}  // namespace fd
