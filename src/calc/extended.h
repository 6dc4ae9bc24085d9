// 80-bit extended arithmetic (64-bit significand, round to nearest even).
//
// The device calculation is defined on extended intermediates that are
// rounded to double whenever a Real is stored; exact comparisons of those
// doubles decide which switches a technician sets. Where long double is the
// x87 format it is used directly; elsewhere (MSVC, ARM, WebAssembly) our
// software type with the same significand, exponent range and rounding
// (calc/soft_extended.h) gives the same bits.
#pragma once

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if CX7_PORTABLE_EXTENDED
#include "calc/soft_extended.h"
#endif

namespace cx7 {

#if CX7_PORTABLE_EXTENDED
using Ext = SoftExtended;
// Nearest extended value to a decimal literal, worked out by the compiler.
#define CX7_EXT(literal) (::cx7::ExtendedLiteral(#literal))
inline constexpr bool kNativeExtended = false;
#else
static_assert(LDBL_MANT_DIG == 64,
              "long double is not the x87 extended format; configure with -DCX7_PORTABLE_EXTENDED=ON");
using Ext = long double;
#define CX7_EXT(literal) (literal##L)
inline constexpr bool kNativeExtended = true;
#endif

// A double as an extended value: exact.
constexpr Ext X(double v)
{
    return Ext(v);
}

// Rounds an extended value to the double it is stored as.
constexpr double Store(const Ext& v)
{
#if CX7_PORTABLE_EXTENDED
    return v.ToDouble();
#else
    return static_cast<double>(v);
#endif
}

// -v for a value below zero, else v itself (-0 and NaNs keep their sign).
constexpr Ext Abs(const Ext& v)
{
#if CX7_PORTABLE_EXTENDED
    return v.Negative() && !v.IsZero() && !v.IsNaN() ? -v : v;
#else
    return v < 0 ? Ext(-v) : v;
#endif
}

}  // namespace cx7
