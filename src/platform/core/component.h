#pragma once
// The base of every component: game behaviours and the runtime's own (volumes, labels, cameras...).
//
// Lifecycle, in order (the world calls these; see docs/architecture.md):
//   created()   once, the first time its object is active in the hierarchy
//   enabled()   each time it becomes live (object active in hierarchy and component enabled)
//   started()   once, before its first update()
//   fixedUpdate() / update() / lateUpdate()   while live
//   triggerEnter/Stay/Exit, collisionEnter/Exit   after each fixed physics step
//   disabled()  each time it stops being live
//   removed()   once, when its object is removed at the end of a frame
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/type_cast.h"

namespace fd {

struct TypeInfo;
struct CallArg;
class Component;

// A pending delayed call runs through one of these; one per operation, so it also tells which
// operation a call is when one is cancelled.
using DelayedCallFn = void (*)(Component&);

namespace detail {
template <class>
struct OperationOwner;
template <class C>
struct OperationOwner<void (C::*)()> {
    using type = C;
};
template <class C>
struct OperationOwner<void (C::*)() noexcept> {
    using type = C;
};
template <auto Op>
void callOperation(Component& c) {
    using Owner = typename OperationOwner<decltype(Op)>::type;
    (static_cast<Owner&>(c).*Op)();
}
}  // namespace detail

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    ComponentId id() const { return id_; }
    // The object carrying this component; a stand-in that ignores everything if it was never attached.
    GameObject& object() const;
    World& world() const;
    const TypeInfo* type() const { return type_; }
    const std::string& typeName() const;

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on);
    // Object active in the hierarchy and component enabled.
    bool isLive() const { return live_; }

    // Timed sequences owned by this component (see routine.h). Starting one while the object is
    // inactive does nothing and logs.
    void startRoutine(Routine routine);
    void stopRoutines();
    // Calls `Op`, an operation of this component's own class that takes nothing, after `delay`
    // seconds of game time: `invoke<&DoorManager::CloseDoor>(2.f)`. The compiler checks the
    // operation, so a misspelt one does not build. Removal of the object cancels the call;
    // deactivation does not.
    template <auto Op>
    void invoke(float delay) {
        using Owner = typename detail::OperationOwner<decltype(Op)>::type;
        static_assert(std::is_base_of_v<Component, Owner>, "a delayed call runs a component's operation");
        if (!typeCast<Owner>(this)) return refuseDelayedCall(typeid(Owner));
        scheduleCall(&detail::callOperation<Op>, delay);
    }
    // Cancels the pending calls of `Op` on this component (made from here or from elsewhere).
    template <auto Op>
    void cancelInvoke() {
        cancelCalls(&detail::callOperation<Op>);
    }
    // Cancels every pending delayed call on this component.
    void cancelInvoke() { cancelCalls(nullptr); }
    // Calls an operation by name now; false when the type has no such operation.
    bool call(std::string_view operation, const CallArg& arg);

    // Lifecycle hooks.
    virtual void created() {}
    virtual void enabled() {}
    virtual void started() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void disabled() {}
    virtual void removed() {}
    virtual void triggerEnter(GameObject& /*other*/) {}
    virtual void triggerStay(GameObject& /*other*/) {}
    virtual void triggerExit(GameObject& /*other*/) {}
    virtual void collisionEnter(GameObject& /*other*/) {}
    virtual void collisionExit(GameObject& /*other*/) {}

private:
    void scheduleCall(DelayedCallFn call, float delay);
    void cancelCalls(DelayedCallFn call);
    // An operation of another class than this component's: a mistake in the calling code.
    void refuseDelayedCall(const std::type_info& owner) const;

    friend class World;
    friend class GameObject;
    friend class RoutineScheduler;

    GameObject* object_ = nullptr;
    ComponentId id_;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool live_ = false;
    bool wasCreated_ = false;
    bool wasStarted_ = false;
    bool queued_ = false;
    uint32_t liveIndex_[3] = {UINT32_MAX, UINT32_MAX, UINT32_MAX};  // fixed, update, late lists
    std::vector<std::pair<uint32_t, uint32_t>> routines_;           // scheduler slots it owns
};

// Game code derives its behaviours from this name.
using Behaviour = Component;

}  // namespace fd
