/*
 * Turns the rows of a tag list into results: status, message, chosen setting and adjustment steps.
 * For each row the evaluator checks the tag, reads the cells into a calculation request in
 * whichever range form the list has, and calculates only if all of them could be read. Reading
 * goes on after a bad cell, so one message names everything to mend in the row, while the first
 * problem gives the status. A missing or duplicate tag outranks both. Request, result and
 * calculation are reused from row to row, so each step must set or clear what it relies on.
 */
#include "taglist/evaluate.h"

#include <algorithm>

#include "taglist/range_text.h"
#include "taglist/taglist_texts.h"

namespace cx7::taglist {

namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
// Lines of the other rows named in a duplicate's message, at most.
constexpr std::size_t kMaxLinesNamed = 10;

// "10Hz", "< 10 Hz", "10kHz", "> 10 kHz" in any letter case.
std::optional<Bandwidth> BandwidthNamed(std::string_view text)
{
    std::string key;
    for (const char c : text)
        if (c != ' ' && c != '<' && c != '>') key += c;
    if (EqualsIgnoringCase(key, "10Hz")) return Bandwidth::Below10Hz;
    if (EqualsIgnoringCase(key, "10kHz")) return Bandwidth::Above10kHz;
    return std::nullopt;
}

// A label text as one line: line breaks as blanks, none in front.
std::string OneLine(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Skips the CR so that CR LF leaves one blank, not two.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i] == '\n' || text[i] == '\r' ? ' ' : text[i];
    }
    const std::size_t first = out.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : out.substr(first);
}

// "4", "20" and "mA" give "4…20 mA"; without a unit the blank before it goes too.
std::string SpanText(std::string_view min, std::string_view max, std::string_view unit)
{
    std::string text(min);
    text += kEllipsis;
    text += max;
    if (!unit.empty()) {
        text += ' ';
        text += unit;
    }
    return text;
}

// With twelve lines the first ten are named and ", ..." follows; with exactly ten nothing follows.
std::string LinesText(std::span<const std::int64_t> lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size() && i < kMaxLinesNamed; ++i) {
        if (i > 0) text += ", ";
        text += std::to_string(lines[i]);
    }
    if (lines.size() > kMaxLinesNamed) text += ", ...";
    return text;
}

// Which side of the span a set of cells describes.
struct Side {
    Column min;
    Column max;
    Column unit;
    // Used by the two-column form; the three columns before it belong to the six-column form.
    Column span;
    // Selects the input or the output members of the request and the result.
    bool input;
};
constexpr Side kInputSide{Column::InMin, Column::InMax, Column::InUnit, Column::Input, true};
constexpr Side kOutputSide{Column::OutMin, Column::OutMax, Column::OutUnit, Column::Output, false};

}  // namespace

// Fixed words that do not depend on the language, unlike RowStatusText.
std::string_view RowStatusName(RowStatus status)
{
    switch (status) {
        case RowStatus::Ok:
            return "ok";
        case RowStatus::NoSetting:
            return "no_setting";
        case RowStatus::OutOfRange:
            return "out_of_range";
        case RowStatus::Unreadable:
            return "unreadable";
        case RowStatus::UnknownUnit:
            return "unknown_unit";
        case RowStatus::DuplicateTag:
            return "duplicate_tag";
        case RowStatus::MissingTag:
            return "missing_tag";
    }
    return "unknown";
}

std::string_view RowStatusText(RowStatus status, TSprache language)
{
    switch (status) {
        case RowStatus::Ok:
            return Tr(TxtStatusOk, language);
        case RowStatus::NoSetting:
            return Tr(TxtStatusNoSetting, language);
        case RowStatus::OutOfRange:
            return Tr(TxtStatusOutOfRange, language);
        case RowStatus::Unreadable:
            return Tr(TxtStatusUnreadable, language);
        case RowStatus::UnknownUnit:
            return Tr(TxtStatusUnknownUnit, language);
        case RowStatus::DuplicateTag:
            return Tr(TxtStatusDuplicateTag, language);
        case RowStatus::MissingTag:
            return Tr(TxtStatusMissingTag, language);
    }
    return {};
}

// Sets what is the same for every row of the list. Units, limits and bandwidth are filled in row
// by row.
TagEvaluator::TagEvaluator(const TagList& list, const RunSettings& settings) : list_(list), settings_(settings)
{
    result_.request.language = settings.language;
    result_.request.decimalSeparator = settings.decimalSeparator;
    // Nobody shows the tables of a tag list's rows.
    result_.request.scope = PairScope::MatchingQuantities;
}

