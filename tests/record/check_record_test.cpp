// The check record: points, errors, verdicts, tolerance, hysteresis and
// traceability, from typed entries and readings.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "record/check_record.h"
#include "record/record_texts.h"
#include "support/named_rows.h"
#include "support/requests.h"

using namespace cx7;

namespace {

using Page = test::Typed;

// The input rises 4 mA and the output 2.5 V per 25 % step, so the tests can state exact decimals.
// One percent of the output span is 0.1 V.
constexpr Page k4To20mATo0To10V{"4", "20", InputUnit::mA, "0", "10", OutputUnit::V};
// The output span here is 16 mA, not 20: the 4 mA at the start do not count. A tolerance of 0.2 %
// is therefore 0.032 mA.
constexpr Page k0To10VTo4To20mA{"0", "10", InputUnit::V, "4", "20", OutputUnit::mA};

// Runs the path the tests share: typed page to request, request to calculation, then all of it
// with the readings to the record. The separator is a parameter of its own and does not follow
// from the language, so a test may pair German texts with a decimal point.
CheckRecord Record(const Page& page, const CheckInput& input, TSprache language = ENGLISCH, char32_t separator = U'.')
{
    // The same request goes to the calculation and to the record, so both work from one reading of
    // the typed page.
    const Request request = test::MakeRequest(page, language, separator);
    return BuildCheckRecord(input, request, Calculate(request));
}

// Readings of one column from the first point on; the rest stay unread.
CheckInput WithReadings(Column column, const std::vector<std::string>& readings, bool falling = false)
{
    CheckInput input;
    input.falling = falling;
    // The list index is the point index: 0 to 4 rise from 0 to 100 %, and with falling set 5 to 8
    // go back down from 75 to 0 %. An empty string in the list keeps its place and leaves that
    // point unread.
    for (std::size_t i = 0; i < readings.size(); ++i) input.Reading(column, static_cast<int>(i)) = readings[i];
    return input;
}

}  // namespace

// Both lists need five texts, one per rising point, because the test indexes them up to 4 without
// checking their size.
struct PointsCase {
    const char* name;
    Page page;
    char32_t separator;
    std::vector<std::string> apply;
    std::vector<std::string> expect;
};

// Each point is the typed start plus a quarter, half and so on of the signed span, so a reversed
// range counts down: 20 to 4 mA gives 20 − 4 = 16 mA at 25 %. Shown texts are not cut to a fixed
// number of decimals: 7.77 V / 4 is 1.9425 V. Page entries may carry their unit, as in "2.5V",
// which a reading may not.
TEST(CheckRecordPoints, RunFromTheTypedStartToTheTypedEndInThePagesUnits)
{
    const std::vector<PointsCase> cases{
        {"current in, voltage out",
         k4To20mATo0To10V,
         U'.',
         {"4 mA", "8 mA", "12 mA", "16 mA", "20 mA"},
         {"0 V", "2.5 V", "5 V", "7.5 V", "10 V"}},
        {"reversed input",
         {"20", "4", InputUnit::mA, "0", "10", OutputUnit::V},
         U'.',
         {"20 mA", "16 mA", "12 mA", "8 mA", "4 mA"},
         {"0 V", "2.5 V", "5 V", "7.5 V", "10 V"}},
        {"reversed output",
         {"0", "10", InputUnit::V, "20", "4", OutputUnit::mA},
         U'.',
         {"0 V", "2.5 V", "5 V", "7.5 V", "10 V"},
         {"20 mA", "16 mA", "12 mA", "8 mA", "4 mA"}},
        {"both reversed",
         {"20", "4", InputUnit::mA, "10", "0", OutputUnit::V},
         U'.',
         {"20 mA", "16 mA", "12 mA", "8 mA", "4 mA"},
         {"10 V", "7.5 V", "5 V", "2.5 V", "0 V"}},
        {"millivolts, comma",
         {"20", "80", InputUnit::mV, "0", "10", OutputUnit::V},
         U',',
         {"20 mV", "35 mV", "50 mV", "65 mV", "80 mV"},
         {"0 V", "2,5 V", "5 V", "7,5 V", "10 V"}},
        {"bipolar input",
         {"-10", "10", InputUnit::V, "4", "20", OutputUnit::mA},
         U'.',
         {"-10 V", "-5 V", "0 V", "5 V", "10 V"},
         {"4 mA", "8 mA", "12 mA", "16 mA", "20 mA"}},
        {"quarters need five digits",
         {"0", "7,77", InputUnit::V, "0", "10", OutputUnit::V},
         U'.',
         {"0 V", "1.9425 V", "3.885 V", "5.8275 V", "7.77 V"},
         {"0 V", "2.5 V", "5 V", "7.5 V", "10 V"}},
        {"typed texts as the entries read them",
         {" 4,0", "20 mA", InputUnit::mA, ".5", "2.5V", OutputUnit::V},
         U'.',
         {"4 mA", "8 mA", "12 mA", "16 mA", "20 mA"},
         {"0.5 V", "1 V", "1.5 V", "2 V", "2.5 V"}},
    };
    for (const PointsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The input is empty because the points come from the page alone; no reading is needed for
        // them.
        const CheckRecord r = Record(c.page, CheckInput{}, ENGLISCH, c.separator);
        // A failed ASSERT leaves the whole test, later cases included. That is needed here, as the
        // loop below indexes the points and must not run on a record without them.
        ASSERT_TRUE(r.available);
        ASSERT_EQ(r.points.size(), 5u);
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(r.points[i].applyText, c.apply[i]) << i;
            EXPECT_EQ(r.points[i].expectText, c.expect[i]) << i;
            EXPECT_EQ(r.points[i].percent, static_cast<int>(25 * i));
            EXPECT_FALSE(r.points[i].falling);
        }
    }
}

