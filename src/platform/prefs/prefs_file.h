#pragma once
// The bytes of the preferences file. A header line carries the format version, the length of the body
// and its CRC-32, so a file cut short anywhere (even inside the header) or damaged reads as unusable
// instead of as a smaller set of values.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace fd {

using PrefsValues = std::map<std::string, std::int32_t, std::less<>>;

inline constexpr int kPrefsFormatVersion = 1;
// The store holds a handful of small integers; a file far larger than this is not ours.
inline constexpr std::size_t kMaxPrefsFileBytes = 64u * 1024u * 1024u;

struct PrefsFileResult {
    bool ok = false;
    // Why the bytes were refused; empty when ok.
    std::string error;
    PrefsValues values;
};

// Keys must be valid UTF-8 (see isValidPrefsKey); others are not written.
std::string encodePrefsFile(const PrefsValues& values);
PrefsFileResult decodePrefsFile(std::string_view bytes);

// Whether a key can round-trip through the file.
bool isValidPrefsKey(std::string_view key);

std::uint32_t crc32(std::string_view bytes);

}  // namespace fd
