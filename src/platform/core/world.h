#pragma once
// The world: every scene object and component of the run, the frame loop, time, timed sequences,
// delayed calls, random numbers, scenes and the services plugged in. One world is current at a
// time; handles resolve through it. The frame order is written once, in world.cpp.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/reflect.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/service.h"
#include "platform/core/time.h"

namespace fd {

class SceneLibrary;
struct SceneData;

// A background scene load: progress 0..1; done from the frame its last file is read (the scene
// switches in at the start of the next frame); failed, with the error, if it could not be read or
// built (done is then false).
struct SceneLoad {
    std::string scene;
    float progress = 0;
    bool done = false;
    bool failed = false;
    std::string error;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* current();
    void makeCurrent();

    // ---- objects ----
    // A new object, active unless said otherwise, as the last child of `parent` or as a root.
    GameObject& create(std::string name, GameObject* parent = nullptr, bool active = true);
    // Removal is carried out at the end of the frame; until then the object runs on.
    void remove(GameObject& object);
    // The object (moved to the roots if needed) and its children survive scene loads.
    void keepAcrossScenes(GameObject& object);
    // Removes at once, without waiting for the end of the frame: only for objects that never ran
    // (a scene that failed to load) and for tearing a world down.
    void destroyImmediately(GameObject& object) { destroyNow(object); }
    GameObject* object(ObjectId id) const;
    Component* component(ComponentId id) const;
    GameObject* find(std::string_view path) const;  // "/Root/Child"
    const std::vector<GameObject*>& roots() const { return roots_; }
    const std::vector<GameObject*>& persistentRoots() const { return persistent_; }
    size_t objectCount() const { return objectCount_; }
    // Changes whenever the tree may have: an object made, removed, moved, activated or deactivated,
    // a component added. Equal numbers (from any world) mean the same world with the same tree, so
    // what was found by walking it (the canvases a click tries) can be kept while this holds.
    std::uint64_t treeRevision() const { return treeRevision_; }

    // The first component of T on an object active in the hierarchy (or on any object).
    template <class T>
    T* findOne(bool includeInactive = false) const {
        return static_cast<T*>(firstComponent([&](Component& c) {
            return (includeInactive || c.object().activeInHierarchy()) && typeCast<T>(&c) != nullptr;
        }));
    }
    template <class T>
    std::vector<T*> findAll(bool includeInactive = false) const {
        std::vector<T*> out;
        forEachComponent([&](Component& c) {
            if (!includeInactive && !c.object().activeInHierarchy()) return;
            if (auto* t = typeCast<T>(&c)) out.push_back(t);
        });
        return out;
    }
    // Visits components in scene order: roots, then depth first, persistent objects last.
    void forEachComponent(const std::function<void(Component&)>& visit) const;
    // The first component in that order that matches; the walk stops there.
    Component* firstComponent(const std::function<bool(Component&)>& match) const;

    // ---- the frame ----
    void frame(float dt);
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    RoutineScheduler& routines() { return routines_; }

    // ---- scenes ----
    SceneLibrary& scenes() { return *scenes_; }
    // Reads the scene now; it replaces the current one at the start of the next frame.
    bool loadScene(std::string_view name);
    // Reads the scene over the next few frames; progress and done are readable meanwhile.
    std::shared_ptr<const SceneLoad> loadSceneAsync(std::string_view name);
    const std::string& sceneName() const { return sceneName_; }
    // Switches a pending scene in immediately (tests and the scenario runner's `scene` command).
    bool switchPendingScene();
    // The message of the last scene that failed to read or build (empty after a good one).
    const std::string& lastSceneError() const { return lastSceneError_; }

    // ---- services ----
    template <class S>
    S* service() const {
        for (auto& s : services_)
            if (auto* t = typeCast<S>(s.get())) return t;
        return nullptr;
    }
    template <class S>
    S& addService(std::unique_ptr<S> s) {
        S& ref = *s;
        services_.push_back(std::move(s));
        return ref;
    }

