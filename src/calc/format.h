// The platform's Format with one floating-point argument, writing the
// user's regional decimal separator.
#pragma once

#include <string>
#include <string_view>

#include "calc/extended.h"

namespace cx7 {

// Formats one number by a printf-style pattern with a single conversion
// "%[width][.precision]g" or "%[width][.precision]f", with literal text
// around it ("%.5g mA"). The value is rounded exactly (ties to even), as the
// C library does; a result that shows only zeros carries no minus sign.
// A value that is not finite is written "INF", "-INF" or "NAN" (padded to
// the width like a number), alike with either extended type. Width and
// precision above kMaxFormatField are refused like a malformed pattern.
inline constexpr int kMaxFormatField = 999;

std::string Format(std::string_view pattern, const Ext& value, char32_t decimalSeparator);

}  // namespace cx7
