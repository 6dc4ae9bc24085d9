// The words the project file uses for the program's enumerations: the
// schema's CHECK constraints name the same (schema.sql).
#pragma once

#include <optional>
#include <string_view>

#include "calc/entry_check.h"
#include "device/globals.h"
#include "record/check_record.h"

namespace cx7::project {

std::string_view LanguageCode(TSprache language);  // "de", "en"
std::optional<TSprache> LanguageFromCode(std::string_view code);

std::string_view BandwidthText(Bandwidth bandwidth);  // "10Hz", "10kHz"
std::optional<Bandwidth> BandwidthFromText(std::string_view text);

// A unit is written as the core writes it (UnitText, calc/units.h) and read
// back only in exactly that spelling, as the schema allows it.
std::optional<InputUnit> InputUnitFromText(std::string_view text);
std::optional<OutputUnit> OutputUnitFromText(std::string_view text);

std::optional<Verdict> VerdictFromName(std::string_view name);  // VerdictName's words

std::string_view ReadingStateName(ReadingState state);  // "empty", "unreadable", "read"
std::optional<ReadingState> ReadingStateFromName(std::string_view name);

std::string_view ColumnName(Column column);  // "found", "left"

}  // namespace cx7::project
