#pragma once
// The menu music: the first scene that holds a music object keeps it for the whole run; the copy in
// a menu scene entered again removes itself before its sound starts, so the track never restarts
// or doubles.
#include "platform/core/reflect.h"

namespace fd {

class MusicOn : public Behaviour {
public:
    static inline Ref<MusicOn> instance;
    static MusicOn* Instance() { return instance.get(); }

    static void describe(Schema<MusicOn>&) {}

    void created() override;
    void removed() override;
};

}  // namespace fd
