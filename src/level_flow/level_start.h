#pragma once
// How a level starts in the one gameplay scene: only its zone on, the objects it switches on at the
// start and at the instructions' OK, the selected character (in level 0 the father too) on their
// start poses, the level's outfit and countdown. A plain part of the level controller, which owns
// it; the scene fields it reads stay on the controller.
namespace fd {

class GameManager;
class GameObject;

class LevelStart {
public:
    explicit LevelStart(GameManager& gm) : gm_(gm) {}

    // The rest of the controller's start for a level it can play, once the play interface is hidden.
    void begin();
    // A stored level outside the fifteen (15 after the last win, or a damaged file) has nothing to
    // play: the player picks one instead.
    void leaveForLevelSelection();
    // The selected character on, on the level's start pose (LevelPositions()).
    void placePlayer();
    // Level 0 only: the father out of bed and on the first start pose (StartLevel()).
    void getFatherUp();
    // The selected character's material for outfit 0, 1 or 2 (Cloth()).
    void dress(int outfit);
    // The objects the level switches on once the player has read the instructions.
    void enableConfirmed();
    // The outfit last put on, -1 before any.
    int outfit() const { return outfit_; }
    // The current level's zone, or null.
    GameObject* zone() const;

private:
    GameManager& gm_;
    int outfit_ = -1;
};

}  // namespace fd
