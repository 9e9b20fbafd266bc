#pragma once
// The eye-blink that passes time in a level: two screen-covering eyelids close, a caption shows on
// the covered screen, and they open again. The level controller activates the object and hands it
// the caption and how long to show it; while the screen is covered the level's tasks switch what
// the player will open the eyes on. Every activation plays one whole blink, and the object switches
// itself off when the eyelids are open again. A request that comes while a blink runs (the bath
// entered again straight away) is kept and played as a blink of its own once the eyes are open.
// While the object is on, the level's minimap is away with the rest of what the lids cover.
#include <optional>
#include <string>
#include <vector>

#include "level_flow/game_manager.h"
#include "level_flow/hand_overs.h"
#include "platform/core/reflect.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace fd {

class EyeCutScene : public Behaviour, public EyeBlink {
public:
    static constexpr float kLidSpeed = 0.6f;   // fill amount per second, closing and opening
    static constexpr float kCoveredPause = 1;  // seconds covered before and after the caption

    // Entry 0 leads: only its fill decides when closing and opening end; entry 1 follows it.
    std::vector<Ref<Image>> Fill_Images;
    Ref<Text> SceneText;
    float TextTime = 0;
    std::string Statement;
    bool fillUp = false;
    bool FillDown = false;

    static void describe(Schema<EyeCutScene>& s);

    // Takes the caption and its time for the blink its activation starts.
    void blink(const std::string& caption, float seconds) override;

    void enabled() override;
    void disabled() override;
    void started() override;
    void update() override;

private:
    Routine EyeBlinkText();
    void setUp();
    void moveLids(float delta);
    // Image 0's fill, or what ends the current phase at once when there is no such image.
    float leadFill(float whenMissing) const;

    struct Request {
        std::string caption;
        float seconds = 0;
    };

    void coverMap(bool covered);

    Ref<GameManager> gm_;
    bool started_ = false;
    // The running blink has its caption; a further request waits in next_.
    bool captioned_ = false;
    std::optional<Request> next_;
};

}  // namespace fd
