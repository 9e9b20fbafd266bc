/*
 * Each full switch turns the new camera on before the old one goes off, so there is no moment
 * without an active one; the show calls change a single camera and skip a missing one.
 */
#include "level_flow/camera_switch.h"

#include "level_flow/game_manager.h"

namespace fd {

void CameraSwitch::toCar() {
    gm_.CarCamera->setActive(true);
    gm_.MainCamera->setActive(false);
}

void CameraSwitch::toFoot() {
    gm_.MainCamera->setActive(true);
    gm_.CarCamera->setActive(false);
}

void CameraSwitch::toEndCamera() {
    // The car's camera is left as it is.
    gm_.SuccessFailCam->setActive(true);
    gm_.MainCamera->setActive(false);
}

void CameraSwitch::showFollow(bool on) {
    if (GameObject* camera = follow()) camera->setActive(on);
}

void CameraSwitch::showDriving(bool on) {
    if (GameObject* camera = drivingCamera()) camera->setActive(on);
}

GameObject* CameraSwitch::follow() const {
    return gm_.MainCamera.get();
}

GameObject* CameraSwitch::drivingCamera() const {
    return gm_.CarCamera.get();
}

}  // namespace fd
