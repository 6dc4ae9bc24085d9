/*
 * Works out a check record in exact decimal arithmetic and turns it into the texts that are shown.
 * BuildCheckRecord runs the steps in a fixed order: entries and span, tolerance, points with their
 * expected outputs, then the readings and hysteresis of each column, and last the verdicts. The
 * steps share the record, which holds texts and doubles, and an ExactValues that lives only during
 * the build, so no comparison depends on a rounded double. LinesOf, VerdictLines and
 * TraceabilityLines work from the finished record alone.
 */
#include "record/check_record.h"

#include <algorithm>
#include <vector>

#include "calc/tools.h"
#include "calc/utf8.h"
#include "record/exact_decimal.h"
#include "record/record_texts.h"

namespace cx7 {

namespace {

using exact::Decimal;
using exact::Integer;

// The exact values the record is worked out from; the record itself holds
// their texts and nearest doubles.
struct ExactValues {
    Decimal inStart;
    Decimal inEnd;
    Decimal outStart;
    Decimal outEnd;
    // The absolute difference of the output ends, above zero once ReadTypedEntries has returned
    // true; PercentOfSpan divides by it.
    Decimal span;
    // Only meaningful while record.toleranceAccepted is true.
    Decimal tolerance;
    std::vector<Decimal> expect;  // per point
    // Same indexes as record.points. A point that was not read still has an element here, so check
    // its ReadingState before using the number.
    std::array<std::vector<Decimal>, kColumnCount> readings;
};

// " mA": a value's unit after a blank.
template <typename Unit>
std::string UnitSuffix(Unit unit)
{
    return " " + std::string(UnitText(unit));
}

// Values to apply and read are shown with up to 15 significant digits, so
// every value of an ordinary span is shown exactly; beyond that they are
// rounded exactly, halves away from zero, as printf's "%.15g" would lay
// them out.
constexpr int kValueDigits = 15;

std::string ValueText(const Decimal& value, const std::string& unitSuffix, const std::string& separator)
{
    return exact::GeneralText(value, kValueDigits, separator) + unitSuffix;
}

// A percentage of span as the record shows it: rounded once to 3
// decimals, halves away from zero, and that shown value decides. A
// mistyped reading can make it huge; from 1e9 on it is written in the
// general form with 3 significant digits of the exact value.
struct ShownPercent {
    // Pass or fail, the worst point and the largest hysteresis are decided on this number, so they
    // can't disagree with the text.
    Integer thousandths;  // the shown value × 1000
    std::string text;
};

// Takes the percentage as a fraction so that the only rounding happens here. With 3200 / 16000 the
// quotient of 3200000 / 16000 is 200 thousandths, shown as 0.200. The denominator must not be
// zero.
ShownPercent ShowPercent(const Integer& numerator, const Integer& denominator, const std::string& separator)
{
    static const Integer kGeneralFrom = boost::multiprecision::pow(Integer(10), 12);  // 1e9 %
    ShownPercent shown{exact::RoundedQuotient(numerator * 1000, denominator), {}};
    // The general form starts again from the fraction instead of from the thousandths, as a second
    // rounding of a rounded value could shift the last digit.
    shown.text = abs(shown.thousandths) >= kGeneralFrom
                     ? exact::GeneralText(exact::RoundedToDigits(numerator, denominator, 3), 3, separator)
                     : exact::FixedText(shown.thousandths, 3, separator);
    return shown;
}

// (value − reference) / span × 100, signed, as shown.
ShownPercent PercentOfSpan(const Decimal& value, const Decimal& reference, const Decimal& span,
                           const std::string& separator)
{
    // All three values are brought to the smallest exponent, which makes their coefficients whole
    // numbers of the same unit; the unit then cancels in the quotient. For 8.032 against 8 with a
    // span of 16, e is -3, the difference is 32 and the span 16000, which gives 3200 / 16000 or
    // 0.200 %.
    const int e = std::min({value.exponent, reference.exponent, span.exponent});
    const Integer difference = exact::CoefficientAt(value, e) - exact::CoefficientAt(reference, e);
    return ShowPercent(difference * 100, exact::CoefficientAt(span, e), separator);
}

// Turns a shown percentage back into a decimal for comparing or converting: -125 becomes -0.125.
Decimal Thousandths(const Integer& thousandths)
{
    return {thousandths, -3};
}

// A text without the placeholder stays as it is, and a second occurrence is not replaced.
void ReplaceFirst(std::string& text, std::string_view placeholder, std::string_view value)
{
    if (const auto at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), value);
}

std::string PointLabel(int percent, bool falling)
{
    std::string label = std::to_string(percent) + " %";
    if (falling) label += " ↓";
    return label;
}

// The point's share of the span from the typed start towards the typed end.
Decimal Interpolate(const Decimal& start, const Decimal& end, int percent)
{
    const int e = std::min(start.exponent, end.exponent);
    const Integer s = exact::CoefficientAt(start, e);
    const Integer t = exact::CoefficientAt(end, e);
    // Multiplying by 100 and lowering the exponent by 2 avoids a division, so the result is exact.
    // From 4 to 20 at 25 % this is 400 + 16 × 25 = 800 with exponent -2, which is 8. A reversed
    // range works too: from 20 to 4 it is 2000 - 400 = 1600, which is 16.
    return {s * 100 + (t - s) * percent, e - 2};
}

// An entry as typed, through the entries' parser; an embedded zero ends
// the text, as in the entry field.
std::optional<Decimal> ReadEntry(const std::string& text, char32_t decimalSeparator)
{
    const char* cursor = text.c_str();
    TypedDecimal typed;
    Real stored = 0.0;
    if (!TextToDecimal(cursor, typed, stored, decimalSeparator)) return std::nullopt;
    return exact::FromTyped(typed, stored);
}

// Fills the four range ends and the span. False means that an entry did not parse or that the
// output span is zero; BuildCheckRecord then stops before anything divides by the span.
bool ReadTypedEntries(const Request& r, ExactValues& v)
{
    const char32_t sep = r.decimalSeparator;
    auto inStart = ReadEntry(r.inMin, sep);
    auto inEnd = ReadEntry(r.inMax, sep);
    auto outStart = ReadEntry(r.outMin, sep);
    auto outEnd = ReadEntry(r.outMax, sep);
    if (!inStart || !inEnd || !outStart || !outEnd) return false;
    v.inStart = std::move(*inStart);
    v.inEnd = std::move(*inEnd);
    v.outStart = std::move(*outStart);
    v.outEnd = std::move(*outEnd);
    const int e = std::min(v.outStart.exponent, v.outEnd.exponent);
    // The span has no sign, so an error keeps the sign of value − expect even for a reversed
    // output: 20 to 4 has a span of 16, and a reading that is too high still gives a positive
    // error.
    v.span = {abs(exact::CoefficientAt(v.outEnd, e) - exact::CoefficientAt(v.outStart, e)), e};
    return !v.span.IsZero();
}

// For the limits in the header, which are written with a point whatever the separator of the
// request is. The result of the parse is not checked, so the text has to be a valid number.
Decimal Constant(std::string_view text)
{
    Decimal value;
    exact::ReadStrictNumber(text, U'.', value);
    return value;
}

bool ToleranceInBounds(const Decimal& tolerance)
{
    // Parsed on the first call and kept, as the record can be rebuilt on every keystroke.
    static const Decimal kLowest = Constant(kToleranceLowest);
    static const Decimal kHighest = Constant(kToleranceHighest);
    return exact::Compare(tolerance, kLowest) >= 0 && exact::Compare(tolerance, kHighest) <= 0;
}

// The one test of a typed tolerance, used by both SetTolerance and ReadTolerance, so a field
// checked on its own and the record come to the same answer. The comparison is exact: 10 is
// accepted and 10.0001 is not.
std::optional<Decimal> ReadExactTolerance(std::string_view text, char32_t decimalSeparator)
{
    Decimal tolerance;
    if (exact::ReadStrictNumber(text, decimalSeparator, tolerance) != exact::StrictNumber::Number) return std::nullopt;
    if (!ToleranceInBounds(tolerance)) return std::nullopt;
    return tolerance;
}

// A refused tolerance does not stop the build. The points, readings and errors are still worked
// out, but no reading is judged and both columns end as Undecided.
void SetTolerance(const CheckInput& input, CheckRecord& record, ExactValues& v)
{
    const TSprache lang = record.language;
    if (auto tolerance = ReadExactTolerance(input.tolerance, record.decimalSeparator)) {
        record.toleranceAccepted = true;
        v.tolerance = std::move(*tolerance);
        record.tolerance = exact::ToDouble(v.tolerance);
        record.toleranceText = exact::PlainText(v.tolerance, Utf8(record.decimalSeparator));
    } else {
        record.toleranceError =
            RecordMessage{"TxtRecordToleranceRefused", std::string(Tr(TxtRecordToleranceRefused, lang))};
    }
}

// Needs record.falling and the range ends. It sizes record.points, and the later steps take the
// number of points from there.
void AddPoints(CheckRecord& record, ExactValues& v)
{
    const std::string sep = Utf8(record.decimalSeparator);
    record.points.resize(static_cast<std::size_t>(PointCount(record.falling)));
    v.expect.resize(record.points.size());
    for (std::size_t i = 0; i < record.points.size(); ++i) {
        CheckPoint& p = record.points[i];
        p.percent = kPointPercents[i];
        // Index 4 is the single 100 % point; from index 5 on the points are falling, starting with
        // 75 %.
        p.falling = i >= kRisingPoints;
        p.label = PointLabel(p.percent, p.falling);
        const Decimal apply = Interpolate(v.inStart, v.inEnd, p.percent);
        // Kept exact for ReadColumn, which measures the error against this value and not against
        // the double or the text of the point.
        v.expect[i] = Interpolate(v.outStart, v.outEnd, p.percent);
        p.apply = exact::ToDouble(apply);
        p.expect = exact::ToDouble(v.expect[i]);
        p.applyText = ValueText(apply, UnitSuffix(record.inUnit), sep);
        p.expectText = ValueText(v.expect[i], UnitSuffix(record.outUnit), sep);
    }
}

// Reads the column's texts into its readings and counts what it found.
void ReadColumn(const CheckInput& input, Column column, CheckRecord& record, ExactValues& v)
{
    const std::string sep = Utf8(record.decimalSeparator);
    ColumnResult& result = record.columns[ColumnIndex(column)];
    std::vector<Decimal>& values = v.readings[ColumnIndex(column)];
    // Sized for all the points up front, so that an index means the same point here, in v.expect
    // and in record.points even when some readings are missing.
    values.assign(record.points.size(), Decimal{});
    Integer worst = -1;
    for (std::size_t i = 0; i < record.points.size(); ++i) {
        CheckPoint& point = record.points[i];
        Reading& r = point.readings[ColumnIndex(column)];
        r.text = input.readings[ColumnIndex(column)][i];
        const exact::StrictNumber kind = exact::ReadStrictNumber(r.text, record.decimalSeparator, values[i]);
        r.state = kind == exact::StrictNumber::Number  ? ReadingState::Read
                  : kind == exact::StrictNumber::Blank ? ReadingState::Empty
                                                       : ReadingState::Unreadable;
        if (r.state == ReadingState::Unreadable) ++result.unreadableCount;
        // An empty or unreadable point keeps its default value and error and takes no part in the
        // judgement; ColumnVerdict notices it through readCount.
        if (r.state != ReadingState::Read) continue;
        ++result.readCount;
        r.value = exact::ToDouble(values[i]);
        r.valueText = ValueText(values[i], UnitSuffix(record.outUnit), sep);
        const ShownPercent shown = PercentOfSpan(values[i], v.expect[i], v.span, sep);
        r.error = exact::ToDouble(Thousandths(shown.thousandths));
        r.errorText = shown.text;
        // The error is already filled in, so it can be shown without a verdict; pass stays false.
        if (!record.toleranceAccepted) continue;
        const Integer magnitude = abs(shown.thousandths);
        // The rounded error is compared, and equality passes. With a tolerance of 0.2, an exact
        // error of 0.2004 is shown as 0.200 and passes, while 0.2005 is shown as 0.201 and fails.
        r.pass = exact::Compare(Thousandths(magnitude), v.tolerance) <= 0;
        if (r.pass) continue;
        ++result.failedCount;
        if (magnitude > worst) {  // equal shown errors: the first
            worst = magnitude;
            result.worst = static_cast<int>(i);
        }
    }
}

// Largest difference between a level read rising and read falling; 100 %
// is read once only.
void SetHysteresis(Column column, CheckRecord& record, const ExactValues& v)
{
    if (!record.falling) return;
    const std::string sep = Utf8(record.decimalSeparator);
    ColumnResult& result = record.columns[ColumnIndex(column)];
    const std::vector<Decimal>& values = v.readings[ColumnIndex(column)];
    Integer largest = -1;
    // Pairs each rising point below 100 % with its falling twin: 0 with 8, 1 with 7, 2 with 6 and
    // 3 with 5. Index 4 would be paired with itself and always give zero.
    for (std::size_t i = 0; i + 1 < kRisingPoints; ++i) {
        const std::size_t j = kAllPoints - 1 - i;
        if (record.points[i].At(column).state != ReadingState::Read ||
            record.points[j].At(column).state != ReadingState::Read)
            continue;
        // The higher reading goes first, so the result is never negative. Readings of 8.032 and
        // 8.048 with a span of 16 give 0.100 in either order.
        const bool risingHigher = exact::Compare(values[i], values[j]) >= 0;
        const ShownPercent h = risingHigher ? PercentOfSpan(values[i], values[j], v.span, sep)
                                            : PercentOfSpan(values[j], values[i], v.span, sep);
        // largest starts at -1, so a pair without any difference still counts and yields a
        // hysteresis of 0.000.
        if (h.thousandths <= largest) continue;
        largest = h.thousandths;
        result.hasHysteresis = true;
        result.hysteresis = exact::ToDouble(Thousandths(h.thousandths));
        result.hysteresisText = h.text;
    }
}

// Reads c.verdict, which has to be set before the call.
std::string ColumnText(Column column, const CheckRecord& record)
{
    const TSprache lang = record.language;
    const ColumnResult& c = record.At(column);
    std::string text;
    switch (c.verdict) {
        case Verdict::Passed:
            return std::string(Tr(TxtRecordColumnPassed, lang));
        case Verdict::Failed: {
            // A column is Failed only when failedCount is above zero, and ReadColumn sets worst
            // with the first failed point, so the index is not -1 here.
            const CheckPoint& worst = record.points[static_cast<std::size_t>(c.worst)];
            text = Tr(TxtRecordColumnFailed, lang);
            ReplaceFirst(text, "%E", worst.At(column).errorText);
            ReplaceFirst(text, "%P", worst.label);
            return text;
        }
        case Verdict::Incomplete:
            text = Tr(TxtRecordColumnIncomplete, lang);
            ReplaceFirst(text, "%N", std::to_string(c.readCount));
            ReplaceFirst(text, "%T", std::to_string(record.points.size()));
            return text;
        case Verdict::Undecided:
            break;
    }
    return std::string(Tr(TxtRecordUndecided, lang));
}

// The order of the tests matters. One reading outside the tolerance fails the column even if
// others are still missing. Unreadable readings are not in readCount, so 8 read and 1 unreadable
// out of 9 is Incomplete.
Verdict ColumnVerdict(const ColumnResult& c, const CheckRecord& record)
{
    if (!record.toleranceAccepted) return Verdict::Undecided;
    if (c.failedCount > 0) return Verdict::Failed;
    if (c.readCount < static_cast<int>(record.points.size())) return Verdict::Incomplete;
    return Verdict::Passed;
}

std::string_view RecordVerdictText(Verdict verdict, TSprache lang)
{
    switch (verdict) {
        case Verdict::Passed:
            return Tr(TxtRecordPassed, lang);
        case Verdict::Failed:
            return Tr(TxtRecordFailed, lang);
        case Verdict::Incomplete:
            return Tr(TxtRecordIncomplete, lang);
        case Verdict::Undecided:
            break;
    }
    return Tr(TxtRecordUndecided, lang);
}

// Needs the counts of both columns. Each column gets its verdict and then its text, and the record
// takes over the verdict of the deciding column.
void Decide(CheckRecord& record)
{
    for (const Column column : {Column::AsFound, Column::AsLeft}) {
        ColumnResult& c = record.columns[ColumnIndex(column)];
        c.verdict = ColumnVerdict(c, record);
        c.text = ColumnText(column, record);
    }
    // A single entry as left is enough to switch, even an unreadable one, so the record can go
    // from Passed back to Incomplete while the second column is being filled in.
    record.deciding = record.At(Column::AsLeft).Typed() ? Column::AsLeft : Column::AsFound;
    record.verdict = record.At(record.deciding).verdict;
    record.verdictText = RecordVerdictText(record.verdict, record.language);
    // Looks at the as found column even when as left decides, so it can be true together with a
    // failed record.
    record.noAdjustmentNeeded = record.At(Column::AsFound).verdict == Verdict::Passed;
    if (record.noAdjustmentNeeded) record.noAdjustmentText = Tr(TxtRecordNoAdjustment, record.language);
}

void SetTraceability(const CheckInput& input, CheckRecord& record)
{
    const TSprache lang = record.language;
    record.trace = input.trace;
    record.time = input.time;
    record.dateText = DateText(input.time.date, lang);
    record.timeText = TimeText(input.time);
    if (!input.trace.referenceDue) return;
    const CalendarDate& due = *input.trace.referenceDue;
    record.referenceDueText = DateText(due, lang);
    // The due date itself still counts as valid; the warning starts the day after.
    if (due < input.time.date) {
        std::string text(Tr(TxtRecordDueDatePassed, lang));
        ReplaceFirst(text, "%D", record.referenceDueText);
        record.warnings.push_back({"TxtRecordDueDatePassed", std::move(text)});
    }
}

}  // namespace

