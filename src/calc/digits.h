// The digits of a number, shared by the three number writers: Format
// (calc/format.cpp, printf's %f and %g of an extended value), the shortest
// double (cli/shortest_double.cpp) and the JSON numbers (cli/json_writer.cpp).
// Each writer decides which digits a number shows; these write the digits,
// lay them out as printf and to_chars do, and hold the powers of ten and the
// decade estimate the writers round with. Each table and estimate states the
// range in which it is exact; tests/core/digits_test.cpp holds every bound.
#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "calc/wide_integer.h"

namespace cx7::digits {

// ---- Powers of ten

// 10^19 is the largest power of ten below 2^64 and 10^38 the largest below
// 2^128; 10^22 is the largest one a double holds exactly (5^22 < 2^53).
inline constexpr int kMaxPow10U64 = 19;
inline constexpr int kMaxPow10U128 = 38;
inline constexpr int kMaxExactPow10Double = 22;

namespace detail {

template <typename T, int kMax>
constexpr std::array<T, kMax + 1> PowersOfTen()
{
    std::array<T, kMax + 1> p{};
    p[0] = 1;
    for (std::size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 10;  // exact up to kMax
    return p;
}

inline constexpr auto kPow10U64 = PowersOfTen<std::uint64_t, kMaxPow10U64>();
inline constexpr auto kPow10U128 = PowersOfTen<U128, kMaxPow10U128>();
inline constexpr auto kPow10Double = PowersOfTen<double, kMaxExactPow10Double>();

}  // namespace detail

static_assert(detail::kPow10U64[kMaxPow10U64] > UINT64_MAX / 10, "10^20 would not fit 64 bits");
static_assert(detail::kPow10U128[kMaxPow10U128] > (U128(0) - 1) / 10, "10^39 would not fit 128 bits");

// 10^k for 0 ≤ k ≤ kMaxPow10U64.
constexpr std::uint64_t Pow10U64(int k)
{
    return detail::kPow10U64[static_cast<std::size_t>(k)];
}

// 10^k for 0 ≤ k ≤ kMaxPow10U128.
constexpr U128 Pow10U128(int k)
{
    return detail::kPow10U128[static_cast<std::size_t>(k)];
}

// 10^k exactly, for 0 ≤ k ≤ kMaxExactPow10Double.
constexpr double Pow10Double(int k)
{
    return detail::kPow10Double[static_cast<std::size_t>(k)];
}

// ---- The decade of a power of two

// floor(log10(2^e)) = floor(e × log10 2), with log10 2 as 78913 / 2^18
// (Ryu's estimate): exact for |e| ≤ kMaxLog10Pow2Exponent, one too low at
// 2^±1651.
inline constexpr int kLog10Of2Numerator = 78913;
inline constexpr int kLog10Of2Shift = 18;
inline constexpr int kMaxLog10Pow2Exponent = 1650;

constexpr int FloorLog10Pow2(int e)
{
    return (e * kLog10Of2Numerator) >> kLog10Of2Shift;  // an arithmetic shift: floor for e < 0 as well
}

// ---- Decimal digits of an integer

// The most digits an integer has: 20 below 2^64, 39 below 2^128.
inline constexpr std::size_t kMaxDigitsU64 = 20;
inline constexpr std::size_t kMaxDigitsU128 = 39;

// Writes the decimal digits of n, most significant first, and returns their
// end: at most kMaxDigitsU64 characters.
inline char* WriteDigits(std::uint64_t n, char* out)
{
    return std::to_chars(out, out + kMaxDigitsU64, n).ptr;
}

// Writes n with zeros in front to `width` digits; n < 10^width.
inline char* WriteDigitsFilled(std::uint64_t n, std::size_t width, char* out)
{
    char written[kMaxDigitsU64];
    const auto count = static_cast<std::size_t>(WriteDigits(n, written) - written);
    std::memset(out, '0', width - count);
    std::memcpy(out + (width - count), written, count);
    return out + width;
}

// The same for 128 bits: at most kMaxDigitsU128 characters, in 64-bit parts
// of kMaxPow10U64 digits.
inline char* WriteWideDigits(const U128& n, char* out)
{
    if (HighWord(n) == 0) return WriteDigits(static_cast<std::uint64_t>(n), out);
    const U128 part = Pow10U128(kMaxPow10U64);
    out = WriteWideDigits(n / part, out);  // at most twice: 2^128 < 10^(2 × 19 + 1)
    return WriteDigitsFilled(static_cast<std::uint64_t>(n % part), kMaxPow10U64, out);
}

// ---- Layout, as printf's %e and %f and to_chars write numbers

// The exponent: 'e', its sign and at least two digits ("e+05", "e-123").
constexpr std::size_t ExponentSize(int exponent)
{
    std::uint64_t magnitude = exponent < 0 ? 0 - static_cast<std::uint64_t>(exponent) : exponent;
    std::size_t size = 4;
    for (magnitude /= 100; magnitude != 0; magnitude /= 10) ++size;
    return size;
}

inline char* WriteExponent(int exponent, char* out)
{
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    const std::uint64_t magnitude = exponent < 0 ? 0 - static_cast<std::uint64_t>(exponent) : exponent;
    if (magnitude < 10) *out++ = '0';
    return WriteDigits(magnitude, out);
}

// d.ddde±xx: the first digit, a point and the others when there are any,
// and the exponent of the first digit.
constexpr std::size_t ScientificSize(std::size_t count, int exponent)
{
    return count + (count > 1 ? 1 : 0) + ExponentSize(exponent);
}

inline char* WriteScientific(std::string_view digits, int exponent, char* out)
{
    *out++ = digits[0];
    if (digits.size() > 1) {
        *out++ = '.';
        std::memcpy(out, digits.data() + 1, digits.size() - 1);
        out += digits.size() - 1;
    }
    return WriteExponent(exponent, out);
}

// digits × 10^-decimals, decimals ≥ 0: "12.5", "0.004", "625" (no point
// without decimals).
constexpr std::size_t FixedSize(std::size_t count, std::size_t decimals)
{
    return count <= decimals ? decimals + 2 : count + (decimals > 0 ? 1 : 0);
}

inline char* WriteFixed(std::string_view digits, std::size_t decimals, char* out)
{
    if (digits.size() <= decimals) {
        *out++ = '0';
        *out++ = '.';
        std::memset(out, '0', decimals - digits.size());
        out += decimals - digits.size();
        std::memcpy(out, digits.data(), digits.size());
        return out + digits.size();
    }
    const std::size_t whole = digits.size() - decimals;
    std::memcpy(out, digits.data(), whole);
    out += whole;
    if (decimals == 0) return out;
    *out++ = '.';
    std::memcpy(out, digits.data() + whole, decimals);
    return out + decimals;
}

// digits without up to `most` trailing zeros, never the first digit.
constexpr std::string_view DropTrailingZeros(std::string_view digits, std::size_t most)
{
    while (most > 0 && digits.size() > 1 && digits.back() == '0') {
        digits.remove_suffix(1);
        --most;
    }
    return digits;
}

}  // namespace cx7::digits
