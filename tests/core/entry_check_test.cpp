/*
 * Checks how four typed texts become scaled, ordered entries, and which status is reported when
 * they cannot be used. The limit table covers the status alone; the later tests also read the
 * Entries that the check fills, since reversal flags and partly read values matter to later steps.
 * Several cases break two rules at once or sit at a bound, which fixes the order of the checks and
 * the side on which equality falls.
 */
#include <gtest/gtest.h>

#include <string>

#include "calc/entry_check.h"
#include "calc_fixture.h"
#include "support/named_rows.h"

using namespace cx7;
using namespace cx7::test;

namespace {

// One row of the table: the entry as typed and the status it must give.
struct Limit : test::NamedRow {
    Typed typed;
    EntryStatus expected;
};

// Rows that break two rules fix the order of checks: EqualInputEnds has both sides equal and
// reports the input, and UnreadableBeforeAnyLimit has equal input ends as well as an empty text.
// In GainBeyondADouble, 10 / 1e-310 is about 1e311, more than a double holds, and must still end
// as a gain out of range.
constexpr Limit kLimits[] = {
    {{"LiveZeroOnTenVolts"}, {"4", "20", mA, "0", "10", OV}, EntryStatus::Accepted},  // gain 625
    {{"UnitGain"}, {"0", "10", V, "0", "10", OV}, EntryStatus::Accepted},
    {{"EqualInputEnds"}, {"4", "4", mA, "0", "0", OV}, EntryStatus::InputSpanTooShort},
    {{"EqualOutputEnds"}, {"0", "10", V, "5", "5", OV}, EntryStatus::OutputSpanTooShort},
    {{"InputAtBothVoltLimits"}, {"-200", "200", V, "0", "10", OV}, EntryStatus::Accepted},
    {{"InputJustAboveTheVoltLimit"}, {"0", "200.001", V, "0", "10", OV}, EntryStatus::InputRangeTooLarge},
    {{"InputFarAboveTheVoltLimit"}, {"0", "250", V, "0", "10", OV}, EntryStatus::InputRangeTooLarge},
    {{"InputAtTheCurrentLimit"}, {"0", "100", mA, "0", "10", OV}, EntryStatus::Accepted},
    {{"InputAboveTheCurrentLimit"}, {"0", "101", mA, "0", "10", OV}, EntryStatus::InputRangeTooLarge},
    {{"MillivoltsAreScaled"}, {"0", "500", mV, "0", "10", OV}, EntryStatus::Accepted},  // 0.5 V, not 500 V
    {{"OutputAtTheCurrentLimit"}, {"0", "10", V, "0", "20", OmA}, EntryStatus::Accepted},
    {{"OutputJustAboveTheVoltLimit"}, {"0", "10", V, "0", "10.0011", OV}, EntryStatus::OutputRangeTooLarge},
    {{"OutputAboveTheCurrentLimit"}, {"0", "10", V, "0", "21", OmA}, EntryStatus::OutputRangeTooLarge},
    {{"OutputBelowTheNegativeVoltLimit"}, {"0", "10", V, "-11", "0", OV}, EntryStatus::OutputRangeTooLarge},
    {{"GainFarAboveTheVoltBound"}, {"0", "1", mV, "0", "10", OV}, EntryStatus::GainOutOfRange},  // 10000
    {{"GainAtTheVoltBound"}, {"0", "20", mV, "0", "10", OV}, EntryStatus::Accepted},             // 500
    {{"GainJustAboveTheVoltBound"}, {"0", "19.99", mV, "0", "10", OV}, EntryStatus::GainOutOfRange},
    {{"GainAtTheCurrentInputBound"}, {"0", "0.1", mA, "0", "10", OV}, EntryStatus::Accepted},          // 100000
    {{"GainBelowTheCurrentInputBound"}, {"0", "100", mA, "0", "2", OV}, EntryStatus::GainOutOfRange},  // 20 < 26.667
    {{"GainAboveTheCurrentToCurrentBound"}, {"0", "100", mA, "0", "20", OmA}, EntryStatus::Accepted},  // 0.2 > 0.106667
    {{"GainBeyondADouble"}, {"0", "1e-310", V, "0", "10", OV}, EntryStatus::GainOutOfRange},
    {{"UnreadableBeforeAnyLimit"}, {"4", "4", mA, "", "10", OV}, EntryStatus::Unreadable},
};

class EntryCheckLimits : public ::testing::TestWithParam<Limit> {};

}  // namespace

TEST_P(EntryCheckLimits, AndGainInTheirOrder)
{
    const Limit& c = GetParam();
    Entries f;
    EXPECT_EQ(Check(c.typed, f), c.expected);
}
CX7_NAMED_ROWS(EntryCheckLimits, kLimits);

