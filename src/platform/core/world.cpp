// The world and its frame. The order of one frame is written here, once:
//
//   1. Input is sampled (services' beginFrame): pressed/released edges are computed here.
//   2. A scene whose data is ready is switched in (the old scene's objects are removed, the
//      surviving ones stay), then services hear of it (navigation bakes its walkable area); then
//      a background load reads its next file. A load that finishes reading reports done for the
//      rest of that frame and switches in at step 2 of the next one.
//   3. Lifecycle: created, then enabled, then started, for every component that became live
//      since the last pass (objects activated during the previous frame, or loaded in step 2).
//   4. Fixed steps at 50 Hz of game time, none while the time scale is 0: fixedUpdate calls,
//      then the services' physics step, which delivers trigger and collision reports.
//   5. Per-frame update calls, then services' frameUpdate (agents, audio, advertising events).
//   6. Timed sequences and delayed calls whose game time has come.
//   7. lateUpdate calls (follow cameras, levers, the countdown display).
//   8. Drawing (services' draw; only the window and screenshot front ends have one).
//   9. Removals requested during the frame are carried out; then services' endFrame (the
//      preferences file is written if a value changed); then the stand-ins that empty component
//      handles handed out during the frame are let go (refs.h).
#include "platform/core/world.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include "platform/core/log.h"
#include "platform/core/refs.h"
#include "platform/core/scene_library.h"

