// The check record: points, errors, verdicts, tolerance, hysteresis and
// traceability, from typed entries and readings.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "record/check_record.h"
#include "record/record_texts.h"
#include "support/requests.h"

using namespace cx7;

namespace {

using Page = test::Typed;

constexpr Page k4To20mATo0To10V{"4", "20", InputUnit::mA, "0", "10", OutputUnit::V};
constexpr Page k0To10VTo4To20mA{"0", "10", InputUnit::V, "4", "20", OutputUnit::mA};

CheckRecord Record(const Page& page, const CheckInput& input, TSprache language = ENGLISCH, char32_t separator = U'.')
{
    const Request request = test::MakeRequest(page, language, separator);
    return BuildCheckRecord(input, request, Calculate(request));
}

// Readings of one column from the first point on; the rest stay unread.
CheckInput WithReadings(Column column, const std::vector<std::string>& readings, bool falling = false)
{
    CheckInput input;
    input.falling = falling;
    for (std::size_t i = 0; i < readings.size(); ++i) input.Reading(column, static_cast<int>(i)) = readings[i];
    return input;
}

std::uint64_t Bits(double v)
{
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

}  // namespace

struct PointsCase {
    const char* name;
    Page page;
    char32_t separator;
    std::vector<std::string> apply;
    std::vector<std::string> expect;
};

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
        const CheckRecord r = Record(c.page, CheckInput{}, ENGLISCH, c.separator);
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
    EXPECT_EQ(labels, (std::vector<std::string>{"0 %", "25 %", "50 %", "75 %", "100 %", "75 % ↓", "50 % ↓", "25 % ↓",
                                                "0 % ↓"}));
    EXPECT_EQ(apply,
              (std::vector<std::string>{"4 mA", "8 mA", "12 mA", "16 mA", "20 mA", "16 mA", "12 mA", "8 mA", "4 mA"}));
}

TEST(CheckRecordPoints, OnlyAcceptedEntriesHaveARecord)
{
    EXPECT_FALSE(Record({"4", "", InputUnit::mA, "0", "10", OutputUnit::V}, {}).available);   // unreadable
    EXPECT_FALSE(Record({"0", "1", InputUnit::mV, "0", "10", OutputUnit::V}, {}).available);  // gain
    EXPECT_FALSE(Record({"4", "4", InputUnit::mA, "0", "10", OutputUnit::V}, {}).available);  // span
    EXPECT_TRUE(Record({"9", "10", InputUnit::V, "0", "10", OutputUnit::V}, {}).available);   // no setting
}

struct ErrorCase {
    const char* name;
    Page page;
    const char* tolerance;
    std::string reading;  // at 25 %
    const char* errorText;
    bool pass;
};

// The shown error decides: what the technician reads and the verdict agree.
TEST(CheckRecordErrors, ThreeDecimalsOfSpanAndTheShownValueDecides)
{
    const std::vector<ErrorCase> cases{
        {"exact, V span 10", k4To20mATo0To10V, "0.2", "2.52", "0.200", true},
        {"just outside", k4To20mATo0To10V, "0.2", "2.5201", "0.201", false},
        {"below, at the bound", k4To20mATo0To10V, "0.2", "2.48", "-0.200", true},
        {"below, just outside", k4To20mATo0To10V, "0.2", "2.4799", "-0.201", false},
        {"rounds down to the bound", k4To20mATo0To10V, "0.2", "2.520049", "0.200", true},
        {"rounds up past it", k4To20mATo0To10V, "0.2", "2.520051", "0.201", false},
        {"mA span 16", k0To10VTo4To20mA, "0.2", "8.032", "0.200", true},
        {"mA span 16 outside", k0To10VTo4To20mA, "0.2", "8.03216", "0.201", false},
        {"reversed output span", {"0", "10", InputUnit::V, "20", "4", OutputUnit::mA}, "0.2", "16.032", "0.200", true},
        {"reversed input", {"20", "4", InputUnit::mA, "0", "10", OutputUnit::V}, "0.2", "2.4", "-1.000", false},
        {"tiny negative shows no sign", k4To20mATo0To10V, "0.2", "2.499999", "0.000", true},
        {"smallest tolerance", k4To20mATo0To10V, "0.001", "2.5001", "0.001", true},
        {"smallest tolerance outside", k4To20mATo0To10V, "0.001", "2.5002", "0.002", false},
        {"largest tolerance", k4To20mATo0To10V, "10", "3.5", "10.000", true},
        {"a typed unit is ignored", k4To20mATo0To10V, "0.3", "2,53 V", "0.300", true},
        {"huge reading", k4To20mATo0To10V, "10", "1e300", "1e+301", false},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        CheckInput input = WithReadings(Column::AsFound, {"", c.reading});
        input.tolerance = c.tolerance;
        const CheckRecord r = Record(c.page, input);
        const Reading& reading = r.points[1].At(Column::AsFound);
        ASSERT_EQ(reading.state, ReadingState::Read);
        EXPECT_EQ(reading.errorText, c.errorText);
        EXPECT_EQ(reading.pass, c.pass);
    }
}

