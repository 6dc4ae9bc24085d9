// Lenient decimal parser for the entry fields.
#pragma once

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

}  // namespace cx7
