// How the fuzz targets read a request from their bytes: one byte of
// choices, then the four entry texts, one per line.
#pragma once

#include <cstdint>
#include <string_view>

#include "texts/request.h"

namespace cx7::fuzz {

// The text up to the next line break; rest moves past it.
inline std::string_view NextLine(std::string_view& rest)
{
    const auto end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return line;
}

// Bits of choice: input unit (modulo 3), output unit 0x04, comma 0x08,
// narrow bandwidth 0x10, English 0x20, the Arabic decimal separator U+066B
// (as some locales have it) 0x80.
inline Request ReadRequest(std::uint8_t choice, std::string_view& rest)
{
    Request request;
    for (std::string* text : {&request.inMin, &request.inMax, &request.outMin, &request.outMax}) *text = NextLine(rest);
    request.inUnit = static_cast<InputUnit>(choice % 3);
    request.outUnit = static_cast<OutputUnit>((choice >> 2) & 1);
    request.decimalSeparator = (choice & 0x80) ? U'\u066B' : (choice & 0x08) ? U',' : U'.';
    request.bandwidth = (choice & 0x10) ? Bandwidth::Below10Hz : Bandwidth::Above10kHz;
    request.language = (choice & 0x20) ? ENGLISCH : DEUTSCH;
    return request;
}

}  // namespace cx7::fuzz
