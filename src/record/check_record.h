// The check record of an accepted request: the check points to apply, the
// outputs to expect, the readings as found and as left, their errors in % of
// span and the verdicts against a tolerance, with who checked, when and with
// which reference instrument. Plain values in, plain data out: the dialog
// rebuilds it on every keystroke, the report prints it, cx7 writes it.
//
// Every number is worked out exactly from the decimal texts typed (the
// entries, the readings, the tolerance; exact_decimal.h). An error is
// rounded once to 3 decimals, halves away from zero, and that shown value
// decides pass or fail. The texts show values exactly up to 15 significant
// digits; the Real members are the doubles nearest to the exact values, for
// those who want numbers (cx7's JSON).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/record_date.h"
#include "texts/request.h"

namespace cx7 {

// Rising 0, 25, 50, 75, 100 %; with the falling points also 75, 50, 25, 0 %.
inline constexpr int kRisingPoints = 5;
inline constexpr int kAllPoints = 9;
inline constexpr std::array<int, kAllPoints> kPointPercents{0, 25, 50, 75, 100, 75, 50, 25, 0};

inline constexpr int PointCount(bool falling)
{
    return falling ? kAllPoints : kRisingPoints;
}

// Tolerance in % of span: the default and the accepted bounds, both
// included.
inline constexpr std::string_view kDefaultTolerance = "0.2";
inline constexpr std::string_view kToleranceLowest = "0.001";
inline constexpr std::string_view kToleranceHighest = "10";

// The traceability texts are one line each, at most this many characters.
inline constexpr std::size_t kRecordFieldLength = 48;

// Why a traceability text cannot stand on its line of the record and the
// page; None when it can.
enum class FieldProblem : std::uint8_t {
    None,
    Control,  // a character IsTerminalHazard names (a line break, a C1 control, a direction override ...)
    NotUtf8,
    TooLong,  // more than kRecordFieldLength characters
};
FieldProblem CheckRecordField(std::string_view text);

enum class Column : std::uint8_t { AsFound = 0, AsLeft = 1 };
inline constexpr int kColumnCount = 2;

inline constexpr std::size_t ColumnIndex(Column c)
{
    return static_cast<std::size_t>(c);
}

struct Traceability {
    std::string tag;
    std::string technician;
    std::string referenceModel;
    std::string referenceSerial;
    std::optional<CalendarDate> referenceDue;
};

struct CheckInput {
    std::string tolerance{kDefaultTolerance};  // as typed, % of span
    bool falling = false;
    // Readings as typed, in the output unit, [Column][point] in the order of
    // kPointPercents; "" (or only blanks) is a point not read. Points beyond
    // PointCount(falling) are ignored.
    std::array<std::array<std::string, kAllPoints>, kColumnCount> readings;
    Traceability trace;
    RecordTime time;  // when the record is made; the caller's clock

    std::string& Reading(Column c, int point) { return readings[ColumnIndex(c)][static_cast<std::size_t>(point)]; }
};

enum class ReadingState : std::uint8_t {
    Empty,       // not read
    Unreadable,  // typed, but not a number: marked, never taken as 0
    Read,
};

struct Reading {
    ReadingState state = ReadingState::Empty;
    std::string text;       // as typed
    Real value = 0.0;       // Read: the number, in the output unit
    std::string valueText;  // Read: the number with its unit, "8.032 mA"
    Real error = 0.0;       // Read: (value − expect) / span × 100, signed, as shown (3 decimals)
    std::string errorText;  // Read: the error as shown, "-0.125" (from 1e9 on "1.23e+09")
    bool pass = false;      // Read and the tolerance accepted: |shown error| ≤ tolerance
};

struct CheckPoint {
    int percent = 0;
    bool falling = false;
    std::string label;       // "50 %", falling "50 % ↓"
    Real apply = 0.0;        // input to apply, in the input unit as typed on the page (nearest double)
    Real expect = 0.0;       // output to expect, in the output unit (nearest double)
    std::string applyText;   // "12 mA"
    std::string expectText;  // "5 V"
    std::array<Reading, kColumnCount> readings;

    const Reading& At(Column c) const { return readings[ColumnIndex(c)]; }
};

enum class Verdict : std::uint8_t {
    Passed,      // every point read and within tolerance
    Failed,      // at least one point read outside the tolerance
    Incomplete,  // none outside, but some not read (or unreadable)
    Undecided,   // the tolerance was refused
};

struct ColumnResult {
    Verdict verdict = Verdict::Incomplete;
    int readCount = 0;
    int unreadableCount = 0;
    int failedCount = 0;
    int worst = -1;              // Failed: index of the point with the largest shown error
    std::string text;            // the verdict in words
    bool hasHysteresis = false;  // falling points and at least one level (0 to 75 %) read both ways
    Real hysteresis = 0.0;       // max |rising − falling| / span × 100, as shown
    std::string hysteresisText;  // 3 decimals, as an error

