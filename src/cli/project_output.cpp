/*
 * Formats what a project holds and what an import or merge did, as text for the terminal or as one
 * JSON object per line. The text functions return finished strings in a given language, while the
 * JSON functions append to the caller's buffer. Tags, list texts and file names of a list pass
 * through ForTerminal before they enter a table or report; JSON gets them unchanged, through
 * JsonWriter. The functions keep no state between calls, so the caller sets the order of tags and
 * records.
 */
#include "cli/project_output.h"

#include <algorithm>
#include <array>

#include "calc/utf8.h"
#include "cli/check_output.h"
#include "cli/json_writer.h"
#include "cli/terminal_text.h"
#include "project/project_texts.h"
#include "project/setting.h"
#include "record/record_texts.h"
#include "taglist/evaluate.h"
#include "taglist/results_csv.h"
#include "taglist/taglist_texts.h"

namespace cx7::cli {

namespace {

using project::StoredRecord;
using project::StoredTag;
using taglist::Fill;

// The heading, the tag rows and the widths share this count. A new column needs a cell in both
// push_back calls of TagsTable, as an array with too few initialisers compiles and leaves the last
// cells empty.
constexpr std::size_t kColumns = 7;
using Row = std::array<std::string, kColumns>;

// A code from which SwitchesOf gets no switches gives an empty text, and the table's cell stays
// blank.
std::string GroupedSwitches(const std::string& code)
{
    const std::optional<SwitchStates> switches = project::SwitchesOf(code);
    return switches ? taglist::SwitchGroupsText(*switches) : std::string();
}

// A tag that has left the plant's list keeps its status; the remark follows in parentheses.
std::string StatusCell(const StoredTag& tag, TSprache lang)
{
    std::string text(project::StatusText(tag.summary.status, lang));
    if (!tag.data.inList) text += " (" + std::string(Tr(project::TxtNotInList, lang)) + ")";
    return text;
}

// Without a last verdict the cell is empty. The early return also keeps VerdictWord from being
// asked about an empty name.
std::string LastVerdictCell(const StoredTag& tag, TSprache lang)
{
    if (tag.summary.lastVerdict.empty()) return {};
    return std::string(project::VerdictWord(tag.summary.lastVerdict, lang)) + " " + tag.summary.lastDate;
}

// The tag list's status of a row (by its name) in the language.
std::string RowStatusWord(std::string_view name, TSprache lang)
{
    // The loop runs over the enum's values from 0 to MissingTag. A status added behind MissingTag
    // would not be found until this bound moves with it.
    for (int s = 0; s <= static_cast<int>(taglist::RowStatus::MissingTag); ++s) {
        const auto status = static_cast<taglist::RowStatus>(s);
        if (taglist::RowStatusName(status) == name) return std::string(taglist::RowStatusText(status, lang));
    }
    // A name that matches no status is shown as it is, so the report still says something about
    // the row.
    return std::string(name);
}

// A workbook's position is called a row and a text file's a line; the number is the same in both.
std::string At(std::int64_t line, bool workbook, TSprache lang)
{
    return Fill(Tr(workbook ? project::TxtAtRow : project::TxtAtLine, lang), {{"%N", std::to_string(line)}});
}

}  // namespace

std::string ForTerminal(std::string_view text)
{
    return TerminalLine(text);
}

// Works in passes: all cells are made first, then the widest cell of each column is found, then
// the lines are padded. The heading is row 0 and so takes part in the widths. With no tags, the
// heading and the count line remain.
std::string TagsTable(const std::vector<StoredTag>& tags, TSprache lang)
{
    std::vector<Row> rows;
    rows.reserve(tags.size() + 1);
    rows.push_back({std::string(Tr(taglist::TxtColTag, lang)), std::string(Tr(taglist::TxtColInput, lang)),
                    std::string(Tr(taglist::TxtColOutput, lang)), std::string(Tr(taglist::TxtColSwitches, lang)),
                    std::string(Tr(taglist::TxtColStatus, lang)), std::string(Tr(project::TxtColLastVerdict, lang)),
                    std::string(Tr(project::TxtColRecords, lang))});
    // The status serves as the index, so kTagStatusCount has to cover every value of TagStatus;
    // one beyond it would write outside the array.
    std::array<int, project::kTagStatusCount> counts{};
    for (const StoredTag& tag : tags) {
        ++counts[static_cast<std::size_t>(tag.summary.status)];
        rows.push_back({ForTerminal(tag.data.tag), ForTerminal(tag.data.inputText), ForTerminal(tag.data.outputText),
                        GroupedSwitches(tag.data.switchCode), StatusCell(tag, lang), LastVerdictCell(tag, lang),
                        std::to_string(tag.summary.records)});
    }
    // Widths count characters, not bytes. In UTF-8 an umlaut takes two bytes, and counting bytes
    // would shift the columns behind it.
    std::array<std::size_t, kColumns> widths{};
    for (const Row& row : rows)
        for (std::size_t c = 0; c < kColumns; ++c) widths[c] = std::max(widths[c], CharacterCount(row[c]));
    std::string out;
    for (const Row& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < kColumns; ++c) {
            // The last column gets its blanks in front: with a width of 7, "12" is written after
            // five blanks.
            if (c + 1 == kColumns) line.append(widths[c] - CharacterCount(row[c]), ' ');  // numbers stand right
            line += row[c];
            // The other columns get their blanks behind, with two more as the gap: a cell of 4
            // characters in a column 9 wide is followed by 7.
            if (c + 1 < kColumns) line.append(widths[c] + 2 - CharacterCount(row[c]), ' ');
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + '\n';
    }
    std::string byStatus;
    for (int s = 0; s < project::kTagStatusCount; ++s) {
        // A status that no tag has is left out, so the closing line lists the ones that occur, in
        // the order of the enum.
        if (counts[static_cast<std::size_t>(s)] == 0) continue;
        byStatus += (byStatus.empty() ? "" : ", ") + std::to_string(counts[static_cast<std::size_t>(s)]) + " " +
                    std::string(project::StatusText(static_cast<project::TagStatus>(s), lang));
    }
    out += '\n' + Fill(Tr(project::TxtTagCount, lang), {{"%N", std::to_string(tags.size())}, {"%S", byStatus}}) + '\n';
    return out;
}

// The keys are the same for every tag; what a tag lacks is written as null. A reader can thus
// count on each key being there.
void AppendTagJson(TextBuffer& out, const StoredTag& tag, TSprache lang)
{
    const project::TagData& t = tag.data;
    const project::TagSummary& s = tag.summary;
    JsonWriter w(out);
    w.BeginObject();
    w.Field("tag", t.tag);
    w.Field("description", t.description);
    w.Field("input", t.inputText);
    w.Field("output", t.outputText);
    // Without a setting the four fields are null, so stored values are not taken for a setting
    // that holds.
    if (t.Settable()) {
        w.Field("switches", t.switchCode);
        w.Field("adjust", t.adjustments);
        w.Field("zeroStep", t.zeroStep);
        w.Field("spanStep", t.spanStep);
    } else {
        w.NullField("switches");
        w.NullField("adjust");
        w.NullField("zeroStep");
        w.NullField("spanStep");
    }
    // This name does not depend on the language and suits a program; statusText next to it changes
    // with lang.
    w.NameField("status", project::StatusName(s.status));
    w.Field("statusText", project::StatusText(s.status, lang));
    w.Field("message", t.message);
    w.Field("inList", t.inList);
    w.Field("records", s.records);
    w.Field("openRecord", s.openRecord);
    // An empty id stands for no last record. The whole object then becomes null instead of an
    // object of empty fields.
    if (s.lastRecordId.empty()) {
        w.NullField("last");
    } else {
        w.Key("last");
        w.BeginObject();
        w.Field("id", s.lastRecordId);
        w.NameField("verdict", s.lastVerdict);
        w.Field("date", s.lastDate);
        w.Field("time", s.lastTime);
        w.Field("technician", s.lastTechnician);
        w.Field("worstError", s.lastWorstError);
        w.EndObject();
    }
    w.Field("file", t.sourceFile);
    w.Field("sheet", t.sourceSheet);
    w.Field("line", t.sourceLine);
    w.EndObject();
    // Ends the line, which makes several tags one JSON object per line.
    out.Append('\n');
}

// The language is the record's own, not the one of the present call, so a history can change
// language from record to record. The caller does the counting: number and count go into the
// heading as they come.
std::string HumanHistoryRecord(const StoredRecord& record, int number, int count)
{
    const TSprache lang = record.record.language;
    std::string out = Fill(Tr(project::TxtHistoryHeading, lang),
                           {{"%N", std::to_string(number)}, {"%M", std::to_string(count)}, {"%I", record.id}});
    out += '\n' + std::string(Tr(record.adjusted ? project::TxtAdjustedYes : project::TxtAdjustedNo, lang)) + ", " +
           std::string(Tr(TxtRecordSwitchCode, lang)) + ": " + GroupedSwitches(record.switchCode) + '\n';
    // The heading stands for the record's title.
    std::string check = HumanCheck(record.record);
    // Must match the start of HumanCheck's text to the letter. If that start changes, nothing is
    // cut and the title appears below the heading as well.
    const std::string title = "\n" + std::string(Tr(TxtRecordTitle, lang)) + "\n";
    if (check.starts_with(title)) check.erase(0, title.size());
    return out + check;
}

void AppendRecordJson(TextBuffer& out, const StoredRecord& r)
{
    JsonWriter w(out);
    w.BeginObject();
    w.Field("id", r.id);
    w.Field("tag", r.tag);
    w.Field("recordedUtc", r.recordedUtc);
    w.Field("adjusted", r.adjusted);
    w.Field("switches", r.switchCode);
    w.Field("settingKey", r.settingKey);
    w.Key("entries");
    w.BeginObject();
    w.Field("inMin", r.inMin);
    w.Field("inMax", r.inMax);
    w.Field("inUnit", r.inUnit);
    w.Field("outMin", r.outMin);
    w.Field("outMax", r.outMax);
    w.Field("outUnit", r.outUnit);
    w.Field("bandwidth", r.bandwidth);
    w.EndObject();
    w.Field("toleranceTyped", r.toleranceTyped);
    w.Key("typed");
    w.BeginObject();
    // Both arrays run over the same points in the same order, so found and left at one index
    // belong to the same point. They hold the stored texts.
    for (const Column column : {Column::AsFound, Column::AsLeft}) {
        w.Key(column == Column::AsFound ? "found" : "left");
        w.BeginArray();
        for (const CheckPoint& p : r.record.points) w.String(p.At(column).text);
        w.EndArray();
    }
    w.EndObject();
    w.Field("worstError", r.worstError);
    w.Key("check");
    WriteCheckJson(w, &r.record);
    w.EndObject();
    out.Append('\n');
}

// The summary comes first, then the rows not taken, then those without a setting. Line numbers can
// therefore jump back between the two groups.
std::string ImportReport(const std::string& projectName, const project::ImportResult& r,
                         const project::ListSource& source, bool workbook, TSprache lang)
{
    // A list without a sheet is named by its file alone; otherwise the sheet follows, as in
    // "list.xlsx (Sheet1)".
    const std::string from = source.sheet.empty() ? source.file : source.file + " (" + source.sheet + ")";
    std::string out = Fill(Tr(project::TxtImportSummary, lang), {{"%F", projectName},
                                                                 {"%N", std::to_string(r.rows)},
                                                                 {"%S", ForTerminal(from)},
                                                                 {"%A", std::to_string(r.added)},
                                                                 {"%U", std::to_string(r.updated)},
                                                                 {"%K", std::to_string(r.unchanged)},
                                                                 {"%R", std::to_string(r.leftList)}});
    out += '\n';
    for (const project::SkippedRow& row : r.skipped) {
        out += At(row.line, workbook, lang) + ": ";
        // A row skipped for want of a tag has none to show, so its position has to identify it;
        // the other reason names the tag.
        out += row.why == project::SkippedRow::Why::NoTag
                   ? std::string(Tr(project::TxtSkippedNoTag, lang))
                   : Fill(Tr(project::TxtSkippedTwice, lang), {{"%T", ForTerminal(row.tag)}});
        out += '\n';
    }
    for (const project::UnsettableRow& row : r.unsettable) {
        out += At(row.line, workbook, lang) + ": " + ForTerminal(row.tag) + ": ";
        out += RowStatusWord(row.status, lang);
        // The message is optional, and its colon goes with it, so a row without one ends at the
        // status.
        if (!row.message.empty()) out += ": " + ForTerminal(row.message);
        out += '\n';
    }
    return out;
}

std::string MergeReport(const std::string& projectName, const std::string& otherName, const project::MergeResult& r,
                        TSprache lang)
{
    std::string out = Fill(Tr(project::TxtMergeSummary, lang), {{"%S", otherName},
                                                                {"%N", std::to_string(r.tagsAdded)},
                                                                {"%M", std::to_string(r.recordsAdded)},
                                                                {"%K", std::to_string(r.confirmationsAdded)}});
    out += '\n';
    for (const project::MergeConflict& c : r.conflicts) {
        std::string columns;
        // The comma goes in front of every name but the first: two columns a and b give "a, b".
        for (const std::string& name : c.columns) columns += (columns.empty() ? "" : ", ") + ForTerminal(name);
        out += Fill(Tr(project::TxtMergeConflict, lang),
                    {{"%T", ForTerminal(c.tag)}, {"%C", columns}, {"%F", projectName}}) +
               '\n';
    }
    return out;
}

}  // namespace cx7::cli
