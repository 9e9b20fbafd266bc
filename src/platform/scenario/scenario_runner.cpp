/*
 * Plays the steps of a parsed script in order against a live Runtime and gathers what went wrong
 * in a ScenarioResult. `run` hands each step to `step`, which looks objects up by path, changes
 * them or the input, advances time through `frame` and reports trouble through `fail`.
 * Expectations go through `check` to `evaluate`, whose finding keeps "not so" apart from "could
 * not be looked at", so that `not` has no effect on the second. With a player set, frames, inputs
 * and presses go through it, otherwise straight to the runtime or the button. The sound record and
 * the log position carry over between checks, so the order of `played` and `opened` checks
 * matters.
 */
#include "platform/scenario/scenario_runner.h"

#include "platform/sound/audio_source.h"

#include <charconv>
#include <cmath>
#include <ostream>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_focus.h"

namespace fd {
namespace {

// The store-link opener writes one line like this for every link it opens (or, headless, would
// open); reading the log keeps the runner independent of where game code keeps its opener.
constexpr std::string_view kOpenedPrefix = "opened ";

std::string number(float v) {
    return detail::formatFloat(v);
}

std::string vec(const Vec3& v) {
    return number(v.x) + " " + number(v.y) + " " + number(v.z);
}

// True only when the whole text is one number: "3.5" passes, "3.5 m" and the empty string do not.
// The pointer test is what refuses trailing characters, since from_chars stops at them without an
// error.
bool asNumber(std::string_view text, double& out) {
    if (text.empty()) return false;
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// Matches only the int and float alternatives, so `true` does not count as 1 and a quoted "3"
// stays text. `out` is untouched when the result is false.
bool argNumber(const CallArg& a, double& out) {
    if (auto* i = std::get_if<int>(&a.value)) return out = *i, true;
    if (auto* f = std::get_if<float>(&a.value)) return out = *f, true;
    return false;
}

// The text a field's formatted value must equal when the two are not compared as numbers. A string
// goes in as it is, without the quotes it had in the script.
std::string argText(const CallArg& a) {
    if (auto* s = std::get_if<std::string>(&a.value)) return *s;
    return a.describe();
}

// Tries the conversion that belongs to `kind` and keeps just whether it worked; the converted
// values are thrown away. An operation without an argument is refused one, as an operation with an
// argument is refused none.
bool argFits(ArgKind kind, const CallArg& a) {
    int i;
    float f;
    bool b;
    std::string s;
    switch (kind) {
        case ArgKind::None:
            return a.none();
        case ArgKind::Int:
            return a.asInt(i);
        case ArgKind::Float:
            return a.asFloat(f);
        case ArgKind::Bool:
            return a.asBool(b);
        case ArgKind::String:
            return a.asString(s);
    }
    return false;
}

const char* argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Int:
            return "a whole number";
        case ArgKind::Float:
            return "a number";
        case ArgKind::Bool:
            return "true or false";
        case ArgKind::String:
            return "a string";
    }
    return "?";
}

// Turns a frame count back into the time a script writer thinks in: at 60 frames a second, 90
// frames read as 1.5 s. The cast comes before the division so that part seconds are not cut off.
std::string seconds(int frames) {
    return number(static_cast<float>(frames) / kScenarioFramesPerSecond) + " s";
}

}  // namespace

ScenarioRunner::ScenarioRunner(Runtime& runtime) : runtime_(runtime) {
    // Sounds played from now on count for the first `played` check, and nothing before.
    AudioService::of(runtime_.world()).takePlayed();
    // The same starting point for `opened`: log lines written before the runner existed do not
    // count as links opened by the script.
    logChecked_ = log::record().size();
}

ScenarioRunner::~ScenarioRunner() = default;

// A step written in a used file names that place too.
static std::string placed(const ScenarioStep& s, const std::string& message) {
    // With the origin "lib/walk.scenario:3" a message becomes "in lib/walk.scenario:3: ...". `at`
    // and `fail` then put the using script's own file and line in front, so both places can be
    // found.
    return s.origin.empty() ? message : "in " + s.origin + ": " + message;
}

std::string ScenarioRunner::at(const ScenarioStep& s, const std::string& message) const {
    return describeAt(file_, s.line, placed(s, message));
}

// Records a failure and goes on; whether the run ends is decided by what `step` returns. The
// stored message has the used file's place but not the main file's, which is added for the output
// only, because ScenarioFailure carries the line by itself.
void ScenarioRunner::fail(ScenarioResult& result, const ScenarioStep& s, const std::string& message) {
    result.failures.push_back({s.line, placed(s, message)});
    if (out_) *out_ << describeAt(file_, s.line, result.failures.back().message) << "\n";
}

