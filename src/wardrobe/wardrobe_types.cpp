/*
 * Registers the four wardrobe behaviours, each under a string equal to its class name; renaming a
 * class leaves that string as it was.
 */
#include "wardrobe/wardrobe_types.h"

#include "platform/core/reflect.h"
#include "wardrobe/change_clothes.h"
#include "wardrobe/change_uniform.h"
#include "wardrobe/my_player.h"
#include "wardrobe/player_texture.h"

namespace fd {

void registerWardrobeTypes() {
    registerType<ChangeClothes>("ChangeClothes");
    registerType<ChangeUniform>("ChangeUniform");
    registerType<MyPlayer>("MyPlayer");
    registerType<PlayerTexture>("PlayerTexture");
}

}  // namespace fd
