#include "wardrobe/player_texture.h"

#include "platform/core/world.h"
#include "platform/input/key.h"
#include "platform/runtime/services.h"
#include "wardrobe/outfit.h"

namespace fd {

namespace {
constexpr const char* kTexturedMark = "+tex:";

// The material a textured copy was made from, so trying one texture after another does not stack
// copies of copies.
std::string baseMaterial(const std::string& name) {
    std::size_t mark = name.find(kTexturedMark);
    return mark == std::string::npos ? name : name.substr(0, mark);
}
}  // namespace

std::string texturedMaterialName(const std::string& material, const std::string& texture) {
    return baseMaterial(material) + kTexturedMark + texture;
}

void PlayerTexture::describe(Schema<PlayerTexture>& s) {
    s.field("Player", &PlayerTexture::Player)
        .field("tex1", &PlayerTexture::tex1)
        .field("tex2", &PlayerTexture::tex2)
        .field("rend", &PlayerTexture::rend)
        .op("Texture1", &PlayerTexture::Texture1)
        .op("Texture2", &PlayerTexture::Texture2);
}

void PlayerTexture::wearUniform(bool first) {
    if (first)
        Texture1();
    else
        Texture2();
}

void PlayerTexture::started() {
    takeRenderer();
}

void PlayerTexture::takeRenderer() {
    int id = wardrobeCharacter();
    if (id < 0 || static_cast<std::size_t>(id) >= Player.size()) return;
    if (GameObject* player = Player[static_cast<std::size_t>(id)].get()) {
        Figure* figure = player->get<Figure>();
        if (!figure) figure = player->getInChildren<Figure>(true);
        rend = figure;
    }
}

void PlayerTexture::update() {
    // Trying the textures on from a desk keyboard; a player's build never reacts to the keys.
    if (!settings().developerMode) return;
    if (input().key(Key::O)) Texture1();
    if (input().key(Key::T)) Texture2();
}

void PlayerTexture::Texture1() {
    apply(tex1);
}

void PlayerTexture::Texture2() {
    apply(tex2);
}

void PlayerTexture::apply(const std::vector<std::string>& textures) {
    // The level controller dresses the character when the scene starts, which may come before
    // this object's own start.
    if (!rend.get()) takeRenderer();
    Figure* figure = rend.get();
    int id = wardrobeCharacter();
    if (!figure || id < 0 || static_cast<std::size_t>(id) >= textures.size()) return;
    const std::string& texture = textures[static_cast<std::size_t>(id)];
    auto* table = world().findOne<MaterialTable>(true);
    if (!table) return;
    const std::string base = baseMaterial(figure->material);
    const MaterialTable::Material* source = table->find(base);
    if (!source) return;
    const std::string name = texturedMaterialName(base, texture);
    if (!table->find(name)) {
        MaterialTable::Material copy = *source;
        copy.name = name;
        copy.texture = texture;
        table->materials.push_back(std::move(copy));
    }
    figure->material = name;
}

}  // namespace fd
