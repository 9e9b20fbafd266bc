/*
 * Reads a bound call from a scene node and runs it on demand. Loading parses the members, then
 * defers a check that finds the component and stores its id in resolved. An invocation tries that
 * id first and searches the target again only when the id gives no component.
 */
#include "platform/core/bound_call.h"

#include "platform/core/json_doc.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace fd {

namespace {
Component* findTarget(const BoundCall& b) {
    GameObject* o = b.target.get();
    if (!o) return nullptr;
    for (auto& c : o->components()) {
        if (!c->type()) continue;
        // An empty type accepts the first component with the operation; otherwise the name must
        // match exactly.
        if (!b.type.empty() && c->typeName() != b.type) continue;
        if (c->type()->op(b.call)) return c.get();
    }
    return nullptr;
}
}  // namespace

bool BoundCall::invokeWith(const CallArg& value) const {
    Component* c = World::current() ? World::current()->component(resolved) : nullptr;
    if (!c) c = findTarget(*this);
    if (!c) {
        // The loader checked the operation, but a behaviour may have replaced the target since.
        if (GameObject* o = target.get(); o && World::current())
            for (auto& other : o->components())
                if (other->type() && other->typeName() == type) {
                    World::current()->warnMissingOperation(type, call, "bound call");
                    return false;
                }
        log::warning("bound call " + type + "." + call + ": its target is gone");
        return false;
    }
    c->call(call, arg.none() ? value : arg);
    return true;
}

bool BoundCall::invoke() const {
    // The empty value matters only when the binding has no constant, since invokeWith prefers arg.
    return invokeWith(CallArg{});
}

bool Codec<BoundCall>::load(BoundCall& m, const json::Node& n, LoadContext& c) {
    using json::Kind;
    if (n.kind != Kind::Object) {
        c.error(n, "expected a call {\"target\": ..., \"call\": ...}");
        return false;
    }
    const char* field = c.fieldName;
    for (auto& [k, v] : n.members) {
        if (k == "target") {
            // The target loads under the field name the call was entered with, whatever member was
            // read before it.
            c.fieldName = field;
            if (!Codec<ObjectRef>::load(m.target, v, c)) return false;
        } else if (k == "type") {
            if (!detail::loadString(m.type, v, c)) return false;
        } else if (k == "call") {
            if (!detail::loadString(m.call, v, c)) return false;
        } else if (k == "arg") {
            if (!detail::loadArg(m.arg, v, c)) return false;
        } else {
            c.error(v, "unknown member \"" + k + "\" of a call");
            return false;
        }
    }
    if (m.call.empty()) {
        c.error(n, "a call needs \"call\": the operation's name");
        return false;
    }
    BoundCall* self = &m;
    // The target may not be complete while this node is read, so the search waits. The check holds
    // a pointer to m, which must stay at its address until the check has run.
    c.deferCheck(n, [self]() -> std::string {
        Component* target = findTarget(*self);
        if (!target) {
            GameObject* o = self->target.get();
            return (o ? o->path() : std::string("the target")) + " has no " +
                   (self->type.empty() ? std::string("component") : self->type) + " with an operation \"" +
                   self->call + "\"";
        }
        self->resolved = target->id();
        return {};
    });
    return true;
}

}  // namespace fd
