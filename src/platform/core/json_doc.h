#pragma once
// A small JSON reader that keeps the line and column of every value, so that scene errors can point
// at the exact place in the file. Scene files are read with this; nlohmann-json serves the rest.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fd::json {

enum class Kind { Null, Bool, Number, String, Array, Object };

struct Member;

struct Node {
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    bool integral = false;        // written without fraction or exponent
    std::string text;             // string value
    std::vector<Node> items;      // array elements
    std::vector<Member> members;  // object members, in file order
    uint32_t line = 0, column = 0;
    const std::string* file = nullptr;  // the file this value was read from

    const Node* find(std::string_view key) const;
    bool isNumber() const { return kind == Kind::Number; }
    bool isString() const { return kind == Kind::String; }
    bool isObject() const { return kind == Kind::Object; }
    bool isArray() const { return kind == Kind::Array; }
    std::string where() const;  // "file:line:column"
    static const char* kindName(Kind k);
};

// A member of an object: a plain pair would need Node complete where Node declares its members.
struct Member {
    std::string first;
    Node second;
};

struct Limits {
    size_t maxBytes = 32u << 20;
    int maxDepth = 64;
};

struct ParseResult {
    Node root;
    std::string error;  // empty on success; otherwise "file:line:column: message"
    bool ok() const { return error.empty(); }
};

// `file` must outlive the returned nodes (they point at it for their messages).
ParseResult parse(std::string_view text, const std::string* file, const Limits& limits = {});

}  // namespace fd::json
