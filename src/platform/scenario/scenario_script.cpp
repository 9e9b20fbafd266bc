/*
 * Turns script text into a list of steps, or into a list of mistakes with their lines. `parseInto`
 * takes the text line by line: `tokenize` splits it into words, `substitute` fills in `$1` to
 * `$9`, and then `parseLine` builds a step, or `useFile` reads another file and adds its steps in
 * place. `parseLine` and `parseExpectation` read their words through a Cursor, which keeps the
 * first mistake, so they can read straight on and ask once at the end. A line with a mistake adds
 * no step, but the lines after it are still read. Files may use files, and the context passed down
 * holds those now open.
 */
#include "platform/scenario/scenario_script.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/excerpt.h"

namespace fd {
namespace {

// One word of a line. `quoted` is kept because the quotes change the meaning: `5` is a number and
// `"5"` a string, and a quoted word is not taken as a command, a number or true/false.
struct Token {
    std::string text;
    bool quoted = false;
};

// Declared ahead because the Cursor's messages quote tokens.
std::string shown(const Token& t);

// The default tolerances: positions are placed by physics and read back a little off; fills and
// fields usually hold values the game computed from a few decimals.
constexpr float kPositionTolerance = 0.01f;
constexpr float kNumberTolerance = 0.001f;
// Unlike the two above, this tolerance and the next cannot be changed from a script: `played` and
// `timescale` read no tolerance word.
constexpr float kVolumeTolerance = 0.01f;
constexpr float kTimeScaleTolerance = 1e-4f;

// Splits a line into words and quoted strings and drops its comment. Returns an error or empty.
std::string tokenize(std::string_view line, std::vector<Token>& out) {
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        // A carriage return counts as a blank, so files with Windows line ends read the same.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Reached only between words or right after one, so `#` inside quotes is kept while
        // `frames 3#wait` gives the words `frames` and `3`.
        if (c == '#') break;
        Token t;
        if (c == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d == '\\') {
                    // A backslash as the last character has nothing to escape; leaving the loop
                    // here gives the "not closed" error below.
                    if (i >= line.size()) break;
                    char e = line[i++];
                    if (e != '"' && e != '\\')
                        return "unknown escape \\" + printableExcerpt(std::string_view(&e, 1)) +
                               " in a string (only \\\" and \\\\ are known)";
                    t.text.push_back(e);
                    continue;
                }
                t.text.push_back(d);
            }
            // Strings cannot run over the end of a line. An empty pair of quotes is closed and
            // does give a token, one with empty text, so `text /Label ""` can ask for an empty
            // label.
            if (!closed) return "a string is not closed with \"";
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#')
                return "expected a blank after the closing \" of \"" + printableExcerpt(t.text) + "\"";
        } else {
            // A bare word has no escapes. A quote in the middle is refused instead of being taken
            // as part of the word, so that a forgotten blank, as in `text"Hi"`, is reported.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
                   line[i] != '#') {
                if (line[i] == '"')
                    return "a \" inside the word \"" + printableExcerpt(t.text) + "\" (quote the whole word)";
                t.text.push_back(line[i++]);
            }
        }
        out.push_back(std::move(t));
    }
    return {};
}

// A token as an error message quotes it: a short, printable excerpt.
std::string shown(const Token& t) {
    return t.quoted ? "\"" + printableExcerpt(t.text) + "\"" : printableExcerpt(t.text);
}

// Writes the words in [from, to) again with single blanks and fresh quotes, so a step's source has
// no comment or indentation. As substitution has already been done, it shows the values and not
// `$1`.
std::string sourceOf(const std::vector<Token>& tokens, size_t from, size_t to) {
    std::string s;
    for (size_t i = from; i < to && i < tokens.size(); ++i) {
        if (!s.empty()) s += ' ';
        s += tokens[i].quoted ? scenarioQuoted(tokens[i].text) : tokens[i].text;
    }
    return s;
}

// The whole bare word must be a finite number. The plus sign is stepped over because from_chars
// does not take one, the end test refuses `5px`, and the last test refuses `inf` and `nan`, which
// from_chars accepts.
bool parseNumber(const Token& t, double& out) {
    if (t.quoted || t.text.empty()) return false;
    const char* b = t.text.data();
    const char* e = b + t.text.size();
    if (*b == '+') ++b;
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e && std::isfinite(out);
}

