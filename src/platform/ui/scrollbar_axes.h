#pragma once
// How scrollbars with an `inputAxis` reach the input: the runtime plugs one of these into the
// world (so live scrollbars find it when they go live) and into the input (so every sample asks
// it). Without one, as in unit tests of a bare world, such scrollbars offer nothing.
#include <vector>

#include "platform/core/refs.h"
#include "platform/core/service.h"
#include "platform/input/input_source.h"

namespace fd {

class Scrollbar;

class ScrollbarAxes final : public Service, public InputSource {
public:
    void add(Scrollbar& bar);
    void remove(Scrollbar& bar);
    void contribute(InputContribution& frame) override;

private:
    std::vector<Ref<Scrollbar>> live_;
};

}  // namespace fd
