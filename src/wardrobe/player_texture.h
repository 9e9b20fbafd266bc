#pragma once
// Swaps the texture of the active character's outfit between two prepared ones: the level flow
// controller picks one for the level. On a developer's desk, holding O or T tries either on.
#include <string>
#include <vector>

#include "level_flow/hand_overs.h"
#include "platform/core/reflect.h"
#include "platform/visual/figure.h"

namespace fd {

class PlayerTexture : public Behaviour, public LevelUniform {
public:
    std::vector<ObjectRef> Player;  // the playable characters, by selected character
    std::vector<std::string> tex1;  // first outfit texture of each character
    std::vector<std::string> tex2;  // second outfit texture of each character
    Ref<Figure> rend;               // the active character's figure, taken at start

    static void describe(Schema<PlayerTexture>& s);

    void Texture1();
    void Texture2();
    // The level controller's PlayerUniform(): Texture1() for the first uniform, else Texture2().
    void wearUniform(bool first) override;

    void started() override;
    void update() override;

private:
    void takeRenderer();
    void apply(const std::vector<std::string>& textures);
};

// The name of the material a figure wears once `texture` is put on its material `material`: the
// character gets a copy of its own, so the other figures sharing the outfit keep theirs.
std::string texturedMaterialName(const std::string& material, const std::string& texture);

}  // namespace fd
