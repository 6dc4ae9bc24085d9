// What cx7 --project writes: the tags as a table or JSON lines, a tag's
// history, and the reports of an import and a merge.
#pragma once

#include <string>
#include <vector>

#include "cli/text_buffer.h"
#include "project/project.h"

namespace cx7::cli {

// One row per tag: tag, input, output, switches, status (and "no longer in
// the list"), last verdict, number of records.
std::string TagsTable(const std::vector<project::StoredTag>& tags, TSprache language);

// One JSON object per tag and line.
void AppendTagJson(TextBuffer& out, const project::StoredTag& tag, TSprache language);

// A record as the terminal shows it, after a heading with its number, id,
// moment, technician and whether the unit was adjusted.
std::string HumanHistoryRecord(const project::StoredRecord& record, int number, int count);

// One JSON object per record and line: its id, tag, moment, setting and
// "check" as cx7 --check --json writes it.
void AppendRecordJson(TextBuffer& out, const project::StoredRecord& record);

// What an import did and the rows it did not take or could not set.
std::string ImportReport(const std::string& projectName, const project::ImportResult& result,
                         const project::ListSource& source, bool workbook, TSprache language);

std::string MergeReport(const std::string& projectName, const std::string& otherName,
                        const project::MergeResult& result, TSprache language);

// A text of a list or a record for the terminal (TerminalLine).
std::string ForTerminal(std::string_view text);

}  // namespace cx7::cli