// Reads the words of one command in order; the first mistake is kept and later reads do nothing.
class Cursor {
public:
    // Reads the words [begin, end) and no further, which lets `until` keep its `within SECONDS`
    // out of the expectation. The tokens are held by reference and must outlive the cursor. `what`
    // opens each error message.
    Cursor(const std::vector<Token>& tokens, size_t begin, size_t end, std::string what)
        : tokens_(tokens), at_(begin), end_(end), what_(std::move(what)) {}

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    bool atEnd() const { return at_ >= end_; }
    const Token* peek() const { return atEnd() ? nullptr : &tokens_[at_]; }

    // Quotes the word at the current position, so a reader that has already stepped past a bad
    // word must step back before calling this. The second and later mistakes are dropped, since
    // they mostly follow from the first.
    void fail(const std::string& expected) {
        if (failed()) return;
        if (atEnd())
            error_ = what_ + ": expected " + expected + " at the end of the line";
        else
            error_ = what_ + ": expected " + expected + ", got " + shown(tokens_[at_]);
    }
    // Takes any word, quoted or not, and gives null after a mistake or at the end. The pointer is
    // into the caller's tokens, so it lasts as long as they do.
    const Token* next(const std::string& expected) {
        if (failed()) return nullptr;
        if (atEnd()) {
            fail(expected);
            return nullptr;
        }
        return &tokens_[at_++];
    }
    std::string any(const std::string& expected) {
        auto* t = next(expected);
        return t ? t->text : std::string();
    }
    void keyword(std::string_view word) {
        if (failed()) return;
        if (atEnd() || tokens_[at_].quoted || tokens_[at_].text != word) return fail(std::string(word));
        ++at_;
    }
    // Needs a slash and at least one character after it, so `/` alone is refused. Quotes are
    // allowed here, as in "/Canvas/Play Button", because names may hold blanks.
    std::string path() {
        if (failed()) return {};
        if (atEnd() || tokens_[at_].text.empty() || tokens_[at_].text[0] != '/' ||
            tokens_[at_].text.size() < 2) {
            fail("an object path such as /Canvas/Button");
            return {};
        }
        return tokens_[at_++].text;
    }
    double number(const std::string& expected) {
        if (failed()) return 0;
        double v = 0;
        if (atEnd() || !parseNumber(tokens_[at_], v)) {
            fail(expected);
            return 0;
        }
        ++at_;
        return v;
    }
    // Goes by value and not by spelling, so `2.0` and `1e3` are whole numbers and `2.5` is not.
    // The range is tested while the value is still a double, because converting one that does not
    // fit an int is undefined.
    int whole(const std::string& expected, int min) {
        if (failed()) return 0;
        double v = 0;
        if (atEnd() || !parseNumber(tokens_[at_], v) || v != std::floor(v) || v < min || v > 2147483647.0) {
            fail(expected);
            return 0;
        }
        ++at_;
        return static_cast<int>(v);
    }
    bool boolean() {
        if (failed()) return false;
        if (!atEnd() && !tokens_[at_].quoted && (tokens_[at_].text == "true" || tokens_[at_].text == "false"))
            return tokens_[at_++].text == "true";
        fail("true or false");
        return false;
    }
    // A number, true/false or a string, as an argument or field value.
    CallArg value(const std::string& expected) {
        auto* t = next(expected);
        if (!t) return {};
        // Quotes settle it first: "true" and "3" in quotes are strings, whatever they look like.
        if (t->quoted) return CallArg(t->text);
        if (t->text == "true") return CallArg(true);
        if (t->text == "false") return CallArg(false);
        double v = 0;
        if (parseNumber(*t, v)) {
            // The spelling picks the type: `3` becomes an int, `3.0` and `3e2` floating values. A
            // whole number too large for an int also goes in as a floating value instead of
            // overflowing.
            bool integral = t->text.find_first_of(".eE") == std::string::npos;
            if (integral && v >= -2147483648.0 && v <= 2147483647.0) return CallArg(static_cast<int>(v));
            return CallArg(v);
        }
        // `next` has already moved past the word; going back makes the message quote it and not
        // the one after.
        --at_;
        fail(expected + " (a number, true, false or a quoted string)");
        return {};
    }
    // COMPONENT.MEMBER
    void member(std::string& component, std::string& member, const std::string& expected) {
        auto* t = next(expected);
        if (!t) return;
        // Splits at the first dot, so `A.b.c` is component `A` and member `b.c`. Both parts must
        // have at least one character; `.hp` and `Health.` are refused.
        auto dot = t->text.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == t->text.size()) {
            --at_;
            fail(expected);
            return;
        }
        component = t->text.substr(0, dot);
        member = t->text.substr(dot + 1);
    }
    // At the end of the words the fallback is used, which is how the tolerance may be left out.
    // Any word that is there must be a number of 0 or more, so a stray word is reported as a bad
    // tolerance.
    float optionalTolerance(float fallback) {
        if (failed() || atEnd()) return fallback;
        double v = number("a tolerance (a number of at least 0)");
        if (!failed() && v < 0) {
            --at_;
            fail("a tolerance (a number of at least 0)");
        }
        return static_cast<float>(v);
    }
    // Must come last in each command: without it, extra words would be ignored and a misspelt
    // script would seem to work.
    void end() {
        if (failed() || atEnd()) return;
        error_ = what_ + ": unexpected " + shown(tokens_[at_]) + " after the end of the command";
    }

