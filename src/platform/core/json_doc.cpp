/*
 * Turns JSON text into a tree of nodes in one pass by recursive descent. parse() checks the size,
 * has parseValue() read the root, then insists that only space or comments remain. The Parser
 * methods share one cursor (pos, line, col) and one error slot: a method that fails returns false,
 * its callers pass that straight up, and the first message wins. The tree copies its strings, so
 * the text may go away after parsing, but nodes keep the bare file pointer they were given.
 */
#include "platform/core/json_doc.h"

#include <charconv>
#include <cmath>

namespace fd::json {

// Nodes that are not objects have no members and give null, so callers can look up a key without
// testing the kind first. The pointer is into this node's own vector and lasts only while that is
// unchanged.
const Node* Node::find(std::string_view key) const {
    for (auto& [k, v] : members)
        if (k == key) return &v;
    return nullptr;
}

// Reads through the file pointer, so the name must still be alive here. A node that was never
// parsed gives "<memory>:0:0".
std::string Node::where() const {
    return (file ? *file : std::string("<memory>")) + ":" + std::to_string(line) + ":" +
           std::to_string(column);
}

// The words carry their article because they are put straight into messages such as "expected an
// integer, got a string".
const char* Node::kindName(Kind k) {
    switch (k) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return "a boolean";
        case Kind::Number:
            return "a number";
        case Kind::String:
            return "a string";
        case Kind::Array:
            return "an array";
        case Kind::Object:
            return "an object";
    }
    // Reached only by a value outside the enum.
    return "?";
}

namespace {
struct Parser {
    std::string_view s;
    const std::string* file;
    Limits limits;
    size_t pos = 0;
    uint32_t line = 1, col = 1;
    std::string error;