// Every frame of a run passes through here, so that `result.frames` is right whichever way the
// frame is driven. A new step that advances time must call this and not the runtime.
void ScenarioRunner::frame(ScenarioResult& result) {
    if (player_)
        player_->frame();
    else
        runtime_.frame(kScenarioFrameSeconds);
    ++result.frames;
}

// The file name is taken first, since messages made during the steps use it. Each call starts a
// fresh result, but the log position stays where the last check left it, so a second script on the
// same runner does not see links already checked.
ScenarioResult ScenarioRunner::run(const ScenarioScript& script) {
    file_ = script.file;
    ScenarioResult result;
    for (size_t i = 0; i < script.steps.size(); ++i) {
        if (!step(script.steps[i], result)) {
            // A failed last step leaves nothing unrun, so it does not count as stopped; its
            // recorded failure is enough to make `passed` false. With 5 steps, stopping at index 3
            // sets this and stopping at index 4 does not.
            result.stopped = i + 1 < script.steps.size();
            if (result.stopped && out_)
                *out_ << at(script.steps[i], "the run stopped here; the lines after it did not run") << "\n";
            break;
        }
    }
    return result;
}

// Gives the object, or null with `why` filled in. `why` is left alone on success, so callers must
// look at the pointer and not at the text.
GameObject* ScenarioRunner::find(const std::string& path, std::string& why) const {
    World& world = runtime_.world();
    if (auto* o = world.find(path)) return o;
    // Name the deepest part of the path that exists, so a misspelt name is easy to see.
    std::string prefix;
    GameObject* nearest = nullptr;
    size_t at = 0;
    // Tries ever longer prefixes and stops at the first that is missing. For /Canvas/Menu/Play it
    // asks for /Canvas, then /Canvas/Menu; the search starts one past `at` so that the leading
    // slash is not taken as the end of a name. The full path is not tried again, having failed
    // above.
    while ((at = path.find('/', at + 1)) != std::string::npos) {
        GameObject* o = world.find(path.substr(0, at));
        if (!o) break;
        nearest = o;
        prefix = path.substr(0, at);
    }
    why = "there is no object at " + path;
    if (nearest) {
        std::string names;
        for (auto* c : nearest->children()) {
            if (c->removalPending()) continue;
            // Keeps the message readable for an object with very many children. The length is
            // tested before a name is added, so the list can run past 200 characters by one name.
            if (names.size() > 200) {
                names += ", ...";
                break;
            }
            names += (names.empty() ? "" : ", ") + c->name();
        }
        why += " (" + prefix + " exists; its children: " + (names.empty() ? "none" : names) + ")";
    } else {
        std::string names;
        // Not even the first name of the path was found, or the path has just one name, so the
        // useful hint is what stands at the top. Both root lists are shown, because an object kept
        // across scenes is not among the scene's own roots.
        for (auto* list : {&world.roots(), &world.persistentRoots()})
            for (auto* r : *list) names += (names.empty() ? "" : ", ") + r->name();
        why += " (roots: " + (names.empty() ? "none" : names) + ")";
    }
    return nullptr;
}

// The text of a `show` line: one line for the object, then its components, each with its fields. A
// component without type information still gets its name, but no fields can be listed for it.
std::string ScenarioRunner::describeObject(const GameObject& o) const {
    std::string s = o.path() +
                    (o.activeInHierarchy() ? " active"
                     : o.activeSelf()      ? " inactive (a parent is inactive)"
                                           : " inactive") +
                    ", tag " + o.tag() + ", position " + vec(o.position());
    for (auto& c : o.components()) {
        s += "\n  " + c->typeName() + (c->isEnabled() ? "" : " (disabled)");
        if (const TypeInfo* t = c->type()) {
            const void* self = t->self(c.get());
            for (auto& f : t->fields) s += "\n    " + f.name + " = " + f.format(self);
        }
    }
    return s;
}