private:
    const std::vector<Token>& tokens_;
    size_t at_;
    size_t end_;
    std::string what_;
    std::string error_;
};

// An expectation from the words [begin, end) of a line.
std::string parseExpectation(const std::vector<Token>& tokens, size_t begin, size_t end, Expectation& e) {
    using K = Expectation::Kind;
    // Taken before `not` is removed, so failure messages show the expectation as it was asked.
    e.source = sourceOf(tokens, begin, end);
    if (begin < end && !tokens[begin].quoted && tokens[begin].text == "not") {
        e.negated = true;
        ++begin;
    }
    if (begin >= end)
        return "expected an expectation: active, exists, enabled, text, fill, position, field, scene, "
               "timescale, log, played, opened, pref, quit, focused or window";
    const Token& kind = tokens[begin];
    // The kind itself is the name in messages, so a mistake reads "fill: expected a fill amount
    // ...". From here on, the branches may read past a mistake: the cursor then hands out empty
    // values, and the caller drops the half-filled expectation.
    Cursor c(tokens, begin + 1, end, kind.text);
    const std::string& k = kind.text;
    if (kind.quoted) {
        return "expected an expectation, got " + shown(kind);
    } else if (k == "active") {
        e.kind = K::Active;
        e.path = c.path();
        e.flag = c.boolean();
    } else if (k == "exists") {
        e.kind = K::Exists;
        e.path = c.path();
        e.flag = c.boolean();
    } else if (k == "enabled") {
        e.kind = K::Enabled;
        e.path = c.path();
        e.component = c.any("a component type");
        e.flag = c.boolean();
    } else if (k == "text") {
        e.kind = K::Text;
        e.path = c.path();
        e.text = c.any("the text, in quotes");
    } else if (k == "fill") {
        e.kind = K::Fill;
        e.path = c.path();
        e.number = static_cast<float>(c.number("a fill amount"));
        e.tolerance = c.optionalTolerance(kNumberTolerance);
    } else if (k == "position") {
        e.kind = K::Position;
        e.path = c.path();
        e.position.x = static_cast<float>(c.number("X, a number"));
        e.position.y = static_cast<float>(c.number("Y, a number"));
        e.position.z = static_cast<float>(c.number("Z, a number"));
        e.tolerance = c.optionalTolerance(kPositionTolerance);
    } else if (k == "field") {
        e.kind = K::Field;
        e.path = c.path();
        c.member(e.component, e.member, "COMPONENT.FIELD");
        // The value goes first and the tolerance after it: `field /Player Health.hp 3 0.5` accepts
        // a reading from 2.5 to 3.5.
        e.value = c.value("the value");
        e.tolerance = c.optionalTolerance(kNumberTolerance);
    } else if (k == "scene") {
        e.kind = K::Scene;
        e.text = c.any("a scene name");
    } else if (k == "timescale") {
        e.kind = K::TimeScale;
        e.number = static_cast<float>(c.number("a time scale"));
        e.tolerance = kTimeScaleTolerance;
    } else if (k == "log") {
        e.kind = K::Log;
        e.text = c.any("the text of a log line, in quotes");
    } else if (k == "played") {
        e.kind = K::Played;
        e.text = c.any("a clip name");
        // The volume may be left out, and `hasNumber` tells the two forms apart, since 0 is itself
        // a volume that can be asked for.
        if (!c.atEnd()) {
            e.number = static_cast<float>(c.number("a volume"));
            e.hasNumber = true;
        }
        e.tolerance = kVolumeTolerance;
    } else if (k == "opened") {
        e.kind = K::Opened;
        e.text = c.any("a link, in quotes");
    } else if (k == "pref") {
        e.kind = K::Pref;
        e.text = c.any("a preference key");
        e.number = static_cast<float>(c.whole("a whole number", -2147483647));
        e.hasNumber = true;
    } else if (k == "quit") {
        e.kind = K::Quit;
    } else if (k == "focused") {
        e.kind = K::Focused;
        e.path = c.path();
    } else if (k == "window") {
        e.kind = K::Window;
        const std::string aspect = c.any("size, fullscreen or vsync");
        if (aspect == "size") {
            e.aspect = Expectation::WindowAspect::Size;
            e.size.x = c.whole("a width in pixels", 1);
            e.size.y = c.whole("a height in pixels", 1);
        } else if (aspect == "fullscreen" || aspect == "vsync") {
            e.aspect = aspect == "fullscreen" ? Expectation::WindowAspect::Fullscreen
                                              : Expectation::WindowAspect::Vsync;
            // When the word after `window` is missing, neither this branch nor the next is taken,
            // and the cursor's own error is returned at the end.
            e.flag = c.boolean();
        } else if (!c.failed()) {
            return "window: expected size, fullscreen or vsync, got " + aspect;
        }
    } else {
        return "unknown expectation " + shown(kind) +
               " (known: active, enabled, text, fill, position, field, scene, timescale, log, played, "
               "opened, pref, quit, focused, window)";
    }
    c.end();
    return c.error();
}

