#pragma once
// Reflection: each component type declares, in one place, its fields (scene name -> member, with
// the member's own default) and its operations (name -> member function taking nothing or one int,
// float, bool or string). The same table serves the scene loader, button bindings, animation
// events, delayed calls and the scenario runner.
//
//   static void describe(Schema<LevelFinisher>& s) {
//       s.field("WinDelay", &LevelFinisher::WinDelay).op("Finish", &LevelFinisher::Finish);
//   }
//   registerType<LevelFinisher>("LevelFinisher");   // in the module's registerXxxTypes()
//
// Each module registers its component types from one function of its own (registerUiTypes(),
// registerLevelFlowTypes(), ...); the program calls them all in layer order at start, and a test
// calls the ones it needs. Nothing registers itself.
//
// Plain records nested in fields (GameManager::Enables) describe themselves the same way.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/refs.h"

namespace fd {

namespace json {
struct Node;
}

// The constant argument of a bound call, or a value given by a scenario.
struct CallArg {
    std::variant<std::monostate, int, float, bool, std::string> value;

    CallArg() = default;
    CallArg(int v) : value(v) {}                         // NOLINT
    CallArg(float v) : value(v) {}                       // NOLINT
    CallArg(double v) : value(static_cast<float>(v)) {}  // NOLINT
    CallArg(bool v) : value(v) {}                        // NOLINT
    CallArg(std::string v) : value(std::move(v)) {}      // NOLINT
    CallArg(const char* v) : value(std::string(v)) {}    // NOLINT

    bool none() const { return value.index() == 0; }
    bool asInt(int& out) const;
    bool asFloat(float& out) const;
    bool asBool(bool& out) const;
    bool asString(std::string& out) const;
    std::string describe() const;
};

enum class ArgKind { None, Int, Float, Bool, String };

// What a field codec needs from the loader: where to report, and references to resolve once every
// object of the scene exists. The pointers given stay valid until resolution.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    virtual void error(const json::Node& at, const std::string& message) = 0;
    virtual void deferObject(const json::Node& at, std::string path, ObjectRef* out) = 0;
    virtual void deferComponent(const json::Node& at, std::string path, std::string typeName,
                                bool (*accepts)(Component*), ComponentId* out) = 0;
    // Runs after every reference is resolved; a non-empty result is the load's error.
    virtual void deferCheck(const json::Node& at, std::function<std::string()> check) = 0;
    // The name of the field being loaded, for messages and empty-handle logs.
    const char* fieldName = nullptr;
};

struct FieldInfo {
    std::string name;
    std::string typeName;
    // Each takes a pointer to the record or component that holds the field.
    std::function<bool(void*, const json::Node&, LoadContext&)> load;
    std::function<std::string(const void*)> format;
    std::function<bool(void*, const CallArg&)> assign;
};

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component*, const CallArg&)> call;
};

enum HookBits : uint8_t { kHookFixed = 1, kHookUpdate = 2, kHookLate = 4 };

struct TypeInfo {
    std::string name;
    const std::type_info* cls = nullptr;
    std::unique_ptr<Component> (*create)() = nullptr;
    void* (*self)(Component*) = nullptr;  // Component* -> the concrete type, as void*
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    uint8_t hooks = 0;

    const FieldInfo* field(std::string_view n) const;
    const OpInfo* op(std::string_view n) const;
};

// Fields of plain records nested in components.
struct RecordInfo {
    std::string name;
    std::vector<FieldInfo> fields;
    const FieldInfo* field(std::string_view n) const;
};

template <class T>
std::unique_ptr<TypeInfo> makeTypeInfo(const char* name);

class TypeRegistry {
public:
    static TypeRegistry& instance();
    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(const std::type_info& cls) const;
    // Registers T under `name`. The same class under the same name again is kept as it is, so a
    // register function may run more than once; another class under a taken name is refused (and
    // logged), unless it stands in for it inside a ScopedTypes.
    template <class T>
    const TypeInfo* add(const char* name) {
        if (const TypeInfo* known = find(name); known && *known->cls == typeid(T)) return known;
        return add(makeTypeInfo<T>(name));
    }
    std::vector<const TypeInfo*> all() const;

private:
    friend class ScopedTypes;
    const TypeInfo* add(std::unique_ptr<TypeInfo> info);
    void indexClasses();

