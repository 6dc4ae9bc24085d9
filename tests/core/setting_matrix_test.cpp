/*
 * Checks the matrix that rates every input range against every output range for a typed request.
 * Each test calculates from texts and looks at single cells: the offset in percent, its step, the
 * span factor, the adjustment flags and the marks that tell why a pair does not fit. Many expected
 * values sit exactly on a limit or differ in one bit, so they are compared exactly and depend on
 * the extended precision of the intermediate results.
 */
#include <gtest/gtest.h>

#include "calc_fixture.h"
#include "support/named_rows.h"
#include "support/requests.h"

using namespace cx7;
using namespace cx7::test;

TEST(SettingMatrix, SixtyMillivoltsToTenVolts)
{
    const Calculation c = Calculate("0", "60", InputUnit::mV, "0", "10", OutputUnit::V);
    EXPECT_EQ(Bits(c.matrix.G), 0x4064D55555555556u);  // 166.666...7, the own gain of 60 mV / 0..10V
    // 60 mV held in volts, the larger magnitude of the two input ends.
    EXPECT_EQ(c.matrix.U, 0.06);

    const TSettingCell& exact = c.Cell(mV60, O0_10V);
    EXPECT_TRUE(exact.Valid);
    EXPECT_FALSE(exact.ZeroAdjust || exact.SpanAdjust);
    EXPECT_EQ(exact.Zero, 0.0);
    EXPECT_EQ(exact.Span, 1.0);
    EXPECT_EQ(exact.ZeroStep, 0);

    const TSettingCell& live = c.Cell(mV60, O2_10V);
    // At 0 mV the line gives 0 V where this pair's own line gives 2 V; -2 V over the 8 V span is
    // -25 %.
    EXPECT_EQ(live.Zero, -25.0);  // the boundary belongs to step 0
    EXPECT_EQ(live.ZeroStep, 0);
    EXPECT_TRUE(live.ZeroAdjust);
}

TEST(SettingMatrix, ExtendedIntermediatesDecideTheSpanMark)
{
    // A double-only evaluation would make G equal the pair's own gain.
    const Calculation c = Calculate("20", "80", InputUnit::mV, "0", "10", OutputUnit::V);
    // One bit below the pair's own gain on the next line. That difference is enough to set the
    // span mark, although 60 mV onto 10 V looks like an exact fit.
    EXPECT_EQ(Bits(c.matrix.G), 0x4064D55555555555u);
    EXPECT_EQ(Bits(OwnGain(mV60, O0_10V)), 0x4064D55555555556u);
    EXPECT_TRUE(c.Cell(mV60, O0_10V).SpanAdjust);
    // The line reaches -3.33 V at 0 mV, a third of the output span below zero, which falls between
    // -25 % and -75 % and so belongs to step 2.
    EXPECT_EQ(c.Cell(mV60, O0_10V).ZeroStep, 2);
}

TEST(SettingMatrix, LiveZeroInputRange)
{
    const Calculation c = Calculate("4", "20", InputUnit::mA, "0", "10", OutputUnit::V);
    // 10 V over 0.016 A.
    EXPECT_EQ(c.matrix.G, 625.0);
    EXPECT_EQ(c.Cell(mA4_20, O0_10V).Zero, 0.0);
    EXPECT_TRUE(c.Cell(mA4_20, O0_10V).Valid);
    EXPECT_EQ(c.Cell(mA4_20, O2_10V).Zero, -31.25);
    int unitMismatches = 0;
    for (int i = 0; i < kInputRangeCount; ++i)
        for (int j = 0; j < kOutputRangeCount; ++j) unitMismatches += c.Marks(i, j).rfind("AE", 0) == 0;
    EXPECT_EQ(unitMismatches, 68);
}

TEST(SettingMatrix, OffsetOfOneHundredPercentNeedsNoAdjustment)
{
    const Calculation c = Calculate("-60", "60", InputUnit::mV, "0", "10", OutputUnit::V);
    const TSettingCell& cell = c.Cell(mV60, O0_5V);
    // The offset is 5 V on a 5 V span, and the last digit is rounding. The cell must take it as
    // the full step 4 all the same and stay valid.
    EXPECT_EQ(cell.Zero, 100.00000000000001);
    EXPECT_EQ(cell.ZeroStep, 4);
    EXPECT_TRUE(cell.Valid);
}

