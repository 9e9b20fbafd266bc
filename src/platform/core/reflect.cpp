/*
 * Holds the registry of component types and the non-template half of the field codecs. A type's
 * table is built by the header's templates, stored here by add(), and found again by name or by
 * class. When a scene loads, a field's codec ends in one of the load functions below, which checks
 * the JSON kind, stores the value or defers a reference, and reports through the LoadContext.
 * CallArg's conversions do the similar job for values given by bound calls and scenarios.
 */
#include "platform/core/reflect.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <unordered_map>

#include "platform/core/json_doc.h"
#include "platform/core/log.h"

namespace fd {

// Accepts whatever stands for a whole number: 3.0 gives 3 and true gives 1, while 3.5 is refused.
// NaN is refused as well, since it differs from its own floor.
bool CallArg::asInt(int& out) const {
    if (auto* i = std::get_if<int>(&value)) return out = *i, true;
    if (auto* f = std::get_if<float>(&value)) {
        if (*f != std::floor(*f) || std::fabs(*f) > 2147483647.f) return false;
        return out = static_cast<int>(*f), true;
    }
    if (auto* b = std::get_if<bool>(&value)) return out = *b ? 1 : 0, true;
    if (auto* s = std::get_if<std::string>(&value)) {
        auto r = std::from_chars(s->data(), s->data() + s->size(), out);
        // The whole string must be used up, so "12" is accepted, and "12a" and "12 " are not.
        return r.ec == std::errc() && r.ptr == s->data() + s->size();
    }
    return false;
}
// Unlike asInt(), this refuses a boolean.
bool CallArg::asFloat(float& out) const {
    if (auto* f = std::get_if<float>(&value)) return out = *f, true;
    if (auto* i = std::get_if<int>(&value)) return out = static_cast<float>(*i), true;
    if (auto* s = std::get_if<std::string>(&value)) {
        auto r = std::from_chars(s->data(), s->data() + s->size(), out);
        return r.ec == std::errc() && r.ptr == s->data() + s->size();
    }
    return false;
}
// Takes an int (non-zero is true) or exactly "true" or "false", but no float. `out` is untouched
// on refusal; bool operations in Schema ignore the result and are then called with their preset
// false.
bool CallArg::asBool(bool& out) const {
    if (auto* b = std::get_if<bool>(&value)) return out = *b, true;
    if (auto* i = std::get_if<int>(&value)) return out = *i != 0, true;
    if (auto* s = std::get_if<std::string>(&value)) {
        if (*s == "true") return out = true, true;
        if (*s == "false") return out = false, true;
    }
    return false;
}
bool CallArg::asString(std::string& out) const {
    // Strings are handled before describe(), which would put quotes around them.
    if (auto* s = std::get_if<std::string>(&value)) return out = *s, true;
    if (none()) return false;
    out = describe();
    return true;
}
std::string CallArg::describe() const {
    // The case numbers are positions in CallArg's variant. If its types are reordered, these must
    // follow, or std::get throws.
    switch (value.index()) {
        case 1:
            return std::to_string(std::get<int>(value));
        case 2:
            return detail::formatFloat(std::get<float>(value));
        case 3:
            return std::get<bool>(value) ? "true" : "false";
        case 4:
            return "\"" + std::get<std::string>(value) + "\"";
        default:
            return "nothing";
    }
}

// The first match wins, so if a type and its described base list the same name, the one described
// first is found.
const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}
const OpInfo* TypeInfo::op(std::string_view n) const {
    for (auto& o : ops)
        if (o.name == n) return &o;
    return nullptr;
}
const FieldInfo* RecordInfo::field(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry r;
    return r;
}
const TypeInfo* TypeRegistry::find(std::string_view name) const {
    for (auto it = types_.rbegin(); it != types_.rend(); ++it)
        if ((*it)->name == name) return it->get();
    return nullptr;
}
const TypeInfo* TypeRegistry::find(const std::type_info& cls) const {
    auto it = byClass_.find(&cls);
    return it != byClass_.end() ? it->second : nullptr;
}
// Takes ownership of the table. If the name is refused, the new table is destroyed and the caller
// gets the one already registered.
const TypeInfo* TypeRegistry::add(std::unique_ptr<TypeInfo> info) {
    if (const TypeInfo* known = find(info->name)) {
        // Inside a scope, a stand-in may hide a type registered before the scope began.
        bool hides = false;
        // Only types below the innermost scope's starting count may be hidden. If the scope began
        // with 10 types, a clash with index 3 is allowed, but one with index 10, added inside the
        // scope, is refused.
        if (!scopes_.empty())
            for (size_t i = 0; i < scopes_.back(); ++i) hides = hides || types_[i].get() == known;
        if (!hides) {
            log::error("component type registered twice: " + info->name);
            return known;
        }
    }
    // Must come before the move, which leaves `info` null. The plain pointer stays good as types_
    // grows, because the tables live on the heap and only their owners move.
    byClass_[info->cls] = info.get();
    types_.push_back(std::move(info));
    return types_.back().get();
}
// Goes in registration order, so a class registered under two names maps to the later one, just as
// add() leaves it.
void TypeRegistry::indexClasses() {
    byClass_.clear();
    for (auto& t : types_) byClass_[t->cls] = t.get();
}
std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (auto& t : types_)
        if (find(t->name) == t.get()) out.push_back(t.get());
    return out;
}
const TypeInfo* typeInfoOf(const std::type_info& cls) {
    return TypeRegistry::instance().find(cls);
}