FieldProblem CheckRecordField(std::string_view text)
{
    // Comes first because the loop steps by sequence length and relies on well-formed UTF-8.
    if (!IsValidUtf8(text)) return FieldProblem::NotUtf8;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, i);
        if (IsTerminalHazard(Utf8CodePoint(text, i, length))) return FieldProblem::Control;
        i += length;
    }
    // Counts characters, not bytes: 48 letters of two bytes each still fit. A text that is too
    // long and also has a control character is reported as Control.
    return CharacterCount(text) > kRecordFieldLength ? FieldProblem::TooLong : FieldProblem::None;
}

// Uses the same parser as ReadColumn, so a single field and the record agree on what is readable.
ReadingState ReadReading(std::string_view text, char32_t decimalSeparator, Real& value)
{
    Decimal reading;
    switch (exact::ReadStrictNumber(text, decimalSeparator, reading)) {
        case exact::StrictNumber::Blank:
            return ReadingState::Empty;
        case exact::StrictNumber::Number:
            value = exact::ToDouble(reading);
            return ReadingState::Read;
        case exact::StrictNumber::NotANumber:
        case exact::StrictNumber::TooLong:
        case exact::StrictNumber::OutOfRange:
            break;
    }
    return ReadingState::Unreadable;
}

// Parses the text again to name the refusal. Blank and valid texts both give None, so None alone
// does not tell that there is a number.
ReadingRefusal WhyUnreadable(std::string_view text, char32_t decimalSeparator)
{
    Decimal reading;
    switch (exact::ReadStrictNumber(text, decimalSeparator, reading)) {
        case exact::StrictNumber::Number:
        case exact::StrictNumber::Blank:
            break;
        case exact::StrictNumber::NotANumber:
            return ReadingRefusal::NotANumber;
        case exact::StrictNumber::TooLong:
            return ReadingRefusal::TooLong;
        case exact::StrictNumber::OutOfRange:
            return ReadingRefusal::OutOfRange;
    }
    return ReadingRefusal::None;
}