TEST(SettingMatrix, OverloadLeavesNoValidPair)
{
    const Calculation c = Calculate("9", "10", InputUnit::V, "0", "10", OutputUnit::V);
    EXPECT_EQ(c.matrix.U, 10.0);
    // The line through 9 V and 10 V with a gain of 10 reaches -90 V at 0 V, which is -900 % of the
    // output span.
    EXPECT_EQ(c.Cell(V1, O0_10V).Zero, -900.0);
    for (const auto& row : c.matrix.cells)
        for (const TSettingCell& cell : row) EXPECT_FALSE(cell.Valid);
}

namespace {

// The input is fixed at 0...10 V, so the offset in percent is the typed output start over 10 V:
// 7.5 gives 75.
struct ZeroStepRow : test::NamedRow {
    const char* outMin;
    const char* outMax;
    double zero;  // of output range 0..10V, from 0…10 V in
    int step;
    bool adjust;
};

constexpr ZeroStepRow kZeroSteps[] = {
    {{"ThreeQuartersUp"}, "7.5", "10", 75.0, 3, true},
    {{"ThreeQuartersDown"}, "-7.5", "-5", -75.0, 2, true},
    {{"OneQuarterUp"}, "2.5", "5", 25.0, 0, true},
    {{"OneQuarterDown"}, "-2.5", "0", -25.0, 0, true},
    {{"WholeSpanDownIsAStepOfItsOwn"}, "-10", "0", -100.0, 1, false},
    {{"HalfSpanUpIsAStepOfItsOwn"}, "5", "10", 50.0, 3, false},
    {{"JustAboveThreeQuartersUp"}, "7.6", "10", 76.0, 4, true},
};

class ZeroStepBoundaries : public ::testing::TestWithParam<ZeroStepRow> {};

}  // namespace

// Offsets of exactly 0, 50, 100, -50 or -100 % are steps of their own, and the limits lie halfway
// between them. A value on a limit takes the step nearer zero: 75 is step 3 and 76 step 4, while
// 25 and -25 are step 0.
TEST_P(ZeroStepBoundaries, GoTowardsZero)
{
    const ZeroStepRow& k = GetParam();
    const Calculation c = Calculate("0", "10", InputUnit::V, k.outMin, k.outMax, OutputUnit::V);
    const TSettingCell& cell = c.Cell(V10, O0_10V);
    EXPECT_EQ(cell.Zero, k.zero);
    EXPECT_EQ(cell.ZeroStep, k.step);
    EXPECT_EQ(cell.ZeroAdjust, k.adjust);
}
CX7_NAMED_ROWS(ZeroStepBoundaries, kZeroSteps);

// 15 V over 3 V is a gain of 5, the same as 5 V over the 1 V range, so the span factor is 1 and
// the overload alone decides. The limit itself passes; the second line shows the smallest typed
// excess failing.
TEST(SettingMatrix, OverloadAtThreeTimesFullScalePasses)
{
    // 1.0 V range, 0…3 V onto 0..5V: U = 3 × r and U / (r × Span) = 3 exactly.
    EXPECT_TRUE(Calculate("0", "3", InputUnit::V, "-5", "10", OutputUnit::V).Cell(V1, O0_5V).Valid);
    EXPECT_FALSE(Calculate("0", "3.0001", InputUnit::V, "-5", "10", OutputUnit::V).Cell(V1, O0_5V).Valid);
}

// An output start of 0.0101 V is 0.101 % of 10 V and lies on the limit, which still needs no
// adjustment; 0.010101 V is 0.10101 % and does.
TEST(SettingMatrix, ZeroToleranceIsStrict)
{
    const std::pair<const char*, bool> cases[] = {{"0.0101", false}, {"0.010101", true}, {"0.01", false}};
    for (const auto& [outMin, adjust] : cases) {
        const Calculation c = Calculate("0", "10", InputUnit::V, outMin, "10", OutputUnit::V);
        EXPECT_EQ(c.Cell(V10, O0_10V).ZeroAdjust, adjust) << outMin << " gives " << c.Cell(V10, O0_10V).Zero;
    }
}

