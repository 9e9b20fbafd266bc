#pragma once
// The cash machine's PIN pad: digit buttons, a cut button that takes back the last digit, a clear
// button and enter. Enter with the right PIN wins the level, with anything else fails it, and the
// pad goes either way. The right PIN is the `atmPin` setting, so nothing secret sits in the code or
// the scene; the entry never grows past its length.
#include <string>

#include "level_flow/game_manager.h"
#include "platform/core/reflect.h"
#include "platform/ui/text.h"

namespace fd {

class ATM_Machine : public Behaviour {
public:
    static inline const std::string kPrompt = "Enter Your Pin";

    Ref<Text> AccountText;
    Ref<GameManager> GM;

    static void describe(Schema<ATM_Machine>& s);

    void EnterNumber(const std::string& value);
    void CutText();
    void RemoveAll();
    void Enter();

    // What has been typed so far.
    const std::string& entry() const { return entry_; }

    void started() override;

private:
    void show();

    std::string entry_;
};

}  // namespace fd
