/*
 * Joins the plant's list columns with the project's result columns into one table and writes that
 * table as CSV text. MakeResultsTable reads the store, and ResultsCsv only formats what it made.
 * ListColumnsWithoutResults goes the other way and finds where the list's own columns end in a
 * header exported earlier. Headings and cells both follow the order of ResultColumn, which is what
 * keeps each value under its name.
 */
#include "project/results_table.h"

#include <algorithm>
#include <array>

#include "project/project_texts.h"
#include "project/setting.h"
#include "taglist/csv.h"
#include "taglist/results_csv.h"
#include "taglist/taglist_texts.h"

namespace cx7::project {

namespace {

// Without this mark Excel tends to read a UTF-8 CSV file in the system's code page and garbles
// umlauts.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Must keep ResultColumn's order, since ResultCells places values by ColumnIndex. An entry too few
// would still compile and leave a null pointer, which ResultColumnNames dereferences.
std::array<const TextPair*, kResultColumnCount> ResultHeadings()
{
    return {&taglist::TxtColSwitches,
            &taglist::TxtColSteps,
            &taglist::TxtColZeroStep,
            &taglist::TxtColSpanStep,
            &taglist::TxtColStatus,
            &TxtColInList,
            &TxtColVerdict,
            &TxtColWorstError,
            &TxtColTechnician,
            &TxtColDate,
            &TxtColRecords};
}

// A text a person typed, for a cell: a leading character a spreadsheet would
// take for a formula gets an apostrophe, as the tag lists' results do.
std::string AsText(std::string text)
{
    // The empty text is tested first because front() needs a character. "-5" becomes "'-5".
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
        text.insert(0, 1, '\'');
    return text;
}

std::vector<std::string> ResultCells(const StoredTag& tag, TSprache lang)
{
    const TagData& t = tag.data;
    const TagSummary& s = tag.summary;
    std::vector<std::string> cells(kResultColumnCount);
    // A tag without a setting has an empty code, for which SwitchesOf gives nothing, so the cell
    // stays blank.
    if (const std::optional<SwitchStates> switches = SwitchesOf(t.switchCode))
        cells[ColumnIndex(ResultColumn::Switches)] = taglist::SwitchGroupsText(*switches);
    cells[ColumnIndex(ResultColumn::Adjust)] = t.adjustments;
    cells[ColumnIndex(ResultColumn::ZeroStep)] = t.zeroStep;
    cells[ColumnIndex(ResultColumn::SpanStep)] = t.spanStep;
    cells[ColumnIndex(ResultColumn::Status)] = StatusText(s.status, lang);
    cells[ColumnIndex(ResultColumn::InList)] = Tr(t.inList ? TxtYes : TxtNo, lang);
    cells[ColumnIndex(ResultColumn::Verdict)] = VerdictWord(s.lastVerdict, lang);
    cells[ColumnIndex(ResultColumn::WorstError)] = s.lastWorstError;
    cells[ColumnIndex(ResultColumn::Technician)] = AsText(s.lastTechnician);
    // Without a date the cell must stay empty; joining regardless would leave a lone blank in it.
    if (!s.lastDate.empty()) cells[ColumnIndex(ResultColumn::Date)] = s.lastDate + " " + s.lastTime;
    cells[ColumnIndex(ResultColumn::Records)] = std::to_string(s.records);
    return cells;
}

}  // namespace

std::vector<std::string> ResultColumnNames(TSprache language)
{
    std::vector<std::string> names;
    for (const TextPair* heading : ResultHeadings()) names.emplace_back(Tr(*heading, language));
    return names;
}

std::size_t ListColumnsWithoutResults(const std::vector<std::string>& header)
{
    // Both languages are tried, as the list may have been exported in another one than is used
    // now.
    for (const TSprache lang : {DEUTSCH, ENGLISCH}) {
        const std::vector<std::string> names = ResultColumnNames(lang);
        // The size test comes first, or the iterator would go before the header's start. All names
        // must match in order: 15 columns ending in the 11 result names give 4, but with one of
        // them renamed all 15 count as the list's.
        if (header.size() >= names.size() &&
            std::equal(names.begin(), names.end(), header.end() - static_cast<std::ptrdiff_t>(names.size())))
            return header.size() - names.size();
    }
    return header.size();
}

ResultsTable MakeResultsTable(ProjectStore& store, TSprache language)
{
    ResultsTable table;
    table.language = language;
    table.decimalSeparator = store.Header().decimalSeparator;
    table.header = store.ListColumns();
    // Taken before the result names are appended, as it marks the border between the two groups.
    table.listColumns = table.header.size();
    for (std::string& name : ResultColumnNames(language)) table.header.push_back(std::move(name));
    for (const StoredTag& tag : store.Tags(TagDetail::WithCells)) {
        std::vector<std::string> row(table.listColumns);
        // By name, so a tag of an earlier list with other columns fills what it has.
        for (const ListCell& cell : tag.data.cells) {
            // Searches only the list's own columns, so a cell that shares a result column's name
            // cannot land there. A cell whose column the current list lacks is left out.
            const auto at = std::find(table.header.begin(),
                                      table.header.begin() + static_cast<std::ptrdiff_t>(table.listColumns), cell.name);
            if (at != table.header.begin() + static_cast<std::ptrdiff_t>(table.listColumns) &&
                row[static_cast<std::size_t>(at - table.header.begin())].empty())
                row[static_cast<std::size_t>(at - table.header.begin())] = cell.value;
        }
        // The row already has listColumns fields, empty ones included, so the results start right
        // under their headings.
        for (std::string& cell : ResultCells(tag, language)) row.push_back(std::move(cell));
        table.rows.push_back(std::move(row));
    }
    return table;
}

std::string ResultsCsv(const ResultsTable& table)
{
    // With a decimal comma a value such as "1,5" would otherwise collide with the delimiter.
    const char delimiter = table.decimalSeparator == U',' ? ';' : ',';
    std::string out(kBom);
    const auto line = [&out, delimiter](const std::vector<std::string>& fields, taglist::FieldQuoting quoting) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i > 0) out += delimiter;
            taglist::AppendCsvField(out, fields[i], delimiter, quoting);
        }
        out += "\r\n";
    };
    line(table.header, taglist::FieldQuoting::HeaderField);
    for (const auto& row : table.rows) line(row, taglist::FieldQuoting::WhereNeeded);
    return out;
}

}  // namespace cx7::project