TEST(SettingMatrix, MarksKeepTheirOrder)
{
    // All seven bits set give each mark once, in the fixed order. The order in which flags are
    // combined has no influence.
    EXPECT_EQ(MarksText(0x7F), "AEsVEoVSU1U2");
    EXPECT_EQ(MarksText(kMarks | kMarko), "so");
}

namespace {

// The texts go through the full calculation, then the cell at in and out is read. One set of
// entries can so serve several rows with different pairs.
struct MarksRow : test::NamedRow {
    test::Typed typed;
    int in;
    int out;
    const char* marks;
};

// "AE" other quantity, "s" span, "VE" input range, "o" offset, "VS" gain,
// "U1"/"U2" overload; "" a pair that fits as it is.
constexpr MarksRow kMarkRows[] = {
    {{"SixtyMillivoltsInItsOwnPair"}, {"0", "60", mV, "0", "10", OV}, mV60, O0_10V, ""},
    {{"SixtyMillivoltsOnALiveZero"}, {"0", "60", mV, "0", "10", OV}, mV60, O2_10V, "so"},
    {{"SixtyMillivoltsOnHalfTheOutput"}, {"0", "60", mV, "0", "10", OV}, mV60, O0_5V, "s"},
    {{"SixtyMillivoltsOnHalfALiveZero"}, {"0", "60", mV, "0", "10", OV}, mV60, O1_5V, "so"},
    {{"VoltsOntoCurrentOutput"}, {"0", "60", mV, "0", "10", OV}, mV60, O0_20mA, "AEsVEU2"},
    {{"VoltsOntoLiveZeroCurrent"}, {"0", "60", mV, "0", "10", OV}, mV60, O4_20mA, "AEsVEoU2"},
    {{"InputRangeTooFineForTheSpan"}, {"0", "60", mV, "0", "10", OV}, mV100, O0_5V, "sVE"},
    {{"ExtendedGainOneBitBelowTheRange"}, {"20", "80", mV, "0", "10", OV}, mV60, O0_10V, "so"},
    {{"LiveZeroInItsOwnPair"}, {"4", "20", mA, "0", "10", OV}, mA4_20, O0_10V, ""},
    {{"LiveZeroOnALiveZero"}, {"4", "20", mA, "0", "10", OV}, mA4_20, O2_10V, "soVS"},
    {{"CurrentOntoAVoltRange"}, {"4", "20", mA, "0", "10", OV}, mV60, O0_10V, "AEsVEo"},
    {{"SymmetricInputShiftedByAWholeSpan"}, {"-60", "60", mV, "0", "10", OV}, mV60, O0_5V, ""},
    {{"OverloadAboveTheSpan"}, {"9", "10", V, "0", "10", OV}, V1, O0_10V, "oVSU1U2"},
    {{"OverloadAtThreeTimesFullScale"}, {"0", "3", V, "-5", "10", OV}, V1, O0_5V, ""},
    {{"OverloadJustAboveThreeTimesFullScale"}, {"0", "3.0001", V, "-5", "10", OV}, V1, O0_5V, "sU1U2"},
};

class MatrixMarks : public ::testing::TestWithParam<MarksRow> {};

}  // namespace

// Compares the whole text, so a mark too many fails as well as a missing one. The last two rows
// differ by 0.0001 V: the excess brings both overload marks, and the slightly lower gain adds the
// span mark.
TEST_P(MatrixMarks, OfThePair)
{
    const MarksRow& k = GetParam();
    const test::Typed& t = k.typed;
    const Calculation c = Calculate(t.inMin, t.inMax, t.inUnit, t.outMin, t.outMax, t.outUnit);
    EXPECT_EQ(c.Marks(k.in, k.out), k.marks);
}
CX7_NAMED_ROWS(MatrixMarks, kMarkRows);
