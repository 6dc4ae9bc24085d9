/*
 * Saves a results table as CSV or as a spreadsheet. CSV text goes straight to the whole-file
 * writer. A workbook is first built and closed in a scratch file, then read back and written to
 * the target in the same way, so a failure while building it does not touch the target. Cells
 * become numbers or dates only where their column and text allow it; the rest are written as text.
 */
#include "project/export.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <memory>

#include "calc/utf8.h"
#include "fileio/whole_file.h"
#include "project/moment.h"
#include "project/project_texts.h"
#include "project/setting.h"
#include "record/record_date.h"
#include "taglist/csv.h"
#include "taglist/results_csv.h"
#include "taglist/taglist_texts.h"

namespace cx7::project {

namespace {

// ---- xlsx ----

struct WorkbookCloser {
    // Reached only when the writer goes away before Write has released the workbook, as when no
    // sheet could be added; the close result is dropped then.
    void operator()(lxw_workbook* workbook) const { workbook_close(workbook); }
};

// A file in the temporary folder, removed with the object: where the
// library writes the workbook before it replaces the target whole.
class ScratchPath {
public:
    ScratchPath()
    {
        std::error_code error;
        const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
        path_ =
            (error ? std::filesystem::path("/tmp") : folder) / ("cx7-" + NewId(SystemMoment().unixMillis) + ".xlsx");
    }
    ~ScratchPath()
    {
        // The error_code overload reports failure without throwing, which matters in a destructor;
        // a file that was never created is no problem either.
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    // A copy would remove the file while the other object still names it.
    ScratchPath(const ScratchPath&) = delete;
    ScratchPath& operator=(const ScratchPath&) = delete;
    std::string Text() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// The cell's text as a number, when it is one written in its shortest form
// (so the spreadsheet shows exactly the text); nothing otherwise, e.g. for
// "007" or "4.50", which stay text.
std::optional<double> PlainNumber(const std::string& text)
{
    if (text.empty() || text.size() > 17) return std::nullopt;
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12 V" stops at the blank and is no number.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    std::array<char, 32> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    // Writing the value back must reproduce the text. "12.5" does; "1e3" comes back as "1000" and
    // so stays text.
    if (std::string_view(digits.data(), static_cast<std::size_t>(written.ptr - digits.data())) != text)
        return std::nullopt;
    return value;
}

// "0,125" with the separator of the project as a number.
std::optional<double> ShownNumber(std::string text, char32_t separator)
{
    const std::string sep = Utf8(separator);
    // Only the first separator is replaced, so "1,2,3" becomes "1.2,3", which the end check below
    // rejects.
    if (sep != ".")
        if (const auto at = text.find(sep); at != std::string::npos) text.replace(at, sep.size(), ".");
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<lxw_datetime> DateOf(const std::string& text)
{
    // Expects the length of "2024-03-05 14:07": the date fills the first ten characters, the hour
    // starts at 11 and the minute at 14, giving 14 and 7.
    if (text.size() != 16) return std::nullopt;
    const std::optional<CalendarDate> date = ParseIsoDate(text.substr(0, 10));
    if (!date) return std::nullopt;
    return lxw_datetime{date->year,
                        date->month,
                        date->day,
                        (text[11] - '0') * 10 + (text[12] - '0'),
                        (text[14] - '0') * 10 + (text[15] - '0'),
                        0.0};
}

// Good for one Write: that call gives up the workbook, and a second one would return the failure
// text for a missing workbook.
class XlsxWriter {
public:
    explicit XlsxWriter(const std::string& path)
    {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;  // row by row: a large list never sits whole in memory
        workbook_.reset(workbook_new_opt(path.c_str(), &options));
        // A constructor cannot return the failure, so the empty pointer stands for it and Write
        // reports it.
        if (!workbook_) return;
        bold_ = workbook_add_format(workbook_.get());
        format_set_bold(bold_);
        text_ = workbook_add_format(workbook_.get());
        format_set_num_format(text_, "@");
        error_ = workbook_add_format(workbook_.get());
        format_set_num_format(error_, "0.000");
        date_ = workbook_add_format(workbook_.get());
        format_set_num_format(date_, "yyyy-mm-dd hh:mm");
    }

    std::string Write(const ResultsTable& table)
    {
        if (!workbook_) return "the workbook cannot be made";
        lxw_worksheet* sheet =
            workbook_add_worksheet(workbook_.get(), std::string(Tr(TxtResultsSheet, table.language)).c_str());
        if (sheet == nullptr) return "the workbook cannot be made";
        SetWidths(sheet, table);
        worksheet_freeze_panes(sheet, 1, 0);
        for (std::size_t c = 0; c < table.header.size(); ++c)
            Check(worksheet_write_string(sheet, 0, Col(c), table.header[c].c_str(), bold_));
        // Rows go out in ascending order because constant_memory flushes a row once a later one is
        // started. The header holds sheet row 0, so table row 0 lands in sheet row 1.
        for (std::size_t r = 0; r < table.rows.size(); ++r)
            for (std::size_t c = 0; c < table.rows[r].size(); ++c)
                WriteCell(sheet, static_cast<lxw_row_t>(r + 1), c, table);
        // The filter covers the header row and the data rows. Without a header, size() - 1 would
        // wrap around to a huge column.
        if (!table.header.empty())
            worksheet_autofilter(sheet, 0, 0, static_cast<lxw_row_t>(table.rows.size()), Col(table.header.size() - 1));
        // Released first, so that the deleter does not close the workbook a second time. The
        // library assembles the file during this close, hence its result counts; an earlier cell
        // failure is reported in preference to it.
        const lxw_error closed = workbook_close(workbook_.release());
        if (failure_ != LXW_NO_ERROR) return lxw_strerror(failure_);
        return closed == LXW_NO_ERROR ? std::string() : std::string(lxw_strerror(closed));
    }

private:
    static lxw_col_t Col(std::size_t c) { return static_cast<lxw_col_t>(c); }

    void Check(lxw_error error)
    {
        // Keeps the first failure, which later ones must not hide; writing continues and Write
        // returns it at the end.
        if (error != LXW_NO_ERROR && failure_ == LXW_NO_ERROR) failure_ = error;
    }

    void WriteCell(lxw_worksheet* sheet, lxw_row_t row, std::size_t c, const ResultsTable& table)
    {
        // Undoes the header offset: sheet row 1 is table row 0. Row 0 must not be passed here.
        const std::string& text = table.rows[row - 1][c];
        if (text.empty()) return;
        // Position among the result columns: with 4 list columns, column 6 is result 2. For a list
        // column the unsigned difference wraps around, so the test for list columns has to come
        // first below.
        const std::size_t result = c - table.listColumns;
        std::optional<double> number;
        if (c < table.listColumns) {
            number = PlainNumber(text);
        } else if (result == ColumnIndex(ResultColumn::Records)) {
            number = PlainNumber(text);
        } else if (result == ColumnIndex(ResultColumn::WorstError)) {
            // The error keeps its numeric value and gets three decimals from its format. Text that
            // does not parse falls through to a text cell, as an unreadable date does.
            if (const auto shown = ShownNumber(text, table.decimalSeparator)) {
                Check(worksheet_write_number(sheet, row, Col(c), *shown, error_));
                return;
            }
        } else if (result == ColumnIndex(ResultColumn::Date)) {
            if (std::optional<lxw_datetime> when = DateOf(text)) {
                Check(worksheet_write_datetime(sheet, row, Col(c), &*when, date_));
                return;
            }
        }
        if (number) {
            Check(worksheet_write_number(sheet, row, Col(c), *number, nullptr));
        } else {
            // Codes and every other text as text cells, shown as text.
            Check(worksheet_write_string(sheet, row, Col(c), text.c_str(), text_));
        }
    }

    void SetWidths(lxw_worksheet* sheet, const ResultsTable& table)
    {
        for (std::size_t c = 0; c < table.header.size(); ++c) {
            // Counts characters, not bytes, so an umlaut does not widen the column. A header of 10
            // characters asks for 13; if the longest cell has 20, the width becomes 21, and 60 is
            // the limit.
            std::size_t widest = CharacterCount(table.header[c]) + 3;  // the filter's button
            for (const auto& row : table.rows)
                if (c < row.size()) widest = std::max(widest, CharacterCount(row[c]));
            worksheet_set_column(sheet, Col(c), Col(c), static_cast<double>(std::min<std::size_t>(widest + 1, 60)),
                                 nullptr);
        }
    }

    std::unique_ptr<lxw_workbook, WorkbookCloser> workbook_;
    // The formats belong to the workbook and are freed with it, so they must not be used after the
    // close.
    lxw_format* bold_ = nullptr;
    lxw_format* text_ = nullptr;
    lxw_format* error_ = nullptr;
    lxw_format* date_ = nullptr;
    lxw_error failure_ = LXW_NO_ERROR;
};

}  // namespace

std::string SaveResultsCsv(const std::string& path, const ResultsTable& table)
{
    return fileio::WriteWholeFile(path, ResultsCsv(table));
}

std::string SaveResultsXlsx(const std::string& path, const ResultsTable& table)
{
    // Declared before the writer, so the file outlives it and is removed on each return below.
    const ScratchPath scratch;
    // Write has closed the workbook by the time it returns, so the file is complete when it is
    // read back.
    if (std::string failure = XlsxWriter(scratch.Text()).Write(table); !failure.empty()) return failure;
    std::string bytes;
    // npos as the limit means the size is not restricted.
    if (std::string failure = fileio::ReadWholeFile(scratch.Text(), bytes, std::string::npos); !failure.empty())
        return failure;
    return fileio::WriteWholeFile(path, bytes);
}

}  // namespace cx7::project