namespace fd {

namespace {
World* gCurrent = nullptr;
// Counts for every world, so that no two worlds ever show the same tree revision.
std::uint64_t gTreeRevisions = 0;
constexpr int kFixed = 0, kUpdate = 1, kLate = 2;
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

// ---- handles -------------------------------------------------------------------------------------

GameObject* resolveObject(ObjectId id) {
    return gCurrent ? gCurrent->object(id) : nullptr;
}
Component* resolveComponent(ComponentId id) {
    return gCurrent ? gCurrent->component(id) : nullptr;
}

GameObject& nullObject() {
    static GameObject standIn(nullptr, ObjectId{}, "(none)");
    return standIn;
}

void reportEmptyHandle(const char* field, const char* what) {
    static std::unordered_set<std::string> reported;
    std::string key = field ? field : "(unnamed)";
    if (reported.insert(key).second)
        log::warning(std::string("an empty ") + what + " reference was used" +
                     (field ? std::string(": ") + field : ""));
}

namespace {
std::vector<std::shared_ptr<void>>& standIns() {
    static std::vector<std::shared_ptr<void>> kept;
    return kept;
}
}  // namespace

void keepStandIn(std::shared_ptr<void> standIn) {
    standIns().push_back(std::move(standIn));
}

void releaseStandIns() {
    // Swapped out first: a stand-in's destructor must not see the list it is being removed from.
    std::vector<std::shared_ptr<void>> old;
    old.swap(standIns());
}

// ---- construction ---------------------------------------------------------------------------------

struct World::AsyncState {
    std::shared_ptr<SceneLoad> status;
    int stage = 0;
    SceneLibrary::Reader reader;
};

World::World() : routines_(*this), scenes_(std::make_unique<SceneLibrary>()) {
    objects_.emplace_back();  // slot 0 is never used, so index 0 + generation 0 can mean "none"
    components_.emplace_back();
    makeCurrent();
}

World::~World() {
    // Removed in order so that components see a consistent world while they are told.
    std::vector<GameObject*> all = roots_;
    all.insert(all.end(), persistent_.begin(), persistent_.end());
    destroyRoots(all);
    releaseStandIns();
    if (gCurrent == this) gCurrent = previous_;
}

World* World::current() {
    return gCurrent;
}
void World::makeCurrent() {
    if (gCurrent != this) previous_ = gCurrent;
    gCurrent = this;
}

// ---- objects ---------------------------------------------------------------------------------------

void World::treeChanged() {
    treeRevision_ = ++gTreeRevisions;
}

GameObject& World::create(std::string name, GameObject* parent, bool active) {
    uint32_t index;
    if (!freeObjects_.empty()) {
        index = freeObjects_.back();
        freeObjects_.pop_back();
    } else {
        index = static_cast<uint32_t>(objects_.size());
        objects_.emplace_back();
    }
    ObjectSlot& slot = objects_[index];
    ObjectId id;
    id.index = index;
    id.generation = slot.generation;
    slot.object = std::make_unique<GameObject>(this, id, std::move(name));
    GameObject& o = *slot.object;
    ++objectCount_;
    o.activeSelf_ = active;
    if (parent && !parent->isNull()) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
        treeChanged();
        o.persistent_ = parent->persistent_;
        o.propagateActive(parent->activeInHierarchy_);
    } else {
        linkRoot(o, false);
        o.propagateActive(true);
    }
    return o;
}

void World::linkRoot(GameObject& o, bool persistent) {
    (persistent ? persistent_ : roots_).push_back(&o);
    treeChanged();
}

void World::unlinkRoot(GameObject& o) {
    for (auto* list : {&roots_, &persistent_}) {
        auto it = std::find(list->begin(), list->end(), &o);
        if (it != list->end()) {
            list->erase(it);
            treeChanged();
            return;
        }
    }
}

void World::remove(GameObject& o) {
    if (o.isNull() || o.removalPending_) return;
    o.removalPending_ = true;
    treeChanged();
    removals_.push_back(o.id());
}

void World::keepAcrossScenes(GameObject& o) {
    if (o.isNull()) return;
    if (o.parent_) o.setParent(nullptr, true);
    unlinkRoot(o);
    std::function<void(GameObject&)> mark = [&](GameObject& g) {
        g.persistent_ = true;
        for (auto* c : g.children_) mark(*c);
    };
    mark(o);
    linkRoot(o, true);
}

GameObject* World::object(ObjectId id) const {
    if (id.index == 0 || id.index >= objects_.size()) return nullptr;
    const ObjectSlot& s = objects_[id.index];
    return s.generation == id.generation ? s.object.get() : nullptr;
}

Component* World::component(ComponentId id) const {
    if (id.index == 0 || id.index >= components_.size()) return nullptr;
    const ComponentSlot& s = components_[id.index];
    return s.generation == id.generation ? s.component : nullptr;
}

GameObject* World::find(std::string_view path) const {
    if (path.empty() || path[0] != '/') return nullptr;
    path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    GameObject* at = nullptr;
    for (auto* list : {&roots_, &persistent_}) {
        for (auto* r : *list)
            if (r->name() == head && !r->removalPending_) {
                at = r;
                break;
            }
        if (at) break;
    }
    while (at && slash != std::string_view::npos) {
        path.remove_prefix(slash + 1);
        slash = path.find('/');
        at = at->findChild(path.substr(0, slash));
    }
    return at;
}

void World::forEachComponent(const std::function<void(Component&)>& visit) const {
    for (auto* r : roots_) visitTree(*r, visit);
    for (auto* r : persistent_) visitTree(*r, visit);
}

// A plain recursive function: the walk runs over every object of the scene several times a frame.
void World::visitTree(const GameObject& o, const std::function<void(Component&)>& visit) {
    if (o.removalPending_) return;
    for (auto& c : o.components_) visit(*c);
    for (auto* ch : o.children_) visitTree(*ch, visit);
}

Component* World::firstComponent(const std::function<bool(Component&)>& match) const {
    for (const auto* list : {&roots_, &persistent_})
        for (auto* r : *list)
            if (Component* c = firstInTree(*r, match)) return c;
    return nullptr;
}

Component* World::firstInTree(const GameObject& o, const std::function<bool(Component&)>& match) {
    if (o.removalPending_) return nullptr;
    for (auto& c : o.components_)
        if (match(*c)) return c.get();
    for (auto* ch : o.children_)
        if (Component* c = firstInTree(*ch, match)) return c;
    return nullptr;
}

void World::registerComponent(GameObject& owner, Component& c) {
    treeChanged();
    uint32_t index;
    if (!freeComponents_.empty()) {
        index = freeComponents_.back();
        freeComponents_.pop_back();
    } else {
        index = static_cast<uint32_t>(components_.size());
        components_.emplace_back();
    }
    ComponentSlot& s = components_[index];
    s.component = &c;
    c.id_.index = index;
    c.id_.generation = s.generation;
    c.object_ = &owner;
    if (!c.type_) c.type_ = typeInfoOf(typeid(c));
    if (owner.activeInHierarchy_ && !c.queued_) {
        c.queued_ = true;
        pending_.push_back(c.id_);
    }
}

// ---- lifecycle -------------------------------------------------------------------------------------

void World::objectBecameLive(GameObject& o) {
    for (auto& c : o.components_)
        if (!c->queued_ && !c->live_) {
            c->queued_ = true;
            pending_.push_back(c->id_);
        }
}

void World::objectBecameDead(GameObject& o) {
    for (auto& c : o.components_) {
        if (c->live_) goDead(*c);
        // Deactivation stops the object's timed sequences; disabling a component alone does not.
        routines_.stopAll(*c);
    }
}

void World::componentEnabledChanged(Component& c) {
    if (c.enabled_) {
        if (c.object_->activeInHierarchy_ && !c.live_ && !c.queued_) {
            c.queued_ = true;
            pending_.push_back(c.id_);
        }
    } else if (c.live_) {
        goDead(c);
    }
}

void World::goLive(Component& c) {
    c.live_ = true;
    const TypeInfo* t = c.type_;
    uint8_t hooks = t ? t->hooks : static_cast<uint8_t>(kHookFixed | kHookUpdate | kHookLate);
    const uint8_t bits[3] = {kHookFixed, kHookUpdate, kHookLate};
    for (int l = 0; l < 3; ++l)
        if (hooks & bits[l]) {
            c.liveIndex_[l] = static_cast<uint32_t>(live_[l].size());
            live_[l].push_back(&c);
        }
    c.enabled();
}

void World::goDead(Component& c) {
    c.live_ = false;
    for (int l = 0; l < 3; ++l)
        if (c.liveIndex_[l] != UINT32_MAX) {
            live_[l][c.liveIndex_[l]] = nullptr;
            c.liveIndex_[l] = UINT32_MAX;
            liveDirty_[l] = true;
        }
    c.disabled();
}

void World::processLifecycle() {
    // Components made live by these calls (a started() that activates another object) join the
    // next round of the same pass, so they too are started before the first update.
    for (int round = 0; round < 64 && !pending_.empty(); ++round) {
        std::vector<ComponentId> batch;
        batch.swap(pending_);
        std::vector<Component*> ready;
        for (auto id : batch) {
            Component* c = component(id);
            if (!c) continue;
            c->queued_ = false;
            if (!c->object_->activeInHierarchy_) continue;
            ready.push_back(c);
        }
        for (auto* c : ready)
            if (component(c->id_) && !c->wasCreated_ && c->object_->activeInHierarchy_) {
                c->wasCreated_ = true;
                c->created();
            }
        for (auto* c : ready)
            if (component(c->id_) && c->enabled_ && !c->live_ && c->object_->activeInHierarchy_) goLive(*c);
        for (auto* c : ready)
            if (component(c->id_) && c->live_ && !c->wasStarted_) {
                c->wasStarted_ = true;
                c->started();
            }
    }
}

void World::runHook(int list, void (Component::*hook)()) {
    auto& v = live_[list];
    // Components made live meanwhile are appended and wait for the next frame's pass.
    size_t n = v.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = v[i]) (c->*hook)();
    if (liveDirty_[list]) {
        size_t w = 0;
        for (size_t r = 0; r < v.size(); ++r)
            if (v[r]) {
                v[r]->liveIndex_[list] = static_cast<uint32_t>(w);
                v[w++] = v[r];
            }
        v.resize(w);
        liveDirty_[list] = false;
    }
}

