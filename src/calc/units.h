// The units of the two sides and their texts: "mA", "mV" and "V" as the
// window, the check record, the report, the tag lists and cx7 write them,
// and as they read them, in any letter case.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace cx7 {

// The values are the unit buttons' Tags and the stored "InValue" / "OutValue".
enum class InputUnit : std::uint8_t { mA = 0, mV = 1, V = 2 };
enum class OutputUnit : std::uint8_t { mA = 0, V = 1 };

// Each side's units in the order of their values, with their texts.
inline constexpr std::array<InputUnit, 3> kInputUnits{InputUnit::mA, InputUnit::mV, InputUnit::V};
inline constexpr std::array<OutputUnit, 2> kOutputUnits{OutputUnit::mA, OutputUnit::V};
inline constexpr std::array<std::string_view, kInputUnits.size()> kInputUnitTexts{"mA", "mV", "V"};
inline constexpr std::array<std::string_view, kOutputUnits.size()> kOutputUnitTexts{"mA", "V"};

static_assert(kInputUnits[1] == InputUnit::mV && kInputUnits[2] == InputUnit::V && kOutputUnits[1] == OutputUnit::V,
              "each unit stands at its value");

constexpr std::string_view UnitText(InputUnit unit)
{
    return kInputUnitTexts[static_cast<std::size_t>(unit)];
}

constexpr std::string_view UnitText(OutputUnit unit)
{
    return kOutputUnitTexts[static_cast<std::size_t>(unit)];
}

// ASCII letters compared without regard to case ("mA", "MA"); every other
// byte as it is.
constexpr bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// The unit a text names, in any letter case; nothing for another text.
constexpr std::optional<InputUnit> InputUnitFromText(std::string_view text)
{
    for (const InputUnit unit : kInputUnits)
        if (EqualsIgnoringCase(text, UnitText(unit))) return unit;
    return std::nullopt;
}

constexpr std::optional<OutputUnit> OutputUnitFromText(std::string_view text)
{
    for (const OutputUnit unit : kOutputUnits)
        if (EqualsIgnoringCase(text, UnitText(unit))) return unit;
    return std::nullopt;
}

}  // namespace cx7
