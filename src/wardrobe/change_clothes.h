#pragma once
// The change-clothes button of the play interface. A wardrobe zone fills in which outfit, which
// zone and which next marker while the player stands in it; pressing the button plays the change
// effect around the selected character, swaps its outfit and lights the next marker.
#include <string>
#include <vector>

#include "platform/core/reflect.h"
#include "platform/core/routine.h"

namespace fd {

class ChangeClothes : public Behaviour {
public:
    // One playable character.
    struct ChangeTheClothes {
        ObjectRef PlayerMeshes;                      // the body mesh whose material is replaced
        std::vector<std::string> RequiredMaterials;  // the outfits, by outfit number
        ObjectRef PlayerParticles;                   // the change effect around the character
        static void describe(Schema<ChangeTheClothes>& s) {
            s.field("PlayerMeshes", &ChangeTheClothes::PlayerMeshes)
                .field("RequiredMaterials", &ChangeTheClothes::RequiredMaterials)
                .field("PlayerParticles", &ChangeTheClothes::PlayerParticles);
        }
    };

    std::vector<ChangeTheClothes> CTC;  // by selected character
    ObjectRef NextParticle;
    ObjectRef temp;
    int UniformPick = 0;

    static void describe(Schema<ChangeClothes>& s);

    void ChangingCloth();
    void ChangingTheCloth();

    bool changing() const { return changing_; }

    void disabled() override;

private:
    Routine DelayInChange();
    void setInteractable(bool on);

    bool changing_ = false;
};

}  // namespace fd