// Messages quote cells, which may hold line breaks; a message is one line.
void TagEvaluator::AddMessage(std::string_view message)
{
    if (!result_.message.empty()) result_.message += ' ';
    result_.message += OneLine(message);
}

void TagEvaluator::Refuse(RowStatus status, std::string_view message)
{
    // Only the first problem sets the status, but every message is added. An unknown unit followed
    // by an unreadable value stays UnknownUnit and reports both.
    if (!readProblem_) readProblem_ = status;
    AddMessage(message);
}

// The result is a reference to the one result_ that the next call overwrites, so a caller that
// keeps it must copy it.
const TagResult& TagEvaluator::Evaluate(const TagRow& row)
{
    TagResult& r = result_;
    // The request is not cleared: the limits and units of the row before stay in it until they are
    // read anew. requestStatus is not reset either and belongs to this row only when calculated is
    // true.
    r.message.clear();
    r.inputText.clear();
    r.outputText.clear();
    r.calculated = false;
    r.chosen.reset();
    r.switches.reset();
    r.zero.reset();
    r.span.reset();
    r.status = RowStatus::Unreadable;
    readProblem_.reset();
    const TSprache lang = settings_.language;

    // Held back until the end, so that a row with a missing or duplicate tag is still read and
    // calculated.
    std::optional<RowStatus> identity;
    if (row.tag.empty()) {
        identity = RowStatus::MissingTag;
        AddMessage(Tr(TxtTagMissing, lang));
    } else if (const auto lines = list_.SameTagLines(row); !lines.empty()) {
        identity = RowStatus::DuplicateTag;
        AddMessage(Fill(Tr(TxtTagTwice, lang), {{"%L", LinesText(lines)}}));
    }
    // A decimal comma without quotes can cause this: in a comma-separated list 4,5 becomes two
    // cells, and every later value moves one column on.
    if (row.fieldCount > list_.headerFieldCount) {
        // The values may have moved to other columns: nothing is read.
        Refuse(RowStatus::Unreadable, Fill(Tr(TxtExtraFields, lang), {{"%N", std::to_string(row.fieldCount)},
                                                                      {"%M", std::to_string(list_.headerFieldCount)}}));
        // Only something to recognise the row by: the raw input cell, or the raw lower limit in
        // the six-column form. outputText stays empty.
        r.inputText =
            TrimBlanks(list_.Cell(row, list_.columns.form == RangeForm::TwoColumns ? Column::Input : Column::InMin));
    } else if (ReadRequest(row)) {
        Calculate();
    }
    // The tag first: the list must be mended there before anything else.
    if (identity) {
        // Replaces even an Ok from Calculate; the setting found stays in the result beside it.
        r.status = *identity;
    } else if (readProblem_) {
        // Without a read problem the status that Calculate set stands.
        r.status = *readProblem_;
    }
    return r;
}

bool TagEvaluator::ReadRequest(const TagRow& row)
{
    const bool read = list_.columns.form == RangeForm::SixColumns ? ReadSixColumns(row) : ReadTwoColumns(row);
    // ReadBandwidth comes first in the condition so that it runs even when the ranges could not be
    // read. The other way round, its message would be lost.
    return ReadBandwidth(row) && read;
}

bool TagEvaluator::ReadSixColumns(const TagRow& row)
{
    bool ok = true;
    // The output is read even if the input failed, so the message covers both sides.
    for (const Side& side : {kInputSide, kOutputSide}) {
        const std::string_view unitText = TrimBlanks(list_.Cell(row, side.unit));
        // The unit is read before the values, so when both are bad the row's status is
        // UnknownUnit.
        const std::string_view unitName = ReadUnitCell(side.input, side.unit, unitText);
        // References into the request: ReadValueCell writes the limits straight to where Calculate
        // takes them from.
        std::string& minText = side.input ? result_.request.inMin : result_.request.outMin;
        std::string& maxText = side.input ? result_.request.inMax : result_.request.outMax;
        const bool minRead = ReadValueCell(row, side.min, unitText, minText);
        const bool maxRead = ReadValueCell(row, side.max, unitText, maxText);
        // The reads are done before this line, so the short circuit of && skips none of them.
        ok = ok && !unitName.empty() && minRead && maxRead;
        (side.input ? result_.inputText : result_.outputText) =
            SpanText(minRead ? std::string_view(minText) : TrimBlanks(list_.Cell(row, side.min)),
                     maxRead ? std::string_view(maxText) : TrimBlanks(list_.Cell(row, side.max)),
                     unitName.empty() ? unitText : unitName);
    }
    return ok;
}

