// Every rule at its bound: one case just inside and one just outside, close
// enough that changing a device constant in its fourth significant digit,
// or a comparison by one step, turns one of them over. The constants are
// those the calculation uses; the cases reach them through the entries.
#include <gtest/gtest.h>

#include <string>

#include "calc_fixture.h"
#include "texts/request.h"

using namespace cx7;
using namespace cx7::test;

namespace {

using Entry = Typed;

std::string Describe(const Entry& e)
{
    return std::string(e.inMin) + ".." + e.inMax + " -> " + e.outMin + ".." + e.outMax;
}

RequestResult Requested(const Entry& e)
{
    return Calculate(MakeRequest(e, ENGLISCH, U'.'));
}

}  // namespace

TEST(Bounds, EntryLimitsAndGainBoundsOfEveryQuantity)
{
    struct Case {
        const char* bound;
        Entry inside;
        Entry outside;
        EntryStatus failure;
    };
    const Case cases[] = {
        // Magnitudes.
        {"input 200.001 V",
         {"0", "200.0005", V, "0", "10", OV},
         {"0", "200.0015", V, "0", "10", OV},
         EntryStatus::InputRangeTooLarge},
        {"input 0.1001 A",
         {"0", "100.0995", mA, "0", "10", OV},
         {"0", "100.1005", mA, "0", "10", OV},
         EntryStatus::InputRangeTooLarge},
        {"output 10.001 V",
         {"0", "10", V, "0", "10.0005", OV},
         {"0", "10", V, "0", "10.0015", OV},
         EntryStatus::OutputRangeTooLarge},
        {"output 0.020001 A",
         {"0", "10", V, "0", "20.0005", OmA},
         {"0", "10", V, "0", "20.0015", OmA},
         EntryStatus::OutputRangeTooLarge},
        // Lowest gains.
        {"V/V 0.013333",
         {"0", "100", V, "0", "1.33333", OV},
         {"0", "100", V, "0", "1.33327", OV},
         EntryStatus::GainOutOfRange},
        {"A/V 26.667",
         {"0", "100", mA, "0", "2.66672", OV},
         {"0", "100", mA, "0", "2.66665", OV},
         EntryStatus::GainOutOfRange},
        {"V/A 0.000053333",
         {"0", "100", V, "0", "5.33335", OmA},
         {"0", "100", V, "0", "5.33325", OmA},
         EntryStatus::GainOutOfRange},
        {"A/A 0.106667",
         {"0", "100", mA, "0", "10.66675", OmA},
         {"0", "100", mA, "0", "10.66665", OmA},
         EntryStatus::GainOutOfRange},
        // Highest gains.
        {"V/V 500",
         {"0", "20", mV, "0", "9.9998", OV},
         {"0", "20", mV, "0", "10.0002", OV},
         EntryStatus::GainOutOfRange},
        {"A/V 100000",
         {"0", "0.1", mA, "0", "9.9998", OV},
         {"0", "0.1", mA, "0", "10.0002", OV},
         EntryStatus::GainOutOfRange},
        {"V/A 1",
         {"0", "20", mV, "0", "19.9996", OmA},
         {"0", "20", mV, "0", "20.0004", OmA},
         EntryStatus::GainOutOfRange},
        {"A/A 200",
         {"0", "0.1", mA, "0", "19.9996", OmA},
         {"0", "0.1", mA, "0", "20.0004", OmA},
         EntryStatus::GainOutOfRange},
    };
    for (const Case& c : cases) {
        Entries f;
        EXPECT_EQ(Check(c.inside, f), EntryStatus::Accepted) << c.bound << ": " << Describe(c.inside);
        EXPECT_EQ(Check(c.outside, f), c.failure) << c.bound << ": " << Describe(c.outside);
    }
}

// Equal start and end values are not reversed: the other side's reversal
// alone is applied, so the fields show it, and the span check names the
// equal side.
TEST(Bounds, EqualStartAndEndCountAsNotReversed)
{
    Entries f;
    EXPECT_EQ(Check({"4", "4", mA, "10", "0", OV}, f), EntryStatus::InputSpanTooShort);
    EXPECT_FALSE(f.fInVerpolt);
    EXPECT_TRUE(f.fOutVerpolt);
    EXPECT_EQ(f.OutMin, -10.0);

    f = {};
    EXPECT_EQ(Check({"10", "0", V, "5", "5", OV}, f), EntryStatus::OutputSpanTooShort);
    EXPECT_TRUE(f.fInVerpolt);
    EXPECT_FALSE(f.fOutVerpolt);
    EXPECT_EQ(f.InMin, -10.0);
}

