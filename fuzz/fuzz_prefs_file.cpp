// Arbitrary bytes as a preferences file: the reader must refuse or accept without crashing, and what it
// accepts must survive being written and read again unchanged. The same bytes are also tried as the body
// behind a correct header, since random bytes almost never carry a matching checksum and the body's
// reader would otherwise go unexercised.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/prefs/prefs_file.h"

namespace {

void check(std::string_view bytes) {
    const auto first = fd::decodePrefsFile(bytes);
    if (!first.ok) return;
    const auto again = fd::decodePrefsFile(fd::encodePrefsFile(first.values));
    if (!again.ok || again.values != first.values) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    check(bytes);
    char header[64];
    std::snprintf(header, sizeof header, "FDPREFS %d %zu %08x\n", fd::kPrefsFormatVersion, size,
                  static_cast<unsigned>(fd::crc32(bytes)));
    check(std::string(header) + std::string(bytes));
    return 0;
}
