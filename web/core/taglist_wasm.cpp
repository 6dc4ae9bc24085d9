// Tag lists in the page: the list read by the same reader as the window's
// and cx7 --tags (a CSV file's bytes, or the rows of a workbook's sheet that
// the page read), every row through the same evaluation, and what the page
// shows and saves of it: the table's cells, the rows as cx7 --tags --json
// writes them, the results as cx7 --tags --csv writes them, and the cells of
// the same results for a workbook.
#include <emscripten/emscripten.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/json_writer.h"
#include "cli/result_json.h"
#include "taglist/evaluate.h"
#include "taglist/project_texts.h"
#include "taglist/results_csv.h"
#include "taglist/tag_list.h"
#include "taglist/taglist_texts.h"
#include "taglist_wasm.h"
#include "wasm_io.h"

namespace cx7::web {

namespace {

using namespace cx7::taglist;

// The list last read, with its results, until the next one is read.
struct Opened {
    TagList list;
    RunSettings settings;
    std::vector<TagResult> results;
};

std::optional<Opened>& Current()
{
    static std::optional<Opened> opened;
    return opened;
}

// The rows of a workbook's sheet as the page passes them: for each row its
// number on the sheet, its cell count and each cell's byte length, the
// cells one after the other in the scratch buffer. A gap between row
// numbers is given as blank lines, as a CSV file would hold them.
class SheetRows final : public RecordSource {
public:
    SheetRows(std::span<const std::uint32_t> layout, std::string_view cells) : layout_(layout), cells_(cells) {}

