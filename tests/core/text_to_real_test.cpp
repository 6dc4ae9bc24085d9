/*
 * Checks TextToReal with accepted texts, refused texts, its length limit and a comparison with
 * strtod. Parse presets the value with a marker, so that a refusal can be shown to leave it alone.
 * The two tables feed parameterized tests that run each row with both the point and the comma as
 * separator; the plain tests after them cover other separators, long runs and rounding.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "calc/tools.h"
#include "support/named_rows.h"

using namespace cx7;

namespace {

// No accepted row has this value, so it cannot be mistaken for a result, not even for the zeros
// that underflow gives.
constexpr double kUntouched = -12345.0;

struct Parsed {
    bool ok;
    double value;
};

// The cursor is not looked at after the call, so text left over, as in "12 V", shows only through
// the value.
Parsed Parse(const std::string& text, char32_t separator)
{
    double value = kUntouched;
    const char* cursor = text.c_str();
    const bool ok = TextToReal(cursor, value, separator);
    return {ok, value};
}

// The inner braces in the rows initialize the NamedRow base, the rest the members declared here.
struct Good : test::NamedRow {
    const char* text;
    double value;
};

// Every row with either separator: the comma and the point are both read.
constexpr Good kAccepted[] = {
    {{"DecimalPoint"}, "12.5", 12.5},
    {{"DecimalComma"}, "12,5", 12.5},
    {{"LeadingBlanks"}, "  12.5", 12.5},
    {{"SecondSeparatorEndsTheNumber"}, "1.5,5", 1.5},
    {{"BlankEndsTheNumber"}, "1 000", 1.0},
    {{"UnitAfterABlank"}, "12 V", 12.0},
    {{"UnitRightAfter"}, "12V", 12.0},
    {{"MilliUnitRightAfter"}, "12mA", 12.0},
    {{"PlusSign"}, "+4", 4.0},
    {{"MinusSign"}, "-4", -4.0},
    {{"SmallE"}, "1e3", 1000.0},
    {{"CommaAndExponent"}, "2,5E2", 250.0},
    {{"SeparatorAlone"}, ".", 0.0},
    {{"SignAndSeparator"}, "-.", 0.0},
    {{"ExponentWithoutDigits"}, "5E", 5.0},
    {{"ExponentSignWithoutDigits"}, "5E-", 5.0},
    {{"TrailingSeparator"}, "5.", 5.0},
    {{"LeadingSeparator"}, ".5", 0.5},
    {{"UnderflowReadsAsZero"}, "1E-400", 0.0},
    {{"FarUnderflowReadsAsZero"}, "1E-999", 0.0},
    {{"NearestDoubleOfATenth"}, "0.1", 0.1},
    {{"NearestDoubleOfTheInputLimit"}, "200.001", 200.001},
    {{"LeadingZerosKeepTheExponentBelow500"}, "1E0000000000000000000000000000009", 1e9},
    {{"SmallestSubnormal"}, "4.9e-324", 4.9e-324},
};

// Needs no expected value: a refused row must leave kUntouched in place.
struct Bad : test::NamedRow {
    const char* text;
};

// A tiny number is not refused for its size: 1E-999 is accepted as zero, but 1E-50000 is refused
// for its exponent digits. Overflow is refused from just past the largest double, about 1.8E308,
// so 1E309 gives no infinity.
constexpr Bad kRefused[] = {
    {{"Empty"}, ""},
    {{"OnlyBlanks"}, "   "},
    {{"Letters"}, "abc"},
    {{"UnitFirst"}, "V12"},
    {{"TabIsNoBlank"}, "\t5"},
    {{"LoneMinus"}, "-"},
    {{"LonePlus"}, "+"},
    {{"ExponentFirst"}, "E5"},
    {{"TwoSigns"}, "--5"},
    {{"SignAfterTheMantissa"}, "5-3"},
    {{"SeparatorInTheExponent"}, "1E5.5"},
    {{"Overflow"}, "1E309"},
    {{"FarOverflow"}, "1E999"},
    {{"ExponentDigitLeftOverDownwards"}, "1E-50000"},
    {{"ExponentDigitLeftOverUpwards"}, "1E5000"},
    {{"LoneE"}, "e"},
};

// Two fixtures keep the tables apart, because their test bodies expect opposite outcomes.
class TextToRealAccepts : public ::testing::TestWithParam<Good> {};
class TextToRealRefuses : public ::testing::TestWithParam<Bad> {};

}  // namespace

TEST_P(TextToRealAccepts, WhatTechniciansType)
{
    const Good& c = GetParam();
    for (char32_t separator : {U'.', U','}) {
        const Parsed p = Parse(c.text, separator);
        EXPECT_TRUE(p.ok) << c.text;
        // An exact comparison, so 0.1 must become the nearest double. It takes -0.0 and 0.0 as
        // equal, so the sign of the zero read from "-." is not checked here.
        EXPECT_EQ(p.value, c.value) << c.text;
    }
}
CX7_NAMED_ROWS(TextToRealAccepts, kAccepted);

TEST_P(TextToRealRefuses, LeavingTheValueUntouched)
{
    const Bad& c = GetParam();
    for (char32_t separator : {U'.', U','}) {
        const Parsed p = Parse(c.text, separator);
        EXPECT_FALSE(p.ok) << '"' << c.text << '"';
        // Catches a partial result stored before the refusal, such as 5 from "5-3".
        EXPECT_EQ(p.value, kUntouched) << c.text;
    }
}
CX7_NAMED_ROWS(TextToRealRefuses, kRefused);

TEST(TextToReal, OtherRegionalSeparatorTakesOnlyWholeNumbers)
{
    // With the Arabic decimal separator set, a point or comma makes the text fail instead of
    // ending the number at 1. Whole numbers need no separator and still pass.
    EXPECT_FALSE(Parse("1.5", U'\u066B').ok);
    EXPECT_FALSE(Parse("1,5", U'\u066B').ok);
    EXPECT_FALSE(Parse("1,5", U'\'').ok);
    const Parsed whole = Parse("15 V", U'\u066B');
    EXPECT_TRUE(whole.ok);
    EXPECT_EQ(whole.value, 15.0);
}

TEST(TextToReal, RunLongerThanTheWorkCopyIsRefusedNotCut)
{
    // The limit counts characters, not magnitude: 39 pass and 40 fail, even for a tiny fraction.
    // The blank before the unit ends the run, so " V" does not count.
    const std::string fits(39, '1');
    const Parsed p = Parse(fits + " V", U'.');
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(p.value, 111111111111111111111111111111111111111.0);
    EXPECT_FALSE(Parse(fits + "1", U'.').ok);
    EXPECT_FALSE(Parse("0.00000000000000000000000000000000000001", U'.').ok);  // 40 characters
    EXPECT_TRUE(Parse("   " + fits, U'.').ok);                                 // leading blanks do not count
}

// Short numbers take a shortcut (the digits and the power of ten are exact
// doubles); it must give the correctly rounded double that the C library's
// strtod reads from the same text, also at the shortcut's edges (15 and 16
// digits, 10^±22 and 10^±23) and where one step of rounding decides.
TEST(TextToReal, ShortNumbersRoundLikeTheLibrary)
{
    // A xorshift generator with a fixed seed, so a failure repeats on every run. The state must
    // not be zero, or it would stay zero.
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    const auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int n = 0; n < 200000; ++n) {
        std::string digits = std::to_string(next() % 10000000000000000u);  // up to 16 digits
        // Cuts to a random length of at least one digit; without this, about nine in ten numbers
        // would have all 16 digits.
        digits.resize(1 + next() % digits.size());
        // The point may also come first or last, as in ".123" and "123.".
        const auto point = next() % (digits.size() + 1);
        std::string text = (next() & 1 ? "-" : "") + digits.substr(0, point) + "." + digits.substr(point);
        // 0 to 46 less 23 gives exponents from -23 to 23. The longest text has 22 characters, well
        // within the length limit.
        if (next() & 1) text += "E" + std::to_string(static_cast<int>(next() % 47) - 23);
        const Parsed p = Parse(text, U'.');
        ASSERT_TRUE(p.ok) << text;
        // strtod takes its decimal separator from the C locale, so the comparison needs one that
        // uses the point.
        const double expected = std::strtod(text.c_str(), nullptr);
        // Comparing the bytes also catches a zero with the wrong sign, which == would let pass.
        ASSERT_EQ(std::memcmp(&p.value, &expected, sizeof expected), 0) << text;
    }
}
