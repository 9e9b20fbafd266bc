#pragma once
// The player character's own wardrobe reach: when its trigger meets an object tagged "Cloth" the
// change-clothes button shows; pressing it changes into the outfit the level asks for and lights
// that level's next marker, and the wardrobe goes away.
#include <string>
#include <vector>

#include "level_flow/game_manager.h"
#include "platform/core/reflect.h"
#include "platform/core/routine.h"

namespace fd {

class MyPlayer : public Behaviour {
public:
    // One playable character.
    struct PlayersClothes {
        ObjectRef PlayerMesh;              // the body mesh whose material is replaced
        std::vector<std::string> Clothes;  // materials by outfit number
        static void describe(Schema<PlayersClothes>& s) {
            s.field("PlayerMesh", &PlayersClothes::PlayerMesh).field("Clothes", &PlayersClothes::Clothes);
        }
    };

    // What a change puts on in a level, and which marker it lights.
    struct LevelChange {
        int outfit = 0;
        ObjectRef MyPlayer::*marker = nullptr;
    };
    static LevelChange levelChange(int level);

    std::vector<PlayersClothes> PC;  // by selected character
    ObjectRef ClothButton;
    Ref<GameManager> GM;
    ObjectRef particle;
    ObjectRef temp;
    ObjectRef next0;
    ObjectRef next9;
    ObjectRef next11;
    ObjectRef next14;

    static void describe(Schema<MyPlayer>& s);

    void ChangingCloth();
    void ChangeClothes(int ClothNumber);

    void started() override;
    void triggerStay(GameObject& other) override;
    void triggerExit(GameObject& other) override;

private:
    Routine DelayInChange();
};

}  // namespace fd