// Looks at the game once and says what it found, leaving `negated` to `check`. It is not const
// because `played` empties the sound record and `opened` moves the log position.
ScenarioRunner::Finding ScenarioRunner::evaluate(const Expectation& e) {
    using K = Expectation::Kind;
    // Every detail tells what was found and not what was wanted, so the same words serve a plain
    // expectation and a negated one. It must not be empty when the expectation fails, since
    // `check` uses an empty string for success.
    auto held = [](bool ok, std::string detail) {
        return Finding{ok ? Outcome::Held : Outcome::NotHeld, std::move(detail)};
    };
    auto broken = [](std::string detail) { return Finding{Outcome::Broken, std::move(detail)}; };

    // The kinds that need an object are looked up together here, so the cases below can use `o`
    // without a test. `exists` is left out on purpose: for it a missing object is an answer, while
    // for the others it is Broken.
    GameObject* o = nullptr;
    switch (e.kind) {
        case K::Active:
        case K::Enabled:
        case K::Text:
        case K::Fill:
        case K::Position:
        case K::Field:
        case K::Focused: {
            std::string why;
            o = find(e.path, why);
            if (!o) return broken(why);
            break;
        }
        default:
            break;
    }

    switch (e.kind) {
        case K::Active: {
            bool on = o->activeInHierarchy();
            std::string detail = on ? "it is active" : !o->activeSelf() ? "it is inactive" : "";
            // The object itself is switched on, so a parent must be the cause. The walk does not
            // stop at the first inactive parent, so the outermost is named: for /A/B/C with both A
            // and B inactive, the message says /A.
            if (detail.empty())
                for (GameObject* p = o->parent(); p; p = p->parent())
                    if (!p->activeSelf()) detail = "it is inactive because " + p->path() + " is inactive";
            return held(on == e.flag, detail);
        }
        case K::Exists: {
            // Removal takes effect at the end of a frame; until then the object is still there.
            const bool there = runtime_.world().find(e.path) != nullptr;
            return held(there == e.flag, there ? "it is in the scene" : "there is no such object");
        }
        case K::Enabled: {
            Component* c = o->getByType(e.component);
            // A missing component is Broken and not "disabled"; otherwise `not enabled ... true`
            // would pass on a misspelt type name.
            if (!c) return broken(e.path + " has no " + e.component);
            return held(c->isEnabled() == e.flag, c->isEnabled() ? "it is enabled" : "it is disabled");
        }
        case K::Text: {
            auto* t = o->get<Text>();
            if (!t) return broken(e.path + " has no Text");
            return held(t->text == e.text, "its text is " + scenarioQuoted(t->text));
        }
        case K::Fill: {
            auto* image = o->get<Image>();
            if (!image) return broken(e.path + " has no Image");
            return held(std::fabs(image->fillAmount - e.number) <= e.tolerance,
                        "its fill amount is " + number(image->fillAmount));
        }
        case K::Position: {
            Vec3 p = o->position();
            // The tolerance is a distance in space, not one per axis: 0.008 off in both X and Y is
            // about 0.0113 away and fails a tolerance of 0.01.
            return held(glm::length(p - e.position) <= e.tolerance, "it is at " + vec(p));
        }
        case K::Field: {
            Component* c = o->getByType(e.component);
            if (!c) return broken(e.path + " has no " + e.component);
            const FieldInfo* f = c->type() ? c->type()->field(e.member) : nullptr;
            if (!f) return broken(e.component + " has no field " + e.member);
            std::string actual = f->format(c->type()->self(c));
            double want = 0, got = 0;
            // Numbers are compared with the tolerance only if both sides are numbers: a wanted 3
            // holds for a field that reads "3.0005" with 0.001. In other cases, such as true/false
            // or names, the field's formatted text must match exactly and the tolerance plays no
            // part.
            if (argNumber(e.value, want) && asNumber(actual, got))
                return held(std::fabs(got - want) <= e.tolerance, e.member + " is " + actual);
            return held(actual == argText(e.value), e.member + " is " + scenarioQuoted(actual));
        }
        case K::Scene: {
            const std::string& name = runtime_.world().sceneName();
            return held(name == e.text, name.empty() ? "no scene is loaded" : "the scene is " + name);
        }
        case K::TimeScale: {
            float scale = runtime_.world().time().scale;
            return held(std::fabs(scale - e.number) <= e.tolerance, "the time scale is " + number(scale));
        }
        case K::Log: {
            if (log::contains(e.text)) return held(true, "a log line contains it");
            return held(false, "no log line contains it");
        }
        case K::Played: {
            std::string heard;
            bool found = false;
            // Taking the sounds empties the record, so two `played` checks in a row cannot both be
            // met by one sound. The loop goes on after a match in order to list all that was
            // heard, which is what a negated check reports.
            for (const auto& sound : AudioService::of(runtime_.world()).takePlayed()) {
                heard += (heard.empty() ? "" : ", ") + sound.clip + " at " + number(sound.volume);
                if (sound.clip == e.text &&
                    (!e.hasNumber || std::fabs(sound.volume - e.number) <= e.tolerance))
                    found = true;
            }
            return held(found, heard.empty() ? "nothing was played since the last check"
                                             : "played since the last check: " + heard);
        }
        case K::Opened: {
            const auto& lines = log::record();
            if (logChecked_ > lines.size()) logChecked_ = 0;  // the record was cleared meanwhile
            std::string opened;
            bool found = false;
            for (size_t i = logChecked_; i < lines.size(); ++i) {
                std::string_view text = lines[i].text;
                // Taking a prefix is fine on a shorter line too, since substr gives what there is;
                // such a line just does not match.
                if (text.substr(0, kOpenedPrefix.size()) != kOpenedPrefix) continue;
                text.remove_prefix(kOpenedPrefix.size());
                opened += (opened.empty() ? "" : ", ") + scenarioQuoted(text);
                if (text == e.text) found = true;
            }
            // Moves on whether or not the link was found, so each log line is searched by one
            // check only. In an `until`, every try therefore looks at the lines written since the
            // try before.
            logChecked_ = lines.size();
            return held(found, opened.empty() ? "no link was opened since the last check"
                                              : "opened since the last check: " + opened);
        }
        case K::Pref: {
            int value = runtime_.prefs().getInt(e.text);
            return held(value == static_cast<int>(e.number), e.text + " is " + std::to_string(value));
        }
        case K::Focused: {
            const UiFocus* focus = runtime_.world().service<UiFocus>();
            // The focus service may not exist in this world; that reads as no button having the
            // focus, which is NotHeld, so `not focused` can hold without it.
            const Button* on = focus ? focus->focused() : nullptr;
            if (!on) return held(false, "no button has the focus");
            return held(&on->object() == o, "the focus is on " + on->object().path());
        }
        case K::Window: {
            const std::optional<ScenarioWindow> w = player_ ? player_->window() : std::nullopt;
            // Broken rather than NotHeld, so that `not window fullscreen true` does not pass
            // merely because there is no window to look at.
            if (!w) return broken("the game runs without a window here (a --drive run has one)");
            switch (e.aspect) {
                case Expectation::WindowAspect::Size:
                    return held(w->size == e.size, "the window is " + std::to_string(w->size.x) + " x " +
                                                       std::to_string(w->size.y) + ", drawn at " +
                                                       std::to_string(w->drawable.x) + " x " +
                                                       std::to_string(w->drawable.y));
                case Expectation::WindowAspect::Fullscreen:
                    return held(w->fullscreen == e.flag,
                                w->fullscreen ? "the window is fullscreen" : "the window is not fullscreen");
                case Expectation::WindowAspect::Vsync:
                    return held(w->vsync == e.flag, w->vsync ? "presenting waits for the display"
                                                             : "presenting does not wait for the display");
            }
            return broken("unknown window expectation");
        }
        case K::Quit: {
            bool asked = runtime_.world().quitRequested();
            return held(asked, asked ? "the game asked to quit" : "the game has not asked to quit");
        }
    }
    return broken("unknown expectation");
}

