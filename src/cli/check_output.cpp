/*
 * Renders a finished check record in three ways: text for a terminal, JSON, and an exit status.
 * The record is only read; verdicts, errors and their texts were settled before it arrives here.
 * HumanCheck builds rows with TableRows, aligns them with AppendTable and adds the verdict and
 * traceability lines. WriteCheckJson passes one JsonWriter through WritePoint, WriteColumn and
 * WriteTraceability, so the order of the calls is the order and nesting of the output. Values that
 * do not exist are written as null under their usual key, which keeps the set of keys constant.
 */
#include "cli/check_output.h"

#include <algorithm>
#include <vector>

#include "calc/utf8.h"
#include "cli/exit_codes.h"
#include "cli/names.h"
#include "record/record_texts.h"

namespace cx7::cli {

namespace {

using Row = std::vector<std::string>;

// Columns two blanks apart, each as wide as its widest cell.
void AppendTable(std::string& out, const std::vector<Row>& rows)
{
    // Two passes, since no cell can be padded before the widest one of its column is known. Widths
    // count characters and not bytes: a letter such as "ü" or the sign "±" takes two bytes in
    // UTF-8 and would shift the columns after it.
    std::vector<std::size_t> widths;
    for (const Row& row : rows) {
        widths.resize(std::max(widths.size(), row.size()));
        for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], CharacterCount(row[i]));
    }
    for (const Row& row : rows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) {
            line += row[i];
            // The last cell gets no padding. In a column 8 wide a cell of 4 characters is followed
            // by 8 + 2 - 4 = 6 blanks; the subtraction cannot wrap, as the width is at least the
            // cell's own count.
            if (i + 1 < row.size()) line.append(widths[i] + 2 - CharacterCount(row[i]), ' ');
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line;
        out += '\n';
    }
}

std::vector<Row> TableRows(const CheckRecord& record)
{
    const TSprache lang = record.language;
    std::vector<Row> rows;
    rows.reserve(record.points.size() + 1);
    // The heading and the point rows below must list their seven cells in the same order, because
    // AppendTable matches them by position alone.
    rows.push_back({std::string(Tr(TxtRecordPoint, lang)), std::string(Tr(TxtRecordApply, lang)),
                    std::string(Tr(TxtRecordExpect, lang)), std::string(Tr(TxtRecordAsFound, lang)),
                    std::string(Tr(TxtRecordAsLeft, lang)), std::string(Tr(TxtRecordErrorFound, lang)),
                    std::string(Tr(TxtRecordErrorLeft, lang))});
    for (const CheckPoint& p : record.points) {
        const Reading& found = p.At(Column::AsFound);
        const Reading& left = p.At(Column::AsLeft);
        rows.push_back({p.label, p.applyText, p.expectText, ReadingCellText(found, lang), ReadingCellText(left, lang),
                        ErrorCellText(found, record), ErrorCellText(left, record)});
    }
    return rows;
}

std::string Line(const TextPair& label, TSprache lang, std::string_view value)
{
    return std::string(Tr(label, lang)) + ": " + std::string(value) + '\n';
}

void AppendLines(std::string& out, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) out += line + '\n';
}

// A reading's value, error and pass, each null where the reading has none.
template <std::size_t A, std::size_t B, std::size_t C, std::size_t D>
void ReadingFields(JsonWriter& w, const Reading& r, bool decided, const char (&value)[A], const char (&error)[B],
                   const char (&errorText)[C], const char (&pass)[D])
{
    // An empty or unreadable reading still writes all four keys, so a reader of the JSON finds the
    // same fields at every point.
    if (r.state != ReadingState::Read) {
        w.NullField(value);
        w.NullField(error);
        w.NullField(errorText);
        w.NullField(pass);
        return;
    }
    w.Field(value, r.value);
    w.Field(error, r.error);
    w.Field(errorText, r.errorText);
    // Without an accepted tolerance there is nothing to judge the error against, so pass becomes
    // null instead of false, while value and error remain.
    if (decided) {
        w.Field(pass, r.pass);
    } else {
        w.NullField(pass);
    }
}

std::string_view StateName(ReadingState state)
{
    switch (state) {
        case ReadingState::Empty:
            return "empty";
        case ReadingState::Unreadable:
            return "unreadable";
        // Leaves the switch for the shared return, which also gives the function a result on every
        // path.
        case ReadingState::Read:
            break;
    }
    return "read";
}

// decided is the record's toleranceAccepted. Both columns are written through ReadingFields with
// their own key names, found first and left second.
void WritePoint(JsonWriter& w, const CheckPoint& p, bool decided)
{
    w.BeginObject();
    w.Field("percent", p.percent);
    w.Field("falling", p.falling);
    w.Field("label", p.label);
    w.Field("apply", p.apply);
    w.Field("applyText", p.applyText);
    w.Field("expect", p.expect);
    w.Field("expectText", p.expectText);
    w.Field("foundState", StateName(p.At(Column::AsFound).state));
    ReadingFields(w, p.At(Column::AsFound), decided, "found", "errorFound", "errorFoundText", "passFound");
    w.Field("leftState", StateName(p.At(Column::AsLeft).state));
    ReadingFields(w, p.At(Column::AsLeft), decided, "left", "errorLeft", "errorLeftText", "passLeft");
    w.EndObject();
}