// 100 % is not repeated on the way down, so the record has nine points and not ten. A falling
// point with index i has the level of the rising point 8 − i, for example 5 and 3 for 75 %.
TEST(CheckRecordPoints, FallingPointsFollowTheRisingOnes)
{
    CheckInput input;
    input.falling = true;
    const CheckRecord r = Record(k4To20mATo0To10V, input);
    std::vector<std::string> labels;
    std::vector<std::string> apply;
    for (const CheckPoint& p : r.points) {
        labels.push_back(p.label);
        apply.push_back(p.applyText);
    }
    // Comparing whole vectors also checks the number and the order of the points. The arrow in the
    // label is what tells the two points of a level apart.
    EXPECT_EQ(labels, (std::vector<std::string>{"0 %", "25 %", "50 %", "75 %", "100 %", "75 % ↓", "50 % ↓", "25 % ↓",
                                                "0 % ↓"}));
    EXPECT_EQ(apply,
              (std::vector<std::string>{"4 mA", "8 mA", "12 mA", "16 mA", "20 mA", "16 mA", "12 mA", "8 mA", "4 mA"}));
}

// Availability depends on the page alone, so the readings are left empty. Entries that are
// accepted but have no setting still get a record, since points and expected outputs follow from
// the two ranges.
TEST(CheckRecordPoints, OnlyAcceptedEntriesHaveARecord)
{
    EXPECT_FALSE(Record({"4", "", InputUnit::mA, "0", "10", OutputUnit::V}, {}).available);   // unreadable
    // 1 mV onto 10 V would be a gain of 10000.
    EXPECT_FALSE(Record({"0", "1", InputUnit::mV, "0", "10", OutputUnit::V}, {}).available);  // gain
    // The input does not move between start and end, so there would be no distinct points to
    // apply.
    EXPECT_FALSE(Record({"4", "4", InputUnit::mA, "0", "10", OutputUnit::V}, {}).available);  // span
    EXPECT_TRUE(Record({"9", "10", InputUnit::V, "0", "10", OutputUnit::V}, {}).available);   // no setting
}

struct ErrorRow : test::NamedRow {
    Page page;
    const char* tolerance;
    const char* reading;  // at 25 %
    // Negative errors carry a minus, positive ones no sign, and an error that rounds to zero has
    // no minus either: 2.499999 V gives "0.000".
    const char* errorText;
    bool pass;
};

// 4...20 mA onto 0...10 V expects 2.5 V at 25 %; 0.001 % of its span is 0.1 mV.
constexpr ErrorRow kErrorRows[] = {
    {{"ExactAtTheTolerance"}, k4To20mATo0To10V, "0.2", "2.52", "0.200", true},
    {{"JustOutside"}, k4To20mATo0To10V, "0.2", "2.5201", "0.201", false},
    {{"BelowAtTheBound"}, k4To20mATo0To10V, "0.2", "2.48", "-0.200", true},
    {{"BelowJustOutside"}, k4To20mATo0To10V, "0.2", "2.4799", "-0.201", false},
    {{"RoundsDownToTheBound"}, k4To20mATo0To10V, "0.2", "2.520049", "0.200", true},
    {{"RoundsUpPastIt"}, k4To20mATo0To10V, "0.2", "2.520051", "0.201", false},
    // Halves go away from zero, on the exact value: 2.50005 as a double is
    // a little below, and would round to 0.000.
    {{"HalfRoundsAwayFromZero"}, k4To20mATo0To10V, "0.2", "2.50005", "0.001", true},
    {{"NegativeHalfRoundsAwayFromZero"}, k4To20mATo0To10V, "0.2", "2.49995", "-0.001", true},
    {{"JustBelowAHalf"}, k4To20mATo0To10V, "0.2", "2.500049999999", "0.000", true},
    {{"HalfAtTheToleranceFails"}, k4To20mATo0To10V, "0.2", "2.52005", "0.201", false},
    {{"ToleranceWithMoreDecimals"}, k4To20mATo0To10V, "0.1005", "2.51005", "0.101", false},
    {{"MilliampereSpan16"}, k0To10VTo4To20mA, "0.2", "8.032", "0.200", true},
    {{"MilliampereSpan16Outside"}, k0To10VTo4To20mA, "0.2", "8.03216", "0.201", false},
    {{"ReversedOutputSpan"}, {"0", "10", InputUnit::V, "20", "4", OutputUnit::mA}, "0.2", "16.032", "0.200", true},
    {{"ReversedInput"}, {"20", "4", InputUnit::mA, "0", "10", OutputUnit::V}, "0.2", "2.4", "-1.000", false},
    {{"TinyNegativeShowsNoSign"}, k4To20mATo0To10V, "0.2", "2.499999", "0.000", true},
    {{"SmallestTolerance"}, k4To20mATo0To10V, "0.001", "2.5001", "0.001", true},
    {{"SmallestToleranceOutside"}, k4To20mATo0To10V, "0.001", "2.5002", "0.002", false},
    {{"LargestTolerance"}, k4To20mATo0To10V, "10", "3.5", "10.000", true},
    // Fixed with 3 decimals below 1e9 % of span, the general form from there on.
    {{"LargeErrorStaysFixed"}, k4To20mATo0To10V, "10", "1e7", "99999975.000", false},
    {{"JustBelowTheGeneralForm"}, k4To20mATo0To10V, "10", "100000002.4999", "999999999.999", false},
    {{"RoundedUpToTheGeneralForm"}, k4To20mATo0To10V, "10", "100000002.49995", "1e+09", false},
    {{"GeneralFormFrom1e9"}, k4To20mATo0To10V, "10", "100000002.5", "1e+09", false},
    {{"GeneralFormThreeDigits"}, k4To20mATo0To10V, "10", "-123456789.25", "-1.23e+09", false},
    {{"HugeReading"}, k4To20mATo0To10V, "10", "9.99e299", "9.99e+300", false},
    {{"EntriesReadAsTheWindowReadsThem"},
     {" 4,0", "20 mA", InputUnit::mA, "0.0", "1E1 V", OutputUnit::V},
     "0.2",
     "2.52",
     "0.200",
     true},
};

// The fixture holds nothing, since each row brings its own page, tolerance and reading.
class CheckRecordErrors : public ::testing::TestWithParam<ErrorRow> {};