    // Returns false so that a caller can report and leave in one statement. Only the first error
    // is kept, since later ones would merely follow from it. The position is the cursor's at the
    // time of the call, so a duplicate member is reported just after its name.
    bool fail(const std::string& msg) {
        if (error.empty())
            error = (file ? *file : std::string("<memory>")) + ":" + std::to_string(line) + ":" +
                    std::to_string(col) + ": " + msg;
        return false;
    }
    // Gives '\0' at the end of the text, which matches none of the characters tested for, so the
    // digit and bracket tests need no bounds check of their own.
    char peek() const { return pos < s.size() ? s[pos] : '\0'; }
    // Needs pos < s.size(). Line breaks are counted only here, so code that moves pos directly
    // must not cross one. Columns count bytes: a two-byte UTF-8 letter moves the column by 2.
    void advance() {
        if (s[pos] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
        ++pos;
    }
    void skipSpace() {
        while (pos < s.size()) {
            char c = s[pos];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                advance();
            } else if (c == '/' && pos + 1 < s.size() && s[pos + 1] == '/') {
                // Line comments are allowed in scene files: they are hand-written data.
                while (pos < s.size() && s[pos] != '\n') advance();
            } else {
                // A single '/' is not skipped; it is left for the caller to refuse.
                break;
            }
        }
    }
    // A mismatch is reported at the first letter of the word, as nothing is consumed until the
    // whole word matches. What follows is not looked at here: in "truex" the x is refused by
    // whoever reads next.
    bool literal(std::string_view word) {
        if (s.substr(pos, word.size()) != word)
            return fail("unexpected character '" + std::string(1, peek()) + "'");
        for (size_t i = 0; i < word.size(); ++i) advance();
        return true;
    }
    // Expects the cursor on the opening quote and leaves it after the closing one. Characters are
    // added to `out`, so it has to be empty at the start.
    bool parseString(std::string& out) {
        advance();  // opening quote
        while (true) {
            if (pos >= s.size()) return fail("unterminated string");
            char c = s[pos];
            if (c == '"') {
                advance();
                return true;
            }
            // The cast matters: where char is signed, UTF-8 bytes from 0x80 up are negative and
            // would pass for control characters. A raw line break inside a string is refused here
            // too.
            if (static_cast<unsigned char>(c) < 0x20) return fail("control character in string");
            if (c == '\\') {
                advance();
                if (pos >= s.size()) return fail("unterminated string");
                char e = s[pos];
                switch (e) {
                    case '"':
                        out += '"';
                        break;
                    case '\\':
                        out += '\\';
                        break;
                    case '/':
                        out += '/';
                        break;
                    case 'b':
                        out += '\b';
                        break;
                    case 'f':
                        out += '\f';
                        break;
                    case 'n':
                        out += '\n';
                        break;
                    case 'r':
                        out += '\r';
                        break;
                    case 't':
                        out += '\t';
                        break;
                    case 'u': {
                        // pos is on the 'u', so the last of the four digits is at pos + 4 and must
                        // lie inside the text.
                        if (pos + 4 >= s.size()) return fail("bad \\u escape");
                        unsigned cp = 0;
                        for (int i = 1; i <= 4; ++i) {
                            char h = s[pos + i];
                            cp <<= 4;
                            if (h >= '0' && h <= '9')
                                cp |= h - '0';
                            else if (h >= 'a' && h <= 'f')
                                cp |= h - 'a' + 10;
                            else if (h >= 'A' && h <= 'F')
                                cp |= h - 'A' + 10;
                            else
                                return fail("bad \\u escape");
                        }
                        // Stops on the last hex digit; the advance() after the switch steps over
                        // it, as it does for the one-letter escapes.
                        for (int i = 0; i < 4; ++i) advance();
                        // Encode as UTF-8 (surrogate pairs are kept as two code points: texts here are
                        // plain).
                        if (cp < 0x80) {
                            out += static_cast<char>(cp);
                        } else if (cp < 0x800) {
                            out += static_cast<char>(0xC0 | (cp >> 6));
                            out += static_cast<char>(0x80 | (cp & 0x3F));
                        } else {
                            out += static_cast<char>(0xE0 | (cp >> 12));
                            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                            out += static_cast<char>(0x80 | (cp & 0x3F));
                        }
                        break;
                    }
                    default:
                        return fail("bad escape in string");
                }
                advance();
                continue;
            }
            // A run of plain characters at once: no line ends inside a string, so only the column moves.
            size_t end = pos + 1;
            while (end < s.size() && s[end] != '"' && s[end] != '\\' &&
                   static_cast<unsigned char>(s[end]) >= 0x20)
                ++end;
            out.append(s.substr(pos, end - pos));
            col += static_cast<uint32_t>(end - pos);
            pos = end;
        }
    }
    // Walks the number by hand first, to settle its extent and whether it was written as an
    // integer, and converts it afterwards. A digit is required after the sign, the point and the
    // exponent, so "-", "1." and "2e" all fail.
    bool parseNumber(Node& n) {
        size_t start = pos;
        bool integral = true;
        if (peek() == '-') advance();
        if (!(peek() >= '0' && peek() <= '9')) return fail("bad number");
        while (peek() >= '0' && peek() <= '9') advance();
        if (peek() == '.') {
            integral = false;
            advance();
            if (!(peek() >= '0' && peek() <= '9')) return fail("bad number");
            while (peek() >= '0' && peek() <= '9') advance();
        }
        if (peek() == 'e' || peek() == 'E') {
            integral = false;
            advance();
            if (peek() == '+' || peek() == '-') advance();
            if (!(peek() >= '0' && peek() <= '9')) return fail("bad number");
            while (peek() >= '0' && peek() <= '9') advance();
        }
        auto text = s.substr(start, pos - start);
        double v = 0;
        // from_chars ignores the locale, so the decimal point is a dot on every machine. A value
        // beyond double, such as 1e999, is refused instead of becoming infinity.
        auto r = std::from_chars(text.data(), text.data() + text.size(), v);
        if (r.ec != std::errc() || !std::isfinite(v)) return fail("number out of range");
        n.kind = Kind::Number;
        n.number = v;
        n.integral = integral;
        return true;
    }
    // Reads one value of any kind into a fresh node, calling itself for members and elements with
    // depth + 1. The root has depth 0. The limit bounds the recursion, so deeply nested input ends
    // in an error and not in a stack overflow.
    bool parseValue(Node& n, int depth) {
        if (depth > limits.maxDepth)
            return fail("nested too deeply (more than " + std::to_string(limits.maxDepth) + " levels)");
        skipSpace();
        // Taken after the space is skipped, so that messages point at the value's first character.
        n.line = line;
        n.column = col;
        n.file = file;
        if (pos >= s.size()) return fail("unexpected end of file");
        char c = peek();
        if (c == '{') {
            n.kind = Kind::Object;
            advance();
            skipSpace();
            if (peek() == '}') {
                advance();
                return true;
            }
            // Scene objects have a handful of members and vectors of three numbers: room for four
            // saves most of the regrowing (and moving of nodes) as they fill.
            n.members.reserve(4);
            while (true) {
                skipSpace();
                if (peek() != '"') return fail("expected a member name in double quotes");
                std::string key;
                if (!parseString(key)) return false;
                // Compares with every earlier name, which is cheap for small objects and
                // guarantees that find() has a single answer.
                for (auto& m : n.members)
                    if (m.first == key) return fail("duplicate member \"" + key + "\"");
                skipSpace();
                if (peek() != ':') return fail("expected ':' after member name");
                advance();
                // The member goes in before its value is read, which avoids moving a finished
                // subtree. The reference from back() stays good during the call because nested
                // values grow only their own vectors.
                n.members.push_back(Member{std::move(key), Node{}});
                if (!parseValue(n.members.back().second, depth + 1)) return false;
                skipSpace();
                if (peek() == ',') {
                    advance();
                    // The loop now demands another name, so a trailing comma before '}' is an
                    // error.
                    continue;
                }
                if (peek() == '}') {
                    advance();
                    return true;
                }
                return fail("expected ',' or '}'");
            }
        }
        if (c == '[') {
            n.kind = Kind::Array;
            advance();
            skipSpace();
            if (peek() == ']') {
                advance();
                return true;
            }
            n.items.reserve(4);
            while (true) {
                // As with members, the element is built in place. After a trailing comma this adds
                // an empty element, and parseValue() then fails on the ']'.
                n.items.emplace_back();
                if (!parseValue(n.items.back(), depth + 1)) return false;
                skipSpace();
                if (peek() == ',') {
                    advance();
                    continue;
                }
                if (peek() == ']') {
                    advance();
                    return true;
                }
                return fail("expected ',' or ']'");
            }
        }
        if (c == '"') {
            n.kind = Kind::String;
            return parseString(n.text);
        }
        if (c == 't') {
            n.kind = Kind::Bool;
            n.boolean = true;
            return literal("true");
        }
        // The node's boolean is already false by default.
        if (c == 'f') {
            n.kind = Kind::Bool;
            return literal("false");
        }
        if (c == 'n') {
            n.kind = Kind::Null;
            return literal("null");
        }
        if (c == '-' || (c >= '0' && c <= '9')) return parseNumber(n);
        return fail(std::string("unexpected character '") + c + "'");
    }
};
}  // namespace

ParseResult parse(std::string_view text, const std::string* file, const Limits& limits) {
    ParseResult r;
    Parser p{text, file, limits, 0, 1, 1, {}};
    // Checked before anything is read; a text of exactly maxBytes is still accepted.
    if (text.size() > limits.maxBytes) {
        p.fail("file is larger than " + std::to_string(limits.maxBytes) + " bytes");
        r.error = p.error;
        return r;
    }
    if (p.parseValue(r.root, 0)) {
        p.skipSpace();
        // Catches a second value or stray bracket after the root, which parseValue() alone would
        // not notice.
        if (p.pos != text.size()) p.fail("unexpected text after the end of the document");
    }
    r.error = p.error;
    // A failed parse leaves a partly filled tree; it is dropped so that callers see either a whole
    // document or a null root.
    if (!r.ok()) r.root = Node{};
    return r;
}

}  // namespace fd::json
