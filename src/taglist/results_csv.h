// The results of a tag list as CSV: the list's own columns as they were,
// then Status, Message, Switches, S1, S2, S3, the chosen ranges, the two
// adjustment steps and the power supply terminals. Written in the list's
// encoding, delimiter and line breaks, so a spreadsheet opens it as it
// opened the list; the switch codes are written so that it keeps them as
// text ("1111000000 10011 110", "S1 1111000000"), never as numbers.
#pragma once

#include <string>
#include <vector>

#include "taglist/evaluate.h"
#include "taglist/tag_list.h"

namespace cx7::taglist {

// One row's result columns, in the order of kResultColumns, in the language
// the row was evaluated in; all but Status and Message are empty without a
// setting.
std::vector<std::string> ResultCells(const TagResult& result);

// One adjustment step in one cell, "Terminals 1 (+) and 4 (-): apply 0 mA;
// terminals 5 (+) and 6 (-): read -2.500 V".
std::string StepCellText(const StepCell& step, TSprache language);

// The switches in their three groups, "1111000000 10011 110" (S1, S2, S3;
// 1 = ON), for tables a person reads.
std::string SwitchGroupsText(const SwitchStates& states);

// The potentiometers a row needs adjusted: "ZERO SPAN", "ZERO", "SPAN", or
// "-" for none; "" without a setting.
std::string AdjustmentsText(const TagResult& result, TSprache language);

// The whole file as bytes; results[i] belongs to list.rows[i]. The header
// of the result columns is in `language`, the run's language.
std::string ResultsCsv(const TagList& list, const std::vector<TagResult>& results, TSprache language);

// Why results of this many bytes are not written, in the language; "" when
// they may be. What the program writes, it reads again.
std::string ResultsTooLarge(std::size_t bytes, TSprache language);

// The same written to path whole and safely (see WriteWholeFile): "" on
// success, else the reason (errorNumber: its errno, 0 when the results
// are too large or were written).
std::string SaveResultsCsv(const std::string& path, const TagList& list, const std::vector<TagResult>& results,
                           TSprache language, int* errorNumber = nullptr);

}  // namespace cx7::taglist