// The shown error decides: what the technician reads and the verdict agree.
TEST_P(CheckRecordErrors, ThreeDecimalsOfSpanExactlyAndTheShownValueDecides)
{
    const ErrorRow& row = GetParam();
    // The empty first text skips the 0 % point, so the row's reading lands on index 1, the 25 %
    // point.
    CheckInput input = WithReadings(Column::AsFound, {"", row.reading});
    input.tolerance = row.tolerance;
    const CheckRecord r = Record(row.page, input);
    const Reading& reading = r.points[1].At(Column::AsFound);
    // Error text and pass flag mean something only for a reading that was read, so the test stops
    // here otherwise.
    ASSERT_EQ(reading.state, ReadingState::Read);
    EXPECT_EQ(reading.errorText, row.errorText);
    // Pass compares the rounded error, not the exact one. With a tolerance of 0.1005 %, a reading
    // of 2.51005 V is off by exactly 0.1005 %, but it is shown as 0.101 and therefore fails. A
    // reading of 2.520049 V is slightly over 0.2 %, is shown as 0.200 and passes.
    EXPECT_EQ(reading.pass, row.pass);
}

// A TEST_P runs only for the rows it is instantiated with, so suite and table have to be joined
// here.
CX7_NAMED_ROWS(CheckRecordErrors, kErrorRows);

// The five readings of a row are off by the same amount from their expected outputs, so one error
// text and one pass flag hold for the whole row. In the first row it is 0.01005 V of 10 V, which
// is 0.1005 %, a half that rounds to 0.101 and fails at 0.1 %.
struct DeviationRow : test::NamedRow {
    Page page;
    const char* tolerance;
    // Indexed like the rising points, 0 to 100 %. The expected outputs are not stored: for 1.1 to
    // 5.1 V they are 1.1, 2.1, 3.1, 4.1 and 5.1 V.
    std::array<const char*, kRisingPoints> readings;
    const char* errorText;
    bool pass;
};

// The two records where binary arithmetic showed equal deviations with
// different errors (and failed one point only), and a few like them.
const DeviationRow kDeviationRows[] = {
    {{"TenVoltSpan"},
     k4To20mATo0To10V,
     "0.1",
     {"0.01005", "2.51005", "5.01005", "7.51005", "10.01005"},
     "0.101",
     false},
    {{"FourVoltSpanFromOnePointOne"},
     {"4", "20", InputUnit::mA, "1.1", "5.1", OutputUnit::V},
     "0.2",
     {"1.10402", "2.10402", "3.10402", "4.10402", "5.10402"},
     "0.101",
     true},
    {{"BelowTheExpectedOutput"},
     k0To10VTo4To20mA,
     "0.2",
     {"3.99176", "7.99176", "11.99176", "15.99176", "19.99176"},
     "-0.052",
     true},
    {{"UnevenMilliampereSpan"},
     {"0", "10", InputUnit::V, "0.4", "20", OutputUnit::mA},
     "0.2",
     {"0.4333", "5.3333", "10.2333", "15.1333", "20.0333"},
     "0.170",
     true},
};

class CheckRecordDeviation : public ::testing::TestWithParam<DeviationRow> {};

// A half such as 0.1005 % is where binary rounding could go up at one point and down at another.
// Exact decimal arithmetic must give the same text at all five.
TEST_P(CheckRecordDeviation, EqualAtEveryPointGivesEqualErrors)
{
    const DeviationRow& row = GetParam();
    // The inner braces build the vector of strings from the iterator range. An iterator does not
    // convert to a string, so they are not taken as a list of two texts.
    CheckInput input = WithReadings(Column::AsFound, {row.readings.begin(), row.readings.end()});
    input.tolerance = row.tolerance;
    const CheckRecord r = Record(row.page, input);
    for (const CheckPoint& p : r.points) {
        EXPECT_EQ(p.At(Column::AsFound).errorText, row.errorText) << p.label;
        EXPECT_EQ(p.At(Column::AsFound).pass, row.pass) << p.label;
    }
    // As left stays empty, so the as found column decides the record, and its five points agree.
    EXPECT_EQ(r.verdict, row.pass ? Verdict::Passed : Verdict::Failed);
}

CX7_NAMED_ROWS(CheckRecordDeviation, kDeviationRows);

// The doubles are compared with EXPECT_EQ on purpose: they must be the doubles nearest to the
// shown decimals, not results that picked up binary rounding on the way.
TEST(CheckRecordNumbers, HaveTheRegionalSeparatorAndAreTheNearestDoublesOfTheShownValues)
{
    // The second and third readings have a point although the regional separator is a comma; both
    // are accepted in a reading, while the shown texts use the comma.
    CheckInput input = WithReadings(Column::AsLeft, {"0,0123", "2.50002", "5.0125"});
    const CheckRecord r = Record(k4To20mATo0To10V, input, DEUTSCH, U',');
    const Reading& first = r.points[0].At(Column::AsLeft);
    EXPECT_EQ(first.errorText, "0,123");
    EXPECT_EQ(first.valueText, "0,0123 V");
    EXPECT_EQ(first.value, 0.0123);
    // 0.0123 V of 10 V is 0.123 %.
    EXPECT_EQ(first.error, 0.123);
    EXPECT_EQ(r.points[1].At(Column::AsLeft).errorText, "0,000");
    // The stored error is the rounded one as well: 0.00002 V of 10 V is 0.0002 %, which is kept as
    // 0.0, so number and text cannot disagree.
    EXPECT_EQ(r.points[1].At(Column::AsLeft).error, 0.0);
    EXPECT_EQ(r.points[2].At(Column::AsLeft).error, 0.125);  // 0.125 exactly, halves away
    EXPECT_EQ(r.points[1].expect, 2.5);
    EXPECT_EQ(r.points[1].apply, 8.0);
    EXPECT_EQ(r.span, 10.0);
}

// The shown text includes the output unit, here V from the page used by the test.
struct ValueRow : test::NamedRow {
    const char* reading;
    const char* shown;
};