// Broken returns before the negation is applied, so a bad path or type name fails `not`
// expectations too. Otherwise the answer is turned round: Held with `negated` set gives the detail
// as the failure, NotHeld with it gives the empty string.
std::string ScenarioRunner::check(const Expectation& e) {
    Finding f = evaluate(e);
    if (f.outcome == Outcome::Broken) return f.detail;
    bool holds = (f.outcome == Outcome::Held) != e.negated;
    return holds ? std::string() : f.detail;
}

// Returns false for a scene that cannot be read or built and true for everything else, failures
// included. A new kind of step should report through `fail` and return true if later steps still
// make sense.
bool ScenarioRunner::step(const ScenarioStep& s, ScenarioResult& result) {
    using K = ScenarioStep::Kind;
    World& world = runtime_.world();
    // Looks up the step's object and reports a failure itself when there is none, so callers only
    // have to leave on null. `what` is the command's name for the message.
    auto object = [&](const char* what) -> GameObject* {
        std::string why;
        GameObject* o = find(s.path, why);
        if (!o) fail(result, s, std::string(what) + ": " + why);
        return o;
    };
    auto component = [&](const char* what) -> Component* {
        GameObject* o = object(what);
        if (!o) return nullptr;
        Component* c = o->getByType(s.component);
        if (!c) fail(result, s, std::string(what) + ": " + s.path + " has no " + s.component);
        return c;
    };

    switch (s.kind) {
        case K::Scene: {
            if (!world.loadScene(s.path)) {
                fail(result, s, "scene " + s.path + " could not be read: " + world.lastSceneError());
                return false;
            }
            // The load is followed by the switch at once instead of leaving it for later, so a
            // scene that reads well but cannot be built is caught on its own line. The frame after
            // it counts in `result.frames` like any other.
            if (!world.switchPendingScene()) {
                fail(result, s, "scene " + s.path + " could not be built: " + world.lastSceneError());
                return false;
            }
            frame(result);
            return true;
        }
        case K::DataFresh:
            runtime_.freshPreferences();
            return true;
        case K::PrefSet:
            runtime_.prefs().setInt(s.path, s.number);
            return true;
        case K::Frames:
            for (int i = 0; i < s.frames; ++i) frame(result);
            return true;
        // Checks before the first frame, so something already true costs no time, then once after
        // each frame. With 60 frames allowed there are up to 61 checks, yet it counts as one
        // expectation and gives at most one failure, with the last reason found.
        case K::Until: {
            ++result.expectations;
            std::string why = check(s.expectation);
            for (int i = 0; i < s.frames && !why.empty(); ++i) {
                frame(result);
                why = check(s.expectation);
            }
            if (!why.empty())
                fail(result, s,
                     "until " + s.expectation.source + ": still not so after " + seconds(s.frames) + ": " +
                         why);
            return true;
        }
        case K::Expect: {
            ++result.expectations;
            std::string why = check(s.expectation);
            if (!why.empty()) fail(result, s, "expect " + s.expectation.source + ": " + why);
            return true;
        }
        // Passes the input on but runs no frame here; a script needs a `frames`, `seconds` or
        // `until` step to give the game time with it.
        case K::Input:
            if (!player_ && s.input.action == InputCommand::Action::Resize) {
                fail(result, s, "resize window: a headless run has no window");
            } else if (!player_) {
                runtime_.script().apply(s.input);
            } else if (std::string why = player_->input(s.input); !why.empty()) {
                fail(result, s, why);
            }
            return true;
        case K::Press: {
            GameObject* o = object("press");
            if (!o) return true;
            auto* button = o->get<Button>();
            if (!button) {
                fail(result, s, "press: " + s.path + " has no Button");
                return true;
            }
            // Asked before either way of pressing, so a button a player could not use is refused
            // alike with and without a window, and the player gets only buttons that passed.
            std::string why = button->whyNotPressable();
            if (!why.empty()) {
                fail(result, s, "press refused: " + why);
                return true;
            }
            if (!player_) {
                button->press();
            } else if (std::string refused = player_->press(*button); !refused.empty()) {
                fail(result, s, "press: " + refused);
            }
            return true;
        }
        case K::Activate:
        case K::Deactivate:
            if (GameObject* o = object(s.kind == K::Activate ? "activate" : "deactivate"))
                o->setActive(s.kind == K::Activate);
            return true;
        case K::Enable:
        case K::Disable:
            if (Component* c = component(s.kind == K::Enable ? "enable" : "disable"))
                c->setEnabled(s.kind == K::Enable);
            return true;
        case K::Place:
            if (GameObject* o = object("place")) o->setPosition(s.position);
            return true;
        case K::Set: {
            Component* c = component("set");
            if (!c) return true;
            const FieldInfo* f = c->type() ? c->type()->field(s.member) : nullptr;
            if (!f) {
                fail(result, s, "set: " + s.component + " has no field " + s.member);
                return true;
            }
            // The field's own `assign` decides whether the value fits its type, so the message
            // gives both that type and the value offered.
            if (!f->assign(c->type()->self(c), s.value))
                fail(result, s,
                     "set: " + s.component + "." + s.member + " (" + f->typeName + ") cannot be set to " +
                         s.value.describe());
            return true;
        }
        case K::Call: {
            Component* c = component("call");
            if (!c) return true;
            const OpInfo* op = c->type() ? c->type()->op(s.member) : nullptr;
            if (!op) {
                fail(result, s, "call: " + s.component + " has no operation " + s.member);
                return true;
            }
            // The argument is tested here because nothing is read back from the call below: a
            // mismatch has to be reported before it.
            if (!argFits(op->arg, s.value)) {
                fail(result, s,
                     "call: " + s.component + "." + s.member + " takes " + argKindName(op->arg) + ", given " +
                         s.value.describe());
                return true;
            }
            c->call(s.member, s.value);
            return true;
        }
        case K::Show: {
            std::string why;
            // Uses `find` directly and not the `object` helper, since showing a missing object is
            // not a failure: the reason is printed in place of the description. Without an output
            // this step has no effect.
            GameObject* o = find(s.path, why);
            if (out_) *out_ << at(s, o ? describeObject(*o) : why) << "\n";
            return true;
        }
    }
    return true;
}

}  // namespace fd