// ---- the frame -------------------------------------------------------------------------------------

void World::frame(float dt) {
    makeCurrent();
    dt = std::clamp(dt, 0.f, Time::kMaxFrame);
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.scale;
    time_.unscaledTime += dt;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    // 1.
    for (auto& s : services_) s->beginFrame(*this);
    // 2. A scene read during the last frame switches in first; a background load then reads on.
    if (pendingScene_) switchPendingScene();
    advanceSceneLoad();
    // 3.
    processLifecycle();
    // 4.
    if (time_.scale > 0) {
        fixedAccumulator_ += time_.deltaTime;
        int steps = 0;
        while (fixedAccumulator_ >= Time::kFixedStep - 1e-6 && steps < kMaxFixedStepsPerFrame) {
            fixedAccumulator_ -= Time::kFixedStep;
            time_.fixedTime += Time::kFixedStep;
            ++steps;
            runHook(kFixed, &Component::fixedUpdate);
            for (auto& s : services_) s->fixedStep(*this, Time::kFixedStep);
        }
        if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;  // drop the backlog of a stalled frame
    }
    // 5.
    runHook(kUpdate, &Component::update);
    for (auto& s : services_) s->frameUpdate(*this, time_.deltaTime);
    // 6.
    routines_.resumeDue(time_.time);
    runDelayedCalls();
    // 7.
    runHook(kLate, &Component::lateUpdate);
    // 8.
    for (auto& s : services_) s->draw(*this);
    // 9.
    carryOutRemovals();
    for (auto& s : services_) s->endFrame(*this);
    releaseStandIns();
}

