// Lenient decimal parser for the entry fields.
#pragma once

#include <string>

#include "device/globals.h"

namespace cx7 {

// Longest accepted run the parser converts; a longer one is refused rather
// than cut, since a cut number is a different number.
inline constexpr int kWorkCopyLength = 39;

// Reads a number from the zero-terminated text at cursor: skips leading
// blanks, takes ',' or '.' as the decimal separator and ignores whatever
// follows the number. The conversion itself accepts only decimalSeparator,
// the user's regional separator. On success stores the number in value and
// returns true; otherwise leaves value untouched and returns false.
bool TextToReal(const char*& cursor, Real& value, char32_t decimalSeparator);

// The number TextToReal reads, also as the decimal that was typed:
// ±digits × 10^exponent. It accepts and refuses exactly what TextToReal
// does, and value is TextToReal's. For whoever needs the typed value
// itself rather than the nearest double (the check record's exact errors).
struct TypedDecimal {
    bool negative = false;
    std::string digits;  // as typed, leading zeros kept; empty for "." (0)
    int exponent = 0;
};
bool TextToDecimal(const char*& cursor, TypedDecimal& decimal, Real& value, char32_t decimalSeparator);

}  // namespace cx7
