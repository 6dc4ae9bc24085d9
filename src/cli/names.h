// Names of units, languages and bandwidths as typed on the command line and
// written in JSON.
#pragma once

#include <optional>
#include <string_view>

#include "calc/entry_check.h"
#include "device/globals.h"

namespace cx7::cli {

// Any letter case: "mA", "MA" and "ma" are the same unit. The units' texts
// are the core's (calc/units.h).
std::optional<InputUnit> ParseInputUnit(std::string_view text);
std::optional<OutputUnit> ParseOutputUnit(std::string_view text);
std::optional<TSprache> ParseLanguage(std::string_view text);
std::optional<Bandwidth> ParseBandwidth(std::string_view text);

std::string_view UnitName(InputUnit unit);
std::string_view UnitName(OutputUnit unit);
std::string_view LanguageName(TSprache language);
std::string_view BandwidthName(Bandwidth bandwidth);

}  // namespace cx7::cli
