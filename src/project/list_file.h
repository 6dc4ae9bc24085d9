// The plant's list from a file, whatever the spreadsheet saved: CSV through
// the tag lists' reader, or a sheet of an .xlsx or .ods workbook (found by
// its content, not its name).
#pragma once

#include <string>
#include <string_view>

#include "project/project.h"
#include "taglist/tag_list.h"

namespace cx7::project {

struct ListFileReading {
    taglist::TagListReading reading;  // problem and message as the tag lists give them
    ListSource source;                // the file's name and the sheet read
    bool workbook = false;
};

// sheet: a workbook's sheet by name; "" the first. A CSV file with a sheet
// named is refused.
ListFileReading ReadListFile(const std::string& path, std::string_view sheet, TSprache language);

// The same from bytes in memory; name is the file's name.
ListFileReading ReadListBytes(std::string_view bytes, const std::string& name, std::string_view sheet,
                              TSprache language);

}  // namespace cx7::project