// Readings, outputs to expect and inputs to apply are shown with up to 15
// significant digits, rounded exactly, halves away from zero.
constexpr ValueRow kValueRows[] = {
    {{"Plain"}, "2.5", "2.5 V"},
    {{"TrailingZerosDropped"}, "2.500", "2.5 V"},
    {{"ExponentWrittenOut"}, "1e7", "10000000 V"},
    {{"FifteenDigitsExactly"}, "123456789012345", "123456789012345 V"},
    {{"SixteenDigitsRounded"}, "1234567890123456", "1.23456789012346e+15 V"},
    {{"FifteenSignificantDecimals"}, "2.00000000000005", "2.00000000000005 V"},
    {{"SixteenthDigitAHalfRoundsUp"}, "2.000000000000005", "2.00000000000001 V"},
    {{"TenThousandthFixed"}, "0.0001", "0.0001 V"},
    {{"BelowItTheExponentForm"}, "0.00009", "9e-05 V"},
    {{"NegativeZero"}, "-0", "0 V"},
};

class CheckRecordValueText : public ::testing::TestWithParam<ValueRow> {};

// In 2.000000000000005 the sixteenth significant digit is exactly a half and rounds up to
// 2.00000000000001, which a detour over a double might miss. Whole numbers are written out up to
// fifteen digits, longer ones take the exponent form, and so do values below 0.0001.
TEST_P(CheckRecordValueText, FifteenSignificantDigitsExactly)
{
    // The reading goes to the 0 % point. How far it lies from the expected 0 V does not matter, as
    // the value text is made for a reading outside the tolerance too.
    const CheckRecord r = Record(k4To20mATo0To10V, WithReadings(Column::AsFound, {GetParam().reading}));
    EXPECT_EQ(r.points[0].At(Column::AsFound).valueText, GetParam().shown);
}

CX7_NAMED_ROWS(CheckRecordValueText, kValueRows);

// The shown text is the number written anew and not a copy of what was typed: "10.000" becomes
// "10" and "1e-3" becomes "0.001".
struct ToleranceRow : test::NamedRow {
    const char* typed;
    char32_t separator;
    const char* shown;  // nullptr: refused
};

// Both bounds belong to the range: 0.001 and 10 are accepted, 0.000999999 and 10.0000001 are
// refused. A percent sign is refused like any other text after the number.
constexpr ToleranceRow kToleranceRows[] = {
    {{"Lowest"}, "0.001", U'.', "0.001"},
    {{"JustBelowTheLowest"}, "0.000999999", U'.', nullptr},
    {{"LowestWithAnExponent"}, "1e-3", U'.', "0.001"},
    {{"Highest"}, "10", U'.', "10"},
    {{"HighestWithZeros"}, "10.000", U'.', "10"},
    {{"JustAboveTheHighest"}, "10.0000001", U'.', nullptr},
    {{"CommaWithAPointSeparator"}, "0,2", U'.', "0.2"},
    {{"CommaSeparator"}, "0,20", U',', "0,2"},
    {{"ManyDecimalsShownAsTyped"}, "0.1005", U'.', "0.1005"},
    {{"BlanksAround"}, "  5 ", U'.', "5"},
    {{"Zero"}, "0", U'.', nullptr},
    {{"Negative"}, "-0.2", U'.', nullptr},
    {{"Empty"}, "", U'.', nullptr},
    {{"Letters"}, "abc", U'.', nullptr},
    {{"Thousand"}, "1e3", U'.', nullptr},
    {{"PercentSign"}, "1.5 %", U'.', nullptr},
    {{"TrailingLetters"}, "0.2abc", U'.', nullptr},
    {{"ExponentWithoutDigits"}, "0.2e", U'.', nullptr},
};

class CheckRecordTolerance : public ::testing::TestWithParam<ToleranceRow> {};

// Read as strictly as a reading, from 0.001 to 10 % of span; a refused one
// decides nothing.
TEST_P(CheckRecordTolerance, FromOneThousandthToTenPercent)
{
    const ToleranceRow& row = GetParam();
    // All five readings equal their expected outputs, so any accepted tolerance passes them. An
    // undecided verdict below can then only come from the refused tolerance.
    CheckInput input = WithReadings(Column::AsFound, {"0", "2.5", "5", "7.5", "10"});
    input.tolerance = row.typed;
    const CheckRecord r = Record(k4To20mATo0To10V, input, DEUTSCH, row.separator);
    // The reader and the record must agree on what is accepted, so the typed text is checked
    // through both.
    EXPECT_EQ(ReadTolerance(row.typed, row.separator).has_value(), row.shown != nullptr);
    if (row.shown != nullptr) {
        EXPECT_TRUE(r.toleranceAccepted);
        EXPECT_FALSE(r.toleranceError);
        EXPECT_EQ(r.toleranceText, row.shown);
        EXPECT_EQ(r.verdict, Verdict::Passed);
        // The expectations below are for refused tolerances only.
        return;
    }
    EXPECT_FALSE(r.toleranceAccepted);
    ASSERT_TRUE(r.toleranceError);
    EXPECT_EQ(r.toleranceError->key, "TxtRecordToleranceRefused");
    // The bounds in this message keep the German comma even in rows whose separator is a point.
    EXPECT_EQ(r.toleranceError->text, "Die Toleranz muss eine Zahl von 0,001 bis 10 (% der Spanne) sein.");
    EXPECT_EQ(r.verdict, Verdict::Undecided);
    EXPECT_EQ(r.At(Column::AsFound).verdict, Verdict::Undecided);
    EXPECT_EQ(r.verdictText, "keine Bewertung ohne gültige Toleranz");
    // The reading is exactly right, but without a tolerance nothing passes. A false pass flag
    // therefore does not by itself mean that a point failed.
    EXPECT_FALSE(r.points[2].At(Column::AsFound).pass);
    EXPECT_EQ(r.points[2].At(Column::AsFound).errorText, row.separator == U',' ? "0,000" : "0.000");  // still shown
    EXPECT_FALSE(r.noAdjustmentNeeded);
}

CX7_NAMED_ROWS(CheckRecordTolerance, kToleranceRows);

