#pragma once
// The birthday celebration, run once when its object starts: an eye-blink with "Its Celebration
// Time", then the festive camera over the table with the family clapping and the background music
// stopped, and ten seconds later the level is complete. The music comes back once the level has
// ended, or when the celebration is cut short (its object switched off or the scene left).
#include <vector>

#include "level_flow/game_manager.h"
#include "menus/music_on.h"
#include "platform/core/reflect.h"

namespace fd {

class Birthday : public Behaviour {
public:
    static constexpr float kBeforeBlink = 1;
    static constexpr float kBlinkCaption = 3;  // seconds the caption shows on the closed eyes
    static constexpr float kBlink = 4;         // from the blink to the festive shot
    static constexpr float kFestiveShot = 10;

    Ref<GameManager> GM;
    ObjectRef AikCamera;
    Ref<MusicOn> MO;
    // The family at the table: they clap through the festive shot, when set.
    std::vector<ObjectRef> Clappers;

    static void describe(Schema<Birthday>& s);

    Routine StartBirthday();

    // Whether this celebration has stopped the music and not given it back yet.
    bool musicStopped() const { return musicStopped_; }

    void started() override;
    void update() override;
    void disabled() override;

private:
    void musicBack();

    bool musicStopped_ = false;
};

}  // namespace fd
