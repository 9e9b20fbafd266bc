#pragma once
// A screen's end of a rewarded video: asks the advertising manager for one and hands the outcome to
// the character shop on the same object, if there is one. The most recently started component
// receives every outcome.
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