using Kind = ScenarioStep::Kind;

// Needs at least one token, which `parseInto` sees to. Returns an error or the empty string; after
// an error the step may be half filled and must not be kept.
std::string parseLine(const std::vector<Token>& tokens, ScenarioStep& s) {
    const Token& head = tokens[0];
    const std::string& w = head.text;
    if (head.quoted) return "expected a command, got " + shown(head);
    Cursor c(tokens, 1, tokens.size(), w);

    if (w == "scene") {
        s.kind = Kind::Scene;
        s.path = c.any("a scene name");
    } else if (w == "data") {
        s.kind = Kind::DataFresh;
        c.keyword("fresh");
    } else if (w == "pref") {
        // With no word after `pref` this is null, none of the branches below runs, and the error
        // kept by the cursor is returned at the end of the function.
        const Token* sub = c.next("set or expect");
        if (sub && !sub->quoted && sub->text == "set") {
            s.kind = Kind::PrefSet;
            // A second cursor with its own name, so that messages start with "pref set" and not
            // just "pref".
            Cursor set(tokens, 2, tokens.size(), "pref set");
            s.path = set.any("a preference key");
            s.number = set.whole("a whole number", -2147483647);
            set.end();
            return set.error();
        } else if (sub && !sub->quoted && sub->text == "expect") {
            s.kind = Kind::Expect;
            // "pref expect KEY N" reads as the expectation "pref KEY N".
            std::vector<Token> rest(tokens.begin() + 2, tokens.end());
            rest.insert(rest.begin(), Token{"pref", false});
            return parseExpectation(rest, 0, rest.size(), s.expectation);
        } else if (sub) {
            return "pref: expected set or expect, got " + shown(*sub);
        }
    } else if (w == "frames") {
        s.kind = Kind::Frames;
        s.frames = c.whole("a whole number of frames (0 or more)", 0);
    } else if (w == "seconds") {
        s.kind = Kind::Frames;
        double v = c.number("a number of seconds (0 or more)");
        // The upper limit keeps the frame count within an int: a million seconds at 60 frames each
        // is 60 million. The test must come before the rounding below.
        if (!c.failed() && (v < 0 || v > 1e6))
            return "seconds: expected a number of seconds (0 or more), got " + shown(tokens[1]);
        // Time becomes the nearest number of frames, so 0.5 s is 30 frames, and 0.001 s is 0.06 of
        // a frame and so none. The runner needs no separate step for seconds.
        s.frames = static_cast<int>(std::lround(v * kScenarioFramesPerSecond));
    } else if (w == "until") {
        s.kind = Kind::Until;
        // `within` is looked for at its fixed place, second from the end, so the same word inside
        // the expectation does no harm. The shortest valid line has four words, such as `until
        // quit within 5`.
        size_t n = tokens.size();
        if (n < 4 || tokens[n - 2].quoted || tokens[n - 2].text != "within")
            return "until: expected `until EXPECTATION within SECONDS`";
        double v = 0;
        if (!parseNumber(tokens[n - 1], v) || v <= 0 || v > 1e6)
            return "until: expected a number of seconds above 0 after within, got " + shown(tokens[n - 1]);
        // At least one frame is allowed, however short the time: 0.001 s would round to 0, and the
        // runner would then check once without letting the game move.
        s.frames = std::max(1, static_cast<int>(std::lround(v * kScenarioFramesPerSecond)));
        std::string error = parseExpectation(tokens, 1, n - 2, s.expectation);
        return error.empty() ? error : "until: " + error;
    } else if (w == "expect") {
        s.kind = Kind::Expect;
        std::string error = parseExpectation(tokens, 1, tokens.size(), s.expectation);
        return error.empty() ? error : "expect: " + error;
    } else if (w == "hold" || w == "release" || w == "tap" || w == "resize") {
        s.kind = Kind::Input;
        // Quoted names ("Mouse X") read the same as bare ones.
        std::string line;
        // The input reader takes a line of text, so the words are joined again with the quotes
        // gone. It judges the whole line, which is why this branch returns without the check for
        // extra words.
        for (auto& t : tokens) line += (line.empty() ? "" : " ") + t.text;
        auto parsed = parseInputCommand(line);
        if (auto* error = std::get_if<std::string>(&parsed)) return *error;
        s.input = std::get<InputCommand>(parsed);
        return {};
    } else if (w == "press" || w == "activate" || w == "deactivate" || w == "show") {
        s.kind = w == "press"      ? Kind::Press
                 : w == "activate" ? Kind::Activate
                 : w == "show"     ? Kind::Show
                                   : Kind::Deactivate;
        s.path = c.path();
    } else if (w == "enable" || w == "disable") {
        s.kind = w == "enable" ? Kind::Enable : Kind::Disable;
        s.path = c.path();
        s.component = c.any("a component type");
    } else if (w == "place") {
        s.kind = Kind::Place;
        s.path = c.path();
        s.position.x = static_cast<float>(c.number("X, a number"));
        s.position.y = static_cast<float>(c.number("Y, a number"));
        s.position.z = static_cast<float>(c.number("Z, a number"));
    } else if (w == "set") {
        s.kind = Kind::Set;
        s.path = c.path();
        c.member(s.component, s.member, "COMPONENT.FIELD");
        s.value = c.value("the value");
    } else if (w == "call") {
        s.kind = Kind::Call;
        s.path = c.path();
        c.member(s.component, s.member, "COMPONENT.OPERATION");
        // Without an argument the value stays as it was made, which stands for none; the runner
        // then checks that the operation takes none.
        if (!c.atEnd()) s.value = c.value("the argument");
    } else {
        return "unknown command " + shown(head) +
               " (known: use, scene, data, pref, frames, seconds, until, hold, release, tap, press, "
               "activate, deactivate, enable, disable, place, set, call, expect, show)";
    }
    // The commands that did not return above share this ending, so a new branch only has to read
    // its words.
    c.end();
    return c.error();
}

}  // namespace

