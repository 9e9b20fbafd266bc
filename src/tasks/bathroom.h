#pragma once
// The bath: the player walking in hides the bath's marker and the objects listed, and a second
// later the eye-blink cutscene passes the time with "Bath Time...". Once the eyes are opening the
// objects come back, the next marker shows and the zone goes. Walking in again within the first
// bath's time (7 s from the first entry) starts the bath again, blink and all; the zone waits for
// the last of them before it gives the objects back and goes, so no later entry's blink is lost.
#include <string>
#include <vector>

#include "level_flow/game_manager.h"
#include "platform/core/reflect.h"

namespace fd {

class Bathroom : public Behaviour {
public:
    static constexpr float kBeforeBlink = 1;   // seconds from the entry to the eye-blink
    static constexpr float kBlinkCaption = 2;  // seconds the caption is shown
    static constexpr float kAfterBlink = 6;    // seconds from the eye-blink to the objects' return
    static inline const std::string kCaption = "Bath Time...";

    Ref<GameManager> GM;
    ObjectRef ThisParticle;
    ObjectRef NextParticle;
    std::vector<ObjectRef> ObjectsOnOff;

    static void describe(Schema<Bathroom>& s);

    void started() override;
    void triggerEnter(GameObject& other) override;

private:
    Routine GoScene();
    int running_ = 0;      // baths under way
    bool closed_ = false;  // the first bath's time is over: no more entries
};

}  // namespace fd