    // ---- delivery of physics reports (services call these after a step) ----
    enum class Contact { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };
    void deliver(Contact kind, ObjectId self, ObjectId other);

    // ---- delayed calls ----
    // Components make these through `Component::invoke<&Class::Operation>(delay)`.
    void invoke(Component& target, DelayedCallFn call, float delay);
    // A null `call` cancels every pending call on the target.
    void cancelInvoke(Component& target, DelayedCallFn call);
    // A call by name (bound in a scene, from an animation event) reached a component whose type has
    // no such operation: logs once per type, operation and kind of call in this world.
    void warnMissingOperation(const std::string& typeName, std::string_view operation, std::string_view how);

    // One-shot sounds from anywhere (button clicks): handed to the audio service when there is
    // one; without it they only count as played for the record.
    using SoundSink = std::function<void(std::string_view clip, float volume)>;
    void setSoundSink(SoundSink sink) { soundSink_ = std::move(sink); }
    void playSound(std::string_view clip, float volume) {
        if (soundSink_) soundSink_(clip, volume);
    }

    // Asked by game code to quit; the front end ends the run after the frame.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Lifecycle plumbing used by GameObject and Component.
    void treeChanged();  // called right after each change, before any hook can look
    void objectBecameLive(GameObject& object);
    void objectBecameDead(GameObject& object);
    void componentEnabledChanged(Component& c);
    void registerComponent(GameObject& owner, Component& c);
    void linkRoot(GameObject& object, bool persistent);
    void unlinkRoot(GameObject& object);

private:
    struct ObjectSlot {
        std::unique_ptr<GameObject> object;
        uint32_t generation = 1;
    };
    struct ComponentSlot {
        Component* component = nullptr;
        uint32_t generation = 1;
    };
    struct DelayedCall {
        double when;
        uint64_t order;
        ComponentId target;
        DelayedCallFn call;  // null once cancelled
    };

    static void visitTree(const GameObject& object, const std::function<void(Component&)>& visit);
    static Component* firstInTree(const GameObject& object, const std::function<bool(Component&)>& match);
    void processLifecycle();
    void goLive(Component& c);
    void goDead(Component& c);
    void runHook(int list, void (Component::*hook)());
    void runDelayedCalls();
    void carryOutRemovals();
    void destroyNow(GameObject& object, bool unlinked = false);
    // Destroys the roots in order, after taking them all off the root lists in one pass.
    void destroyRoots(const std::vector<GameObject*>& roots);
    void advanceSceneLoad();
    bool switchScene(std::unique_ptr<SceneData> data);

    std::vector<ObjectSlot> objects_;
    std::vector<uint32_t> freeObjects_;
    std::vector<ComponentSlot> components_;
    std::vector<uint32_t> freeComponents_;
    size_t objectCount_ = 0;
    std::uint64_t treeRevision_ = 0;
    std::vector<GameObject*> roots_;
    std::vector<GameObject*> persistent_;
    std::vector<ComponentId> pending_;
    std::vector<Component*> live_[3];  // fixed, update, late; null entries are compacted after each pass
    bool liveDirty_[3] = {false, false, false};
    std::vector<ObjectId> removals_;
    std::vector<ComponentId> deliverIds_;  // World::deliver's list, kept for its storage
    std::vector<DelayedCall> delayed_;     // min-heap
    uint64_t delayedOrder_ = 0;
    std::set<std::string, std::less<>> missingOperations_;  // already logged

    Time time_;
    double fixedAccumulator_ = 0;
    Random random_;
    RoutineScheduler routines_;
    std::unique_ptr<SceneLibrary> scenes_;
    std::string sceneName_;
    std::string lastSceneError_;
    std::unique_ptr<SceneData> pendingScene_;
    std::shared_ptr<SceneLoad> pendingLoad_;  // the background load that read pendingScene_, if any
    struct AsyncState;
    std::unique_ptr<AsyncState> async_;
    std::vector<std::unique_ptr<Service>> services_;
    bool quitRequested_ = false;
    SoundSink soundSink_;
    World* previous_ = nullptr;
};

}  // namespace fd