// The reverse of what `tokenize` does with a string: a quote or a backslash gets a backslash in
// front, so say "hi" becomes "say \"hi\"". The two must be changed together, or a printed source
// could no longer be read back.
std::string scenarioQuoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    return out + "\"";
}

// Writes a value so that a script would read it as the same kind: true, false and numbers stay
// bare, the rest is quoted. `12` is kept, while `12 px` leaves characters unread after the number
// and becomes "12 px"; an empty value becomes a pair of quotes.
std::string scenarioValue(std::string_view value) {
    if (value == "true" || value == "false") return std::string(value);
    std::istringstream in{std::string(value)};
    double number = 0;
    if (in >> number && in.peek() == std::char_traits<char>::eof()) return std::string(value);
    return scenarioQuoted(value);
}

// Text that did not come from a file has no name to give, so the message then starts with the line
// alone.
std::string describeAt(const std::string& file, int line, const std::string& message) {
    if (file.empty()) return "line " + std::to_string(line) + ": " + message;
    return file + ":" + std::to_string(line) + ": " + message;
}

namespace {

namespace fs = std::filesystem;

// A used file larger than this is refused instead of read (a script is a few kilobytes).
constexpr std::uintmax_t kMaxScenarioBytes = 1 << 20;

// What a file being read may do with `use`: read other files (only scripts read from a file may),
// and which files are open, outermost first, so that a file using itself is caught.
struct UseContext {
    // Works as a stack: a file is pushed before its text is parsed and popped afterwards. Using
    // one file twice in turn is therefore allowed, and only a file still being read is refused.
    std::vector<fs::path> open;  // as made canonical
};

// Fills `text` only on success. The kind of file is settled before it is opened, because opening a
// pipe can wait without end and a device has no useful size.
std::string readText(const fs::path& path, std::string& text) {
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (fs::is_directory(status)) return "this is a folder, not a scenario file";
    if (fs::exists(status) && !fs::is_regular_file(status))
        return "this is not a plain file (a device or a pipe), so it is not read as a scenario";
    // What is left here is a path that does not exist or whose state could not be found out, so
    // one message covers both.
    if (!fs::is_regular_file(status)) return "cannot read the scenario file";
    auto size = fs::file_size(path, ec);
    if (ec) return "cannot read the scenario file";
    // A file of exactly 1 MiB is still read.
    if (size > kMaxScenarioBytes) return "the scenario file is larger than 1 MiB";
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot read the scenario file";
    std::ostringstream out;
    out << in.rdbuf();
    text = out.str();
    return {};
}

// `$1`..`$9` in a used file stand for the values its `use` line gave.
std::string substitute(std::vector<Token>& tokens, const std::vector<Token>* values) {
    for (auto& t : tokens) {
        // Only a bare word that is exactly `$` and one digit from 1 to 9 is replaced; `"$1"`,
        // `$10` and `x$1` stay as written.
        if (t.quoted || t.text.size() != 2 || t.text[0] != '$' || t.text[1] < '1' || t.text[1] > '9')
            continue;
        size_t n = static_cast<size_t>(t.text[1] - '0');
        if (!values) return t.text + ": only a file named by `use FILE VALUE...` has values to stand for";
        if (n > values->size())
            return t.text + ": this file was given " + std::to_string(values->size()) +
                   (values->size() == 1 ? " value" : " values");
        // The whole token is replaced, its quoted flag too, so a value with blanks stays one word
        // and a quoted number stays a string. The loop then moves on, so a value put in is not
        // looked at again. Values that no line asks for are not a mistake.
        t = (*values)[n - 1];
    }
    return {};
}

// Declared ahead because it and `useFile` call each other.
void parseInto(std::string_view text, const std::string& file, const std::vector<Token>* values,
               UseContext* uses, ScenarioScript& script, std::vector<ScenarioError>& errors);

// `use FILE [VALUE...]`: the steps of FILE (a path relative to the using file) run here, with
// `$1`.. standing for the values. Its steps keep the using line's number, and where they were
// written for messages; its mistakes are one mistake of the using line.
std::string useFile(const std::vector<Token>& tokens, const std::string& file, int line, UseContext* uses,
                    ScenarioScript& script) {
    if (tokens.size() < 2) return "use: expected a scenario file to use at the end of the line";
    if (!uses) return "use: only a scenario read from a file may use another file";
    fs::path named(tokens[1].text);
    // Relative to the using file, not to the folder the program runs in: `use lib/walk.scenario`
    // in tests/main.scenario reads tests/lib/walk.scenario. An absolute path is taken as it is.
    fs::path path = named.is_relative() ? fs::path(file).parent_path() / named : named;
    path = path.lexically_normal();
    std::string shownPath = path.generic_string();
    std::error_code ec;
    // Comparing this form finds a circle even when one file is reached by different spellings or
    // through a link. If it cannot be made, the tidied path has to do.
    fs::path canonical = fs::weakly_canonical(path, ec);
    if (ec) canonical = path;
    for (size_t i = 0; i < uses->open.size(); ++i)
        if (uses->open[i] == canonical) {
            // Starts at the earlier use of the file, not at the outermost one: with main, a and b
            // open and b using a, the chain reads a -> b -> a.
            std::string chain;
            for (size_t j = i; j < uses->open.size(); ++j)
                chain += uses->open[j].filename().string() + " -> ";
            return "use " + shownPath + ": the files use each other in a circle (" + chain +
                   canonical.filename().string() + ")";
        }
    std::string text;
    if (std::string error = readText(path, text); !error.empty()) return "use " + shownPath + ": " + error;
    std::vector<Token> values(tokens.begin() + 2, tokens.end());
    // The used file is parsed into a script and an error list of its own, so a mistake anywhere in
    // it adds none of its steps to the using script.
    ScenarioScript used;
    std::vector<ScenarioError> errors;
    uses->open.push_back(canonical);
    // The shown path goes down as the file name, so a `use` inside that file is resolved against
    // its own folder.
    parseInto(text, shownPath, &values, uses, used, errors);
    uses->open.pop_back();
    if (!errors.empty()) {
        std::string message = "use " + shownPath + ": ";
        for (size_t i = 0; i < errors.size(); ++i)
            message += (i ? "; " : "") + describeAt(shownPath, errors[i].line, errors[i].message);
        return message;
    }
    for (auto& step : used.steps) {
        // A step from a file used in turn keeps the innermost place: that is where it is written.
        if (step.origin.empty()) step.origin = shownPath + ":" + std::to_string(step.line);
        step.line = line;
        script.steps.push_back(std::move(step));
    }
    return {};
}

void parseInto(std::string_view text, const std::string& file, const std::vector<Token>* values,
               UseContext* uses, ScenarioScript& script, std::vector<ScenarioError>& errors) {
    int lineNumber = 0;
    size_t start = 0;
    // The end may equal the size, so text without a final newline still gives its last line, and
    // empty text gives one empty line and ends with no steps and no errors.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        ++lineNumber;
        start = end + 1;

        std::vector<Token> tokens;
        std::string error = tokenize(line, tokens);
        // Blank and comment lines give no step but have been counted already, so line numbers
        // match the file.
        if (error.empty() && tokens.empty()) {
            if (end == text.size()) break;
            continue;
        }
        // Must come before the test for `use`, so that a used file can hand its own values on, as
        // in `use inner.scenario $1`.
        if (error.empty()) error = substitute(tokens, values);
        if (error.empty() && !tokens[0].quoted && tokens[0].text == "use") {
            error = useFile(tokens, file, lineNumber, uses, script);
        } else if (error.empty()) {
            ScenarioStep step;
            step.line = lineNumber;
            step.source = sourceOf(tokens, 0, tokens.size());
            error = parseLine(tokens, step);
            if (error.empty()) script.steps.push_back(std::move(step));
        }
        // One mistake is kept per line and the reading goes on, so a single pass reports the
        // mistakes of the whole script.
        if (!error.empty()) errors.push_back({lineNumber, error});
        if (end == text.size()) break;
    }
}

}  // namespace

// The file name is only a label for messages here; nothing is read from disk, and as no context is
// passed on, a `use` line is reported as a mistake.
ParsedScenario parseScenario(std::string_view text, std::string file) {
    ParsedScenario out;
    out.script.file = std::move(file);
    parseInto(text, out.script.file, nullptr, nullptr, out.script, out.errors);
    return out;
}

ParsedScenario readScenarioFile(const std::string& path) {
    ParsedScenario out;
    out.script.file = path;
    std::string text;
    if (std::string error = readText(path, text); !error.empty()) {
        out.errors.push_back({0, error});
        return out;
    }
    UseContext uses;
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(path, ec);
    // The first file is put on the stack as well, so a used file that leads back to it is caught
    // like any other circle.
    uses.open.push_back(ec ? fs::path(path) : canonical);
    parseInto(text, path, nullptr, &uses, out.script, out.errors);
    return out;
}

}  // namespace fd
