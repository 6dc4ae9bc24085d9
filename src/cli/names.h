// Names of units, languages and bandwidths as typed on the command line and
// written in JSON.
#pragma once

#include <optional>
#include <string_view>

#include "calc/entry_check.h"
#include "device/globals.h"

namespace cx7::cli {

// Any letter case: "mA", "MA" and "ma" are the same unit.
std::optional<InputUnit> ParseInputUnit(std::string_view text);
std::optional<OutputUnit> ParseOutputUnit(std::string_view text);
std::optional<TSprache> ParseLanguage(std::string_view text);
std::optional<Bandwidth> ParseBandwidth(std::string_view text);

std::string_view UnitName(InputUnit unit);
std::string_view UnitName(OutputUnit unit);
std::string_view LanguageName(TSprache language);
std::string_view BandwidthName(Bandwidth bandwidth);

// The one character a UTF-8 text holds; nothing when it holds none, more
// than one, or is not valid UTF-8.
std::optional<char32_t> SingleCodePoint(std::string_view utf8);

// How many characters a UTF-8 text holds, for widths and length limits.
std::size_t CharacterCount(std::string_view utf8);

}  // namespace cx7::cli
