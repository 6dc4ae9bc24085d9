/*
 * Translates the program's enumerations to the words kept in the project file and back. Languages,
 * bandwidths and reading states go both ways through one constant table each, so the two
 * directions cannot drift apart; verdicts are just read here, and units are compared with the
 * core's own UnitText. Reading gives nothing for an unknown word and leaves the decision to the
 * caller, while writing gives some word in every case.
 */
#include "project/stored_names.h"

#include <array>
#include <utility>

namespace cx7::project {

namespace {

// Compares byte for byte, letter case included: "de" gives DEUTSCH, "DE" gives nothing.
template <typename T, std::size_t N>
std::optional<T> Find(const std::array<std::pair<std::string_view, T>, N>& table, std::string_view text)
{
    for (const auto& [name, value] : table)
        if (name == text) return value;
    return std::nullopt;
}

// A value that is not in the table gets the first entry's name, so the order of a table matters:
// its first row is the fallback. The view points into a string literal and stays valid after the
// call.
template <typename T, std::size_t N>
std::string_view NameOf(const std::array<std::pair<std::string_view, T>, N>& table, T value)
{
    for (const auto& [name, v] : table)
        if (v == value) return name;
    return table[0].first;
}

// The unit whose text is exactly text.
template <typename Unit, std::size_t N>
std::optional<Unit> ExactUnit(const std::array<Unit, N>& units, std::string_view text)
{
    for (const Unit unit : units)
        if (UnitText(unit) == text) return unit;
    return std::nullopt;
}

constexpr std::array<std::pair<std::string_view, TSprache>, 2> kLanguages{{{"de", DEUTSCH}, {"en", ENGLISCH}}};
constexpr std::array<std::pair<std::string_view, Bandwidth>, 2> kBandwidths{
    {{"10Hz", Bandwidth::Below10Hz}, {"10kHz", Bandwidth::Above10kHz}}};
constexpr std::array<std::pair<std::string_view, Verdict>, 4> kVerdicts{{{"passed", Verdict::Passed},
                                                                         {"failed", Verdict::Failed},
                                                                         {"incomplete", Verdict::Incomplete},
                                                                         {"undecided", Verdict::Undecided}}};
constexpr std::array<std::pair<std::string_view, ReadingState>, 3> kReadingStates{
    {{"empty", ReadingState::Empty}, {"unreadable", ReadingState::Unreadable}, {"read", ReadingState::Read}}};

}  // namespace

std::string_view LanguageCode(TSprache language)
{
    return NameOf(kLanguages, language);
}

std::optional<TSprache> LanguageFromCode(std::string_view code)
{
    return Find(kLanguages, code);
}

std::string_view BandwidthText(Bandwidth bandwidth)
{
    return NameOf(kBandwidths, bandwidth);
}

std::optional<Bandwidth> BandwidthFromText(std::string_view text)
{
    return Find(kBandwidths, text);
}

std::optional<InputUnit> InputUnitFromText(std::string_view text)
{
    return ExactUnit(kInputUnits, text);
}

std::optional<OutputUnit> OutputUnitFromText(std::string_view text)
{
    return ExactUnit(kOutputUnits, text);
}

std::optional<Verdict> VerdictFromName(std::string_view name)
{
    return Find(kVerdicts, name);
}

std::string_view ReadingStateName(ReadingState state)
{
    return NameOf(kReadingStates, state);
}

std::optional<ReadingState> ReadingStateFromName(std::string_view name)
{
    return Find(kReadingStates, name);
}

// Any value other than AsLeft is written as "found".
std::string_view ColumnName(Column column)
{
    return column == Column::AsLeft ? "left" : "found";
}

}  // namespace cx7::project
