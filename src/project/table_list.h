// A tag list from a table of cells (a workbook's sheet, a tag's stored
// cells): written as CSV and read by the tag lists' own reader, so header
// rows, columns, duplicates and messages follow one set of rules for every
// kind of file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "taglist/tag_list.h"

namespace cx7::project {

struct TableRow {
    std::int64_t number = 0;  // row of the sheet, from 1
    std::vector<std::string> cells;
};

// The rows in order, gaps between row numbers kept as blank lines; each
// TagRow's line (and the header's) is its row number again.
taglist::TagListReading ReadTableAsTagList(const std::vector<TableRow>& rows, TSprache language);

}  // namespace cx7::project
