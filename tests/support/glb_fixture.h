#pragma once
// Small binary glTF files made in the test itself, for the model loader's and the renderer's
// tests: a JSON document (edited freely, to break it on purpose) plus one binary buffer that the
// add* helpers append accessors to. The shipped models come from tools/assets instead.
//   GlbFixture glb;
//   int quad = glb.addQuadMesh(glb.addMaterial("Shirt", {1, 0, 0, 1}));
//   glb.addNode("Root", quad);
//   std::vector<std::uint8_t> bytes = glb.bytes();
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fd::test_support {

class GlbFixture {
public:
    nlohmann::json doc = {
        {"asset", {{"version", "2.0"}}}, {"scene", 0}, {"scenes", {{{"nodes", nlohmann::json::array()}}}}};
    std::vector<std::uint8_t> bin;

    // An accessor over `values` (floats, `type` "SCALAR", "VEC2", "VEC3", "VEC4" or "MAT4").
    int addFloats(const std::vector<float>& values, const char* type) {
        return addAccessor(values.data(), values.size() * 4, 5126, countOf(values.size(), type), type);
    }
    int addIndices(const std::vector<std::uint32_t>& values) {
        return addAccessor(values.data(), values.size() * 4, 5125, values.size(), "SCALAR");
    }
    int addJoints(const std::vector<std::uint16_t>& values) {
        return addAccessor(values.data(), values.size() * 2, 5123, values.size() / 4, "VEC4");
    }
    int addMaterial(const std::string& name, const std::vector<float>& colour, int texture = -1) {
        nlohmann::json m = {{"name", name}, {"pbrMetallicRoughness", {{"baseColorFactor", colour}}}};
        if (texture >= 0) m["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", texture}};
        return push("materials", m);
    }
    // A texture whose picture is `png` (the bytes of a PNG file, or anything, to break it).
    int addTexture(const std::vector<std::uint8_t>& png, const char* mime = "image/png") {
        const int view = addView(png.data(), png.size());
        const int image = push("images", {{"bufferView", view}, {"mimeType", mime}});
        return push("textures", {{"source", image}});
    }
    // A 1 x 1 square in the XY plane at z = 0 facing +Z, from (0, 0) to (1, 1), with uvs.
    int addQuadMesh(int material, const std::string& name = "Quad") {
        const int positions = addFloats({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, "VEC3");
        const int normals = addFloats({0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1}, "VEC3");
        const int uvs = addFloats({0, 1, 1, 1, 1, 0, 0, 0}, "VEC2");
        const int indices = addIndices({0, 1, 2, 0, 2, 3});
        nlohmann::json primitive = {
            {"attributes", {{"POSITION", positions}, {"NORMAL", normals}, {"TEXCOORD_0", uvs}}},
            {"indices", indices}};
        if (material >= 0) primitive["material"] = material;
        return push("meshes", {{"name", name}, {"primitives", {primitive}}});
    }
    // A node; a root of the scene unless `parent` is given.
    int addNode(const std::string& name, int mesh = -1, int parent = -1,
                std::vector<float> translation = {}) {
        nlohmann::json n = {{"name", name}};
        if (mesh >= 0) n["mesh"] = mesh;
        if (!translation.empty()) n["translation"] = translation;
        const int index = push("nodes", n);
        if (parent >= 0)
            doc["nodes"][static_cast<std::size_t>(parent)]["children"].push_back(index);
        else
            doc["scenes"][0]["nodes"].push_back(index);
        return index;
    }

    std::vector<std::uint8_t> bytes() const {
        nlohmann::json d = doc;
        // The file's own buffer, unless the test put another in its place.
        if (!bin.empty() && !d.contains("buffers")) d["buffers"] = {{{"byteLength", bin.size()}}};
        std::string json = d.dump();
        while (json.size() % 4) json += ' ';
        std::vector<std::uint8_t> body = bin;
        while (body.size() % 4) body.push_back(0);
        std::vector<std::uint8_t> out;
        const std::size_t total = 12 + 8 + json.size() + (body.empty() ? 0 : 8 + body.size());
        put(out, 0x46546C67u);  // "glTF"
        put(out, 2);
        put(out, static_cast<std::uint32_t>(total));
        put(out, static_cast<std::uint32_t>(json.size()));
        put(out, 0x4E4F534Au);  // "JSON"
        out.insert(out.end(), json.begin(), json.end());
        if (!body.empty()) {
            put(out, static_cast<std::uint32_t>(body.size()));
            put(out, 0x004E4942u);  // "BIN"
            out.insert(out.end(), body.begin(), body.end());
        }
        return out;
    }
    void write(const std::string& path) const {
        const std::vector<std::uint8_t> b = bytes();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }

    int push(const char* list, const nlohmann::json& item) {
        doc[list].push_back(item);
        return static_cast<int>(doc[list].size()) - 1;
    }

private:
    static std::size_t countOf(std::size_t floats, const std::string& type) {
        const std::size_t per = type == "SCALAR" ? 1
                                : type == "VEC2" ? 2
                                : type == "VEC3" ? 3
                                : type == "VEC4" ? 4
                                                 : 16;
        return floats / per;
    }
    int addView(const void* data, std::size_t size) {
        while (bin.size() % 4) bin.push_back(0);
        const std::size_t offset = bin.size();
        bin.resize(offset + size);
        std::memcpy(bin.data() + offset, data, size);
        return push("bufferViews", {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", size}});
    }
    int addAccessor(const void* data, std::size_t size, int componentType, std::size_t count,
                    const char* type) {
        const int view = addView(data, size);
        return push(
            "accessors",
            {{"bufferView", view}, {"componentType", componentType}, {"count", count}, {"type", type}});
    }
    static void put(std::vector<std::uint8_t>& out, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
};

}  // namespace fd::test_support
