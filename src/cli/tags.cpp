/*
 * Runs a tag list through the calculation and hands the results to the outputs the options ask
 * for. RunTags reads the list first, then EvaluateRows sends JSON lines as it goes and collects
 * the results that WriteCsv, WritePdf and TagTable read afterwards, so evaluation has to come
 * before them. Results and list rows are matched by index alone, so both must keep the same order.
 * The table goes out only when neither JSON nor a CSV nor a report was asked for.
 */
#include "cli/tags.h"

#include <algorithm>
#include <array>

#include "calc/utf8.h"
#include "cli/exit_codes.h"
#include "cli/result_json.h"
#include "cli/terminal_text.h"
#include "fileio/whole_file.h"
#include "record/clock.h"
#include "taglist/encoding.h"
#include "taglist/project_texts.h"
#include "taglist/results_csv.h"
#include "taglist/taglist_texts.h"

namespace cx7::cli {

namespace {

using namespace cx7::taglist;

constexpr std::size_t kColumns = 7;
using TableRow = std::array<std::string, kColumns>;

std::string StatusCell(const TagResult& r, TSprache lang)
{
    // The message passes through TerminalLine so that a line break in it cannot split the table
    // row.
    std::string text(RowStatusText(r.status, lang));
    if (!r.message.empty()) text += ": " + TerminalLine(r.message);
    return text;
}

void AppendPadded(std::string& out, std::string_view text, std::size_t width, bool right)
{
    // Width is counted in characters, not bytes: "ü" is two bytes in UTF-8, and a byte count would
    // pad its cell one blank short.
    const std::size_t length = CharacterCount(text);
    // The comparison guards the unsigned subtraction: a text of 7 in a width of 5 would otherwise
    // wrap to a huge number of blanks.
    const std::string pad(width > length ? width - length : 0, ' ');
    if (right) out += pad;
    out += text;
    if (!right) out += pad;
}

std::string ForStderr(std::string_view text)
{
    return TerminalLine(text) + "\n";
}

}  // namespace

std::string TagTable(const TagList& list, const std::vector<TagResult>& results, TSprache lang)
{
    std::vector<TableRow> rows;
    rows.reserve(results.size() + 1);
    // The headings are an ordinary first row, so they count towards the column widths as well.
    rows.push_back({std::string(Tr(TxtColLine, lang)), std::string(Tr(TxtColTag, lang)),
                    std::string(Tr(TxtColInput, lang)), std::string(Tr(TxtColOutput, lang)),
                    std::string(Tr(TxtColSwitches, lang)), std::string(Tr(TxtColSteps, lang)),
                    std::string(Tr(TxtColStatus, lang))});
    // Row i of the results belongs to row i of the list; the loop stops at the shorter of the two,
    // so neither is read past its end.
    for (std::size_t i = 0; i < results.size() && i < list.rows.size(); ++i) {
        const TagResult& r = results[i];
        rows.push_back({std::to_string(list.rows[i].line), TerminalLine(list.rows[i].tag), TerminalLine(r.inputText),
                        TerminalLine(r.outputText), r.switches ? SwitchGroupsText(*r.switches) : std::string(),
                        AdjustmentsText(r, lang), StatusCell(r, lang)});
    }
    std::array<std::size_t, kColumns> widths{};
    // The last column is left out because nothing follows it: one long status message then widens
    // no other row.
    for (const TableRow& row : rows)
        for (std::size_t c = 0; c + 1 < kColumns; ++c) widths[c] = std::max(widths[c], CharacterCount(row[c]));
    std::string out;
    for (const TableRow& row : rows) {
        for (std::size_t c = 0; c < kColumns; ++c) {
            if (c + 1 == kColumns) {
                out += row[c];
            } else {
                // Only the line numbers are right-aligned: in a width of 4, "12" becomes "  12".
                AppendPadded(out, row[c], widths[c], c == 0);
                out += "  ";
            }
        }
        while (!out.empty() && out.back() == ' ') out.pop_back();
        out += '\n';
    }
    out += '\n';
    out += SummaryText(results, lang);
    out += '\n';
    return out;
}

namespace {

// Every row through the calculation; its JSON line goes out at once, its
// result is kept when the CSV or the table needs it. True when every row
// has a setting.
bool EvaluateRows(const Options& o, const TagList& list, Output& out, std::vector<TagResult>& kept)
{
    // Only JSON without a CSV and without a report can let go of each result; kept then stays
    // empty, and RunTags calls nothing that reads it.
    const bool keep = !o.json || !o.csvFile.empty() || !o.pdfFile.empty();
    if (keep) kept.reserve(list.rows.size());
    TagEvaluator evaluator(list, {o.settings.language, o.settings.bandwidth, o.settings.decimalSeparator});
    bool allSet = true;
    for (const TagRow& row : list.rows) {
        const TagResult& r = evaluator.Evaluate(row);
        // A row without a setting turns this false for good, but the loop goes on, so the rows
        // after it are still calculated and written.
        allSet = allSet && r.status == RowStatus::Ok;
        if (o.json) {
            // Calculation() is not told which row is meant, so it is asked right after Evaluate
            // and before the next row. The request is passed only together with it, which keeps
            // the two pointers of TagRowJson both set or both null.
            const RequestResult* calculation = evaluator.Calculation();
            AppendTagRowJson(out.Buffer(), {row.line, row.tag, RowStatusName(r.status), r.message, list.header,
                                            row.cells, calculation != nullptr ? &r.request : nullptr, calculation});
            out.Buffer().Append('\n');
            out.Commit();
        }
        if (keep) kept.push_back(r);
    }
    return allSet;
}

// The CSV to standard output or whole into its file; false after saying why
// it could not be written.
bool WriteCsv(const Options& o, const TagList& list, const std::vector<TagResult>& results, Output& out, Output& err)
{
    const TSprache lang = o.settings.language;
    const std::string csv = ResultsCsv(list, results, lang);
    // An empty failure means carry on. The size is checked before anything is written, so a CSV
    // that is too large reaches neither standard output nor the file.
    std::string failure = ResultsTooLarge(csv.size(), lang);
    if (failure.empty() && o.csvFile == "-") {
        out.Write(csv);
        return true;
    }
    if (failure.empty()) failure = fileio::WriteWholeFile(o.csvFile, csv);
    if (!failure.empty()) {
        err.Write("cx7: cannot write the results to " + TerminalLine(o.csvFile) + ": " + failure + "\n");
        return false;
    }
    // The summary goes to standard error, which leaves standard output to the data; with --json it
    // is left out.
    if (!o.json) err.Write("cx7: " + TerminalLine(o.csvFile) + ": " + ForStderr(SummaryText(results, lang)));
    return true;
}

// The project report whole into its file; false after saying why it could
// not be written.
bool WritePdf(const Options& o, const TagList& list, const std::vector<TagResult>& results, TagsPdfWriter writePdf,
              Output& out, Output& err)
{
    const TSprache lang = o.settings.language;
    // Without a '/' rfind gives npos, and npos + 1 is 0, so the whole name stays; "plant/list.csv"
    // becomes "list.csv".
    const std::string source =
        o.tagsFile == "-" ? std::string(Tr(TxtStandardInput, lang)) : o.tagsFile.substr(o.tagsFile.rfind('/') + 1);
    // What is written stays written, whatever happens while the report is made.
    out.Flush();
    // The report only refers to list, results and source, so source is a named local that lives
    // until the writer returns. A missing writer is reported the same way as one that failed.
    const std::string failure = writePdf != nullptr
                                    ? writePdf(o.pdfFile, {list, results, source, lang, SystemClock().Now()})
                                    : std::string("this cx7 was built without PDF support");
    if (!failure.empty()) {
        err.Write("cx7: cannot write the report to " + TerminalLine(o.pdfFile) + ": " + failure + "\n");
        return false;
    }
    // When the CSV went to a file, WriteCsv has already given this summary, so it is not repeated
    // here.
    if (!o.json && o.csvFile.empty())
        err.Write("cx7: " + TerminalLine(o.pdfFile) + ": " + ForStderr(SummaryText(results, lang)));
    return true;
}

}  // namespace

int RunTags(const Options& o, Output& out, Output& err, TagsPdfWriter writePdf)
{
    const TagListReading reading = ReadTagListFile(o.tagsFile == "-" ? "/dev/stdin" : o.tagsFile, o.settings.language);
    if (reading.problem != FileProblem::None) {
        err.Write("cx7: " + TerminalLine(o.tagsFile) + ": " + ForStderr(reading.message));
        return reading.problem == FileProblem::CannotRead ? kExitNoInput : kExitBadTagList;
    }
    std::vector<TagResult> results;
    const bool allSet = EvaluateRows(o, reading.list, out, results);
    // A failed write ends the run at once: after a failed CSV the report is not attempted, and the
    // I/O status takes precedence over the one for rows without a setting.
    if (!o.csvFile.empty() && !WriteCsv(o, reading.list, results, out, err)) return kExitIoError;
    if (!o.pdfFile.empty() && !WritePdf(o, reading.list, results, writePdf, out, err)) return kExitIoError;
    if (!o.json && o.csvFile.empty() && o.pdfFile.empty())
        out.Write(TagTable(reading.list, results, o.settings.language));
    return allSet ? kExitOk : kExitNoSetting;
}

}  // namespace cx7::cli
