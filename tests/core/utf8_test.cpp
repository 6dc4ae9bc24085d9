/*
 * Checks that what AppendUtf8 encodes is recognized again as one character of the right length and
 * value. Malformed text must give length 0 and no code point, while CharacterCount still counts
 * its stray bytes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "calc/utf8.h"

using namespace cx7;

TEST(Utf8, EveryLengthBoundaryRoundTrips)
{
    // The first and last code points of each length from one to four bytes, and the neighbors of
    // the surrogate gap, 0xD7FF and 0xE000.
    for (const std::uint32_t c : {0x0u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xD7FFu, 0xE000u, 0xFFFFu, 0x10000u, 0x10FFFFu}) {
        std::string text;
        AppendUtf8(text, static_cast<char32_t>(c));
        EXPECT_EQ(Utf8SequenceLength(text, 0), text.size()) << std::hex << c;
        EXPECT_EQ(SingleCodePoint(text), static_cast<char32_t>(c)) << std::hex << c;
        EXPECT_EQ(CharacterCount(text), 1u);
    }
}

TEST(Utf8, RefusesWhatIsNotOneValidCharacter)
{
    // These are valid UTF-8 but hold no character or two, so only SingleCodePoint refuses them.
    for (const char* text : {"", "ab", "\xC3\xA4\xC3\xA4"}) EXPECT_FALSE(SingleCodePoint(text)) << text;
    const char* invalid[] = {
        "\xC0\x80",          // overlong NUL
        "\xC1\xBF",          // overlong
        "\xE0\x80\x80",      // overlong
        "\xF0\x80\x80\x80",  // overlong
        "\xED\xA0\x80",      // surrogate
        "\xF4\x90\x80\x80",  // above U+10FFFF
        "\xF5\x80\x80\x80",  // no such lead byte
        "\xE2\x82",          // cut
        "\x80",              // continuation alone
    };
    for (const char* text : invalid) {
        EXPECT_EQ(Utf8SequenceLength(text, 0), 0u) << testing::PrintToString(std::string(text));
        EXPECT_FALSE(SingleCodePoint(text)) << testing::PrintToString(std::string(text));
    }
}

TEST(Utf8, StrayBytesCountAsCharacters)
{
    // The two bytes C3 A4 form one character between "4" and "V", giving 3; FF and FE can start no
    // sequence and count singly.
    EXPECT_EQ(CharacterCount("4\xC3\xA4V"), 3u);
    EXPECT_EQ(CharacterCount("\xFF\xFE"), 2u);
}
