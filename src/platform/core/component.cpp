/*
 * Passes a component's requests to the world of its object: enable changes, routines and delayed
 * calls. Without an object nothing is passed on, and reads fall back to the null object or the
 * current world.
 */
#include "platform/core/component.h"

#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/core/refs.h"
#include "platform/core/world.h"

namespace fd {

GameObject& Component::object() const {
    return object_ ? *object_ : nullObject();
}

World& Component::world() const {
    if (object_) return object_->world();
    // An unattached component needs a current world here, as the pointer is dereferenced
    // unchecked.
    return *World::current();
}

const std::string& Component::typeName() const {
    static const std::string unknown = "(unregistered)";
    return type_ ? type_->name : unknown;
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    // The flag is kept even without an object; only the notice to the world needs one.
    enabled_ = on;
    if (object_) object_->world().componentEnabledChanged(*this);
}

void Component::startRoutine(Routine routine) {
    if (!object_ || !object_->activeInHierarchy()) {
        // Uses object() because object_ may be null here; the path then reads "(none)".
        log::warning("a timed sequence was not started: " + object().path() + " (" + typeName() +
                     ") is inactive");
        return;
    }
    object_->world().routines().start(*this, std::move(routine));
}

void Component::stopRoutines() {
    if (object_) object_->world().routines().stopAll(*this);
}

void Component::scheduleCall(DelayedCallFn call, float delay) {
    if (object_) object_->world().invoke(*this, call, delay);
}

void Component::cancelCalls(DelayedCallFn call) {
    if (object_) object_->world().cancelInvoke(*this, call);
}

void Component::refuseDelayedCall(const std::type_info& owner) const {
    log::error("a delayed call on " + typeName() + " named an operation of another class (" + owner.name() +
               "); it is not made");
}

bool Component::call(std::string_view operation, const CallArg& arg) {
    if (!type_) return false;
    const OpInfo* op = type_->op(operation);
    if (!op) return false;
    op->call(this, arg);
    return true;
}

}  // namespace fd
