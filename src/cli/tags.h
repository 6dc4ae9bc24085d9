// cx7 --tags: every row of a plant's tag list, as a table on the terminal,
// as CSV beside the list's own columns, or as JSON lines.
#pragma once

#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/output.h"
#include "taglist/evaluate.h"
#include "taglist/tag_list.h"

namespace cx7::cli {

// Exit status: 0 when every row has a setting, 3 when a row has none or a
// problem, 65 when the list cannot be used, 66 when it cannot be read, 74
// when the CSV cannot be written.
int RunTags(const Options& o, Output& out, Output& err);

// The rows as a table a person reads: line, tag, spans, switches (S1 S2 S3),
// the potentiometers to adjust and the status with its message.
std::string TagTable(const taglist::TagList& list, const std::vector<taglist::TagResult>& results, TSprache language);

}  // namespace cx7::cli