TEST(CheckRecordToleranceDefault, IsTwoTenthsOfAPercent)
{
    // The typed default and the text shown for it are both checked, so a change of the default has
    // to be made here too.
    EXPECT_EQ(Record(k4To20mATo0To10V, CheckInput{}).toleranceText, "0.2");
    EXPECT_EQ(ReadTolerance(kDefaultTolerance, U'.'), 0.2);
}

// State and refusal go together: only Unreadable has a refusal other than None. Value is compared
// only for rows that are Read.
struct ReadingRow : test::NamedRow {
    const char* typed;
    char32_t separator;
    ReadingState state;
    ReadingRefusal refusal;
    double value;  // Read
};

// Zero is accepted with any exponent; other numbers need a magnitude from 1e-300 up to, but not
// including, 1e300. Forty characters are still read, forty-one are not. Blanks are skipped at the
// ends only, and a tab is no blank. A regional separator is accepted besides point and comma, but
// a character that already belongs to numbers keeps its meaning: with 'e' as separator, "2e5" is
// 200000 and not 2.5.
constexpr ReadingRow kReadingRows[] = {
    {{"Point"}, "2.5", U'.', ReadingState::Read, ReadingRefusal::None, 2.5},
    {{"Comma"}, "2,5", U'.', ReadingState::Read, ReadingRefusal::None, 2.5},
    {{"Signs"}, "-2.5", U'.', ReadingState::Read, ReadingRefusal::None, -2.5},
    {{"PlusSign"}, "+2.5", U'.', ReadingState::Read, ReadingRefusal::None, 2.5},
    {{"NoWholeDigits"}, ".5", U'.', ReadingState::Read, ReadingRefusal::None, 0.5},
    {{"NoDecimals"}, "5.", U'.', ReadingState::Read, ReadingRefusal::None, 5.0},
    {{"Exponent"}, "2.5E-3", U'.', ReadingState::Read, ReadingRefusal::None, 0.0025},
    {{"ExponentWithSign"}, "1e+2", U'.', ReadingState::Read, ReadingRefusal::None, 100.0},
    {{"BlanksAround"}, "  7.5 ", U'.', ReadingState::Read, ReadingRefusal::None, 7.5},
    {{"RegionalSeparator"}, "2\u00b75", U'\u00b7', ReadingState::Read, ReadingRefusal::None, 2.5},
    {{"Empty"}, "", U'.', ReadingState::Empty, ReadingRefusal::None, 0.0},
    {{"Blanks"}, "   ", U'.', ReadingState::Empty, ReadingRefusal::None, 0.0},
    {{"TwoSeparators"}, "2.5.1", U'.', ReadingState::Unreadable, ReadingRefusal::NotANumber, 0.0},
    {{"PointAndComma"}, "2.5,1", U'.', ReadingState::Unreadable, ReadingRefusal::NotANumber, 0.0},
    {{"Hexadecimal"}, "0x1", U'.', ReadingState::Unreadable, ReadingRefusal::NotANumber, 0.0},
    {{"ExponentWithoutDigits"}, "2.5e", U'.', ReadingState::Unreadable, ReadingRefusal::NotANumber, 0.0},
    {{"ExponentSignWithoutDigits"}, "2.5e-", U'.', ReadingState::Unreadable, ReadingRefusal::NotANumber, 0.0},
    {{"Unit"}, "2500mV", U'.', ReadingState::Unreadable, ReadingRefusal::NotANumber, 0.0},
    {{"UnitAfterABlank"}, "7,5 V", U'.', ReadingState::Unreadable, ReadingRefusal::NotANumber, 0.0},
    {{"TrailingLetters"}, "0.2abc", U'.', ReadingState::Unreadable, ReadingRefusal::NotANumber, 0.0},
    {{"OnlyASeparator"}, ".", U'.', ReadingState::Unreadable, ReadingRefusal::NotANumber, 0.0},
    {{"OnlyASign"}, "-", U'.', ReadingState::Unreadable, ReadingRefusal::NotANumber, 0.0},
    {{"OnlyAnExponent"}, "E5", U'.', ReadingState::Unreadable, ReadingRefusal::NotANumber, 0.0},
    {{"BlankInside"}, "2 .5", U'.', ReadingState::Unreadable, ReadingRefusal::NotANumber, 0.0},
    {{"Difference"}, "5-3", U'.', ReadingState::Unreadable, ReadingRefusal::NotANumber, 0.0},
    {{"LeadingTab"}, "\t1", U'.', ReadingState::Unreadable, ReadingRefusal::NotANumber, 0.0},
    {{"OtherRegionalSeparator"}, "2\u00b75", U'.', ReadingState::Unreadable, ReadingRefusal::NotANumber, 0.0},
    {{"RegionalSeparatorThatIsPartOfANumber"}, "2e5", U'e', ReadingState::Read, ReadingRefusal::None, 2e5},
    {{"FortyCharacters"},
     "1.00000000000000000000000000000000000001",
     U'.',
     ReadingState::Read,
     ReadingRefusal::None,
     1.0},
    {{"FortyOneCharacters"},
     "1.000000000000000000000000000000000000001",
     U'.',
     ReadingState::Unreadable,
     ReadingRefusal::TooLong,
     0.0},
    {{"JustBelowTheLargest"}, "9.99999e299", U'.', ReadingState::Read, ReadingRefusal::None, 9.99999e299},
    {{"TheLargestIsRefused"}, "1e300", U'.', ReadingState::Unreadable, ReadingRefusal::OutOfRange, 0.0},
    {{"BeyondTheDouble"}, "1E309", U'.', ReadingState::Unreadable, ReadingRefusal::OutOfRange, 0.0},
    {{"Smallest"}, "-1e-300", U'.', ReadingState::Read, ReadingRefusal::None, -1e-300},
    {{"BelowTheSmallest"}, "9.99e-301", U'.', ReadingState::Unreadable, ReadingRefusal::OutOfRange, 0.0},
    {{"ZeroWithAnyExponent"}, "0e-99999", U'.', ReadingState::Read, ReadingRefusal::None, 0.0},
};