std::optional<Real> ReadTolerance(std::string_view text, char32_t decimalSeparator)
{
    const std::optional<Decimal> tolerance = ReadExactTolerance(text, decimalSeparator);
    if (!tolerance) return std::nullopt;
    return exact::ToDouble(*tolerance);
}

CheckRecord BuildCheckRecord(const CheckInput& input, const Request& request, const RequestResult& result)
{
    CheckRecord record;
    record.language = request.language;
    record.decimalSeparator = request.decimalSeparator;
    record.inUnit = request.inUnit;
    record.outUnit = request.outUnit;
    // From here an early return leaves available false with only the language, separator and units
    // set; there are no points, date or verdict texts.
    if (result.entryStatus != EntryStatus::Accepted) return record;
    ExactValues v;
    if (!ReadTypedEntries(request, v)) return record;
    record.inStart = exact::ToDouble(v.inStart);
    record.inEnd = exact::ToDouble(v.inEnd);
    record.outStart = exact::ToDouble(v.outStart);
    record.outEnd = exact::ToDouble(v.outEnd);
    record.span = exact::ToDouble(v.span);
    record.available = true;
    // Must be set before AddPoints, which takes the number of points from it: 5 or 9.
    record.falling = input.falling;

    SetTolerance(input, record, v);
    AddPoints(record, v);
    // SetHysteresis comes after ReadColumn of the same column, and Decide after both columns, as
    // each uses what the step before has stored.
    for (const Column column : {Column::AsFound, Column::AsLeft}) {
        ReadColumn(input, column, record, v);
        SetHysteresis(column, record, v);
    }
    Decide(record);
    SetTraceability(input, record);
    return record;
}