// Only the current count is remembered. Scopes must end in the reverse order of their start, since
// the destructor takes the last count.
ScopedTypes::ScopedTypes() {
    auto& r = TypeRegistry::instance();
    r.scopes_.push_back(r.types_.size());
}
ScopedTypes::~ScopedTypes() {
    auto& r = TypeRegistry::instance();
    r.types_.resize(r.scopes_.back());
    r.scopes_.pop_back();
    // Comes after the resize because byClass_ still points at the tables just destroyed, and the
    // rebuild also brings back classes whose entry had been replaced.
    r.indexClasses();
}

namespace detail {
using json::Kind;
using json::Node;

// Returns false so that a loader can report and fail in one statement.
static bool wrongKind(const Node& n, LoadContext& c, const char* expected) {
    c.error(n, std::string("expected ") + expected + ", got " + Node::kindName(n.kind));
    return false;
}

bool loadInt(int& m, const Node& n, LoadContext& c) {
    if (n.kind != Kind::Number) return wrongKind(n, c, "an integer");
    // Judges the value and not the spelling, so 3.0 and 1e3 load as 3 and 1000. The range is
    // tested on the double, which holds both int limits exactly, before the cast.
    if (n.number != std::floor(n.number) || n.number < std::numeric_limits<int>::min() ||
        n.number > std::numeric_limits<int>::max()) {
        c.error(n, "expected a 32-bit integer, got " + formatFloat(static_cast<float>(n.number)));
        return false;
    }
    m = static_cast<int>(n.number);
    return true;
}
bool loadFloat(float& m, const Node& n, LoadContext& c) {
    if (n.kind != Kind::Number) return wrongKind(n, c, "a number");
    m = static_cast<float>(n.number);
    return true;
}
bool loadBool(bool& m, const Node& n, LoadContext& c) {
    if (n.kind != Kind::Bool) return wrongKind(n, c, "true or false");
    m = n.boolean;
    return true;
}
bool loadString(std::string& m, const Node& n, LoadContext& c) {
    // Null is accepted as an empty string.
    if (n.kind == Kind::Null) return m.clear(), true;
    if (n.kind != Kind::String) return wrongKind(n, c, "a string");
    m = n.text;
    return true;
}
// `out` must point at `count` floats in a row. Elements are stored as they are read, so if the
// third is wrong the first two have already changed.
bool loadVec(float* out, int count, const Node& n, LoadContext& c) {
    if (n.kind != Kind::Array || static_cast<int>(n.items.size()) != count) {
        c.error(n, "expected an array of " + std::to_string(count) + " numbers");
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (n.items[i].kind != Kind::Number) return wrongKind(n.items[i], c, "a number");
        out[i] = static_cast<float>(n.items[i].number);
    }
    return true;
}
bool loadColor(Vec4& m, const Node& n, LoadContext& c) {
    if (n.kind == Kind::String) {
        const std::string& s = n.text;
        auto hex = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.f; };
        // Checked before hex() is used, so std::stoi never meets a character it would throw on.
        bool digits = s.size() > 1 && s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (s[0] == '#' && digits && (s.size() == 7 || s.size() == 9)) {
            // "#ff8000" gives 1, 0.502, 0 and an alpha of 1; the nine-character form takes alpha
            // from its last two digits.
            m = Vec4(hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.f);
            return true;
        }
        c.error(n, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
        return false;
    }
    if (n.kind == Kind::Array && (n.items.size() == 3 || n.items.size() == 4)) {
        // Collected here first, so a bad element leaves the field as it was. With three numbers
        // alpha stays 1.
        float v[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < n.items.size(); ++i) {
            if (n.items[i].kind != Kind::Number) return wrongKind(n.items[i], c, "a number");
            v[i] = static_cast<float>(n.items[i].number);
        }
        m = Vec4(v[0], v[1], v[2], v[3]);
        return true;
    }
    return wrongKind(n, c, "a colour (\"#rrggbb\" or [r, g, b, a])");
}
// True means only that the reference was queued: the path is looked up later and written through
// &m, so the field must not move until then.
bool loadObjectRef(ObjectRef& m, const Node& n, LoadContext& c) {
    if (n.kind == Kind::Null) return m.id = {}, true;
    if (n.kind != Kind::String) return wrongKind(n, c, "an object path or null");
    c.deferObject(n, n.text, &m);
    return true;
}
// Like loadObjectRef(), but the target must also pass `accepts`, which tests for the field's
// class. A plain path gives no type name; the object form may add one, and a "type" that is absent
// or not a string counts as none.
bool loadComponentRef(ComponentId& m, const Node& n, LoadContext& c, bool (*accepts)(Component*)) {
    if (n.kind == Kind::Null) return m = {}, true;
    if (n.kind == Kind::String) {
        c.deferComponent(n, n.text, "", accepts, &m);
        return true;
    }
    if (n.kind == Kind::Object) {
        const Node* path = n.find("path");
        const Node* type = n.find("type");
        if (!path || path->kind != Kind::String) {
            c.error(n, "expected {\"path\": \"...\", \"type\": \"...\"}");
            return false;
        }
        c.deferComponent(n, path->text, type && type->kind == Kind::String ? type->text : "", accepts, &m);
        return true;
    }
    return wrongKind(n, c, "a component reference (a path, {\"path\", \"type\"} or null)");
}
bool loadArg(CallArg& m, const Node& n, LoadContext& c) {
    switch (n.kind) {
        case Kind::Null:
            m = CallArg{};
            return true;
        case Kind::Bool:
            m = CallArg{n.boolean};
            return true;
        case Kind::String:
            m = CallArg{n.text};
            return true;
        case Kind::Number:
            // The spelling decides the type: 1 becomes an int and 1.0 a float. This matters later,
            // as asBool() accepts the first and refuses the second. Whole numbers beyond 32 bits
            // become floats.
            if (n.integral && n.number >= -2147483648.0 && n.number <= 2147483647.0)
                m = CallArg{static_cast<int>(n.number)};
            else
                m = CallArg{static_cast<float>(n.number)};
            return true;
        default:
            return wrongKind(n, c, "a number, a boolean, a string or null");
    }
}
// `record` must be of the type that `info` describes, as the field functions cast it unchecked.
// Fields absent from the JSON keep their defaults.
bool loadRecord(void* record, const RecordInfo& info, const Node& n, LoadContext& c) {
    if (n.kind != Kind::Object) return wrongKind(n, c, "an object");
    bool ok = true;
    // Each field's load overwrites c.fieldName, so the outer name is kept for the messages here
    // and put back at the end.
    const char* outer = c.fieldName;
    for (auto& [key, value] : n.members) {
        const FieldInfo* f = info.field(key);
        if (!f) {
            c.error(value, "unknown field \"" + key + "\" in " + (outer ? outer : "record"));
            ok = false;
            continue;
        }
        // load() stands first so that it runs even after a failure, and one pass reports the
        // errors of all fields.
        ok = f->load(record, value, c) && ok;
    }
    c.fieldName = outer;
    return ok;
}
// Together with arrayItem(), lets the list codec in the header walk an array while json::Node is
// only declared there. arrayItem() does not check its index, so it must stay below the count given
// here.
bool expectArray(const Node& n, LoadContext& c, size_t& count) {
    if (n.kind != Kind::Array) return wrongKind(n, c, "an array");
    count = n.items.size();
    return true;
}
const Node& arrayItem(const Node& n, size_t i) {
    return n.items[i];
}

std::string formatFloat(float v) {
    char buf[32];
    // %g keeps six significant digits: 0.1f prints as "0.1", and 1234567 as "1.23457e+06".
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}
}  // namespace detail
}  // namespace fd
