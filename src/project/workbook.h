// The first (or a named) sheet of a workbook, .xlsx (Office Open XML) or
// .ods (OpenDocument), as a table of cell texts, ready for the tag lists'
// reader. The archive is read by libzip and its XML by expat, part by part
// in chunks; everything a hostile file could make large is bounded and
// refused with a message rather than taken.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "device/globals.h"
#include "project/table_list.h"

namespace cx7::project {

struct WorkbookLimits {
    std::uint64_t partBytes = std::uint64_t{256} << 20;   // one part unpacked
    std::uint64_t totalBytes = std::uint64_t{512} << 20;  // all parts read
    std::int64_t parts = 10000;
    std::size_t columns = 1000;  // as a CSV list may have
    std::int64_t rows = 1048576;
    std::size_t cells = 4000000;  // kept, blanks before a value included
    std::size_t textBytes = std::size_t{32} << 20;
    std::size_t cellCharacters = 32767;  // what a spreadsheet cell holds
};

struct WorkbookReading {
    std::string sheet;           // the name of the sheet read
    std::vector<TableRow> rows;  // rows with at least one value, ascending
    std::string message;         // why it was refused, in the language asked for; "" when read
};

// Whether the bytes are a zip archive or an OLE container (an encrypted
// workbook or an old .xls): anything a workbook reader should see.
bool LooksLikeWorkbook(std::string_view bytes);

// The named sheet, or the first when sheet is "".
WorkbookReading ReadWorkbook(std::string_view bytes, std::string_view sheet, TSprache language,
                             const WorkbookLimits& limits = {});

}  // namespace cx7::project
