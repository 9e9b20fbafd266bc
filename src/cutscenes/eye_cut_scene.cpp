#include "cutscenes/eye_cut_scene.h"

#include "platform/core/world.h"

namespace fd {

void EyeCutScene::describe(Schema<EyeCutScene>& s) {
    s.field("Fill_Images", &EyeCutScene::Fill_Images)
        .field("SceneText", &EyeCutScene::SceneText)
        .field("TextTime", &EyeCutScene::TextTime)
        .field("Statement", &EyeCutScene::Statement)
        .field("fillUp", &EyeCutScene::fillUp)
        .field("FillDown", &EyeCutScene::FillDown);
}

void EyeCutScene::blink(const std::string& caption, float seconds) {
    if (captioned_) {
        next_ = Request{caption, seconds};
        return;
    }
    Statement = caption;
    TextTime = seconds;
    captioned_ = true;
}

void EyeCutScene::enabled() {
    coverMap(true);
    // The first activation is set up when the object starts. A later one comes after the last blink
    // switched the object off (or after it was switched off half way, which stopped its caption
    // sequence): either way it begins a blink of its own from open eyes.
    if (started_) setUp();
}

void EyeCutScene::disabled() {
    captioned_ = false;
    next_.reset();
    coverMap(false);
}

void EyeCutScene::coverMap(bool covered) {
    // Found as the lids start to close; the end of a blink (or of the scene) looks nothing up.
    if (covered && !gm_) gm_ = GameManager::in(world());
    if (GameManager* gm = gm_.get()) gm->playInterface().coverMap(covered);
}

void EyeCutScene::started() {
    started_ = true;
    setUp();
}

void EyeCutScene::setUp() {
    if (GameObject* caption = SceneText.object()) caption->setActive(false);
    fillUp = true;
    FillDown = false;
    for (auto& lid : Fill_Images)
        if (Image* image = lid.get()) image->setFill(0);
}

float EyeCutScene::leadFill(float whenMissing) const {
    Image* lead = Fill_Images.empty() ? nullptr : Fill_Images.front().get();
    return lead ? lead->fillAmount : whenMissing;
}

void EyeCutScene::moveLids(float delta) {
    for (auto& lid : Fill_Images)
        if (Image* image = lid.get()) image->setFill(image->fillAmount + delta);
}

void EyeCutScene::update() {
    float step = kLidSpeed * world().time().deltaTime;
    if (fillUp) {
        if (leadFill(1) < 1)
            moveLids(step);
        else
            startRoutine(EyeBlinkText());
    }
    if (FillDown) {
        if (leadFill(0) > 0) {
            moveLids(-step);
        } else if (next_) {
            FillDown = false;
            Statement = next_->caption;
            TextTime = next_->seconds;
            next_.reset();
            setUp();
        } else {
            FillDown = false;
            object().setActive(false);
        }
    }
}

Routine EyeCutScene::EyeBlinkText() {
    // Cleared before the first wait, so the eyelid step starts this only once.
    fillUp = false;
    co_await seconds(kCoveredPause);
    // Read now, not when the blink began: the controller may write them any time before this.
    if (GameObject* caption = SceneText.object()) caption->setActive(true);
    if (Text* text = SceneText.get()) text->text = Statement;
    co_await seconds(TextTime);
    if (GameObject* caption = SceneText.object()) caption->setActive(false);
    co_await seconds(kCoveredPause);
    FillDown = true;
}

}  // namespace fd
