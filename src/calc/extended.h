// 80-bit extended arithmetic (64-bit significand, round to nearest even).
//
// The device calculation is defined on extended intermediates that are
// rounded to double whenever a Real is stored; exact comparisons of those
// doubles decide which switches a technician sets. Where long double is the
// x87 format it is used directly; elsewhere (MSVC, ARM) a software type with
// the same significand and rounding gives the same bits.
#pragma once

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if CX7_PORTABLE_EXTENDED
#include <boost/multiprecision/cpp_bin_float.hpp>
#endif

namespace cx7 {

#if CX7_PORTABLE_EXTENDED
using Ext = boost::multiprecision::cpp_bin_float_double_extended;
// Nearest extended value to a decimal literal.
#define CX7_EXT(literal) (::cx7::Ext(#literal))
inline constexpr bool kNativeExtended = false;
#else
static_assert(LDBL_MANT_DIG == 64,
              "long double is not the x87 extended format; configure with -DCX7_PORTABLE_EXTENDED=ON");
using Ext = long double;
#define CX7_EXT(literal) (literal##L)
inline constexpr bool kNativeExtended = true;
#endif

#if CX7_PORTABLE_EXTENDED
namespace detail {

// The software type keeps a 64-bit significand with its top bit set and the
// exponent of that bit: value = bits × 2^(exponent - 63). Both conversions
// below work on those fields; they are exact (double → extended) and rounded
// to nearest, ties to even (extended → double), as the library's general
// conversions are, but several times faster, and every request makes dozens.
// The bits of a double and back (std::bit_cast, which emscripten's library lacks).
inline std::uint64_t BitsOf(double v)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

inline double DoubleOf(std::uint64_t bits)
{
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

inline std::uint64_t SignificandBits(const Ext& v)
{
    const auto* limbs = v.backend().bits().limbs();
    if constexpr (sizeof *limbs >= sizeof(std::uint64_t))
        return static_cast<std::uint64_t>(limbs[0]);
    else
        return static_cast<std::uint64_t>(limbs[0]) | static_cast<std::uint64_t>(limbs[1]) << 32;
}

}  // namespace detail
#endif

inline Ext X(double v)
{
#if CX7_PORTABLE_EXTENDED
    const std::uint64_t raw = detail::BitsOf(v);
    const int biased = static_cast<int>(raw >> 52 & 0x7FF);
    const std::uint64_t fraction = raw & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0x7FF || (biased == 0 && fraction == 0)) return Ext(v);  // infinite, NaN, zero
    std::uint64_t bits = 0;
    int exponent = 0;
    if (biased == 0) {  // subnormal: a normal number in the extended type
        const int shift = std::countl_zero(fraction);
        bits = fraction << shift;
        exponent = 63 - shift - 1074;
    } else {
        bits = (fraction | std::uint64_t{1} << 52) << 11;
        exponent = biased - 1023;
    }
    Ext result;
    result.backend().bits() = bits;
    using Exponent = std::remove_reference_t<decltype(result.backend().exponent())>;
    result.backend().exponent() = static_cast<Exponent>(exponent);  // -1074 ... 1023
    result.backend().sign() = (raw >> 63) != 0;
    return result;
#else
    return Ext(v);
#endif
}

// Rounds an extended value to the double it is stored as.
inline double Store(const Ext& v)
{
#if CX7_PORTABLE_EXTENDED
    const int exponent = v.backend().exponent();
    // Zero, infinity and NaN have exponents beyond any number's; results
    // below the normal doubles or beyond the largest take the general path.
    if (exponent < -1022 || exponent > 1023) return static_cast<double>(v);
    const std::uint64_t bits = detail::SignificandBits(v);
    std::uint64_t rounded = bits >> 11;
    const std::uint64_t rest = bits & 0x7FF;
    if (rest > 0x400 || (rest == 0x400 && (rounded & 1) != 0)) ++rounded;
    int stored = exponent;
    if (rounded >> 53 != 0) {  // rounded up to the next power of two
        rounded >>= 1;
        if (++stored > 1023) return static_cast<double>(v);
    }
    const std::uint64_t sign = v.backend().sign() ? std::uint64_t{1} << 63 : 0;
    return detail::DoubleOf(sign | static_cast<std::uint64_t>(stored + 1023) << 52 |
                            (rounded & ((std::uint64_t{1} << 52) - 1)));
#else
    return static_cast<double>(v);
#endif
}

inline Ext Abs(const Ext& v)
{
    return v < 0 ? Ext(-v) : v;
}

}  // namespace cx7
