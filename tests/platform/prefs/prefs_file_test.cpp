/*
 * Checks the byte format of the preferences file by encoding maps of keys to 32-bit values,
 * damaging the bytes and decoding them again. A file is one header line with a magic word, the
 * format version, the body length and the body's CRC-32, followed by a JSON body. Damage made to
 * an encoded file must be caught by the header, while bodies wrapped by framed() carry a correct
 * length and checksum and so reach the checks on the JSON itself. The decoder reports through ok
 * and error, and values are compared only once ok has been asserted.
 */
#include "platform/prefs/prefs_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>

namespace fd {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// A file around a hand-written body with a correct header, to reach the checks behind the checksum.
std::string framed(const std::string& body, int version = kPrefsFormatVersion) {
    // Room for the longest header: 8 characters for the magic word and its space, up to 11 for the
    // version, 20 for the length, 8 for the checksum, two spaces and a newline make 50, plus the
    // closing null.
    char header[64];
    std::snprintf(header, sizeof header, "FDPREFS %d %zu %08x\n", version, body.size(),
                  static_cast<unsigned>(crc32(body)));
    return header + body;
}

// Keys chosen to strain the JSON escaping: an empty one, a quote and a backslash, control
// characters, and two-byte and four-byte UTF-8 sequences. The values include both ends of the
// 32-bit range.
PrefsValues sample() {
    return {{"Level", 4},
            {"SavedLevel", 7},
            {"TotalScore", kMin},
            {"C_Num", kMax},
            {"", -1},
            {"quote\"back\\slash", 1},
            {"line\nbreak\t\x01", 2},
            {"\xc3\xa9t\xc3\xa9 \xf0\x9f\x98\x80", 3}};
}

TEST(PrefsFile, RoundTripsKeysAndThe32BitExtremes) {
    for (const auto& values : {PrefsValues{}, sample()}) {
        const auto decoded = decodePrefsFile(encodePrefsFile(values));
        ASSERT_TRUE(decoded.ok) << decoded.error;
        EXPECT_EQ(decoded.values, values);
    }
}

TEST(PrefsFile, CrcMatchesTheStandardCheckValue) {
    // The published check value of the common CRC-32. A round trip alone would not notice a
    // different polynomial, since encoder and decoder would change together.
    EXPECT_EQ(crc32("123456789"), 0xCBF43926u);
}

TEST(PrefsFile, EveryTruncationIsRefused) {
    const std::string bytes = encodePrefsFile(sample());
    // Starts at the empty file and stops one byte short of the full length, which is the valid
    // file.
    for (size_t n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(decodePrefsFile(std::string_view(bytes).substr(0, n)).ok) << "kept " << n << " bytes";
}

TEST(PrefsFile, EveryChangedByteIsRefused) {
    const std::string bytes = encodePrefsFile(sample());
    for (size_t i = 0; i < bytes.size(); ++i) {
        // The masks change the lowest bit, the letter case and the top bit. With 0x20 a checksum
        // digit 'a' becomes 'A', the same number in hexadecimal, so the decoder has to insist on
        // the exact spelling.
        for (unsigned char flip : {0x01, 0x20, 0x80}) {
            std::string damaged = bytes;
            damaged[i] = static_cast<char>(damaged[i] ^ flip);
            EXPECT_FALSE(decodePrefsFile(damaged).ok) << "byte " << i << " xor " << int(flip);
        }
    }
}

TEST(PrefsFile, AppendedBytesAreRefused) {
    const std::string bytes = encodePrefsFile(sample());
    // The body must end exactly where the header's length says; even a final newline, as an editor
    // might add, is refused.
    for (const char* tail : {"\n", " ", "x", "{}"}) EXPECT_FALSE(decodePrefsFile(bytes + tail).ok) << tail;
}

TEST(PrefsFile, RefusesWhatPassesTheChecksumButIsNotOurs) {
    struct Case {
        const char* what;
        std::string file;
    };
    // The last two cases have a malformed header instead. For the leading zero, substr(13) drops
    // "FDPREFS 1 13 " from a valid file with a 13-byte body, and the same header with 013 is put
    // in front of the unchanged checksum and body.
    const Case cases[] = {
        {"newer format", framed(R"({"values":{}})", 2)},
        {"not JSON", framed("{values")},
        {"top level not an object", framed("[1,2]")},
        {"no values", framed(R"({"other":{}})")},
        {"values not an object", framed(R"({"values":[1]})")},
        {"an extra member", framed(R"({"values":{},"more":1})")},
        {"a string value", framed(R"({"values":{"a":"1"}})")},
        {"a fractional value", framed(R"({"values":{"a":1.5}})")},
        {"a boolean value", framed(R"({"values":{"a":true}})")},
        {"above 32 bits", framed(R"({"values":{"a":2147483648}})")},
        {"below 32 bits", framed(R"({"values":{"a":-2147483649}})")},
        {"far above 64 bits", framed(R"({"values":{"a":18446744073709551615}})")},
        {"invalid UTF-8 key", framed("{\"values\":{\"\xff\":1}}")},
        {"length with a leading zero", "FDPREFS 1 013 " + framed(R"({"values":{}})").substr(13)},
        {"huge length", "FDPREFS 1 99999999999999999999 00000000\n"},
    };
    for (const auto& c : cases) {
        const auto r = decodePrefsFile(c.file);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_FALSE(r.error.empty()) << c.what;
    }
    // The limits themselves are allowed: 2147483647 and -2147483648 load, while the cases above
    // refuse the next number on either side.
    const auto extremes = decodePrefsFile(framed(R"({"values":{"a":2147483647,"b":-2147483648}})"));
    ASSERT_TRUE(extremes.ok) << extremes.error;
    EXPECT_EQ(extremes.values, (PrefsValues{{"a", kMax}, {"b", kMin}}));
}

TEST(PrefsFile, KeyValidityFollowsUtf8) {
    struct Case {
        std::string key;
        bool valid;
    };
    // \xf4\x8f\xbf\xbf is U+10FFFF, the last code point, and \xf4\x90\x80\x80 would be the one
    // after it. The other refused keys are a byte that UTF-8 never uses, a lead byte with nothing
    // after it, an overlong form of zero, the surrogate U+D800 and a continuation byte without a
    // lead.
    const Case cases[] = {
        {"", true},
        {"Car1", true},
        {"\xc3\xa9", true},
        {"\xf4\x8f\xbf\xbf", true},
        {"\xff", false},
        {"\xc3", false},
        {"\xc0\x80", false},
        {"\xed\xa0\x80", false},
        {"\xf4\x90\x80\x80", false},
        {"a\x80", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isValidPrefsKey(c.key), c.valid) << testing::PrintToString(c.key);
}

}  // namespace
}  // namespace fd