    // In registration order; lookups by name take the newest, so a stand-in hides the original.
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<const std::type_info*, const TypeInfo*> byClass_;
    std::vector<size_t> scopes_;  // size of types_ when each open ScopedTypes began
};

// Registers a component type for scene files, bound calls and lookups by name.
template <class T>
const TypeInfo* registerType(const char* name) {
    return TypeRegistry::instance().add<T>(name);
}

// For tests: types registered while one of these lives may take a name already registered (the
// stand-in wins lookups by name), and every type registered meanwhile is dropped when it ends,
// bringing back what it hid. Objects built from those types must be gone by then.
class ScopedTypes {
public:
    ScopedTypes();
    ~ScopedTypes();
    ScopedTypes(const ScopedTypes&) = delete;
    ScopedTypes& operator=(const ScopedTypes&) = delete;
};

// ---- field codecs -------------------------------------------------------------------------------

template <class M, class = void>
struct Codec;  // specialised below for every type a field may have

template <class M>
const RecordInfo& recordInfo();

namespace detail {
bool loadInt(int&, const json::Node&, LoadContext&);
bool loadFloat(float&, const json::Node&, LoadContext&);
bool loadBool(bool&, const json::Node&, LoadContext&);
bool loadString(std::string&, const json::Node&, LoadContext&);
bool loadVec(float* out, int n, const json::Node&, LoadContext&);
bool loadColor(Vec4&, const json::Node&, LoadContext&);
bool loadObjectRef(ObjectRef&, const json::Node&, LoadContext&);
bool loadComponentRef(ComponentId&, const json::Node&, LoadContext&, bool (*accepts)(Component*));
bool loadArg(CallArg&, const json::Node&, LoadContext&);
bool loadRecord(void* record, const RecordInfo& info, const json::Node&, LoadContext&);
bool expectArray(const json::Node&, LoadContext&, size_t& count);
const json::Node& arrayItem(const json::Node&, size_t i);
std::string formatFloat(float v);
}  // namespace detail