TEST(CheckRecordErrors, HaveTheRegionalSeparatorAndTheExtendedArithmetic)
{
    CheckInput input = WithReadings(Column::AsLeft, {"0,0123", "2.50002"});
    const CheckRecord r = Record(k4To20mATo0To10V, input, DEUTSCH, U',');
    const Reading& first = r.points[0].At(Column::AsLeft);
    const Reading& second = r.points[1].At(Column::AsLeft);
    EXPECT_EQ(first.errorText, "0,123");
    EXPECT_EQ(first.valueText, "0,0123 V");
    EXPECT_EQ(second.errorText, "0,000");
    EXPECT_EQ(second.valueText, "2,50002 V");
    // (2.50002 − 2.5) / 10 × 100 with extended intermediates, stored once;
    // in doubles throughout it would end one bit lower (...cffff).
    EXPECT_EQ(Bits(second.error), 0x3F2A36E2EB1D0000u) << second.error;
}

TEST(CheckRecordTolerance, AcceptsFromOneThousandthToTenPercent)
{
    for (const char* typed : {"0.001", "0,2", "10", "  5", "1.5 %"}) {
        CheckInput input;
        input.tolerance = typed;
        const CheckRecord r = Record(k4To20mATo0To10V, input);
        EXPECT_TRUE(r.toleranceAccepted) << typed;
        EXPECT_FALSE(r.toleranceError) << typed;
    }
    CheckInput input;
    input.tolerance = "0,2";
    EXPECT_EQ(Record(k4To20mATo0To10V, input, DEUTSCH, U',').toleranceText, "0,2");
    EXPECT_EQ(Record(k4To20mATo0To10V, CheckInput{}).toleranceText, "0.2");  // the default
}

TEST(CheckRecordTolerance, RefusesAnythingElseWithAMessageAndDecidesNothing)
{
    for (const char* typed : {"0", "0.0009", "10.001", "-0.2", "", "abc", "1e3"}) {
        SCOPED_TRACE(typed);
        CheckInput input = WithReadings(Column::AsFound, {"0", "2.5", "5", "7.5", "10"});
        input.tolerance = typed;
        const CheckRecord r = Record(k4To20mATo0To10V, input, DEUTSCH);
        EXPECT_FALSE(r.toleranceAccepted);
        ASSERT_TRUE(r.toleranceError);
        EXPECT_EQ(r.toleranceError->key, "TxtRecordToleranceRefused");
        EXPECT_EQ(r.toleranceError->text, "Die Toleranz muss eine Zahl von 0,001 bis 10 (% der Spanne) sein.");
        EXPECT_EQ(r.verdict, Verdict::Undecided);
        EXPECT_EQ(r.At(Column::AsFound).verdict, Verdict::Undecided);
        EXPECT_EQ(r.verdictText, "keine Bewertung ohne gültige Toleranz");
        EXPECT_FALSE(r.points[2].At(Column::AsFound).pass);
        EXPECT_EQ(r.points[2].At(Column::AsFound).errorText, "0.000");  // errors still shown
        EXPECT_FALSE(r.noAdjustmentNeeded);
    }
}