std::string ReadingCellText(const Reading& reading, TSprache language)
{
    switch (reading.state) {
        case ReadingState::Empty:
            return {};
        case ReadingState::Unreadable:
            return std::string(Tr(TxtRecordUnreadable, language));
        case ReadingState::Read:
            break;
    }
    return reading.valueText;
}

// An unreadable reading gets an empty error cell; its mark is in the cell made by ReadingCellText.
// Without an accepted tolerance the cell ends after the percent sign, because pass is then false
// for every reading and would be shown as a failure.
std::string ErrorCellText(const Reading& reading, const CheckRecord& record)
{
    if (reading.state != ReadingState::Read) return {};
    std::string cell = reading.errorText + " %";
    if (record.toleranceAccepted)
        cell += " " + std::string(Tr(reading.pass ? TxtRecordPass : TxtRecordFail, record.language));
    return cell;
}

namespace {

std::string Line(const TextPair& label, TSprache lang, std::string_view value)
{
    return std::string(Tr(label, lang)) + ": " + std::string(value);
}

}  // namespace

// Puts a label before each value and leaves a line empty where there is nothing to show. The two
// lists below are built from it, so a change of wording here reaches them as well.
RecordLines LinesOf(const CheckRecord& record)
{
    const TSprache lang = record.language;
    const ColumnResult& found = record.At(Column::AsFound);
    const ColumnResult& left = record.At(Column::AsLeft);
    RecordLines lines;
    // As found is the verdict until anything is typed as left.
    if (found.Typed() || !left.Typed()) lines.asFound = Line(TxtRecordAsFound, lang, found.text);
    if (left.Typed()) lines.asLeft = Line(TxtRecordAsLeft, lang, left.text);
    for (const Column column : {Column::AsFound, Column::AsLeft}) {
        const ColumnResult& c = record.At(column);
        if (!c.hasHysteresis) continue;
        lines.hysteresis.push_back(
            std::string(Tr(TxtRecordHysteresis, lang)) + " (" +
            std::string(Tr(column == Column::AsFound ? TxtRecordAsFound : TxtRecordAsLeft, lang)) +
            "): " + c.hysteresisText + " %");
    }
    lines.verdict = Line(TxtRecordVerdict, lang, record.verdictText);
    if (record.noAdjustmentNeeded) lines.noAdjustment = record.noAdjustmentText;

    const Traceability& t = record.trace;
    if (!t.tag.empty()) lines.tag = Line(TxtRecordTag, lang, t.tag);
    if (!t.technician.empty()) lines.technician = Line(TxtRecordTechnician, lang, t.technician);
    std::string reference;
    // Puts a comma only between parts that exist, so a missing model or serial number leaves no
    // stray separator.
    const auto add = [&reference](const std::string& part) { reference += (reference.empty() ? "" : ", ") + part; };
    if (!t.referenceModel.empty()) add(t.referenceModel);
    if (!t.referenceSerial.empty()) add(std::string(Tr(TxtRecordReferenceSerial, lang)) + " " + t.referenceSerial);
    if (!record.referenceDueText.empty())
        add(std::string(Tr(TxtRecordReferenceDue, lang)) + " " + record.referenceDueText);
    if (!reference.empty()) lines.reference = Line(TxtRecordReference, lang, reference);
    lines.date = Line(TxtRecordDate, lang, record.dateText + " " + record.timeText);
    for (const RecordMessage& warning : record.warnings)
        lines.warnings.push_back(Line(TxtRecordWarning, lang, warning.text));
    return lines;
}