class CheckRecordReading : public ::testing::TestWithParam<ReadingRow> {};

// A reading is a sign, digits with one separator and an exponent, nothing
// else; what is not is marked and never taken as another number.
TEST_P(CheckRecordReading, IsReadStrictly)
{
    const ReadingRow& row = GetParam();
    // No row expects 7.0, so it shows whether the call wrote to the value. Starting from 0 would
    // hide a refused text that was set to zero.
    Real value = 7.0;
    EXPECT_EQ(ReadReading(row.typed, row.separator, value), row.state);
    // The output changes only for ReadingState::Read; after Empty and Unreadable the caller still
    // has its old value.
    EXPECT_EQ(value, row.state == ReadingState::Read ? row.value : 7.0);
    // An empty text has no refusal either, so None alone does not mean that there is a number.
    EXPECT_EQ(WhyUnreadable(row.typed, row.separator), row.refusal);
    const CheckRecord r = Record(k4To20mATo0To10V, WithReadings(Column::AsFound, {row.typed}), ENGLISCH, row.separator);
    EXPECT_EQ(r.points[0].At(Column::AsFound).state, row.state);
    // An empty point is missing, not unreadable, and is left out of this count.
    EXPECT_EQ(r.At(Column::AsFound).unreadableCount, row.state == ReadingState::Unreadable ? 1 : 0);
}

CX7_NAMED_ROWS(CheckRecordReading, kReadingRows);

// Lists shorter than five leave the remaining points unread. The texts are given for the as found
// column and the record only; as left is checked by its verdict.
struct VerdictCase {
    const char* name;
    std::vector<std::string> found;
    std::vector<std::string> left;
    Verdict foundVerdict;
    Verdict leftVerdict;
    Verdict record;
    const char* foundText;
    const char* recordText;
    // Depends on the as found column alone: it stays true when as left fails or is incomplete
    // after a good as found.
    bool noAdjustment;
};

// One failed point fails its column even if others are unread; without one, a missing or
// unreadable point makes it incomplete. The record follows as left as soon as something other than
// blanks was typed there, even an unreadable "x", and as found otherwise. The worst error is the
// largest by magnitude and keeps its sign: 5.035 V is 0.350 % and 7.46 V is −0.400 %, so the text
// names 75 %.
TEST(CheckRecordVerdicts, PerColumnAndForTheRecord)
{
    // 4...20 mA onto 0...10 V: expected 0, 2.5, 5, 7.5, 10 V; tolerance 0.2 % = 20 mV.
    const std::vector<VerdictCase> cases{
        {"nothing read",
         {},
         {},
         Verdict::Incomplete,
         Verdict::Incomplete,
         Verdict::Incomplete,
         "incomplete, 0 of 5 points read",
         "Check incomplete",
         false},
        {"as found passes, no as left",
         {"0", "2.51", "5", "7.49", "10.02"},
         {},
         Verdict::Passed,
         Verdict::Incomplete,
         Verdict::Passed,
         "passed",
         "Check passed",
         true},
        {"as found fails, no as left",
         {"0", "2.51", "5.035", "7.46", "10"},
         {},
         Verdict::Failed,
         Verdict::Incomplete,
         Verdict::Failed,
         "failed, worst error -0.400 % at 75 %",
         "Check failed",
         false},
        {"failed beats incomplete",
         {"", "2.6"},
         {},
         Verdict::Failed,
         Verdict::Incomplete,
         Verdict::Failed,
         "failed, worst error 1.000 % at 25 %",
         "Check failed",
         false},
        {"as left decides",
         {"0", "2.6", "5", "7.5", "10"},
         {"0", "2.5", "5", "7.5", "10"},
         Verdict::Failed,
         Verdict::Passed,
         Verdict::Passed,
         "failed, worst error 1.000 % at 25 %",
         "Check passed",
         false},
        {"as left incomplete",
         {"0", "2.6", "5", "7.5", "10"},
         {"0", "2.5", "", "7.5", "10"},
         Verdict::Failed,
         Verdict::Incomplete,
         Verdict::Incomplete,
         "failed, worst error 1.000 % at 25 %",
         "Check incomplete",
         false},
        {"as left fails after a good as found",
         {"0", "2.5", "5", "7.5", "10"},
         {"0", "2.5", "5", "7.5", "9.9"},
         Verdict::Passed,
         Verdict::Failed,
         Verdict::Failed,
         "passed",
         "Check failed",
         true},
        {"an unreadable as left still decides",
         {"0", "2.5", "5", "7.5", "10"},
         {"x"},
         Verdict::Passed,
         Verdict::Incomplete,
         Verdict::Incomplete,
         "passed",
         "Check incomplete",
         true},
        {"blanks are not a reading",
         {"0", "2.5", "  ", "7.5", "10"},
         {" "},
         Verdict::Incomplete,
         Verdict::Incomplete,
         Verdict::Incomplete,
         "incomplete, 4 of 5 points read",
         "Check incomplete",
         false},
        {"equal errors: the first is the worst",
         {"0.1", "2.5", "5", "7.5", "10.1"},
         {},
         Verdict::Failed,
         Verdict::Incomplete,
         Verdict::Failed,
         "failed, worst error 1.000 % at 0 %",
         "Check failed",
         false},
    };
    for (const VerdictCase& c : cases) {
        SCOPED_TRACE(c.name);
        CheckInput input = WithReadings(Column::AsFound, c.found);
        // WithReadings fills one column, so the as left texts are added to the same input here.
        for (std::size_t i = 0; i < c.left.size(); ++i) input.Reading(Column::AsLeft, static_cast<int>(i)) = c.left[i];
        const CheckRecord r = Record(k4To20mATo0To10V, input);
        EXPECT_EQ(r.At(Column::AsFound).verdict, c.foundVerdict);
        EXPECT_EQ(r.At(Column::AsLeft).verdict, c.leftVerdict);
        EXPECT_EQ(r.verdict, c.record);
        EXPECT_EQ(r.At(Column::AsFound).text, c.foundText);
        EXPECT_EQ(r.verdictText, c.recordText);
        EXPECT_EQ(r.noAdjustmentNeeded, c.noAdjustment);
        EXPECT_EQ(r.noAdjustmentText, c.noAdjustment ? "As found within tolerance: no adjustment needed" : "");
        // List sizes can stand for typed readings because each case with a list has at least one
        // text in it that is not blank.
        EXPECT_EQ(r.HasReadings(), !c.found.empty() || !c.left.empty());
    }
}

