#include "record/check_record.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "calc/extended.h"
#include "calc/format.h"
#include "calc/tools.h"
#include "calc/utf8.h"
#include "record/record_texts.h"

namespace cx7 {

namespace {

bool ParseNumber(std::string_view text, char32_t decimalSeparator, Real& value)
{
    const std::string copy(text);  // zero-terminated; an embedded zero ends the text
    const char* cursor = copy.c_str();
    return TextToReal(cursor, value, decimalSeparator);
}

std::string_view UnitSuffix(InputUnit unit)
{
    switch (unit) {
        case InputUnit::mA:
            return " mA";
        case InputUnit::mV:
            return " mV";
        case InputUnit::V:
            break;
    }
    return " V";
}

std::string_view UnitSuffix(OutputUnit unit)
{
    return unit == OutputUnit::mA ? " mA" : " V";
}

// Test values with five significant digits, as the steps give mA and mV;
// three would move a check point like 1.9425 V off the output it expects.
std::string ValueText(Real value, std::string_view unitSuffix, char32_t sep)
{
    std::string pattern = "%.5g";
    pattern += unitSuffix;
    return Format(pattern, X(value), sep);
}

// A percentage as the record shows it: 3 decimals. A mistyped reading can
// make it huge; from 1e9 on it is written in the general form, and a value
// too large for a Real as a signed infinity.
struct ShownPercent {
    std::string text;
    double magnitude = 0.0;  // nearest double to the shown decimal; decides pass/fail
};

ShownPercent ShowPercent(Real value, char32_t sep)
{
    if (!std::isfinite(value)) return {value < 0 ? "-∞" : "∞", std::numeric_limits<double>::infinity()};
    if (std::abs(value) >= 1e9) return {Format("%.3g", X(value), sep), std::abs(value)};
    ShownPercent shown;
    shown.text = Format("%.3f", X(value), U'.');
    std::int64_t thousandths = 0;
    for (const char c : shown.text)
        if (c >= '0' && c <= '9') thousandths = thousandths * 10 + (c - '0');
    // Both are exact integers, so the quotient is the double nearest the decimal.
    shown.magnitude = static_cast<double>(thousandths) / 1000.0;
    if (sep != U'.') shown.text.replace(shown.text.find('.'), 1, Utf8(sep));
    return shown;
}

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
Real Interpolate(Real start, Real end, int percent)
{
    const Ext share = Ext(percent) / Ext(100);
    return Store(X(start) + share * (X(end) - X(start)));
}

// Signed difference in % of span.
Real PercentOfSpan(Real value, Real reference, Real span)
{
    return Store((X(value) - X(reference)) / X(span) * Ext(100));
}

struct TypedEntries {
    Real inStart = 0.0;
    Real inEnd = 0.0;
    Real outStart = 0.0;
    Real outEnd = 0.0;
};

std::optional<TypedEntries> ReadTypedEntries(const Request& r)
{
    TypedEntries t;
    const char32_t sep = r.decimalSeparator;
    if (ParseNumber(r.inMin, sep, t.inStart) && ParseNumber(r.inMax, sep, t.inEnd) &&
        ParseNumber(r.outMin, sep, t.outStart) && ParseNumber(r.outMax, sep, t.outEnd))
        return t;
    return std::nullopt;
}

void SetTolerance(const CheckInput& input, CheckRecord& record)
{
    const TSprache lang = record.language;
    if (const auto tolerance = ReadTolerance(input.tolerance, record.decimalSeparator)) {
        record.toleranceAccepted = true;
        record.tolerance = *tolerance;
        record.toleranceText = Format("%.15g", X(*tolerance), record.decimalSeparator);
    } else {
        record.toleranceError =
            RecordMessage{"TxtRecordToleranceRefused", std::string(Tr(TxtRecordToleranceRefused, lang))};
    }
}

void AddPoints(CheckRecord& record)
{
    const char32_t sep = record.decimalSeparator;
    record.points.resize(static_cast<std::size_t>(PointCount(record.falling)));
    for (std::size_t i = 0; i < record.points.size(); ++i) {
        CheckPoint& p = record.points[i];
        p.percent = kPointPercents[i];
        p.falling = i >= kRisingPoints;
        p.label = PointLabel(p.percent, p.falling);
        p.apply = Interpolate(record.inStart, record.inEnd, p.percent);
        p.expect = Interpolate(record.outStart, record.outEnd, p.percent);
        p.applyText = ValueText(p.apply, UnitSuffix(record.inUnit), sep);
        p.expectText = ValueText(p.expect, UnitSuffix(record.outUnit), sep);
    }
}

// Reads the column's texts into its readings and counts what it found.
void ReadColumn(const CheckInput& input, Column column, CheckRecord& record)
{
    const char32_t sep = record.decimalSeparator;
    ColumnResult& result = record.columns[ColumnIndex(column)];
    Real worstMagnitude = -1.0;
    const std::string valuePattern = "%.15g" + std::string(UnitSuffix(record.outUnit));
    for (std::size_t i = 0; i < record.points.size(); ++i) {
        CheckPoint& point = record.points[i];
        Reading& r = point.readings[ColumnIndex(column)];
        r.text = input.readings[ColumnIndex(column)][i];
        r.state = ReadReading(r.text, sep, r.value);
        if (r.state == ReadingState::Unreadable) ++result.unreadableCount;
        if (r.state != ReadingState::Read) continue;
        ++result.readCount;
        r.valueText = Format(valuePattern, X(r.value), sep);
        r.error = PercentOfSpan(r.value, point.expect, record.span);
        const ShownPercent shown = ShowPercent(r.error, sep);
        r.errorText = shown.text;
        if (!record.toleranceAccepted) continue;
        r.pass = shown.magnitude <= record.tolerance;
        if (r.pass) continue;
        ++result.failedCount;
        if (shown.magnitude > worstMagnitude) {  // equal shown errors: the first
            worstMagnitude = shown.magnitude;
            result.worst = static_cast<int>(i);
        }
    }
}

// Largest difference between a level read rising and read falling.
void SetHysteresis(Column column, CheckRecord& record)
{
    if (!record.falling) return;
    ColumnResult& result = record.columns[ColumnIndex(column)];
    for (std::size_t i = 0; i + 1 < kRisingPoints; ++i) {
        const Reading& rising = record.points[i].At(column);
        const Reading& falling = record.points[kAllPoints - 1 - i].At(column);
        if (rising.state != ReadingState::Read || falling.state != ReadingState::Read) continue;
        const Real h = std::abs(PercentOfSpan(rising.value, falling.value, record.span));
        if (!result.hasHysteresis || h > result.hysteresis) result.hysteresis = h;
        result.hasHysteresis = true;
    }
    if (result.hasHysteresis) result.hysteresisText = ShowPercent(result.hysteresis, record.decimalSeparator).text;
}

std::string ColumnText(Column column, const CheckRecord& record)
{
    const TSprache lang = record.language;
    const ColumnResult& c = record.At(column);
    std::string text;
    switch (c.verdict) {
        case Verdict::Passed:
            return std::string(Tr(TxtRecordColumnPassed, lang));
        case Verdict::Failed: {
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

void Decide(CheckRecord& record)
{
    for (const Column column : {Column::AsFound, Column::AsLeft}) {
        ColumnResult& c = record.columns[ColumnIndex(column)];
        c.verdict = ColumnVerdict(c, record);
        c.text = ColumnText(column, record);
    }
    record.deciding = record.At(Column::AsLeft).Typed() ? Column::AsLeft : Column::AsFound;
    record.verdict = record.At(record.deciding).verdict;
    record.verdictText = RecordVerdictText(record.verdict, record.language);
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
    if (due < input.time.date) {
        std::string text(Tr(TxtRecordDueDatePassed, lang));
        ReplaceFirst(text, "%D", record.referenceDueText);
        record.warnings.push_back({"TxtRecordDueDatePassed", std::move(text)});
    }
}

}  // namespace

ReadingState ReadReading(std::string_view text, char32_t decimalSeparator, Real& value)
{
    if (text.find_first_not_of(' ') == std::string_view::npos) return ReadingState::Empty;
    return ParseNumber(text, decimalSeparator, value) ? ReadingState::Read : ReadingState::Unreadable;
}

std::optional<Real> ReadTolerance(std::string_view text, char32_t decimalSeparator)
{
    Real value = 0.0;
    if (!ParseNumber(text, decimalSeparator, value)) return std::nullopt;
    if (!(value >= kToleranceLowest && value <= kToleranceHighest)) return std::nullopt;
    return value;
}

CheckRecord BuildCheckRecord(const CheckInput& input, const Request& request, const RequestResult& result)
{
    CheckRecord record;
    record.language = request.language;
    record.decimalSeparator = request.decimalSeparator;
    record.inUnit = request.inUnit;
    record.outUnit = request.outUnit;
    if (result.entryStatus != EntryStatus::Accepted) return record;
    const std::optional<TypedEntries> typed = ReadTypedEntries(request);
    if (!typed) return record;
    record.inStart = typed->inStart;
    record.inEnd = typed->inEnd;
    record.outStart = typed->outStart;
    record.outEnd = typed->outEnd;
    record.span = Store(Abs(X(record.outEnd) - X(record.outStart)));
    if (!(record.span > 0) || !std::isfinite(record.span)) return record;
    record.available = true;
    record.falling = input.falling;

    SetTolerance(input, record);
    AddPoints(record);
    for (const Column column : {Column::AsFound, Column::AsLeft}) {
        ReadColumn(input, column, record);
        SetHysteresis(column, record);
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

std::vector<std::string> VerdictLines(const CheckRecord& record)
{
    const TSprache lang = record.language;
    const ColumnResult& found = record.At(Column::AsFound);
    const ColumnResult& left = record.At(Column::AsLeft);
    std::vector<std::string> lines;
    if (found.Typed() || !left.Typed()) lines.push_back(Line(TxtRecordAsFound, lang, found.text));
    if (left.Typed()) lines.push_back(Line(TxtRecordAsLeft, lang, left.text));
    for (const Column column : {Column::AsFound, Column::AsLeft}) {
        const ColumnResult& c = record.At(column);
        if (!c.hasHysteresis) continue;
        lines.push_back(std::string(Tr(TxtRecordHysteresis, lang)) + " (" +
                        std::string(Tr(column == Column::AsFound ? TxtRecordAsFound : TxtRecordAsLeft, lang)) +
                        "): " + c.hysteresisText + " %");
    }
    lines.push_back(Line(TxtRecordVerdict, lang, record.verdictText));
    if (record.noAdjustmentNeeded) lines.push_back(record.noAdjustmentText);
    return lines;
}

std::vector<std::string> TraceabilityLines(const CheckRecord& record)
{
    const TSprache lang = record.language;
    const Traceability& t = record.trace;
    std::vector<std::string> lines;
    if (!t.tag.empty()) lines.push_back(Line(TxtRecordTag, lang, t.tag));
    if (!t.technician.empty()) lines.push_back(Line(TxtRecordTechnician, lang, t.technician));
    std::string reference;
    const auto add = [&reference](const std::string& part) { reference += (reference.empty() ? "" : ", ") + part; };
    if (!t.referenceModel.empty()) add(t.referenceModel);
    if (!t.referenceSerial.empty()) add(std::string(Tr(TxtRecordReferenceSerial, lang)) + " " + t.referenceSerial);
    if (!record.referenceDueText.empty())
        add(std::string(Tr(TxtRecordReferenceDue, lang)) + " " + record.referenceDueText);
    if (!reference.empty()) lines.push_back(Line(TxtRecordReference, lang, reference));
    lines.push_back(Line(TxtRecordDate, lang, record.dateText + " " + record.timeText));
    for (const RecordMessage& warning : record.warnings) lines.push_back(Line(TxtRecordWarning, lang, warning.text));
    return lines;
}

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
