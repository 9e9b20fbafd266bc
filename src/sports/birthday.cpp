/*
 * Plays the celebration as a timed routine and looks after the background music beside it.
 * StartBirthday sets `musicStopped_` when it silences the music; update and disabled both hand it
 * back through musicBack, which acts once per stop.
 */
#include "sports/birthday.h"

#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/sound/audio_source.h"

namespace fd {

namespace {
AudioSource* musicOf(const Ref<MusicOn>& music) {
    return music ? music->object().get<AudioSource>() : nullptr;
}
}  // namespace

void Birthday::describe(Schema<Birthday>& s) {
    s.field("GM", &Birthday::GM)
        .field("AikCamera", &Birthday::AikCamera)
        .field("MO", &Birthday::MO)
        .field("Clappers", &Birthday::Clappers);
}

void Birthday::started() {
    MO = Ref<MusicOn>(MusicOn::Instance());
    startRoutine(StartBirthday());
}

Routine Birthday::StartBirthday() {
    // The waits add up to 1 + 4 + 10 = 15 seconds from the start to the completed level.
    co_await seconds(kBeforeBlink);
    GM->EyeBlinkCutScene("Its Celebration Time", kBlinkCaption);
    co_await seconds(kBlink);
    GM->playInterface().takeControls();
    // Music that was already off is left alone and the flag stays false, so the celebration never
    // switches on music it did not stop.
    if (AudioSource* music = musicOf(MO); music && music->isEnabled()) {
        music->setEnabled(false);
        musicStopped_ = true;
    }
    if (GameObject* camera = AikCamera.get()) camera->setActive(true);
    GM->cameras().showFollow(false);
    for (const ObjectRef& c : Clappers)
        if (GameObject* o = c.get())
            if (auto* a = o->get<Animator>()) a->play("Clap");
    co_await seconds(kFestiveShot);
    GM->LevelComplete();
}

void Birthday::update() {
    // The win popup, or a failure during the shot: either way the level is over.
    if (musicStopped_ && GM->levelEnded()) musicBack();
}

void Birthday::disabled() {
    musicBack();
}

void Birthday::musicBack() {
    if (!musicStopped_) return;
    // Cleared first, so a later disabled call does not restart music that is already back.
    musicStopped_ = false;
    if (AudioSource* music = musicOf(MO)) {
        music->setEnabled(true);
        // A source switched back on does not start again by itself.
        music->play();
    }
}

}  // namespace fd
