#pragma once
// A call of a named operation on a component, with a constant argument, set in a scene file:
//   { "target": "/GameManager", "type": "GameManager", "call": "LevelSelect", "arg": 3 }
// "type" may be left out: the first component on the target that has the operation is called.
// Buttons, scrollbars and animation events hold lists of these. The loader checks that the
// operation exists, so a misspelt name is a load error, not a silent button.
#include <string>

#include "platform/core/reflect.h"

namespace fd {

struct BoundCall {
    ObjectRef target;
    std::string type;
    std::string call;
    CallArg arg;
    ComponentId resolved;  // filled in by the loader

    // Calls it now; false (and a log line) when the target is gone.
    bool invoke() const;
    // With a value from the caller (a scrollbar's value) when the binding has no constant.
    bool invokeWith(const CallArg& value) const;
};

template <>
struct Codec<BoundCall> {
    static constexpr const char* name = "call";
    static bool load(BoundCall& m, const json::Node& n, LoadContext& c);
    static std::string format(const BoundCall& m) { return m.type + "." + m.call; }
    static bool assign(BoundCall&, const CallArg&) { return false; }
};

}  // namespace fd