void WriteColumn(JsonWriter& w, const ColumnResult& c)
{
    w.BeginObject();
    w.Field("verdict", VerdictName(c.verdict));
    w.Field("text", c.text);
    w.Field("read", c.readCount);
    w.Field("unreadable", c.unreadableCount);
    w.Field("failed", c.failedCount);
    // A negative worst stands for none; 0 is a real value and must be written as a number.
    if (c.worst >= 0) {
        w.Field("worst", c.worst);
    } else {
        w.NullField("worst");
    }
    if (c.hasHysteresis) {
        w.Field("hysteresis", c.hysteresis);
        w.Field("hysteresisText", c.hysteresisText);
    } else {
        w.NullField("hysteresis");
        w.NullField("hysteresisText");
    }
    w.EndObject();
}

void WriteTraceability(JsonWriter& w, const CheckRecord& r)
{
    // Adds fields to the object the caller has open: tag, technician, date and time land beside
    // "verdict", and only the reference gets an object of its own.
    w.Field("tag", r.trace.tag);
    w.Field("technician", r.trace.technician);
    w.Key("reference");
    w.BeginObject();
    w.Field("model", r.trace.referenceModel);
    w.Field("serial", r.trace.referenceSerial);
    if (r.trace.referenceDue) {
        w.Field("due", IsoDate(*r.trace.referenceDue));
    } else {
        w.NullField("due");
    }
    w.EndObject();
    w.Field("date", IsoDate(r.time.date));
    w.Field("time", r.timeText);
}

}  // namespace

int CheckExitCode(const CheckRecord& record)
{
    switch (record.verdict) {
        case Verdict::Passed:
            return kExitOk;
        case Verdict::Failed:
            return kExitCheckFailed;
        // Undecided shares the status of Incomplete, so a script sees 6 for both and needs the
        // JSON verdict to tell them apart.
        case Verdict::Incomplete:
        case Verdict::Undecided:
            break;
    }
    return kExitCheckIncomplete;
}

std::string HumanCheck(const CheckRecord& record)
{
    const TSprache lang = record.language;
    // The leading line break sets the record off from the result printed before it.
    std::string out = "\n" + std::string(Tr(TxtRecordTitle, lang)) + "\n";
    out += Line(TxtRecordTolerance, lang,
                "±" + record.toleranceText + " " + std::string(Tr(TxtRecordPercentOfSpan, lang)));
    out += '\n';
    AppendTable(out, TableRows(record));
    out += '\n';
    AppendLines(out, VerdictLines(record));
    out += '\n';
    AppendLines(out, TraceabilityLines(record));
    return out;
}

void WriteCheckJson(JsonWriter& w, const CheckRecord* record)
{
    // Writes exactly one value in either case, so the key written before the call always gets its
    // value. An unavailable record counts as none, and its other members are not touched.
    if (record == nullptr || !record->available) {
        w.Null();
        return;
    }
    const CheckRecord& r = *record;
    w.BeginObject();
    if (r.toleranceAccepted) {
        w.Field("tolerance", r.tolerance);
        w.Field("toleranceText", r.toleranceText);
    } else {
        w.NullField("tolerance");
        w.NullField("toleranceText");
    }
    w.Field("falling", r.falling);
    w.Field("inUnit", UnitName(r.inUnit));
    w.Field("outUnit", UnitName(r.outUnit));
    w.Field("span", r.span);
    w.Key("points");
    w.BeginArray();
    // The same flag that nulls the tolerance above also nulls each point's pass, so the two cannot
    // contradict each other.
    for (const CheckPoint& p : r.points) WritePoint(w, p, r.toleranceAccepted);
    w.EndArray();
    w.Key("found");
    WriteColumn(w, r.At(Column::AsFound));
    w.Key("left");
    WriteColumn(w, r.At(Column::AsLeft));
    w.Field("deciding", r.deciding == Column::AsLeft ? "left" : "found");
    w.Field("verdict", VerdictName(r.verdict));
    w.Field("verdictText", r.verdictText);
    w.Field("noAdjustmentNeeded", r.noAdjustmentNeeded);
    w.Key("warnings");
    w.BeginArray();
    for (const RecordMessage& m : r.warnings) {
        w.BeginObject();
        w.Field("key", m.key);
        w.Field("text", m.text);
        w.EndObject();
    }
    w.EndArray();
    WriteTraceability(w, r);
    w.EndObject();
}

}  // namespace cx7::cli
