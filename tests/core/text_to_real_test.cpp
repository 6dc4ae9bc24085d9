#include <gtest/gtest.h>

#include <string>

#include "calc/tools.h"

using namespace cx7;

namespace {

constexpr double kUntouched = -12345.0;

struct Parsed {
    bool ok;
    double value;
};

Parsed Parse(const std::string& text, char32_t separator)
{
    double value = kUntouched;
    const char* cursor = text.c_str();
    const bool ok = TextToReal(cursor, value, separator);
    return {ok, value};
}

struct Good {
    const char* text;
    double value;
};

}  // namespace

TEST(TextToReal, AcceptsWhatTechniciansType)
{
    const Good cases[] = {
        {"12.5", 12.5},
        {"12,5", 12.5},
        {"  12.5", 12.5},
        {"1.5,5", 1.5},
        {"1 000", 1.0},
        {"12 V", 12.0},
        {"12V", 12.0},
        {"12mA", 12.0},
        {"+4", 4.0},
        {"-4", -4.0},
        {"1e3", 1000.0},
        {"2,5E2", 250.0},
        {".", 0.0},
        {"-.", 0.0},
        {"5E", 5.0},
        {"5E-", 5.0},
        {"5.", 5.0},
        {".5", 0.5},
        {"1E-400", 0.0},
        {"1E-999", 0.0},
        {"0.1", 0.1},
        {"200.001", 200.001},
        {"1E0000000000000000000000000000009", 1e9},  // leading zeros keep the exponent below 500
        {"4.9e-324", 4.9e-324},
    };
    for (char32_t separator : {U'.', U','}) {
        for (const Good& c : cases) {
            const Parsed p = Parse(c.text, separator);
            EXPECT_TRUE(p.ok) << c.text;
            EXPECT_EQ(p.value, c.value) << c.text;
        }
    }
}

TEST(TextToReal, RefusesAndLeavesTheValueUntouched)
{
    const char* cases[] = {"",    "   ", "abc",   "V12",   "\t5",   "-",        "+",      "E5",
                           "--5", "5-3", "1E5.5", "1E309", "1E999", "1E-50000", "1E5000", "e"};
    for (char32_t separator : {U'.', U','}) {
        for (const char* text : cases) {
            const Parsed p = Parse(text, separator);
            EXPECT_FALSE(p.ok) << '"' << text << '"';
            EXPECT_EQ(p.value, kUntouched) << text;
        }
    }
}

TEST(TextToReal, OtherRegionalSeparatorTakesOnlyWholeNumbers)
{
    EXPECT_FALSE(Parse("1.5", U'\u066B').ok);
    EXPECT_FALSE(Parse("1,5", U'\u066B').ok);
    EXPECT_FALSE(Parse("1,5", U'\'').ok);
    const Parsed whole = Parse("15 V", U'\u066B');
    EXPECT_TRUE(whole.ok);
    EXPECT_EQ(whole.value, 15.0);
}

TEST(TextToReal, RunLongerThanTheWorkCopyIsRefusedNotCut)
{
    const std::string fits(39, '1');
    const Parsed p = Parse(fits + " V", U'.');
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(p.value, 111111111111111111111111111111111111111.0);
    EXPECT_FALSE(Parse(fits + "1", U'.').ok);
    EXPECT_FALSE(Parse("0.00000000000000000000000000000000000001", U'.').ok);  // 40 characters
    EXPECT_TRUE(Parse("   " + fits, U'.').ok);                                 // leading blanks do not count
}
