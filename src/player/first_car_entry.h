#pragma once
// Shown with the destination of a drive: the first time on this install that it comes on, the
// guided reveal of the driving buttons plays; every later time nothing does.
#include "platform/core/reflect.h"

namespace fd {

class FirstCarEntry : public Behaviour {
public:
    ObjectRef Reveal;  // the guided reveal, started by switching it on

    static void describe(Schema<FirstCarEntry>& s);

    void started() override;
};

}  // namespace fd