TEST(EntryCheck, LowestGainBounds)
{
    // 0.2 V over 15 V is a gain of 0.0133333..., just above the bound 0.013333.
    Entries f;
    EXPECT_EQ(Check({"0", "15", V, "0", "0.2", OV}, f), EntryStatus::Accepted);
    // 0.2 / 15.1 is about 0.013245, below the bound.
    EXPECT_EQ(Check({"0", "15.1", V, "0", "0.2", OV}, f), EntryStatus::GainOutOfRange);
    EXPECT_EQ(Check({"0", "0.75", mA, "0", "0.02", OV}, f), EntryStatus::GainOutOfRange);  // 26.666... < 26.667
}

TEST(EntryCheck, ReversedSidesAreNormalised)
{
    Entries f;
    // A single reversed side is negated, not swapped: 20..4 mA becomes -20..-4 mA, which rises
    // again, and the flag records the change of sign. Values are in amperes by then, hence -0.02
    // and -0.004.
    ASSERT_EQ(Check({"20", "4", mA, "0", "10", OV}, f), EntryStatus::Accepted);
    EXPECT_TRUE(f.fInVerpolt);
    EXPECT_FALSE(f.fOutVerpolt);
    EXPECT_EQ(f.InMin, -0.02);
    EXPECT_EQ(f.InMax, -0.004);
    EXPECT_EQ(f.fInValue, AMPERE);
    EXPECT_EQ(f.fOutValue, VOLT);

    // With both sides reversed the ends are swapped on both instead, which describes the same
    // line: 4 mA still belongs to 0 V and 20 mA to 10 V. Neither flag stays set, although f still
    // held fInVerpolt from the check before.
    ASSERT_EQ(Check({"20", "4", mA, "10", "0", OV}, f), EntryStatus::Accepted);
    EXPECT_FALSE(f.fInVerpolt);
    EXPECT_FALSE(f.fOutVerpolt);
    EXPECT_EQ(f.InMin, 0.004);
    EXPECT_EQ(f.InMax, 0.02);
    EXPECT_EQ(f.OutMin, 0.0);
    EXPECT_EQ(f.OutMax, 10.0);

    // Negating 10..-10 gives the same numbers as swapping its ends, so here only the flag shows
    // that the output runs backwards.
    ASSERT_EQ(Check({"0", "10", V, "10", "-10", OV}, f), EntryStatus::Accepted);
    EXPECT_TRUE(f.fOutVerpolt);
    EXPECT_EQ(f.OutMin, -10.0);
    EXPECT_EQ(f.OutMax, 10.0);
}

TEST(EntryCheck, UnreadableEntryParsesAllFourAndScalesNothing)
{
    Entries f;
    // A marker value: the unreadable "x" must leave it untouched.
    f.InMin = 7.0;
    // After the first failure the other three texts are still read, so f ends up with old and new
    // values mixed and in typed units. It must not be calculated with. The comma in 1,5 is read
    // even though the separator passed is a point.
    EXPECT_EQ(Check({"x", "20", mA, "1,5", "10", OV}, f), EntryStatus::Unreadable);
    EXPECT_EQ(f.InMin, 7.0);
    EXPECT_EQ(f.InMax, 20.0);  // new, not yet divided by 1000
    EXPECT_EQ(f.OutMin, 1.5);
    EXPECT_EQ(f.OutMax, 10.0);
}

TEST(EntryCheck, OverlongTextIsUnreadableNotCut)
{
    Entries f;
    // Cut to 128 characters this would still read as 4 and be accepted, so the status shows that
    // the length is checked on the whole text.
    const std::string longText = "4" + std::string(128, ' ');  // 129 characters
    EXPECT_EQ(ReadEntries({longText, "20", "0", "10"}, mA, OV, U'.', f), EntryStatus::Unreadable);
    const std::string atLimit = "4" + std::string(127, ' ');
    EXPECT_EQ(ReadEntries({atLimit, "20", "0", "10"}, mA, OV, U'.', f), EntryStatus::Accepted);
    // The limit counts characters, not bytes: 1 + 127 × 2 = 255 bytes still pass. The letters
    // after the 4 do not make the entry unreadable either.
    std::string umlauts = "4";  // 128 characters in 255 bytes
    for (int n = 0; n < 127; ++n) umlauts += "\u00e4";
    EXPECT_EQ(ReadEntries({umlauts, "20", "0", "10"}, mA, OV, U'.', f), EntryStatus::Accepted);
}

TEST(EntryCheck, DecimalCommaUnderAGermanLocale)
{
    Entries f;
    // The gain is 10 / 2.5 = 4, far from both bounds, so acceptance depends on the comma being
    // read.
    EXPECT_EQ(Check({"0", "2,5", V, "0", "10", OV}, f, U','), EntryStatus::Accepted);
    EXPECT_EQ(f.InMax, 2.5);
}