// The other four points are exact, so taking "abc" as 0 would turn the whole column, and with it
// the record, to passed.
TEST(CheckRecordVerdicts, AnUnreadableReadingIsMarkedAndNeverTakenAsZero)
{
    // At 0 % the output expected is 0 V: a reading taken as 0 would pass.
    const CheckRecord r = Record(k4To20mATo0To10V, WithReadings(Column::AsFound, {"abc", "2.5", "5", "7.5", "10"}));
    const Reading& bad = r.points[0].At(Column::AsFound);
    EXPECT_EQ(bad.state, ReadingState::Unreadable);
    // The typed text is kept as it was, so the record can show what could not be read.
    EXPECT_EQ(bad.text, "abc");
    EXPECT_EQ(bad.errorText, "");
    EXPECT_FALSE(bad.pass);
    EXPECT_EQ(r.At(Column::AsFound).unreadableCount, 1);
    EXPECT_EQ(r.At(Column::AsFound).readCount, 4);
    // Unreadable is not failed: the point counts as missing, and the four that were read are
    // within tolerance.
    EXPECT_EQ(r.At(Column::AsFound).verdict, Verdict::Incomplete);
    EXPECT_TRUE(r.HasReadings());
}

TEST(CheckRecordVerdicts, InTheRecordsLanguage)
{
    CheckInput input = WithReadings(Column::AsFound, {"0", "2,5", "5,035", "7,5", "10"}, true);
    // Index 6 is the falling 50 % point, after five rising points and the falling 75 %. Its error
    // of 0.500 % exceeds the 0.350 % of 5,035 V at the rising 50 %, so the text must name the
    // falling label. The other falling points stay unread, which does not soften the failure.
    input.Reading(Column::AsFound, 6) = "5,05";
    const CheckRecord r = Record(k4To20mATo0To10V, input, DEUTSCH, U',');
    EXPECT_EQ(r.At(Column::AsFound).text, "nicht bestanden, größter Fehler 0,500 % bei 50 % ↓");
    EXPECT_EQ(r.verdictText, "Prüfung nicht bestanden");
    // With falling points the count is out of nine, although only one reading was typed.
    const CheckRecord incomplete = Record(k4To20mATo0To10V, WithReadings(Column::AsFound, {"0"}, true), DEUTSCH);
    EXPECT_EQ(incomplete.At(Column::AsFound).text, "unvollständig, 1 von 9 Punkten abgelesen");
}

// The rising and falling readings of a level are subtracted, and the largest absolute difference
// is given in percent of the output span. Here the differences are 0.1 mA at 0 %, none at 25 %,
// 0.032 mA at 50 % and 0.016 mA at 75 %, so the 0 % level decides.
TEST(CheckRecordHysteresis, IsTheLargestRisingFallingDifferenceOfALevel)
{
    // 0...10 V onto 4...20 mA: span 16 mA.
    CheckInput input = WithReadings(Column::AsLeft, {"4", "8", "12", "16", "20", "16.016", "12.032", "8", "3.9"}, true);
    const CheckRecord r = Record(k0To10VTo4To20mA, input);
    const ColumnResult& left = r.At(Column::AsLeft);
    ASSERT_TRUE(left.hasHysteresis);
    EXPECT_EQ(left.hysteresisText, "0.625");  // |4 − 3.9| / 16
    EXPECT_FALSE(r.At(Column::AsFound).hasHysteresis);

    // Only the levels read both ways count.
    input.Reading(Column::AsLeft, 8) = "";
    // Without the falling 0 % reading that level drops out instead of counting as a difference
    // from zero. The largest one left is |12 − 12.032| / 16, which is 0.200 %.
    EXPECT_EQ(Record(k0To10VTo4To20mA, input).At(Column::AsLeft).hysteresisText, "0.200");

    // 100 % is read once: it is no level read both ways.
    CheckInput top;
    top.falling = true;
    top.Reading(Column::AsLeft, 4) = "20.5";
    EXPECT_FALSE(Record(k0To10VTo4To20mA, top).At(Column::AsLeft).hasHysteresis);
    top.Reading(Column::AsLeft, 3) = "16";
    // Index 5 is the falling partner of index 3, both at 75 %: 0.008 / 16 is 0.050 %. The 20.5 mA
    // at 100 % still adds nothing.
    top.Reading(Column::AsLeft, 5) = "16.008";
    EXPECT_EQ(Record(k0To10VTo4To20mA, top).At(Column::AsLeft).hysteresisText, "0.050");

    // Without the falling points there is none, whatever was typed for them.
    input.falling = false;
    // The texts typed for indices 5 to 7 are still in the input; switching falling off must leave
    // them out of both the points and the verdict.
    const CheckRecord rising = Record(k0To10VTo4To20mA, input);
    EXPECT_FALSE(rising.At(Column::AsLeft).hasHysteresis);
    EXPECT_EQ(rising.points.size(), 5u);
    EXPECT_EQ(rising.At(Column::AsLeft).verdict, Verdict::Passed);
}

// The flags stand for a single reading of 0 V at the 0 % point of the column, hence the "1 of 5
// points read" in the lines.
struct VerdictLinesRow : test::NamedRow {
    bool found;  // as found typed
    bool left;   // as left typed
    // An empty string fills up the array where fewer lines are expected; the test leaves it out
    // before comparing.
    std::array<const char*, 3> lines;
};

