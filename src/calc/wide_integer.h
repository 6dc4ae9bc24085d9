// 128-bit unsigned integers for the exact decimal conversions (GCC and
// Clang; an MSVC port needs a two-word type here).
#pragma once

#include <cstdint>

namespace cx7 {

using U128 = unsigned __int128;

// Number of significant bits of x; 0 for zero.
inline int BitLength(U128 x)
{
    const auto high = static_cast<std::uint64_t>(x >> 64);
    if (high != 0) return 128 - __builtin_clzll(high);
    const auto low = static_cast<std::uint64_t>(x);
    return low == 0 ? 0 : 64 - __builtin_clzll(low);
}

}  // namespace cx7
