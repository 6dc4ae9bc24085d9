// 80-bit extended arithmetic (64-bit significand, round to nearest even).
//
// The device calculation is defined on extended intermediates that are
// rounded to double whenever a Real is stored; exact comparisons of those
// doubles decide which switches a technician sets. Where long double is the
// x87 format it is used directly; elsewhere (MSVC, ARM) a software type with
// the same significand and rounding gives the same bits.
#pragma once

#include <cfloat>
#include <cmath>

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

inline Ext X(double v)
{
#if CX7_PORTABLE_EXTENDED
    // Exact either way, since 53 bits fit in 64; from the integer
    // significand it is several times faster than Boost's general conversion
    // of a double, and conversions are a good part of every request.
    if (v == 0 || !std::isfinite(v)) return Ext(v);
    int exponent = 0;
    const double fraction = std::frexp(v, &exponent);
    return boost::multiprecision::ldexp(Ext(static_cast<long long>(std::ldexp(fraction, 53))), exponent - 53);
#else
    return Ext(v);
#endif
}

// Rounds an extended value to the double it is stored as.
inline double Store(const Ext& v)
{
    return static_cast<double>(v);
}

inline Ext Abs(const Ext& v)
{
    return v < 0 ? Ext(-v) : v;
}

}  // namespace cx7