struct VerdictCase {
    const char* name;
    std::vector<std::string> found;
    std::vector<std::string> left;
    Verdict foundVerdict;
    Verdict leftVerdict;
    Verdict record;
    const char* foundText;
    const char* recordText;
    bool noAdjustment;
};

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
        for (std::size_t i = 0; i < c.left.size(); ++i) input.Reading(Column::AsLeft, static_cast<int>(i)) = c.left[i];
        const CheckRecord r = Record(k4To20mATo0To10V, input);
        EXPECT_EQ(r.At(Column::AsFound).verdict, c.foundVerdict);
        EXPECT_EQ(r.At(Column::AsLeft).verdict, c.leftVerdict);
        EXPECT_EQ(r.verdict, c.record);
        EXPECT_EQ(r.At(Column::AsFound).text, c.foundText);
        EXPECT_EQ(r.verdictText, c.recordText);
        EXPECT_EQ(r.noAdjustmentNeeded, c.noAdjustment);
        EXPECT_EQ(r.noAdjustmentText, c.noAdjustment ? "As found within tolerance: no adjustment needed" : "");
        EXPECT_EQ(r.HasReadings(), !c.found.empty() || !c.left.empty());
    }
}

TEST(CheckRecordVerdicts, AnUnreadableReadingIsMarkedAndNeverTakenAsZero)
{
    // At 0 % the output expected is 0 V: a reading taken as 0 would pass.
    const CheckRecord r = Record(k4To20mATo0To10V, WithReadings(Column::AsFound, {"abc", "2.5", "5", "7.5", "10"}));
    const Reading& bad = r.points[0].At(Column::AsFound);
    EXPECT_EQ(bad.state, ReadingState::Unreadable);
    EXPECT_EQ(bad.text, "abc");
    EXPECT_EQ(bad.errorText, "");
    EXPECT_FALSE(bad.pass);
    EXPECT_EQ(r.At(Column::AsFound).unreadableCount, 1);
    EXPECT_EQ(r.At(Column::AsFound).readCount, 4);
    EXPECT_EQ(r.At(Column::AsFound).verdict, Verdict::Incomplete);
    EXPECT_TRUE(r.HasReadings());

    Real value = 7.0;
    for (const char* text : {"E5", "-", "1E309", "5-3", "\t1"}) {
        EXPECT_EQ(ReadReading(text, U'.', value), ReadingState::Unreadable) << text;
        EXPECT_EQ(value, 7.0);
    }
    EXPECT_EQ(ReadReading("", U'.', value), ReadingState::Empty);
    EXPECT_EQ(ReadReading("7,5 V", U'.', value), ReadingState::Read);
    EXPECT_EQ(value, 7.5);
}