// Stores the unit in the request and returns its display text. An empty result means that the cell
// was refused and that the request still holds an older unit.
std::string_view TagEvaluator::ReadUnitCell(bool input, Column column, std::string_view unitText)
{
    const TSprache lang = settings_.language;
    if (unitText.empty()) {
        Refuse(RowStatus::UnknownUnit, Fill(Tr(TxtUnitMissing, lang), {{"%C", list_.Name(column)}}));
        return {};
    }
    if (input) {
        if (const auto unit = InputUnitFromText(unitText)) {
            result_.request.inUnit = *unit;
            return UnitText(*unit);
        }
    } else if (const auto unit = OutputUnitFromText(unitText)) {
        result_.request.outUnit = *unit;
        return UnitText(*unit);
    }
    // Reached from both sides when the text names no unit of that side.
    Refuse(RowStatus::UnknownUnit, Fill(Tr(input ? TxtInputUnitUnknown : TxtOutputUnitUnknown, lang),
                                        {{"%C", list_.Name(column)}, {"%V", unitText}}));
    return {};
}

// A value may repeat its unit if it agrees with the unit column in any letter case: "4 mA" or "4
// ma" beside "mA" is read, "4 V" is not.
bool TagEvaluator::ReadValueCell(const TagRow& row, Column column, std::string_view unitText, std::string& number)
{
    const TSprache lang = settings_.language;
    const std::string_view cell = TrimBlanks(list_.Cell(row, column));
    const ValueReading value = ReadValueText(cell);
    // Written even when the cell is then refused; the caller shows it only if the result is true.
    number = value.number;
    if (cell.empty()) {
        Refuse(RowStatus::Unreadable, Fill(Tr(TxtValueEmpty, lang), {{"%C", list_.Name(column)}}));
    } else if (!value.readable) {
        Refuse(RowStatus::Unreadable, Fill(Tr(TxtValueNotNumber, lang), {{"%C", list_.Name(column)}, {"%V", cell}}));
    } else if (!value.unit.empty() && !EqualsIgnoringCase(value.unit, unitText)) {
        // Also the case when the unit cell is empty but the value brings a unit. The unit column
        // is not filled from the value.
        Refuse(RowStatus::Unreadable,
               Fill(Tr(TxtValueUnitDiffers, lang), {{"%C", list_.Name(column)}, {"%V", cell}, {"%U", unitText}}));
    } else {
        return true;
    }
    return false;
}

bool TagEvaluator::ReadTwoColumns(const TagRow& row)
{
    const TSprache lang = settings_.language;
    bool ok = true;
    for (const Side& side : {kInputSide, kOutputSide}) {
        const std::string_view cell = TrimBlanks(list_.Cell(row, side.span));
        const std::string_view name = list_.Name(side.span);
        std::string& display = side.input ? result_.inputText : result_.outputText;
        // The raw cell stays on display if the range cannot be split into its parts.
        display = cell;
        RangeReading range = ReadRangeText(cell);
        switch (range.problem) {
            case RangeProblem::None:
                break;
            case RangeProblem::Empty:
                Refuse(RowStatus::Unreadable, Fill(Tr(TxtValueEmpty, lang), {{"%C", name}}));
                ok = false;
                // Goes on with the other side, as continue belongs to the for loop; the break
                // above only leaves the switch.
                continue;
            case RangeProblem::Unreadable:
                Refuse(RowStatus::Unreadable, Fill(Tr(TxtRangeUnreadable, lang), {{"%C", name}, {"%V", cell}}));
                ok = false;
                continue;
            case RangeProblem::Ambiguous:
                Refuse(RowStatus::Unreadable, Fill(Tr(TxtRangeAmbiguous, lang), {{"%C", name}, {"%V", cell}}));
                ok = false;
                continue;
        }
        std::string_view unitName;
        if (side.input) {
            if (const auto unit = InputUnitFromText(range.unit)) {
                result_.request.inUnit = *unit;
                unitName = UnitText(*unit);
            }
        } else if (const auto unit = OutputUnitFromText(range.unit)) {
            result_.request.outUnit = *unit;
            unitName = UnitText(*unit);
        }
        // No unit and an unknown unit get different messages but the same status. Both limits are
        // still shown and stored, though ok = false keeps them from being calculated.
        if (range.unit.empty()) {
            Refuse(RowStatus::UnknownUnit, Fill(Tr(TxtUnitMissing, lang), {{"%C", name}}));
            ok = false;
        } else if (unitName.empty()) {
            Refuse(RowStatus::UnknownUnit, Fill(Tr(side.input ? TxtInputUnitUnknown : TxtOutputUnitUnknown, lang),
                                                {{"%C", name}, {"%V", range.unit}}));
            ok = false;
        }
        // Must come before the moves below, which take the texts out of range.
        display = SpanText(range.min, range.max, unitName.empty() ? std::string_view(range.unit) : unitName);
        (side.input ? result_.request.inMin : result_.request.outMin) = std::move(range.min);
        (side.input ? result_.request.inMax : result_.request.outMax) = std::move(range.max);
    }
    return ok;
}