TEST(Bounds, ReachOfThePairsGainAndOffset)
{
    struct Case {
        const char* bound;
        int in, out;
        const char* mark;
        Entry inside;   // the pair does not carry the mark
        Entry outside;  // it does
    };
    const Case cases[] = {
        // Own gain 10 of (1.0 V, 0..10V): "VE" below 10 / 3.304 = 3.02663.
        {"own gain / 3.304", V1, O0_10V, "VE", {"0", "1", V, "0", "3.0267", OV}, {"0", "1", V, "0", "3.0265", OV}},
        // Own gain 100 of (100 mV, 0..10V): "VE" above 100 / 0.33 = 303.03.
        {"own gain / 0.33",
         mV100,
         O0_10V,
         "VE",
         {"0", "20", mV, "0", "6.0604", OV},
         {"0", "20", mV, "0", "6.0608", OV}},
        // The live-zero input: zero offset 25.095 and 25.105 against 25.1.
        {"offset 25.1", mA4_20, O0_10V, "VS", {"4", "20", mA, "2.0076", "10", OV}, {"4", "20", mA, "2.0084", "10", OV}},
        // Every other input: zero offset -125.095 and -125.105 against 125.1.
        {"offset 125.1", V10, O0_10V, "VS", {"5", "10", V, "-1.25475", "10", OV}, {"5", "10", V, "-1.25525", "10", OV}},
        // The overload value is the larger magnitude, here the start value's.
        {"3 x r from |InMin|", V1, O0_5V, "U1", {"-3", "1", V, "-5", "5", OV}, {"-3.0003", "1", V, "-5", "5", OV}},
    };
    for (const Case& c : cases) {
        const Calculation inside = Calculate(c.inside.inMin, c.inside.inMax, c.inside.inUnit, c.inside.outMin,
                                             c.inside.outMax, c.inside.outUnit);
        const Calculation outside = Calculate(c.outside.inMin, c.outside.inMax, c.outside.inUnit, c.outside.outMin,
                                              c.outside.outMax, c.outside.outUnit);
        EXPECT_EQ(inside.Marks(c.in, c.out).find(c.mark), std::string::npos)
            << c.bound << ": " << Describe(c.inside) << " gives " << inside.Marks(c.in, c.out);
        EXPECT_NE(outside.Marks(c.in, c.out).find(c.mark), std::string::npos)
            << c.bound << ": " << Describe(c.outside) << " gives " << outside.Marks(c.in, c.out);
    }
}

// The 0.3 mA range needs SPAN even where its own gain is the required one;
// its neighbour with an equal gain does not.
TEST(Bounds, TheMicroCurrentRangeAlwaysNeedsSpan)
{
    const Calculation micro = Calculate("0", "0.3", mA, "0", "10", OV);
    EXPECT_EQ(micro.Cell(mA03, O0_10V).Span, 1.0);
    EXPECT_TRUE(micro.Cell(mA03, O0_10V).SpanAdjust);
    EXPECT_EQ(micro.Marks(mA03, O0_10V), "s");
    const Calculation one = Calculate("0", "1", mA, "0", "10", OV);
    EXPECT_EQ(one.Cell(mA1, O0_10V).Span, 1.0);
    EXPECT_FALSE(one.Cell(mA1, O0_10V).SpanAdjust);
    EXPECT_EQ(one.Marks(mA1, O0_10V), "");
}

// Among the settings without adjustment the one whose full scale is the
// start value's magnitude is chosen, not only the end value's.
TEST(Bounds, TheChoiceAmongEqualsLooksAtTheStartMagnitude)
{
    const Calculation byStart = Calculate("-1", "0", V, "-10", "0", OV);
    ASSERT_GE(byStart.list.fAWCnt, 2);
    EXPECT_EQ(byStart.list.Candidates[0].InIdx, mV500);
    EXPECT_EQ(byStart.list.Candidates[1].InIdx, V1);
    EXPECT_EQ(byStart.fIndex, 1);
    // A start value a little off the full scale matches nothing: the first entry.
    const Calculation off = Calculate("-1.0001", "0", V, "-10.001", "0", OV);
    EXPECT_EQ(off.fIndex, 0);
}

// The ZERO reading of a current output is shown in mA.
TEST(Bounds, TheZeroReadingOfACurrentOutputIsInMilliamperes)
{
    // At 0 V in, 1…5 V onto 3…20 mA reads 3 mA − 1 V × 4.25 mA/V.
    const RequestResult r = Requested({"1", "5", V, "3", "20", OmA});
    ASSERT_EQ(r.status, RequestStatus::Ok);
    ASSERT_TRUE(r.Chosen()->ZeroAdjust);
    EXPECT_NE(r.labels.Label2Help.find("\r\n-1.250 mA are measured"), std::string::npos) << r.labels.Label2Help;
    const RequestResult volts = Requested({"1", "5", V, "3", "10", OV});
    ASSERT_TRUE(volts.Chosen()->ZeroAdjust);
    EXPECT_NE(volts.labels.Label2Help.find("\r\n1.250 V are measured"), std::string::npos) << volts.labels.Label2Help;
}
