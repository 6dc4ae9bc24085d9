#include "cli/names.h"

#include <array>
#include <utility>

namespace cx7::cli {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

template <typename T, std::size_t N>
std::optional<T> Lookup(const std::array<std::pair<std::string_view, T>, N>& table, std::string_view text)
{
    for (const auto& [name, value] : table)
        if (EqualsIgnoringCase(name, text)) return value;
    return std::nullopt;
}

constexpr std::array<std::pair<std::string_view, InputUnit>, 3> kInputUnits{
    {{"mA", InputUnit::mA}, {"mV", InputUnit::mV}, {"V", InputUnit::V}}};
constexpr std::array<std::pair<std::string_view, OutputUnit>, 2> kOutputUnits{
    {{"mA", OutputUnit::mA}, {"V", OutputUnit::V}}};
constexpr std::array<std::pair<std::string_view, TSprache>, 2> kLanguages{{{"de", DEUTSCH}, {"en", ENGLISCH}}};
constexpr std::array<std::pair<std::string_view, Bandwidth>, 2> kBandwidths{
    {{"10Hz", Bandwidth::Below10Hz}, {"10kHz", Bandwidth::Above10kHz}}};

template <typename T, std::size_t N>
std::string_view NameOf(const std::array<std::pair<std::string_view, T>, N>& table, T value)
{
    for (const auto& [name, v] : table)
        if (v == value) return name;
    return "?";
}

}  // namespace

std::optional<InputUnit> ParseInputUnit(std::string_view text)
{
    return Lookup(kInputUnits, text);
}

std::optional<OutputUnit> ParseOutputUnit(std::string_view text)
{
    return Lookup(kOutputUnits, text);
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
    return NameOf(kInputUnits, unit);
}

std::string_view UnitName(OutputUnit unit)
{
    return NameOf(kOutputUnits, unit);
}

std::string_view LanguageName(TSprache language)
{
    return NameOf(kLanguages, language);
}

std::string_view BandwidthName(Bandwidth bandwidth)
{
    return NameOf(kBandwidths, bandwidth);
}

std::optional<char32_t> SingleCodePoint(std::string_view utf8)
{
    if (utf8.empty()) return std::nullopt;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t c = 0;
    char32_t lowest = 0;
    if (lead < 0x80) {
        length = 1;
        c = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1F;
        lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0F;
        lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07;
        lowest = 0x10000;
    } else {
        return std::nullopt;
    }
    if (utf8.size() != length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (byte(i) & 0x3F);
    }
    if (c < lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    return c;
}

std::size_t CharacterCount(std::string_view utf8)
{
    std::size_t n = 0;
    for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

}  // namespace cx7::cli
