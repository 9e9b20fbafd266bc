#pragma once
// The preferences store as game code sees it: the three operations the game uses, and nothing else.
// When the values reach the disk is the runtime's business (see PrefsStore).
#include <cstdint>
#include <string_view>

namespace fd {

class Prefs {
public:
    virtual ~Prefs() = default;
    // 0 when the key is absent.
    virtual std::int32_t getInt(std::string_view key) const = 0;
    virtual void setInt(std::string_view key, std::int32_t value) = 0;
    // Afterwards every key reads as absent, as on a fresh install.
    virtual void deleteAll() = 0;
};

}  // namespace fd