void World::deliver(Contact kind, ObjectId self, ObjectId other) {
    GameObject* a = object(self);
    GameObject* b = object(other);
    if (!a || !b) return;
    // Copied first: a reaction may add components or remove the object. The list's storage is
    // kept for the next report (tens of thousands a level); one made during a report gets its own.
    std::vector<ComponentId> ids = std::move(deliverIds_);
    ids.clear();
    for (auto& c : a->components_)
        if (c->live_) ids.push_back(c->id_);
    for (auto id : ids) {
        Component* c = component(id);
        if (!c || !c->live_) continue;
        b = object(other);
        if (!b) break;
        switch (kind) {
            case Contact::TriggerEnter:
                c->triggerEnter(*b);
                break;
            case Contact::TriggerStay:
                c->triggerStay(*b);
                break;
            case Contact::TriggerExit:
                c->triggerExit(*b);
                break;
            case Contact::CollisionEnter:
                c->collisionEnter(*b);
                break;
            case Contact::CollisionExit:
                c->collisionExit(*b);
                break;
        }
    }
    deliverIds_ = std::move(ids);
}

// ---- delayed calls ---------------------------------------------------------------------------------

namespace {
bool laterCall(const auto& a, const auto& b) {
    return a.when != b.when ? a.when > b.when : a.order > b.order;
}
}  // namespace

void World::invoke(Component& target, DelayedCallFn call, float delay) {
    delayed_.push_back(DelayedCall{time_.time + std::max(0.f, delay), delayedOrder_++, target.id_, call});
    std::push_heap(delayed_.begin(), delayed_.end(), [](auto& a, auto& b) { return laterCall(a, b); });
}

void World::warnMissingOperation(const std::string& typeName, std::string_view operation,
                                 std::string_view how) {
    std::string key = typeName + "." + std::string(operation) + " (" + std::string(how) + ")";
    if (!missingOperations_.insert(key).second) return;
    log::warning(std::string(how) + " " + typeName + "." + std::string(operation) + ": " + typeName +
                 " has no operation \"" + std::string(operation) + "\", so it does nothing");
}

void World::cancelInvoke(Component& target, DelayedCallFn call) {
    for (auto& d : delayed_)
        if (d.target == target.id_ && (!call || d.call == call)) d.call = nullptr;
}

void World::runDelayedCalls() {
    auto cmp = [](auto& a, auto& b) { return laterCall(a, b); };
    while (!delayed_.empty() && delayed_.front().when <= time_.time) {
        std::pop_heap(delayed_.begin(), delayed_.end(), cmp);
        DelayedCall d = delayed_.back();
        delayed_.pop_back();
        if (!d.call) continue;
        // Removal cancels a delayed call; deactivation does not.
        if (Component* c = component(d.target)) d.call(*c);
    }
}

// ---- removal ---------------------------------------------------------------------------------------

void World::carryOutRemovals() {
    // Removals requested while removing (a removed() hook removing another object) run in this pass.
    for (size_t i = 0; i < removals_.size(); ++i)
        if (GameObject* o = object(removals_[i])) destroyNow(*o);
    removals_.clear();
}