// A column's line is there once it was typed; as found also when nothing was.
constexpr VerdictLinesRow kVerdictLinesRows[] = {
    {{"NothingTyped"}, false, false, {"As found: incomplete, 0 of 5 points read", "Verdict: Check incomplete", ""}},
    {{"OnlyAsFound"}, true, false, {"As found: incomplete, 1 of 5 points read", "Verdict: Check incomplete", ""}},
    {{"OnlyAsLeft"}, false, true, {"As left: incomplete, 1 of 5 points read", "Verdict: Check incomplete", ""}},
    {{"Both"},
     true,
     true,
     {"As found: incomplete, 1 of 5 points read", "As left: incomplete, 1 of 5 points read",
      "Verdict: Check incomplete"}},
};

class CheckRecordVerdictLines : public ::testing::TestWithParam<VerdictLinesRow> {};

TEST_P(CheckRecordVerdictLines, NameTheColumnsTyped)
{
    const VerdictLinesRow& row = GetParam();
    CheckInput input;
    if (row.found) input.Reading(Column::AsFound, 0) = "0";
    if (row.left) input.Reading(Column::AsLeft, 0) = "0";
    std::vector<std::string> expected;
    for (const char* line : row.lines)
        if (*line != '\0') expected.emplace_back(line);
    // The vectors are compared whole, so an extra line or another order fails too. The record's
    // verdict comes last in each row.
    EXPECT_EQ(VerdictLines(Record(k4To20mATo0To10V, input)), expected);
}

CX7_NAMED_ROWS(CheckRecordVerdictLines, kVerdictLinesRows);

// The due date is compared with the date of the record, and only an earlier one warns: on the due
// day itself the calibration still counts. Without a due date there is nothing to compare.
TEST(CheckRecordTraceability, DueDateBeforeTheRecordsDateIsAWarning)
{
    struct Case {
        const char* due;  // "" for none
        bool warning;
    };
    for (const Case c : {Case{"2026-05-03", true}, Case{"2026-05-04", false}, Case{"2027-01-31", false},
                         Case{"1999-12-31", true}, Case{"", false}}) {
        SCOPED_TRACE(c.due);
        CheckInput input;
        // An empty due text is no date for ParseIsoDate, and that result is passed on as "no due
        // date".
        input.trace = {"FT-101", "J. Smith", "Calibrator 754", "SN 4711", ParseIsoDate(c.due)};
        // The time of the record is part of the input, so the test does not depend on the day it
        // runs.
        input.time = {{2026, 5, 4}, 9, 5};
        const CheckRecord en = Record(k4To20mATo0To10V, input);
        EXPECT_EQ(en.dateText, "2026-05-04");
        EXPECT_EQ(en.timeText, "09:05");
        EXPECT_EQ(en.trace.tag, "FT-101");
        EXPECT_EQ(en.trace.referenceSerial, "SN 4711");
        // The warning is indexed below, so a wrong count has to stop the test here.
        ASSERT_EQ(en.warnings.size(), c.warning ? 1u : 0u);
        if (!c.warning) continue;
        EXPECT_EQ(en.warnings[0].key, "TxtRecordDueDatePassed");
        EXPECT_EQ(en.warnings[0].text, "The reference instrument's calibration was due on " + std::string(c.due) + ".");
        const CheckRecord de = Record(k4To20mATo0To10V, input, DEUTSCH);
        EXPECT_EQ(de.dateText, "04.05.2026");
        // The expected sentence takes its date from the record, so this checks that both use the
        // same due text, not how that date is written.
        EXPECT_EQ(de.warnings.at(0).text,
                  "Die Kalibrierung des Referenzgeräts war am " + de.referenceDueText + " fällig.");
    }
}

// Days are checked against the calendar with its leap year rule: 2000 is divisible by 400 and has
// a 29 February, 1900 is divisible by 100 only and has none.
TEST(RecordDate, ReadsOnlyDaysThatExist)
{
    EXPECT_EQ(ParseIsoDate("2024-02-29"), (CalendarDate{2024, 2, 29}));
    EXPECT_EQ(ParseIsoDate("2000-02-29"), (CalendarDate{2000, 2, 29}));
    EXPECT_EQ(ParseIsoDate("9999-12-31"), (CalendarDate{9999, 12, 31}));
    // The form is just as strict: four, two and two digits with hyphens between them. A missing
    // leading zero, a sign, a slash or a trailing blank is refused, and so is the year 0.
    for (const char* bad : {"2023-02-29", "1900-02-29", "2026-13-01", "2026-00-10", "2026-04-31", "0000-01-01",
                            "2026-1-01", "2026-01-1", "2026/01/01", "2026-01-01 ", "+026-01-01", "", "abcd-ef-gh"})
        EXPECT_FALSE(ParseIsoDate(bad)) << bad;
    // Years are filled up to four digits, which keeps the text in the form that ParseIsoDate
    // reads.
    EXPECT_EQ(IsoDate({7, 3, 9}), "0007-03-09");
    EXPECT_EQ(DateText({2026, 12, 1}, DEUTSCH), "01.12.2026");
    EXPECT_EQ(TimeText({{2026, 1, 1}, 23, 59}), "23:59");
}

// Goes over the whole list of texts, so a text added there is checked without a change here.
TEST(RecordTexts, EveryTextInBothLanguagesWithTheSamePlaceholders)
{
    std::set<std::string_view> keys;
    for (const NamedText& t : AllRecordTexts()) {
        SCOPED_TRACE(t.key);
        // insert reports false in second when the key is already in the set, so a repeated key
        // fails under its own name.
        EXPECT_TRUE(keys.insert(t.key).second);
        EXPECT_EQ(t.key.substr(0, 9), "TxtRecord");
        const std::string_view de = (*t.text)[DEUTSCH];
        const std::string_view en = (*t.text)[ENGLISCH];
        EXPECT_FALSE(de.empty());
        EXPECT_FALSE(en.empty());
        // Only the presence of each placeholder is compared, as word order may differ between the
        // languages. One that is missing on one side would drop a value from that language's text.
        for (const char* placeholder : {"%E", "%P", "%N", "%T", "%D"})
            EXPECT_EQ(de.find(placeholder) == std::string_view::npos, en.find(placeholder) == std::string_view::npos)
                << placeholder;
    }
    EXPECT_EQ(keys.size(), AllRecordTexts().size());
}