namespace {

// Keeps the empty strings by which LinesOf marks a hidden line from becoming blank lines in the
// output.
void AddShown(std::vector<std::string>& lines, std::string line)
{
    if (!line.empty()) lines.push_back(std::move(line));
}

}  // namespace

// The strings are moved out of a local RecordLines, so the record itself is not changed. The
// hysteresis lines skip AddShown because LinesOf adds one only when there is something to say.
std::vector<std::string> VerdictLines(const CheckRecord& record)
{
    RecordLines shown = LinesOf(record);
    std::vector<std::string> lines;
    AddShown(lines, std::move(shown.asFound));
    AddShown(lines, std::move(shown.asLeft));
    for (std::string& line : shown.hysteresis) lines.push_back(std::move(line));
    AddShown(lines, std::move(shown.verdict));
    AddShown(lines, std::move(shown.noAdjustment));
    return lines;
}

std::vector<std::string> TraceabilityLines(const CheckRecord& record)
{
    RecordLines shown = LinesOf(record);
    std::vector<std::string> lines;
    AddShown(lines, std::move(shown.tag));
    AddShown(lines, std::move(shown.technician));
    AddShown(lines, std::move(shown.reference));
    AddShown(lines, std::move(shown.date));
    for (std::string& line : shown.warnings) lines.push_back(std::move(line));
    return lines;
}

// Fixed English words that don't follow the record's language, unlike RecordVerdictText. They are
// literals, so the view stays valid.
std::string_view VerdictName(Verdict verdict)
{
    switch (verdict) {
        case Verdict::Passed:
            return "passed";
        case Verdict::Failed:
            return "failed";
        case Verdict::Incomplete:
            return "incomplete";
        case Verdict::Undecided:
            break;
    }
    return "undecided";
}

}  // namespace cx7