TEST(CheckRecordVerdicts, InTheRecordsLanguage)
{
    CheckInput input = WithReadings(Column::AsFound, {"0", "2,5", "5,035", "7,5", "10"}, true);
    input.Reading(Column::AsFound, 6) = "5,05";
    const CheckRecord r = Record(k4To20mATo0To10V, input, DEUTSCH, U',');
    EXPECT_EQ(r.At(Column::AsFound).text, "nicht bestanden, größter Fehler 0,500 % bei 50 % ↓");
    EXPECT_EQ(r.verdictText, "Prüfung nicht bestanden");
    const CheckRecord incomplete = Record(k4To20mATo0To10V, WithReadings(Column::AsFound, {"0"}, true), DEUTSCH);
    EXPECT_EQ(incomplete.At(Column::AsFound).text, "unvollständig, 1 von 9 Punkten abgelesen");
}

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
    EXPECT_EQ(Record(k0To10VTo4To20mA, input).At(Column::AsLeft).hysteresisText, "0.200");

    // Without the falling points there is none, whatever was typed for them.
    input.falling = false;
    const CheckRecord rising = Record(k0To10VTo4To20mA, input);
    EXPECT_FALSE(rising.At(Column::AsLeft).hasHysteresis);
    EXPECT_EQ(rising.points.size(), 5u);
    EXPECT_EQ(rising.At(Column::AsLeft).verdict, Verdict::Passed);
}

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
        input.trace = {"FT-101", "J. Smith", "Calibrator 754", "SN 4711", ParseIsoDate(c.due)};
        input.time = {{2026, 5, 4}, 9, 5};
        const CheckRecord en = Record(k4To20mATo0To10V, input);
        EXPECT_EQ(en.dateText, "2026-05-04");
        EXPECT_EQ(en.timeText, "09:05");
        EXPECT_EQ(en.trace.tag, "FT-101");
        EXPECT_EQ(en.trace.referenceSerial, "SN 4711");
        ASSERT_EQ(en.warnings.size(), c.warning ? 1u : 0u);
        if (!c.warning) continue;
        EXPECT_EQ(en.warnings[0].key, "TxtRecordDueDatePassed");
        EXPECT_EQ(en.warnings[0].text, "The reference instrument's calibration was due on " + std::string(c.due) + ".");
        const CheckRecord de = Record(k4To20mATo0To10V, input, DEUTSCH);
        EXPECT_EQ(de.dateText, "04.05.2026");
        EXPECT_EQ(de.warnings.at(0).text,
                  "Die Kalibrierung des Referenzgeräts war am " + de.referenceDueText + " fällig.");
    }
}

TEST(RecordDate, ReadsOnlyDaysThatExist)
{
    EXPECT_EQ(ParseIsoDate("2024-02-29"), (CalendarDate{2024, 2, 29}));
    EXPECT_EQ(ParseIsoDate("2000-02-29"), (CalendarDate{2000, 2, 29}));
    EXPECT_EQ(ParseIsoDate("9999-12-31"), (CalendarDate{9999, 12, 31}));
    for (const char* bad : {"2023-02-29", "1900-02-29", "2026-13-01", "2026-00-10", "2026-04-31", "0000-01-01",
                            "2026-1-01", "2026-01-1", "2026/01/01", "2026-01-01 ", "+026-01-01", "", "abcd-ef-gh"})
        EXPECT_FALSE(ParseIsoDate(bad)) << bad;
    EXPECT_EQ(IsoDate({7, 3, 9}), "0007-03-09");
    EXPECT_EQ(DateText({2026, 12, 1}, DEUTSCH), "01.12.2026");
    EXPECT_EQ(TimeText({{2026, 1, 1}, 23, 59}), "23:59");
}

TEST(RecordTexts, EveryTextInBothLanguagesWithTheSamePlaceholders)
{
    std::set<std::string_view> keys;
    for (const NamedText& t : AllRecordTexts()) {
        SCOPED_TRACE(t.key);
        EXPECT_TRUE(keys.insert(t.key).second);
        EXPECT_EQ(t.key.substr(0, 9), "TxtRecord");
        const std::string_view de = (*t.text)[DEUTSCH];
        const std::string_view en = (*t.text)[ENGLISCH];
        EXPECT_FALSE(de.empty());
        EXPECT_FALSE(en.empty());
        for (const char* placeholder : {"%E", "%P", "%N", "%T", "%D"})
            EXPECT_EQ(de.find(placeholder) == std::string_view::npos, en.find(placeholder) == std::string_view::npos)
                << placeholder;
    }
    EXPECT_EQ(keys.size(), AllRecordTexts().size());
    EXPECT_EQ(AllTexts().size(), 104u);  // the window's table is untouched
}