    bool Next(CsvRecord& record) override
    {
        if (pendingBlank_ > 0) {
            --pendingBlank_;
            record.line = ++line_;
            record.fields.assign(1, std::string());
            return true;
        }
        if (at_ + 2 > layout_.size()) return false;
        const std::int64_t number = layout_[at_];
        const std::size_t count = layout_[at_ + 1];
        if (number > line_ + 1) {
            pendingBlank_ = number - line_ - 1;
            return Next(record);
        }
        at_ += 2;
        record.line = line_ = number;
        record.fields.clear();
        for (std::size_t i = 0; i < count && at_ < layout_.size(); ++i, ++at_) {
            const std::size_t n = std::min<std::size_t>(layout_[at_], cells_.size());
            record.fields.emplace_back(cells_.substr(0, n));
            cells_.remove_prefix(n);
        }
        return true;
    }

private:
    std::span<const std::uint32_t> layout_;
    std::string_view cells_;
    std::size_t at_ = 0;
    std::int64_t line_ = 0;
    std::int64_t pendingBlank_ = 0;
};

std::string_view ProblemName(FileProblem problem)
{
    switch (problem) {
        case FileProblem::None:
            return "none";
        case FileProblem::CannotRead:
            return "cannot_read";
        case FileProblem::TooLarge:
            return "too_large";
        case FileProblem::NotText:
            return "not_text";
        case FileProblem::BadUtf16:
            return "bad_utf16";
        case FileProblem::Empty:
            return "empty";
        case FileProblem::UnclosedQuote:
            return "unclosed_quote";
        case FileProblem::NoTagColumn:
            return "no_tag_column";
        case FileProblem::NoRangeColumns:
            return "no_range_columns";
        case FileProblem::ColumnTwice:
            return "column_twice";
        case FileProblem::NoRows:
            break;
    }
    return "no_rows";
}

std::string SwitchCode(const SwitchStates& s)
{
    std::string code;
    for (const bool on : s) code += on ? '1' : '0';
    return code;
}

// The table of the page: one object per row with the cells the window's
// tag-list table shows, and the summary below it.
void WriteTable(cli::TextBuffer& out, const Opened& o)
{
    const TSprache lang = o.settings.language;
    cli::JsonWriter w(out);
    w.BeginObject();
    w.NameField("problem", "none");
    w.Field("summary", SummaryText(o.results, lang));
    w.Key("rows");
    w.BeginArray();
    for (std::size_t i = 0; i < o.list.rows.size() && i < o.results.size(); ++i) {
        const TagRow& row = o.list.rows[i];
        const TagResult& r = o.results[i];
        w.BeginObject();
        w.Field("line", row.line);
        w.Field("tag", row.tag);
        w.Field("description", o.list.Cell(row, taglist::Column::Description));
        w.Field("input", r.inputText);
        w.Field("output", r.outputText);
        if (r.switches) {
            w.Field("switches", SwitchCode(*r.switches));
            w.Field("groups", SwitchGroupsText(*r.switches));
        } else {
            w.NullField("switches");
            w.Field("groups", "");
        }
        w.Field("adjust", AdjustmentsText(r, lang));
        w.NameField("status", RowStatusName(r.status));
        w.Field("statusText", RowStatusText(r.status, lang));
        w.Field("message", r.message);
        w.Field("calculated", r.calculated);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
}

const char* Open(TagListReading reading, const RunSettings& settings)
{
    Answer().Clear();
    if (reading.problem != FileProblem::None) {
        Current().reset();
        cli::JsonWriter w(Answer());
        w.BeginObject();
        w.NameField("problem", ProblemName(reading.problem));
        w.Field("message", reading.message);
        w.EndObject();
        return Finish();
    }
    Opened& o = Current().emplace(Opened{std::move(reading.list), settings, {}});
    o.results = EvaluateAll(o.list, o.settings);
    WriteTable(Answer(), o);
    return Finish();
}

// The row's line as cx7 --tags --json writes it, without its line feed.
void AppendRowJson(cli::TextBuffer& out, const Opened& o, TagEvaluator& evaluator, const TagRow& row)
{
    const TagResult& r = evaluator.Evaluate(row);
    const RequestResult* calculation = evaluator.Calculation();
    cli::AppendTagRowJson(out, {row.line, row.tag, RowStatusName(r.status), r.message, o.list.header, row.cells,
                                calculation != nullptr ? &r.request : nullptr, calculation});
}

std::string ReadRunSettings(std::span<const std::string_view> f, RunSettings& settings)
{
    return ReadSettings(f[0], f[1], f[2], settings.language, settings.bandwidth, settings.decimalSeparator);
}

}  // namespace

const taglist::TagList* OpenedTagList()
{
    return Current() ? &Current()->list : nullptr;
}

}  // namespace cx7::web

using namespace cx7;
using namespace cx7::web;
using namespace cx7::taglist;

extern "C" {

// A CSV file's bytes and the run's settings in the scratch buffer (four
// fields: bytes, lang, bandwidth, decimal separator): the list read and
// evaluated, and its table (WriteTable), or {"problem", "message"} when
// the file is no usable list.
EMSCRIPTEN_KEEPALIVE const char* cx7_tags_read_csv(const std::uint32_t* sizes)
{
    std::array<std::string_view, 4> fields;
    SplitFields(sizes, fields);
    RunSettings settings;
    if (std::string reason = ReadRunSettings(std::span(fields).subspan(1), settings); !reason.empty())
        return Refuse(reason);
    return Open(ReadTagList(fields[0], settings.language), settings);
}

// A workbook sheet's rows: sizes holds the byte lengths of lang, bandwidth,
// decimal separator and all cells together, then the row count, then per
// row its number on the sheet, its cell count and each cell's byte length
// (SheetRows); the texts stand in the scratch buffer in that order. The
// same answer as for a CSV.
EMSCRIPTEN_KEEPALIVE const char* cx7_tags_read_rows(const std::uint32_t* sizes, std::uint32_t sizeCount)
{
    if (sizeCount < 5) return Refuse("rows: the settings and the row count are missing");
    std::array<std::string_view, 4> fields;
    SplitFields(sizes, fields);
    RunSettings settings;
    if (std::string reason = ReadRunSettings(fields, settings); !reason.empty()) return Refuse(reason);
    SheetRows rows(std::span(sizes + 5, sizeCount - 5), fields[3]);
    const SourceFormat format;  // a workbook's results go out as UTF-8 CSV, comma-separated
    return Open(ReadTagListRecords(rows, format, settings.language), settings);
}

// Every row of the list read last as cx7 --tags --json writes it, one line
// each, every line ending in a line feed.
EMSCRIPTEN_KEEPALIVE const char* cx7_tags_json()
{
    if (!Current()) return Refuse("no tag list is open");
    const Opened& o = *Current();
    Answer().Clear();
    TagEvaluator evaluator(o.list, o.settings);
    for (const TagRow& row : o.list.rows) {
        AppendRowJson(Answer(), o, evaluator, row);
        Answer().Append('\n');
    }
    return Finish();
}

// One row's line (index from 0, in the list's order), without its line feed.
EMSCRIPTEN_KEEPALIVE const char* cx7_tags_row_json(std::uint32_t index)
{
    if (!Current() || index >= Current()->list.rows.size()) return Refuse("no such row");
    const Opened& o = *Current();
    Answer().Clear();
    TagEvaluator evaluator(o.list, o.settings);
    AppendRowJson(Answer(), o, evaluator, o.list.rows[index]);
    return Finish();
}

// The results as cx7 --tags --csv writes them: the bytes of the file, in
// the list's encoding, delimiter and line breaks.
EMSCRIPTEN_KEEPALIVE const char* cx7_tags_csv()
{
    if (!Current()) return Refuse("no tag list is open");
    const Opened& o = *Current();
    std::string csv = ResultsCsv(o.list, o.results, o.settings.language);
    if (std::string tooLarge = ResultsTooLarge(csv.size(), o.settings.language); !tooLarge.empty())
        return Refuse(tooLarge);
    Answer().Clear();
    Answer().Append(csv);
    return Finish();
}

// The same results as rows of cells for a workbook, {"rows": [[...], ...]}:
// title rows, header, the tags, and the blank lines between them as empty
// rows, so each row stands on the line it had. A cell that is a text in a
// workbook needs no apostrophe before a leading '=' or '-'.
EMSCRIPTEN_KEEPALIVE const char* cx7_tags_table_cells()
{
    if (!Current()) return Refuse("no tag list is open");
    const Opened& o = *Current();
    const TSprache lang = o.settings.language;
    Answer().Clear();
    cli::JsonWriter w(Answer());
    const auto blanks = [&w](std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            w.BeginArray();
            w.EndArray();
        }
    };
    const auto row = [&w](const std::vector<std::string>& cells) {
        w.BeginArray();
        for (const std::string& cell : cells) w.String(cell);
        w.EndArray();
    };
    w.BeginObject();
    w.Key("rows");
    w.BeginArray();
    for (const TitleRow& title : o.list.titleRows) {
        blanks(title.blankLinesBefore);
        row(title.cells);
    }
    blanks(o.list.blankLinesBeforeHeader);
    std::vector<std::string> cells = o.list.header;
    for (const TextPair* name : kResultColumns) cells.emplace_back(Tr(*name, lang));
    row(cells);
    for (std::size_t i = 0; i < o.list.rows.size() && i < o.results.size(); ++i) {
        blanks(o.list.rows[i].blankLinesBefore);
        cells = o.list.rows[i].cells;
        std::vector<std::string> results = ResultCells(o.results[i]);
        results[1] = o.results[i].message;
        for (std::string& cell : results) cells.push_back(std::move(cell));
        row(cells);
    }
    w.EndArray();
    w.EndObject();
    return Finish();
}

// The texts of the tag-list view and its printed pages, by name.
EMSCRIPTEN_KEEPALIVE const char* cx7_tags_texts(int german)
{
    const TSprache l = german ? DEUTSCH : ENGLISCH;
    const std::array<std::pair<std::string_view, const TextPair*>, 25> texts{{
        {"TxtColLine", &TxtColLine},
        {"TxtColTag", &TxtColTag},
        {"TxtColDescription", &TxtColDescription},
        {"TxtColInput", &TxtColInput},
        {"TxtColOutput", &TxtColOutput},
        {"TxtColSwitches", &TxtColSwitches},
        {"TxtColSteps", &TxtColSteps},
        {"TxtColStatus", &TxtColStatus},
        {"TxtTagListWindowTitle", &TxtTagListWindowTitle},
        {"TxtTagListFilterLabel", &TxtTagListFilterLabel},
        {"TxtTagListFilterHint", &TxtTagListFilterHint},
        {"TxtTagListProblemsOnly", &TxtTagListProblemsOnly},
        {"TxtTagListShown", &TxtTagListShown},
        {"TxtTagListShownOfOne", &TxtTagListShownOfOne},
        {"TxtPrintAll", &TxtPrintAll},
        {"TxtTagListNotOpened", &TxtTagListNotOpened},
        {"TxtProjectTitle", &TxtProjectTitle},
        {"TxtProjectSource", &TxtProjectSource},
        {"TxtProjectIndexFoot", &TxtProjectIndexFoot},
        {"TxtProjectTagFoot", &TxtProjectTagFoot},
        {"TxtProjectCounts", &TxtProjectCounts},
        {"TxtProjectCountsOne", &TxtProjectCountsOne},
        {"TxtProjectProblemMark", &TxtProjectProblemMark},
        {"TxtProjectProblemLegend", &TxtProjectProblemLegend},
        {"TxtResultsFileSuffix", &TxtResultsFileSuffix},
    }};
    Answer().Clear();
    cli::JsonWriter w(Answer());
    w.BeginObject();
    for (const auto& [key, text] : texts) w.Field(key, Tr(*text, l));
    w.EndObject();
    return Finish();
}

}  // extern "C"
