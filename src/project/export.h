// The project's results written to a file a spreadsheet opens: CSV with
// the codes kept as text, or an .xlsx workbook (libxlsxwriter) with text,
// number and date cells.
#pragma once

#include <string>

#include "project/results_table.h"

namespace cx7::project {

// Write whole or not at all; "" or the reason.
std::string SaveResultsCsv(const std::string& path, const ResultsTable& table);
std::string SaveResultsXlsx(const std::string& path, const ResultsTable& table);

}  // namespace cx7::project
