// cx7 --tags: every row of a plant's tag list, as a table on the terminal,
// as CSV beside the list's own columns, or as JSON lines.
#pragma once

#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/output.h"
#include "record/record_date.h"
#include "taglist/evaluate.h"
#include "taglist/tag_list.h"

namespace cx7::cli {

// The project report of a tag list (--pdf); source is the list's name as
// the index shows it.
struct TagsReport {
    const taglist::TagList& list;
    const std::vector<taglist::TagResult>& results;
    const std::string& source;
    TSprache language;
    RecordTime now;  // the date on every page
};
// Writes it whole or not at all; "" or the reason. The report needs Qt, so
// the program that has it hands its writer in.
using TagsPdfWriter = std::string (*)(const std::string& path, const TagsReport& report);

// Exit status: 0 when every row has a setting, 3 when a row has none or a
// problem, 65 when the list cannot be used, 66 when it cannot be read, 74
// when the CSV or the project report (--pdf) cannot be written.
int RunTags(const Options& o, Output& out, Output& err, TagsPdfWriter writePdf);

// The rows as a table a person reads: line, tag, spans, switches (S1 S2 S3),
// the potentiometers to adjust and the status with its message.
std::string TagTable(const taglist::TagList& list, const std::vector<taglist::TagResult>& results, TSprache language);

}  // namespace cx7::cli