void World::destroyRoots(const std::vector<GameObject*>& doomed) {
    // Taking each root off the front of a long list as it went made tearing a scene down quadratic
    // in its objects. While they go, the hooks of the ones still there no longer find them as roots.
    const std::unordered_set<GameObject*> leaving(doomed.begin(), doomed.end());
    for (auto* list : {&roots_, &persistent_})
        std::erase_if(*list, [&](GameObject* o) { return leaving.contains(o); });
    treeChanged();
    std::vector<ObjectId> ids;
    ids.reserve(doomed.size());
    for (auto* o : doomed) ids.push_back(o->id());
    // By id: a hook may have destroyed a later one already.
    for (ObjectId id : ids)
        if (GameObject* o = object(id)) destroyNow(*o, true);
}

void World::destroyNow(GameObject& o, bool unlinked) {
    // Children first: the deepest objects go before their parents.
    while (!o.children_.empty()) destroyNow(*o.children_.back());
    for (auto& c : o.components_) {
        if (c->live_) goDead(*c);
        routines_.stopAll(*c);
    }
    for (auto& c : o.components_)
        if (c->wasCreated_) c->removed();
    for (auto& c : o.components_) {
        ComponentSlot& s = components_[c->id_.index];
        s.component = nullptr;
        if (++s.generation == 0) s.generation = 1;
        freeComponents_.push_back(c->id_.index);
        c->queued_ = false;
    }
    if (o.parent_) {
        auto& sib = o.parent_->children_;
        // Children go last first, so the one leaving is nearly always at the end.
        if (!sib.empty() && sib.back() == &o)
            sib.pop_back();
        else
            sib.erase(std::remove(sib.begin(), sib.end(), &o), sib.end());
    } else if (!unlinked) {
        unlinkRoot(o);
    }
    treeChanged();
    uint32_t index = o.id().index;
    ObjectSlot& s = objects_[index];
    if (++s.generation == 0) s.generation = 1;
    freeObjects_.push_back(index);
    --objectCount_;
    s.object.reset();
}

// ---- scenes ----------------------------------------------------------------------------------------

bool World::loadScene(std::string_view name) {
    std::string error;
    auto data = scenes_->read(name, error);
    if (!data) {
        log::error(error);
        lastSceneError_ = error;
        return false;
    }
    pendingScene_ = std::move(data);
    pendingLoad_.reset();
    async_.reset();
    return true;
}

std::shared_ptr<const SceneLoad> World::loadSceneAsync(std::string_view name) {
    async_ = std::make_unique<AsyncState>();
    async_->status = std::make_shared<SceneLoad>();
    async_->status->scene = std::string(name);
    async_->reader = scenes_->reader(name);
    return async_->status;
}

void World::advanceSceneLoad() {
    if (!async_) return;
    // One step of reading per frame, so a loading bar has frames to show itself in.
    auto& st = *async_->status;
    float progress = 0;
    bool finished = async_->reader.step(progress);
    st.progress = std::min(progress, 0.9f);
    if (!finished) return;
    std::string error;
    auto data = async_->reader.take(error);
    if (!data) {
        st.failed = true;
        st.error = error;
        log::error(error);
        async_.reset();
        return;
    }
    // Done is seen for one frame by the scene that asked (its loading screen can say so and tidy
    // up); the new scene switches in at the start of the next frame.
    pendingScene_ = std::move(data);
    pendingLoad_ = async_->status;
    async_.reset();
    st.progress = 1;
    st.done = true;
}

bool World::switchPendingScene() {
    if (!pendingScene_) return true;
    auto data = std::move(pendingScene_);
    auto load = std::move(pendingLoad_);
    if (switchScene(std::move(data))) return true;
    if (load) {
        load->done = false;
        load->failed = true;
        load->error = lastSceneError_;
    }
    return false;
}

bool World::switchScene(std::unique_ptr<SceneData> data) {
    makeCurrent();
    // The new scene is built beside the old one first, so a mistake leaves the old scene running.
    std::vector<GameObject*> newRoots;
    std::string error;
    std::vector<GameObject*> oldRoots = roots_;
    if (!SceneLibrary::instantiate(*this, *data, newRoots, error)) {
        log::error(error);
        lastSceneError_ = error;
        return false;
    }
    destroyRoots(oldRoots);
    sceneName_ = data->name;
    lastSceneError_.clear();
    for (auto& s : services_) s->sceneSwitched(*this);
    return true;
}

}  // namespace fd