bool TagEvaluator::ReadBandwidth(const TagRow& row)
{
    // Set anew for every row, or a row with an empty cell would take over the bandwidth named in
    // the row before.
    result_.request.bandwidth = settings_.bandwidth;
    const std::string_view cell = TrimBlanks(list_.Cell(row, Column::Bandwidth));
    if (cell.empty()) return true;
    if (const auto bandwidth = BandwidthNamed(cell)) {
        result_.request.bandwidth = *bandwidth;
        return true;
    }
    Refuse(RowStatus::Unreadable,
           Fill(Tr(TxtBandwidthUnreadable, settings_.language), {{"%C", list_.Name(Column::Bandwidth)}, {"%V", cell}}));
    return false;
}

// Needs a request that was read completely for this row. Sets the status from the calculation and,
// if there is a candidate, the setting and its steps.
void TagEvaluator::Calculate()
{
    TagResult& r = result_;
    // Refers to the member that CalculateInto fills on the next line, so it is read only after
    // that call.
    const RequestResult& c = calculation_;
    CalculateInto(r.request, {}, calculation_);
    r.calculated = true;
    r.requestStatus = c.status;
    switch (c.status) {
        case RequestStatus::Ok:
            r.status = RowStatus::Ok;
            break;
        case RequestStatus::NoSetting:
            r.status = RowStatus::NoSetting;
            break;
        case RequestStatus::OutOfRange:
            r.status = RowStatus::OutOfRange;
            break;
        case RequestStatus::Unreadable:
            r.status = RowStatus::Unreadable;
            break;
    }
    if (c.status == RequestStatus::Unreadable) {
        AddMessage(c.error ? c.error->text : std::string_view());
    } else if (c.status != RequestStatus::Ok) {
        // The reason stands where the steps would: in the step labels.
        std::string reason;
        // label.text is a pointer to a member of the labels. The step labels are joined with
        // blanks into one sentence or more.
        for (const LabelRow& label : kResultLabels)
            if (label.role == LabelRole::Step) reason += (reason.empty() ? "" : " ") + c.labels.*label.text;
        AddMessage(reason);
    }
    const TCandidate* chosen = c.Chosen();
    // Decided by the candidate, not by the status. Without one, chosen, switches, zero and span
    // stay empty as Evaluate left them.
    if (chosen == nullptr) return;
    r.chosen = *chosen;
    r.switches = c.switches;
    // Works on the candidates and the index of this calculation, with the units and number format
    // of the request.
    const AdjustmentSteps steps =
        AdjustmentStepsFor({c.candidates, c.fIndex, c.entries, r.request.inUnit, r.request.outUnit, r.request.language,
                            r.request.decimalSeparator});
    // Zero and span are filled separately, as either may be absent; the terminals are the same for
    // both.
    if (steps.zero)
        r.zero = StepCell{steps.zero->input, steps.zero->output, steps.inputTerminals, steps.outputTerminals};
    if (steps.span)
        r.span = StepCell{steps.span->input, steps.span->output, steps.inputTerminals, steps.outputTerminals};
}

// One evaluator serves all rows, and push_back copies its result before the next row overwrites
// it. The results are in row order: results[i] belongs to list.rows[i].
std::vector<TagResult> EvaluateAll(const TagList& list, const RunSettings& settings)
{
    std::vector<TagResult> results;
    results.reserve(list.rows.size());
    TagEvaluator evaluator(list, settings);
    for (const TagRow& row : list.rows) results.push_back(evaluator.Evaluate(row));
    return results;
}

std::string SummaryText(const std::vector<TagResult>& results, TSprache language)
{
    const auto ok =
        std::count_if(results.begin(), results.end(), [](const TagResult& r) { return r.status == RowStatus::Ok; });
    // The total picks the singular or plural text, not the number of good rows: with 10 rows of
    // which 1 is ok, %N is 10, %M is 1 and the count passed is 10.
    return Fill(Tr(ForCount(results.size(), TxtSummaryOne, TxtSummary), language),
                {{"%N", std::to_string(results.size())}, {"%M", std::to_string(ok)}});
}

}  // namespace cx7::taglist