template <>
struct Codec<int> {
    static constexpr const char* name = "int";
    static bool load(int& m, const json::Node& n, LoadContext& c) { return detail::loadInt(m, n, c); }
    static std::string format(const int& m) { return std::to_string(m); }
    static bool assign(int& m, const CallArg& a) { return a.asInt(m); }
};
template <>
struct Codec<float> {
    static constexpr const char* name = "float";
    static bool load(float& m, const json::Node& n, LoadContext& c) { return detail::loadFloat(m, n, c); }
    static std::string format(const float& m) { return detail::formatFloat(m); }
    static bool assign(float& m, const CallArg& a) { return a.asFloat(m); }
};
template <>
struct Codec<bool> {
    static constexpr const char* name = "bool";
    static bool load(bool& m, const json::Node& n, LoadContext& c) { return detail::loadBool(m, n, c); }
    static std::string format(const bool& m) { return m ? "true" : "false"; }
    static bool assign(bool& m, const CallArg& a) { return a.asBool(m); }
};
template <>
struct Codec<std::string> {
    static constexpr const char* name = "string";
    static bool load(std::string& m, const json::Node& n, LoadContext& c) {
        return detail::loadString(m, n, c);
    }
    static std::string format(const std::string& m) { return m; }
    static bool assign(std::string& m, const CallArg& a) { return a.asString(m); }
};
template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr const char* name = "int";
    static bool load(E& m, const json::Node& n, LoadContext& c) {
        int v = static_cast<int>(m);
        if (!detail::loadInt(v, n, c)) return false;
        m = static_cast<E>(v);
        return true;
    }
    static std::string format(const E& m) { return std::to_string(static_cast<int>(m)); }
    static bool assign(E& m, const CallArg& a) {
        int v;
        if (!a.asInt(v)) return false;
        m = static_cast<E>(v);
        return true;
    }
};
template <>
struct Codec<Vec2> {
    static constexpr const char* name = "vector2";
    static bool load(Vec2& m, const json::Node& n, LoadContext& c) { return detail::loadVec(&m.x, 2, n, c); }
    static std::string format(const Vec2& m) {
        return detail::formatFloat(m.x) + " " + detail::formatFloat(m.y);
    }
    static bool assign(Vec2&, const CallArg&) { return false; }
};
template <>
struct Codec<Vec3> {
    static constexpr const char* name = "vector3";
    static bool load(Vec3& m, const json::Node& n, LoadContext& c) { return detail::loadVec(&m.x, 3, n, c); }
    static std::string format(const Vec3& m) {
        return detail::formatFloat(m.x) + " " + detail::formatFloat(m.y) + " " + detail::formatFloat(m.z);
    }
    static bool assign(Vec3&, const CallArg&) { return false; }
};
template <>
struct Codec<Vec4> {  // colours: [r, g, b(, a)] in 0..1 or "#rrggbb(aa)"
    static constexpr const char* name = "colour";
    static bool load(Vec4& m, const json::Node& n, LoadContext& c) { return detail::loadColor(m, n, c); }
    static std::string format(const Vec4& m) {
        return detail::formatFloat(m.x) + " " + detail::formatFloat(m.y) + " " + detail::formatFloat(m.z) +
               " " + detail::formatFloat(m.w);
    }
    static bool assign(Vec4&, const CallArg&) { return false; }
};
template <>
struct Codec<ObjectRef> {
    static constexpr const char* name = "object";
    static bool load(ObjectRef& m, const json::Node& n, LoadContext& c) {
        m.field = c.fieldName;
        return detail::loadObjectRef(m, n, c);
    }
    static std::string format(const ObjectRef& m) {
        auto* o = m.get();
        return o ? o->path() : "null";
    }
    static bool assign(ObjectRef&, const CallArg&) { return false; }
};
template <class T>
struct Codec<Ref<T>> {
    static constexpr const char* name = "component";
    static bool accepts(Component* c) { return typeCast<T>(c) != nullptr; }
    static bool load(Ref<T>& m, const json::Node& n, LoadContext& c) {
        m.field = c.fieldName;
        return detail::loadComponentRef(m.id, n, c, &accepts);
    }
    static std::string format(const Ref<T>& m) {
        auto* o = m.object();
        return o ? o->path() : "null";
    }
    static bool assign(Ref<T>&, const CallArg&) { return false; }
};
template <>
struct Codec<CallArg> {  // a constant argument: a number, a boolean, a string or null
    static constexpr const char* name = "argument";
    static bool load(CallArg& m, const json::Node& n, LoadContext& c) { return detail::loadArg(m, n, c); }
    static std::string format(const CallArg& m) { return m.describe(); }
    static bool assign(CallArg& m, const CallArg& a) { return m = a, true; }
};
template <class E>
struct Codec<std::vector<E>> {
    static constexpr const char* name = "list";
    static bool load(std::vector<E>& m, const json::Node& n, LoadContext& c) {
        size_t count = 0;
        if (!detail::expectArray(n, c, count)) return false;
        // Sized first so that references deferred into the elements keep their addresses.
        m.clear();
        m.resize(count);
        bool ok = true;
        for (size_t i = 0; i < count; ++i) ok = Codec<E>::load(m[i], detail::arrayItem(n, i), c) && ok;
        return ok;
    }
    static std::string format(const std::vector<E>& m) { return std::to_string(m.size()) + " items"; }
    static bool assign(std::vector<E>&, const CallArg&) { return false; }
};

template <class R>
concept DescribedRecord = requires(R r) {
    R::describe;
}
&&!std::is_base_of_v<Component, R>;

template <DescribedRecord R>
struct Codec<R> {
    static constexpr const char* name = "record";
    static bool load(R& m, const json::Node& n, LoadContext& c) {
        return detail::loadRecord(&m, recordInfo<R>(), n, c);
    }
    static std::string format(const R&) { return "{...}"; }
    static bool assign(R&, const CallArg&) { return false; }
};

// ---- schema -------------------------------------------------------------------------------------

template <class T>
class Schema {
public:
    explicit Schema(std::vector<FieldInfo>& fields, std::vector<OpInfo>* ops) : fields_(fields), ops_(ops) {}

