/*
 * Reads a scene's JSON files and builds its objects in a world. A Reader works through a queue of
 * paths, one for each step(), and files it reads add the paths they mention; take() then hands
 * over the parsed SceneData. instantiate() runs a Builder over that data in two passes: the first
 * creates objects and components and loads their fields, the second resolves references by path,
 * since a reference may name an object built later. The first error stops the build, and the roots
 * made so far are destroyed.
 */
#include "platform/core/scene_library.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"

namespace fd {

using json::Kind;
using json::Node;

namespace {

// Calls `visit` with each '/'-separated part of a path in turn, empty ones included, until it
// returns false; false then.
template <class Visit>
bool eachPart(std::string_view path, Visit&& visit) {
    // "a//b" gives "a", "" and "b", and an empty path gives one empty part, so visitors have to
    // expect empty parts.
    for (;;) {
        const size_t slash = path.find('/');
        if (!visit(path.substr(0, slash))) return false;
        if (slash == std::string_view::npos) return true;
        path.remove_prefix(slash + 1);
    }
}

// Included and prefab paths stay inside the scenes folder.
bool safeRelativePath(const std::string& p) {
    if (p.empty() || p[0] == '/' || p.find('\\') != std::string::npos) return false;
    if (!eachPart(p, [](std::string_view part) { return !part.empty() && part != "." && part != ".."; }))
        return false;
    // The name needs something before the ending: ".json" alone is 5 characters long and is
    // refused.
    return p.size() > 5 && p.ends_with(".json");
}

// Gathers the files a parsed file mentions, with the node of each mention for error messages. It
// goes down only through "objects", "children" and "prefab", so a component field that happens to
// be called "include" is not taken for a file. The list must cover what Builder will look up,
// because building reads no files.
void collectFiles(const Node& n, std::vector<std::pair<std::string, const Node*>>& out, bool topLevel) {
    if (n.kind == Kind::Object) {
        for (auto& [name, v] : n.members) {
            // Compared as views: against a view of a literal, a different length settles it at once.
            const std::string_view k = name;
            if (k == "include") {
                if (v.kind == Kind::String) out.emplace_back(v.text, &v);
                // An array of includes counts only at the top of a file, as in buildFile(); inside
                // a list of objects an include names a single file.
                if (v.kind == Kind::Array && topLevel)
                    for (auto& i : v.items)
                        if (i.kind == Kind::String) out.emplace_back(i.text, &i);
            } else if (k == "prefab" && v.kind == Kind::String) {
                // A string names the prefab file an instance is made from; an object under the
                // same key is the body of a prefab file and is searched below.
                out.emplace_back(v.text, &v);
            } else if (k == "objects" || k == "children" || k == "prefab") {
                collectFiles(v, out, false);
            }
        }
    } else if (n.kind == Kind::Array) {
        for (auto& i : n.items) collectFiles(i, out, false);
    }
}

}  // namespace

bool SceneLibrary::readText(const std::string& path, std::string& out, std::string& error) const {
    // Texts held in memory win over files on disk with the same path.
    if (auto it = texts_.find(path); it != texts_.end()) {
        out = it->second;
        return true;
    }
    std::filesystem::path full = std::filesystem::path(folder_) / path;
    std::error_code ec;
    auto size = std::filesystem::file_size(full, ec);
    if (ec) {
        error = path + ": cannot read the file (" + ec.message() + ")";
        return false;
    }
    // Checked before reading, so an oversized file is turned down without being loaded into
    // memory.
    if (size > json::Limits{}.maxBytes) {
        error = path + ": the file is larger than " + std::to_string(json::Limits{}.maxBytes) + " bytes";
        return false;
    }
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the file";
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

std::vector<std::string> SceneLibrary::names() const {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(folder_, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path().stem().string());
    // Texts in memory count as scenes too when they lie at the top level: "Menu.json" gives
    // "Menu", while a path with a '/' is left out, just as the loop above does not enter
    // subfolders.
    for (auto& [p, t] : texts_)
        if (p.find('/') == std::string::npos && p.ends_with(".json"))
            out.push_back(p.substr(0, p.size() - 5));
    // A scene may be both on disk and in memory; sorting puts equal names side by side so that
    // unique() can drop the second.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

bool SceneLibrary::has(std::string_view name) const {
    auto all = names();
    return std::find(all.begin(), all.end(), name) != all.end();
}

SceneLibrary::Reader SceneLibrary::reader(std::string_view name) const {
    Reader r;
    r.library_ = this;
    r.data_ = std::make_unique<SceneData>();
    r.data_->name = std::string(name);
    r.data_->mainFile = std::string(name) + ".json";
    // The name is checked here because step() checks only paths that came from a node, and the
    // main file has none. A refused name leaves the queue empty and error_ set, so the first
    // step() already reports the end.
    if (name.empty() || name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos)
        r.error_ = "\"" + std::string(name) + "\" is not a scene name";
    else
        r.queue_.emplace_back(r.data_->mainFile, nullptr);
    return r;
}

// Handles one queue entry and returns true when nothing is left to do, after an error as well as
// after the last file; take() tells the two apart.
bool SceneLibrary::Reader::step(float& progress) {
    if (!error_.empty() || read_ >= queue_.size()) {
        progress = 1;
        return true;
    }
    // Copied out of the queue, because the paths pushed below may move its elements.
    auto [path, from] = queue_[read_++];
    auto& data = *data_;
    // A path may be queued many times, by several includes or by files that include each other.
    // Skipping those already read makes the queue run dry even for a cycle, which includeFile()
    // reports later.
    if (!data.files.count(path)) {
        if (from && !safeRelativePath(path)) {
            error_ =
                from->where() + ": \"" + path + "\" is not a path to a .json file inside the scenes folder";
        } else if (data.files.size() >= kMaxFiles) {
            error_ = path + ": a scene may not use more than " + std::to_string(kMaxFiles) + " files";
        } else {
            std::string text, err;
            if (!library_->readText(path, text, err)) {
                error_ = from ? from->where() + ": " + err : err;
                // For the main file, a name that is not among the scenes gets a plainer message
                // than the failed read; a scene that exists but cannot be read keeps the reason.
                if (!from && !library_->has(data.name)) error_ = "no scene named \"" + data.name + "\"";
            } else {
                // The parser is given the address of the stored name, not of the local path, which
                // is gone when this call returns.
                data.fileNames.push_back(path);
                auto parsed = json::parse(text, &data.fileNames.back());
                if (!parsed.ok()) {
                    error_ = parsed.error;
                } else {
                    // Moved into its final place before the mentions are collected, since the
                    // queue keeps pointers to nodes inside it.
                    auto& node = data.files[path] = std::move(parsed.root);
                    std::vector<std::pair<std::string, const Node*>> more;
                    collectFiles(node, more, true);
                    for (auto& m : more) queue_.push_back(m);
                }
            }
        }
    }
    // The 1 added keeps the value below 1 until the end. If the main file mentions 3 others, the
    // first step gives 1 / (4 + 1) = 0.2. A later file that queues many more can make the value
    // drop.
    progress = static_cast<float>(read_) / static_cast<float>(queue_.size() + 1);
    if (!error_.empty() || read_ >= queue_.size()) {
        progress = 1;
        return true;
    }
    return false;
}

// Meant to be called once step() has returned true; before that the data would lack the files
// still queued. The data is moved out, so the reader has none afterwards.
std::unique_ptr<SceneData> SceneLibrary::Reader::take(std::string& error) {
    if (!error_.empty()) {
        error = error_;
        return nullptr;
    }
    return std::move(data_);
}

std::unique_ptr<SceneData> SceneLibrary::read(std::string_view name, std::string& error) const {
    Reader r = reader(name);
    float p;
    while (!r.step(p)) {
    }
    return r.take(error);
}

// ---- building -------------------------------------------------------------------------------------

namespace {

// Turns parsed nodes into objects, and serves as the context through which field loaders report
// errors and postpone references. Since current, currentType and fieldName describe the value
// being loaded, they must be right before a loader runs: both messages and postponed entries take
// their place from them.
class Builder final : public LoadContext {
public:
    Builder(World& w, const SceneData& d) : world(w), data(d) {}

    World& world;
    const SceneData& data;
    // Doubles as the failure flag: once it is set, the building loops stop at their next check.
    std::string firstError;
    // Only the objects without a parent: absolute paths start from them, and destroying them
    // undoes a failed build.
    std::vector<GameObject*> roots;
    std::vector<GameObject*> all;
    GameObject* current = nullptr;
    std::string currentType;
    // The files being expanded at the moment, the main file first. A file is on it only while it
    // is open, so using one twice side by side is fine and using it inside itself is an error.
    std::vector<std::string> fileStack;

    // Where in the scene a value was written: put into words ("/Obj/Path: Type.Field") only for a
    // message, since most references and checks never need one.
    struct Place {
        const GameObject* object = nullptr;
        // A copy, because currentType has changed by the time a postponed entry is put into words.
        std::string type;
        const char* field = nullptr;

        std::string text() const {
            std::string s = object ? object->path() : std::string("(scene)");
            if (!type.empty()) {
                s += ": " + type;
                if (field) s += std::string(".") + field;
            }
            return s;
        }
    };
    Place here() const { return {current, currentType, fieldName}; }

    struct Deferred {
        const Node* at = nullptr;
        std::string path;
        GameObject* from = nullptr;
        Place where;
        // One of object and component is set, and resolveAll() writes the id through it. The field
        // it points to must therefore stay where it is until then.
        ObjectRef* object = nullptr;
        ComponentId* component = nullptr;
        std::string typeName;
        bool (*accepts)(Component*) = nullptr;
    };
    std::vector<Deferred> deferred;
    struct Check {
        const Node* at = nullptr;
        Place where;
        std::function<std::string()> check;
    };
    std::vector<Check> checks;
    void deferCheck(const Node& at, std::function<std::string()> check) override {
        checks.push_back(Check{&at, here(), std::move(check)});
    }

    bool failed() const { return !firstError.empty(); }

    void fail(const Node& at, const std::string& message) {
        // Later errors are dropped, so the message names the place where things first went wrong.
        if (firstError.empty()) firstError = at.where() + ": " + here().text() + ": " + message;
    }
    void error(const Node& at, const std::string& message) override { fail(at, message); }
    // A reference to resolve once the whole scene is built, remembered with where it was written.
    Deferred& defer(const Node& at, std::string path) {
        // The reference returned is good only until the next entry is added, so callers fill in
        // the rest at once.
        Deferred& d = deferred.emplace_back();
        d.at = &at;
        d.path = std::move(path);
        d.from = current;
        d.where = here();
        return d;
    }
    void deferObject(const Node& at, std::string path, ObjectRef* out) override {
        defer(at, std::move(path)).object = out;
    }
    void deferComponent(const Node& at, std::string path, std::string typeName, bool (*accepts)(Component*),
                        ComponentId* out) override {
        Deferred& d = defer(at, std::move(path));
        d.component = out;
        d.typeName = std::move(typeName);
        d.accepts = accepts;
    }

    const Node* fileRoot(const std::string& path) const {
        auto it = data.files.find(path);
        return it == data.files.end() ? nullptr : &it->second;
    }

    // A list of objects (a file's "objects" or an object's "children"), with includes expanded.
    void buildList(const Node& list, GameObject* parent, int depth) {
        if (list.kind != Kind::Array) return fail(list, "expected an array of objects");
        for (auto& item : list.items) {
            if (failed()) return;
            // An include stands alone in its item. With other members beside it the item is built
            // as an object, and "include" is then reported as an unknown member.
            if (item.kind == Kind::Object && item.members.size() == 1 && item.members[0].first == "include") {
                includeFile(item.members[0].second, parent, depth);
            } else {
                buildObject(item, parent, depth, nullptr);
            }
        }
    }

    void includeFile(const Node& pathNode, GameObject* parent, int depth) {
        if (pathNode.kind != Kind::String) return fail(pathNode, "expected a file path");
        const std::string& path = pathNode.text;
        // If a.json includes b.json and b.json includes a.json, the message reads "a.json ->
        // b.json -> a.json".
        if (std::find(fileStack.begin(), fileStack.end(), path) != fileStack.end()) {
            std::string cycle;
            for (auto& f : fileStack) cycle += f + " -> ";
            return fail(pathNode, "include cycle: " + cycle + path);
        }
        const Node* root = fileRoot(path);
        if (!root) return fail(pathNode, "included file \"" + path + "\" was not read");
        fileStack.push_back(path);
        // Parent and depth pass through unchanged: the included objects take the place of the
        // include, as if written there.
        buildFile(*root, parent, depth);
        fileStack.pop_back();
    }

    void buildFile(const Node& root, GameObject* parent, int depth) {
        if (root.kind != Kind::Object) return fail(root, "expected an object with \"objects\"");
        // Members are handled in the order written, so an "include" placed before "objects" puts
        // its objects first.
        for (auto& [name, v] : root.members) {
            const std::string_view k = name;
            if (failed()) return;
            if (k == "include") {
                if (v.kind == Kind::String) {
                    includeFile(v, parent, depth);
                } else if (v.kind == Kind::Array) {
                    for (auto& i : v.items) {
                        includeFile(i, parent, depth);
                        if (failed()) return;
                    }
                } else {
                    fail(v, "expected a file path or an array of them");
                }
            } else if (k == "objects") {
                buildList(v, parent, depth);
            } else if (k != "name" && k != "comment") {
                fail(v, "unknown member \"" + name + "\" of a scene file");
            }
        }
    }

    // Without `instance`, n is an object as written in a list. With it, n is the body of a prefab
    // and `instance` the node that asked for it, whose members are laid over the body. Null means
    // that nothing was created; an object may also be returned after a failure inside it, so
    // failed() is the test to use.
    GameObject* buildObject(const Node& n, GameObject* parent, int depth, const Node* instance) {
        if (n.kind != Kind::Object) {
            fail(n, "expected an object");
            return nullptr;
        }
        // Depth starts at 0 for roots and grows only through "children". Prefabs do not raise it;
        // the stack of open files is what stops one that contains itself.
        if (depth > SceneLibrary::kMaxObjectDepth) {
            fail(n, "objects nested more than " + std::to_string(SceneLibrary::kMaxObjectDepth) + " deep");
            return nullptr;
        }
        if (const Node* prefab = n.find("prefab"); prefab && !instance) {
            if (prefab->kind != Kind::String) {
                fail(*prefab, "expected a prefab file path");
                return nullptr;
            }
            if (std::find(fileStack.begin(), fileStack.end(), prefab->text) != fileStack.end()) {
                fail(*prefab, "prefab \"" + prefab->text + "\" contains itself");
                return nullptr;
            }
            const Node* file = fileRoot(prefab->text);
            const Node* body = file ? file->find("prefab") : nullptr;
            if (!body) {
                fail(*prefab, "\"" + prefab->text + "\" is not a prefab file (it has no \"prefab\" object)");
                return nullptr;
            }
            fileStack.push_back(prefab->text);
            // The same function builds the body, with this node as the instance, under the parent
            // the instance was written for.
            GameObject* o = buildObject(*body, parent, depth, &n);
            fileStack.pop_back();
            return o;
        }

        // The instance's name wins over the prefab's. One that is not a string gives "Object" here
        // and is reported by applyObject().
        const Node* nameNode = (instance ? instance->find("name") : nullptr);
        if (!nameNode) nameNode = n.find("name");
        std::string name = nameNode && nameNode->kind == Kind::String ? nameNode->text : "Object";
        // Settled before the object exists, because create() takes the active flag; applyObject()
        // therefore passes over "active".
        const Node* activeNode =
            instance && instance->find("active") ? instance->find("active") : n.find("active");
        bool active = true;
        if (activeNode) {
            if (activeNode->kind != Kind::Bool) {
                fail(*activeNode, "active: expected true or false");
                return nullptr;
            }
            active = activeNode->boolean;
        }
        GameObject& o = world.create(name, parent, active);
        all.push_back(&o);
        if (!parent) roots.push_back(&o);
        // Children are built while their parent is still being applied, so the previous object is
        // put back for the messages that follow.
        GameObject* saved = current;
        current = &o;
        // The prefab's body first, the instance second: a tag or position in the instance replaces
        // the prefab's, while its components and children are added to those already there.
        applyObject(n, o, depth, true);
        if (instance && !failed()) applyObject(*instance, o, depth, false);
        current = saved;
        return &o;
    }

    // The members of an object node; `own` is false for a prefab instance laid over its prefab.
    void applyObject(const Node& n, GameObject& o, int depth, bool own) {
        // Order counts here too: an override can reach a child or component that the instance adds
        // itself only if "children" or "components" is written before "overrides".
        for (auto& [name, v] : n.members) {
            const std::string_view k = name;
            if (failed()) return;
            currentType.clear();
            fieldName = nullptr;
            if (k == "name" || k == "active" || k == "comment" || k == "prefab") {
                if (k == "name" && v.kind != Kind::String) fail(v, "name: expected a string");
            } else if (k == "tag") {
                if (v.kind != Kind::String) return fail(v, "tag: expected a string");
                o.setTag(v.text);
            } else if (k == "position" || k == "rotation" || k == "scale") {
                Vec3 value;
                fieldName = nullptr;
                // A false gets no message here, so loadVec must have reported the error through
                // the context it is given.
                if (!detail::loadVec(&value.x, 3, v, *this)) return;
                if (k == "position")
                    o.setLocalPosition(value);
                else if (k == "rotation")
                    o.setLocalEuler(value);
                else
                    o.setLocalScale(value);
            } else if (k == "components") {
                if (v.kind != Kind::Array) return fail(v, "components: expected an array");
                for (auto& c : v.items) {
                    buildComponent(c, o);
                    if (failed()) return;
                }
            } else if (k == "children") {
                buildList(v, &o, depth + 1);
            } else if (k == "overrides" && !own) {
                applyOverrides(v, o);
            } else {
                fail(v, "unknown member \"" + name + "\" of an object");
            }
        }
        currentType.clear();
        fieldName = nullptr;
    }

    void loadFields(const Node& c, Component& comp, const TypeInfo& info) {
        // The field loaders work on this pointer, obtained from the type's own info, and not on
        // the Component pointer.
        void* self = info.self(&comp);
        for (auto& [name, v] : c.members) {
            const std::string_view k = name;
            if (failed()) return;
            if (k == "type" || k == "comment") continue;
            fieldName = nullptr;
            // Handled before the field lookup, so a type's own field called "enabled" would not be
            // reached from a scene.
            if (k == "enabled") {
                if (v.kind != Kind::Bool) return fail(v, "enabled: expected true or false");
                comp.setEnabled(v.boolean);
                continue;
            }
            const FieldInfo* f = info.field(k);
            if (!f) {
                fieldName = nullptr;
                return fail(v, "unknown field \"" + name + "\"");
            }
            // Points at the name kept in the type info, not at the text in the file, because
            // postponed entries hold on to this pointer after loading has moved on.
            fieldName = f->name.c_str();
            f->load(self, v, *this);
            fieldName = f->name.c_str();
        }
        fieldName = nullptr;
    }

    void buildComponent(const Node& c, GameObject& o) {
        if (c.kind != Kind::Object) return fail(c, "expected a component object with a \"type\"");
        const Node* type = c.find("type");
        if (!type || type->kind != Kind::String) return fail(c, "a component needs a \"type\"");
        const TypeInfo* info = TypeRegistry::instance().find(type->text);
        if (!info) return fail(*type, "unknown component type \"" + type->text + "\"");
        // Set before creating and loading, so that errors in the fields name the type.
        currentType = info->name;
        auto comp = info->create();
        // The object owns the component from here on. It is attached before its fields are loaded,
        // so loading works on a component that already has its object.
        Component* raw = o.attach(std::move(comp));
        loadFields(c, *raw, *info);
    }

    // Changes parts of a prefab instance after the prefab has been built. A key such as
    // "Arm/Hand:Type.Field" leads from the instance's root to Hand below Arm; ":tag" has an empty
    // path and means the root itself.
    void applyOverrides(const Node& v, GameObject& root) {
        if (v.kind != Kind::Object) return fail(v, "overrides: expected an object");
        for (auto& [key, value] : v.members) {
            if (failed()) return;
            auto colon = key.find(':');
            if (colon == std::string::npos)
                return fail(value, "override \"" + key + "\" must be \"Child/Path:Type.Field\"");
            std::string childPath = key.substr(0, colon), rest = key.substr(colon + 1);
            GameObject* target = &root;
            // Stops at the first part with no matching child, which leaves target null. Empty
            // parts stay where they are.
            eachPart(childPath, [&](std::string_view part) {
                if (!part.empty()) target = target->findChild(part);
                return target != nullptr;
            });
            if (!target)
                return fail(value, "override \"" + key + "\": no child \"" + childPath + "\" in the prefab");
            // Messages and relative references should start from the child being changed, not from
            // the instance's root.
            GameObject* saved = current;
            current = target;
            if (rest == "active") {
                if (value.kind != Kind::Bool) return fail(value, "active: expected true or false");
                target->setActive(value.boolean);
            } else if (rest == "tag") {
                if (value.kind != Kind::String) return fail(value, "tag: expected a string");
                target->setTag(value.text);
            } else if (rest == "position" || rest == "rotation" || rest == "scale") {
                Vec3 x;
                if (!detail::loadVec(&x.x, 3, value, *this)) return;
                if (rest == "position")
                    target->setLocalPosition(x);
                else if (rest == "rotation")
                    target->setLocalEuler(x);
                else
                    target->setLocalScale(x);
            } else {
                // Without a dot the whole rest is taken as the type name, so a wrong type is
                // reported before the missing field is.
                auto dot = rest.find('.');
                std::string typeName = rest.substr(0, dot);
                Component* comp = target->getByType(typeName);
                if (!comp)
                    return fail(value, "override \"" + key + "\": no " + typeName + " on " + target->path());
                currentType = typeName;
                if (dot == std::string::npos) return fail(value, "override \"" + key + "\" names no field");
                std::string field = rest.substr(dot + 1);
                const FieldInfo* f = comp->type()->field(field);
                if (!f) return fail(value, "unknown field \"" + field + "\"");
                fieldName = f->name.c_str();
                f->load(comp->type()->self(comp), value, *this);
            }
            current = saved;
            currentType.clear();
            fieldName = nullptr;
        }
    }

    // The scene's first root of each name, made on the first absolute path: looking along the roots
    // for each reference made a scene of many roots quadratic to resolve.
    std::unordered_map<std::string_view, GameObject*> rootsByName;

    // Finds the object a path names, or null. "/Door/Hinge" starts at a root, "./Hinge" at the
    // object the reference was written on, and "../Lamp" at its parent. Other beginnings name
    // nothing.
    GameObject* resolvePath(const std::string& path, GameObject* from) {
        if (path.empty()) return nullptr;
        GameObject* at = nullptr;
        std::string_view rest;
        // The map is filled once, from the roots known at that moment, with views of their names
        // as keys. Paths may therefore be resolved only after all roots are built, and the names
        // must not change meanwhile.
        if (path[0] == '/') {
            if (rootsByName.empty())
                for (auto* r : roots) rootsByName.try_emplace(r->name(), r);
            // For "/Door/Hinge" the second slash is at 5, so the head is the 4 characters "Door"
            // and the rest is "Hinge". For "/Door" there is no second slash, and the head runs to
            // the end.
            auto slash = path.find('/', 1);
            std::string_view head =
                std::string_view(path).substr(1, slash == std::string::npos ? slash : slash - 1);
            if (auto it = rootsByName.find(head); it != rootsByName.end()) at = it->second;
            // The scene's own roots come first; persistent ones are tried only if none matches,
            // leaving out those about to be removed.
            if (!at)
                for (auto* r : world.persistentRoots())
                    if (r->name() == head && !r->removalPending()) {
                        at = r;
                        break;
                    }
            if (slash != std::string::npos) rest = std::string_view(path).substr(slash + 1);
        } else if (path[0] == '.') {
            at = from;
            rest = path;
        } else {
            return nullptr;
        }
        // A path under a root that is not there, or relative to no object, names nothing.
        if (!at) return nullptr;
        // An empty rest is one empty part and leaves `at` on the root. Going up with ".." past the
        // top gives null, which ends the walk.
        eachPart(rest, [&](std::string_view part) {
            if (!part.empty() && part != ".") at = part == ".." ? at->parent() : at->findChild(part);
            return at != nullptr;
        });
        return at;
    }

    void resolveAll() {
        // Entries are resolved in the order they were made. Where two write to the same field, as
        // when an override replaces a prefab's reference, the later one wins, but the earlier one
        // must still resolve or the load fails.
        for (auto& d : deferred) {
            GameObject* o = resolvePath(d.path, d.from);
            if (!o) {
                if (firstError.empty())
                    firstError =
                        d.at->where() + ": " + d.where.text() + ": \"" + d.path + "\" resolves to no object";
                return;
            }
            if (d.object) {
                d.object->id = o->id();
                continue;
            }
            Component* found = nullptr;
            // The first component that fits is taken. A type name in the reference narrows the
            // choice; without one, the field's own test alone decides.
            for (auto& c : o->components()) {
                if (!d.typeName.empty() && c->typeName() != d.typeName) continue;
                if (d.accepts(c.get())) {
                    found = c.get();
                    break;
                }
            }
            if (!found) {
                if (firstError.empty())
                    firstError =
                        d.at->where() + ": " + d.where.text() + ": " + o->path() + " has no " +
                        (d.typeName.empty() ? std::string("component of the field's type") : d.typeName) +
                        " component";
                return;
            }
            *d.component = found->id();
        }
        // The calls bound in the scene are checked last and all of them, so that one load names
        // every misspelt operation, one line each.
        for (auto& c : checks) {
            // An empty answer means the check passed. Problems are joined by line breaks here
            // instead of going through fail(), which would keep just the first.
            std::string problem = c.check();
            if (problem.empty()) continue;
            if (!firstError.empty()) firstError += "\n";
            firstError += c.at->where() + ": " + c.where.text() + ": " + problem;
        }
    }
};

}  // namespace

// On success `roots` is replaced with the scene's top objects and `error` is left alone; on
// failure it is the other way round. The Builder keeps pointers into `data`, which must stay
// unchanged during the call.
bool SceneLibrary::instantiate(World& world, const SceneData& data, std::vector<GameObject*>& roots,
                               std::string& error) {
    Builder b(world, data);
    auto it = data.files.find(data.mainFile);
    if (it == data.files.end()) {
        error = data.mainFile + ": the scene was not read";
        return false;
    }
    b.fileStack.push_back(data.mainFile);
    b.buildFile(it->second, nullptr, 0);
    // References are resolved only for a complete build; otherwise a missing object could hide the
    // error that caused it.
    if (!b.failed()) b.resolveAll();
    if (b.failed()) {
        error = b.firstError;
        // Nothing of a broken scene stays behind: its objects go before any of them ran.
        for (auto* r : b.roots) world.destroyImmediately(*r);
        return false;
    }
    roots = b.roots;
    return true;
}

}  // namespace fd
