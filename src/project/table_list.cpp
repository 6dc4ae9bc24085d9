#include "project/table_list.h"

#include <algorithm>

#include "taglist/csv.h"
#include "taglist/range_text.h"

namespace cx7::project {

namespace {

// Every delimiter the reader might take is quoted, so a title row above the
// header can never make it choose another than ','.
bool NeedsQuotes(const std::string& cell)
{
    return cell.find_first_of(",;\t\"\r\n") != std::string::npos;
}

void AppendCell(std::string& text, const std::string& cell)
{
    if (!NeedsQuotes(cell)) {
        text += cell;
        return;
    }
    text += '"';
    for (const char c : cell) {
        if (c == '"') text += '"';
        text += c;
    }
    text += '"';
}

std::int64_t LinesIn(const std::string& cell)
{
    std::int64_t breaks = 0;
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] == '\n' || (cell[i] == '\r' && (i + 1 == cell.size() || cell[i + 1] != '\n'))) ++breaks;
    }
    return breaks;
}

// "A", ..., "Z", "AA": how a spreadsheet names column n (from 1).
std::string ColumnLetters(std::size_t n)
{
    std::string letters;
    for (; n > 0; n = (n - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
}

// A sheet's column with values but no name in the header row is known by
// its letter, as the spreadsheet shows it; so a note beside the list is a
// column of its own, not a row with more fields than the header.
void NameUnnamedColumns(taglist::TagList& list)
{
    std::size_t named = 0;
    for (std::size_t i = 0; i < list.header.size(); ++i) {
        if (!taglist::TrimBlanks(list.header[i]).empty()) {
            named = i + 1;
            continue;
        }
        const bool used = std::any_of(list.rows.begin(), list.rows.end(), [i](const taglist::TagRow& row) {
            return i < row.cells.size() && !taglist::TrimBlanks(row.cells[i]).empty();
        });
        if (!used) continue;
        list.header[i] = ColumnLetters(i + 1);
        named = i + 1;
    }
    list.headerFieldCount = std::max(list.headerFieldCount, named);
}

}  // namespace

taglist::TagListReading ReadTableAsTagList(const std::vector<TableRow>& rows, TSprache language)
{
    std::string text;
    // Line of the CSV where each sheet row starts, and that row's number.
    std::vector<std::pair<std::int64_t, std::int64_t>> lineToRow;
    std::int64_t line = 1;
    std::int64_t previous = 0;
    for (const TableRow& row : rows) {
        for (std::int64_t gap = previous + 1; gap < row.number; ++gap, ++line) text += "\r\n";
        previous = row.number;
        lineToRow.emplace_back(line, row.number);
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            if (i > 0) text += ',';
            AppendCell(text, row.cells[i]);
            line += LinesIn(row.cells[i]);
        }
        text += "\r\n";
        ++line;
    }
    taglist::TagListReading reading = taglist::ReadTagList(text, language);
    const auto rowOf = [&lineToRow](std::int64_t csvLine) {
        const auto at = std::lower_bound(lineToRow.begin(), lineToRow.end(), std::make_pair(csvLine, std::int64_t{0}));
        return at != lineToRow.end() && at->first == csvLine ? at->second : csvLine;
    };
    taglist::TagList& list = reading.list;
    if (reading.problem == taglist::FileProblem::None) NameUnnamedColumns(list);
    list.headerLine = rowOf(list.headerLine);
    for (taglist::TagRow& row : list.rows) row.line = rowOf(row.line);
    for (auto& lines : list.duplicates)
        for (std::int64_t& l : lines) l = rowOf(l);
    return reading;
}

}  // namespace cx7::project