    // Members of a base class may be listed too (`&Base::field`).
    template <class M, class B>
    requires std::is_base_of_v<B, T> Schema& field(const char* name, M B::*member) {
        FieldInfo f;
        f.name = name;
        f.typeName = Codec<M>::name;
        f.load = [member, name](void* self, const json::Node& n, LoadContext& c) {
            c.fieldName = name;
            return Codec<M>::load(static_cast<T*>(self)->*member, n, c);
        };
        f.format = [member](const void* self) {
            return Codec<M>::format(static_cast<const T*>(self)->*member);
        };
        f.assign = [member](void* self, const CallArg& a) {
            return Codec<M>::assign(static_cast<T*>(self)->*member, a);
        };
        fields_.push_back(std::move(f));
        return *this;
    }

    Schema& op(const char* name, void (T::*fn)()) {
        return addOp(name, ArgKind::None, [fn](T& t, const CallArg&) { (t.*fn)(); });
    }
    Schema& op(const char* name, void (T::*fn)(int)) {
        return addOp(name, ArgKind::Int, [fn](T& t, const CallArg& a) {
            int v = 0;
            a.asInt(v);
            (t.*fn)(v);
        });
    }
    Schema& op(const char* name, void (T::*fn)(float)) {
        return addOp(name, ArgKind::Float, [fn](T& t, const CallArg& a) {
            float v = 0;
            a.asFloat(v);
            (t.*fn)(v);
        });
    }
    Schema& op(const char* name, void (T::*fn)(bool)) {
        return addOp(name, ArgKind::Bool, [fn](T& t, const CallArg& a) {
            bool v = false;
            a.asBool(v);
            (t.*fn)(v);
        });
    }
    Schema& op(const char* name, void (T::*fn)(std::string)) {
        return addOp(name, ArgKind::String, [fn](T& t, const CallArg& a) {
            std::string v;
            a.asString(v);
            (t.*fn)(v);
        });
    }
    Schema& op(const char* name, void (T::*fn)(const std::string&)) {
        return addOp(name, ArgKind::String, [fn](T& t, const CallArg& a) {
            std::string v;
            a.asString(v);
            (t.*fn)(v);
        });
    }
    // Takes over the fields and operations of a described base class.
    template <class B>
    Schema& base() {
        static_assert(std::is_base_of_v<B, T>);
        std::vector<FieldInfo> baseFields;
        std::vector<OpInfo> baseOps;
        Schema<B> s(baseFields, ops_ ? &baseOps : nullptr);
        B::describe(s);
        for (auto& f : baseFields) {
            FieldInfo g = f;
            g.load = [l = f.load](void* self, const json::Node& n, LoadContext& c) {
                return l(static_cast<B*>(static_cast<T*>(self)), n, c);
            };
            g.format = [fm = f.format](const void* self) {
                return fm(static_cast<const B*>(static_cast<const T*>(self)));
            };
            g.assign = [as = f.assign](void* self, const CallArg& a) {
                return as(static_cast<B*>(static_cast<T*>(self)), a);
            };
            fields_.push_back(std::move(g));
        }
        if (ops_)
            for (auto& o : baseOps) ops_->push_back(o);
        return *this;
    }

private:
    template <class F>
    Schema& addOp(const char* name, ArgKind kind, F f) {
        if (ops_)
            ops_->push_back(
                OpInfo{name, kind, [f](Component* c, const CallArg& a) { f(*static_cast<T*>(c), a); }});
        return *this;
    }
    std::vector<FieldInfo>& fields_;
    std::vector<OpInfo>* ops_;
};

template <class M>
const RecordInfo& recordInfo() {
    static const RecordInfo info = [] {
        RecordInfo r;
        r.name = typeid(M).name();
        Schema<M> s(r.fields, nullptr);
        M::describe(s);
        return r;
    }();
    return info;
}

template <class T>
std::unique_ptr<TypeInfo> makeTypeInfo(const char* name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->cls = &typeid(T);
    info->create = [] { return std::unique_ptr<Component>(new T()); };
    info->self = [](Component* c) -> void* { return static_cast<T*>(c); };
    Schema<T> s(info->fields, &info->ops);
    if constexpr (requires { T::describe(s); }) T::describe(s);
    // A hook counts only when the type itself (or a base below Component) overrides it.
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>)
        info->hooks |= kHookFixed;
    if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) info->hooks |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) info->hooks |= kHookLate;
    return info;
}

// The type table of a component class, by its class (null if it was never registered).
const TypeInfo* typeInfoOf(const std::type_info& cls);

}  // namespace fd
