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
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace fd {

struct TypeInfo;
struct CallArg;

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
    // Calls the operation of that name (from the component's type table) after `delay` seconds of
    // game time. A name the type does not define does nothing (logged once per name). Removal of
    // the object cancels it.
    void invoke(std::string_view operation, float delay);
    void cancelInvoke(std::string_view operation = {});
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
