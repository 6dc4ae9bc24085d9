// The project's results as a table for a spreadsheet: every tag with the
// list's own columns first, in their order, then its setting, status and
// latest check (verdict, worst error, technician, date). Nothing here writes
// a file, so the page shares it (export.h writes them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "project/store.h"

namespace cx7::project {

struct ResultsTable {
    std::vector<std::string> header;
    std::size_t listColumns = 0;  // the first ones: the list's own
    std::vector<std::vector<std::string>> rows;
    TSprache language = DEUTSCH;
    char32_t decimalSeparator = U'.';
};

// The result columns after the list's own, in order.
enum class ResultColumn : std::uint8_t {
    Switches,  // grouped, "1111000000 10011 110"
    Adjust,
    ZeroStep,
    SpanStep,
    Status,
    InList,
    Verdict,
    WorstError,  // % of span, as shown
    Technician,
    Date,  // "YYYY-MM-DD HH:MM", local
    Records,
};
inline constexpr std::size_t kResultColumnCount = 11;

constexpr std::size_t ColumnIndex(ResultColumn c)
{
    return static_cast<std::size_t>(c);
}

// The names of the result columns in a language; a list whose last columns
// are these (in either language) has been exported before, and an import
// leaves them out.
std::vector<std::string> ResultColumnNames(TSprache language);
std::size_t ListColumnsWithoutResults(const std::vector<std::string>& header);

ResultsTable MakeResultsTable(ProjectStore& store, TSprache language);

// UTF-8 with a byte-order mark, CR LF, ';' between fields where the
// decimal separator is ',' (else ','), fields quoted where needed.
std::string ResultsCsv(const ResultsTable& table);

}  // namespace cx7::project
