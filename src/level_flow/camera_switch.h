#pragma once
// Which of the gameplay cameras shows the level: the follow camera on foot, the car's camera while
// driving, or the camera behind the win and fail popups. Cutscenes and tasks that take the screen
// for a while switch the gameplay cameras off and back through here. A plain part of the level
// controller, which owns it; the camera objects stay the controller's fields.
namespace fd {

class GameManager;
class GameObject;

class CameraSwitch {
public:
    explicit CameraSwitch(GameManager& gm) : gm_(gm) {}

    // The car's camera instead of the follow camera, and back.
    void toCar();
    void toFoot();
    // The camera behind the end popups instead of the follow camera.
    void toEndCamera();
    // One gameplay camera on or off, the others as they are; nothing when the scene has none.
    void showFollow(bool on);
    void showDriving(bool on);
    // The cameras themselves, for those that remember which one was on; null when not set.
    GameObject* follow() const;
    GameObject* drivingCamera() const;

private:
    GameManager& gm_;
};

}  // namespace fd
