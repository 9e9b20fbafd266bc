#pragma once
// A screen's end of a rewarded video: asks the advertising manager for one and hands the outcome to
// the screen on the same object (a RewardedVideoListener: the character shop, the quiz's hint, the
// cash machine's purchase window), if there is one. The component that asked last, or else the
// most recently started one, receives every outcome.
#include "platform/core/reflect.h"

namespace fd {

class WatchVideo : public Behaviour {
public:
    static inline Ref<WatchVideo> instance;

    static void describe(Schema<WatchVideo>& s);

    void WatchVideoClicked();
    void IfVideoWatched();
    void IfVideoNotWatched();

    void started() override;
};

}  // namespace fd
