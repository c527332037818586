// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "cp1252.h"

namespace zyk {
namespace {

// Checks the conversions between Windows-1252 bytes and UTF-8 in both directions. Decoding is
// compared byte by byte with the table of iconv, and the five bytes that table may refuse are
// pinned by a test of their own. A round trip over all 256 byte values then ties decoding to
// encoding. The parameter table fixes what encoding does with characters that have no Windows-1252
// byte and with malformed UTF-8.
std::string AllBytes() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    return bytes;
}

// The C library's own Windows-1252 table, an oracle independent of ours; nothing for the
// bytes it leaves undefined.
std::optional<std::string> IconvDecode(char byte) {
    iconv_t cd = iconv_open("UTF-8", "WINDOWS-1252");
    // A failed iconv_open returns -1 cast to the handle type, not null. The result is then
    // nullopt, the same as for an undefined byte.
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    char in[1] = {byte};
    char out[8];
    char* inPtr = in;
    char* outPtr = out;
    size_t inLeft = 1, outLeft = sizeof out;
    // iconv moves outPtr past what it wrote, so the text is the range from out to outPtr and needs
    // no terminator. The descriptor is closed before the result is looked at, so both returns
    // release it.
    const size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (done == static_cast<size_t>(-1)) return std::nullopt;
    return std::string(out, outPtr);
}

TEST(Cp1252, EveryDefinedByteDecodesAsTheSystemTableSays) {
    // Without a converter every byte would come back as nullopt and the loop would compare
    // nothing; 'A' is defined, so it tells the two cases apart.
    ASSERT_TRUE(IconvDecode('A').has_value()) << "the system has no Windows-1252 converter";
    int compared = 0;
    for (int b = 0; b < 256; ++b) {
        const std::optional<std::string> expected = IconvDecode(static_cast<char>(b));
        if (!expected) continue;
        EXPECT_EQ(Cp1252ToUtf8(std::string(1, static_cast<char>(b))), *expected) << "byte " << b;
        ++compared;
    }
    // 256 bytes less the five undefined ones leave 251. The bound is a minimum because an iconv
    // that does map some of those five compares more.
    EXPECT_GE(compared, 251);
}

TEST(Cp1252, UndefinedBytesBecomeTheC1ControlOfTheSameNumber) {
    for (const int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        // UTF-8 writes U+0080 to U+00BF as C2 followed by the code point's own value, so byte 0x81
        // becomes C2 81.
        const std::string expected{'\xC2', static_cast<char>(b)};
        EXPECT_EQ(Cp1252ToUtf8(std::string(1, static_cast<char>(b))), expected) << "byte " << b;
    }
}

TEST(Cp1252, EveryByteSurvivesARoundTrip) {
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(AllBytes())), AllBytes());
}

struct EncodeCase {
    const char* what;
    std::string utf8;
    std::string cp1252;
};

class Cp1252Encode : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(Cp1252Encode, WritesTheWindowsByteOrAQuestionMark) {
    EXPECT_EQ(Utf8ToCp1252(GetParam().utf8), GetParam().cp1252);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Cp1252Encode,
    ::testing::Values(EncodeCase{"ascii", "Dobson 300", "Dobson 300"},
                      EncodeCase{"nul byte kept", std::string("a\0b", 3), std::string("a\0b", 3)},
                      EncodeCase{"latin1 letters", "T\xC3\xA9lescope \xC3\xBF",
                                 "T\xE9lescope \xFF"},
                      EncodeCase{"euro sign", "\xE2\x82\xAC", "\x80"},
                      EncodeCase{"ligature OE", "\xC5\x92", "\x8C"},
                      EncodeCase{"trade mark", "\xE2\x84\xA2", "\x99"},
                      EncodeCase{"Y diaeresis", "\xC5\xB8", "\x9F"},
                      EncodeCase{"undefined C1 control kept", "\xC2\x81", "\x81"},
                      EncodeCase{"C1 control that 0x80 does not mean", "\xC2\x80", "?"},
                      EncodeCase{"CJK character", "\xE4\xB8\xAD", "?"},
                      EncodeCase{"Greek letter", "\xCE\xB1", "?"},
                      EncodeCase{"emoji outside the BMP", "a\xF0\x9F\x98\x80z", "a?z"},
                      EncodeCase{"stray continuation byte", "a\x80z", "a?z"},
                      EncodeCase{"invalid lead byte", "\xFF", "?"},
                      EncodeCase{"overlong slash", "\xC0\xAF", "??"},
                      EncodeCase{"overlong three byte slash", "\xE0\x80\xAF", "???"},
                      EncodeCase{"surrogate", "\xED\xA0\x80", "???"},
                      EncodeCase{"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"},
                      EncodeCase{"truncated at the end", "\xE2\x82", "??"},
                      EncodeCase{"truncated before ascii", "\xE2\x82z", "??z"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, and must differ within the
        // suite.
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

}  // namespace
}  // namespace zyk
