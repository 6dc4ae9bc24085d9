// Entry check and normalisation: four entry texts and two units in, values
// in volts or amperes out, or the reason why the device cannot do it.
#pragma once

#include <cstdint>
#include <string_view>

#include "calc/units.h"
#include "device/globals.h"

namespace cx7 {

// The entry fields of the main window.
struct Entries {
    Real InMin = 0.0;
    Real InMax = 0.0;
    Real OutMin = 0.0;
    Real OutMax = 0.0;
    TMesswertzeichen fInValue = VOLT;
    TMesswertzeichen fOutValue = VOLT;
    bool fInVerpolt = false;
    bool fOutVerpolt = false;
};

struct EntryTexts {
    std::string_view inMin;
    std::string_view inMax;
    std::string_view outMin;
    std::string_view outMax;
};

// Outcome of the check; every value but Accepted names the message shown.
enum class EntryStatus : std::uint8_t {
    Accepted,
    Unreadable,         // TxtEntryInvalid in a message box
    InputSpanTooShort,  // the rest: TxtSettingImpossible + the own text
    OutputSpanTooShort,
    InputRangeTooLarge,
    OutputRangeTooLarge,
    GainOutOfRange,
};

// Entry texts longer than this are refused as unreadable.
inline constexpr std::size_t kMaxEntryTextLength = 128;

// Parses, scales, normalises and checks the entries. Writes the fields as
// far as it got: on Unreadable the texts that parsed hold their new,
// unscaled values and the others keep what they held.
EntryStatus ReadEntries(const EntryTexts& texts, InputUnit inUnit, OutputUnit outUnit, char32_t decimalSeparator,
                        Entries& fields);

}  // namespace cx7
