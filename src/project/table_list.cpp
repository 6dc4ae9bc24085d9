#include "project/table_list.h"

#include <algorithm>

#include "taglist/csv.h"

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
    list.headerLine = rowOf(list.headerLine);
    for (taglist::TagRow& row : list.rows) row.line = rowOf(row.line);
    for (auto& lines : list.duplicates)
        for (std::int64_t& l : lines) l = rowOf(l);
    return reading;
}

}  // namespace cx7::project
