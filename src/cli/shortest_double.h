// The shortest text that reads back as the identical double, in the form
// std::to_chars(first, last, double) gives, built from the C library's
// correctly rounded printf and strtod. For standard libraries without
// floating-point to_chars (libc++ before version 20, which emscripten uses).
#pragma once

#include <cstddef>

namespace cx7::cli {

// value is finite. Writes at most kShortestDoubleSize characters to out and
// returns their number.
inline constexpr std::size_t kShortestDoubleSize = 32;
std::size_t WriteShortestDouble(double value, char* out);

}  // namespace cx7::cli
