// The shortest text that reads back as the identical double, in the form
// std::to_chars(first, last, double) gives: for standard libraries without
// floating-point to_chars (libc++ before version 20, which emscripten uses).
// Exact integer arithmetic finds the digits of common magnitudes; the rest
// come from the C library's correctly rounded printf and strtod, or under
// emscripten from JavaScript.
#pragma once

#include <cstddef>

namespace cx7::cli {

// value is finite. Writes at most kShortestDoubleSize characters to out and
// returns their number.
inline constexpr std::size_t kShortestDoubleSize = 32;
std::size_t WriteShortestDouble(double value, char* out);

}  // namespace cx7::cli
