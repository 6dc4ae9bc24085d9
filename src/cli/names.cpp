/*
 * Translates between typed names and enum values. Languages and bandwidths have one table each
 * that serves both directions: Lookup reads a name in any letter case, NameOf writes the spelling
 * held in the table. Units are passed on to shared text functions instead.
 */
#include "cli/names.h"

#include <array>
#include <utility>

namespace cx7::cli {

namespace {

template <typename T, std::size_t N>
std::optional<T> Lookup(const std::array<std::pair<std::string_view, T>, N>& table, std::string_view text)
{
    for (const auto& [name, value] : table)
        if (EqualsIgnoringCase(name, text)) return value;
    // No match is no error here; the caller words the message, as the option parser does.
    return std::nullopt;
}

// An entry added here is both accepted and written; the array's size must grow with it.
constexpr std::array<std::pair<std::string_view, TSprache>, 2> kLanguages{{{"de", DEUTSCH}, {"en", ENGLISCH}}};
constexpr std::array<std::pair<std::string_view, Bandwidth>, 2> kBandwidths{
    {{"10Hz", Bandwidth::Below10Hz}, {"10kHz", Bandwidth::Above10kHz}}};

template <typename T, std::size_t N>
std::string_view NameOf(const std::array<std::pair<std::string_view, T>, N>& table, T value)
{
    for (const auto& [name, v] : table)
        if (v == value) return name;
    // Reached only for a value the table lacks, so the output still shows something.
    return "?";
}

}  // namespace

std::optional<InputUnit> ParseInputUnit(std::string_view text)
{
    return InputUnitFromText(text);
}

std::optional<OutputUnit> ParseOutputUnit(std::string_view text)
{
    return OutputUnitFromText(text);
}

std::optional<TSprache> ParseLanguage(std::string_view text)
{
    return Lookup(kLanguages, text);
}

std::optional<Bandwidth> ParseBandwidth(std::string_view text)
{
    return Lookup(kBandwidths, text);
}

std::string_view UnitName(InputUnit unit)
{
    return UnitText(unit);
}

std::string_view UnitName(OutputUnit unit)
{
    return UnitText(unit);
}

std::string_view LanguageName(TSprache language)
{
    return NameOf(kLanguages, language);
}

std::string_view BandwidthName(Bandwidth bandwidth)
{
    return NameOf(kBandwidths, bandwidth);
}

}  // namespace cx7::cli