    bool Typed() const { return readCount + unreadableCount > 0; }
};

// A message of the record's text table with its key, e.g. for JSON.
struct RecordMessage {
    std::string_view key;
    std::string text;
};

struct CheckRecord {
    // Only a request whose entries were accepted has check points; the
    // rest of the record is then empty.
    bool available = false;
    TSprache language = DEUTSCH;
    char32_t decimalSeparator = U'.';
    InputUnit inUnit = InputUnit::mA;
    OutputUnit outUnit = OutputUnit::mA;
    // The entries as typed, in the units on the page (nearest doubles).
    Real inStart = 0.0;
    Real inEnd = 0.0;
    Real outStart = 0.0;
    Real outEnd = 0.0;
    Real span = 0.0;  // |outEnd − outStart|
    bool falling = false;
    std::vector<CheckPoint> points;

    bool toleranceAccepted = false;
    Real tolerance = 0.0;
    std::string toleranceText;  // "0.2", with the decimal separator
    std::optional<RecordMessage> toleranceError;

    std::array<ColumnResult, kColumnCount> columns;
    Column deciding = Column::AsFound;  // as left once anything is typed there
    Verdict verdict = Verdict::Incomplete;
    std::string verdictText;
    bool noAdjustmentNeeded = false;  // as found passed
    std::string noAdjustmentText;     // "" unless noAdjustmentNeeded

    Traceability trace;
    RecordTime time;
    std::string dateText;  // in the record's language
    std::string timeText;
    std::string referenceDueText;  // "" when no due date is known
    std::vector<RecordMessage> warnings;

    const ColumnResult& At(Column c) const { return columns[ColumnIndex(c)]; }
    // At least one reading typed, number or not: the printout gets the page.
    bool HasReadings() const { return At(Column::AsFound).Typed() || At(Column::AsLeft).Typed(); }
};

// The record of `result`, which `request` produced; language and decimal
// separator are the request's.
CheckRecord BuildCheckRecord(const CheckInput& input, const Request& request, const RequestResult& result);

// One reading as typed: "" or blanks are Empty; a number of the strict
// grammar (exact_decimal.h: sign, digits, one '.' or ',' or the regional
// separator, exponent, blanks around) is Read, with the nearest double in
// value; anything else is Unreadable and leaves value alone. The entries of
// the main page keep their own lenient parser.
ReadingState ReadReading(std::string_view text, char32_t decimalSeparator, Real& value);

// Why a typed reading is Unreadable, for a message; None when it is not.
enum class ReadingRefusal : std::uint8_t {
    None,
    NotANumber,  // outside the grammar
    TooLong,     // longer than exact::kStrictLength
    OutOfRange,  // beyond exact::kStrictMagnitude
};
ReadingRefusal WhyUnreadable(std::string_view text, char32_t decimalSeparator);

// The tolerance as typed, read like a reading; nothing when it is not a
// number from kToleranceLowest to kToleranceHighest.
std::optional<Real> ReadTolerance(std::string_view text, char32_t decimalSeparator);

// "passed", "failed", "incomplete", "undecided"
std::string_view VerdictName(Verdict verdict);

// A table cell as the terminal, the dialog and the printed page show it: the
// reading with its unit ("" not read, "unreadable"), and its error in % with
// pass or fail once the tolerance is accepted ("-0.125 % pass").
std::string ReadingCellText(const Reading& reading, TSprache language);
std::string ErrorCellText(const Reading& reading, const CheckRecord& record);

// The lines below the table, each made here once, without line ends: the
// dialog shows them in its labels, the terminal and the printed page one
// below the other. "" (or none) where a line is not shown.
struct RecordLines {
    std::string asFound;                  // while as found is typed, or nothing is
    std::string asLeft;                   // once as left is typed
    std::vector<std::string> hysteresis;  // one per column that has one
    std::string verdict;
    std::string noAdjustment;  // only when as found passed
    std::string tag;
    std::string technician;
    std::string reference;  // model, serial number and due date
    std::string date;
    std::vector<std::string> warnings;
};
RecordLines LinesOf(const CheckRecord& record);

// The lines shown, in order: the column verdicts, hysteresis, the verdict
// and "no adjustment needed"; then tag, technician, reference instrument,
// date and the warnings.
std::vector<std::string> VerdictLines(const CheckRecord& record);
std::vector<std::string> TraceabilityLines(const CheckRecord& record);

}  // namespace cx7
