#include "cli/shortest_double.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "calc/digits.h"
#include "calc/wide_integer.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// JavaScript's Number to String gives the same shortest digits (the closest
// of them, ties to even) and is far faster than a search with the C
// library, whose conversions run on software long double here.
EM_JS(int, cx7_js_shortest_text, (double magnitude, char* out), {
    const s = magnitude.toString();
    for (let i = 0; i < s.length; ++i) HEAPU8[out + i] = s.charCodeAt(i);
    return s.length;
});
#endif

namespace cx7::cli {

namespace {

// digits × 10^exponent, digits without trailing zeros.
struct Decimal {
    std::uint64_t digits = 0;
    int exponent = 0;
};

Decimal Normalized(Decimal d)
{
    while (d.digits != 0 && d.digits % 10 == 0) {
        d.digits /= 10;
        ++d.exponent;
    }
    return d;
}

// magnitude = m × 2^-shift, m of 53 bits.
struct Binary {
    std::uint64_t m;
    int shift;
};

enum class Fit { None, Found, TooLarge };

// The most digits after the point the exact search tries, and the most
// significant digits of its answer.
constexpr int kMaxExactPower = 21;
constexpr int kMaxExactDigits = 18;
static_assert(kMaxExactPower <= digits::kMaxPow10U128 && kMaxExactDigits <= digits::kMaxPow10U64);

// Whether a decimal with k digits after the point reads back as the value,
// and which one: a candidate c × 10^-k does when it lies within half the gap
// to the neighbouring doubles. Scaled by 10^k × 2^(shift+2) that is
// |c × 2^(shift+2) - 4 m 10^k| against 2 × 10^k above, and below as well
// except at a power of two, where the gap below is half as wide. A decimal
// exactly on the border reads back as the even significand. Of two that
// fit, the closer one is taken, and of two as close the even one.
Fit FitAt(const Binary& b, int k, Decimal& out)
{
    const U128 power = digits::Pow10U128(k);
    const U128 a = b.m * power;
    const U128 low = a >> b.shift;  // floor(magnitude × 10^k)
    if (BitLength(a) > 124 || b.shift + 2 + BitLength(low + 1) > 127) return Fit::TooLarge;
    const bool inclusive = b.m % 2 == 0;
    const U128 value = a << 2;
    const U128 below = b.m == (std::uint64_t{1} << 52) ? power : 2 * power;
    const U128 above = 2 * power;
    const U128 lowDistance = value - (low << (b.shift + 2));
    const U128 highDistance = ((low + 1) << (b.shift + 2)) - value;
    const bool lowFits = low != 0 && (inclusive ? lowDistance <= below : lowDistance < below);
    const bool highFits = inclusive ? highDistance <= above : highDistance < above;
    if (!lowFits && !highFits) return Fit::None;
    bool takeHigh = highFits;
    if (lowFits && highFits) takeHigh = highDistance < lowDistance || (highDistance == lowDistance && low % 2 == 1);
    const U128 closest = takeHigh ? low + 1 : low;
    if (closest >= digits::Pow10U128(kMaxExactDigits)) return Fit::TooLarge;
    out = Normalized({static_cast<std::uint64_t>(closest), -k});
    return Fit::Found;
}

// The shortest digits by exact integer arithmetic, for the numbers that are
// most common here: normal, not whole, below 2^53 and not far below 1e-5.
// Nothing when the numbers outgrow 128 bits. A decimal that fits with k
// digits after the point fits with k + 1 as well, so the fewest digits are
// found by bisection.
std::optional<Decimal> ShortestExact(double magnitude)
{
    if (magnitude < DBL_MIN || magnitude >= 0x1p53) return std::nullopt;
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);
    const Binary b{static_cast<std::uint64_t>(std::ldexp(fraction, 53)), 53 - exponent};
    if (b.shift > 120) return std::nullopt;  // far below 1e-5: the scaled numbers outgrow 128 bits
                                             // 17 significant digits always fit. The magnitude's decade is that of
                                             // 2^(exponent - 1) or one above.
    static_assert(DBL_MIN_EXP - 1 >= -digits::kMaxLog10Pow2Exponent &&
                  DBL_MANT_DIG - 1 <= digits::kMaxLog10Pow2Exponent);
    const int decade = digits::FloorLog10Pow2(exponent - 1);
    int high = std::min(kMaxExactPower, std::max(0, 17 - decade));
    Decimal found;
    if (FitAt(b, high, found) != Fit::Found) return std::nullopt;
    int low = -1;  // fits at high, not at low
    while (high - low > 1) {
        const int k = (low + high) / 2;
        Decimal candidate;
        const Fit fit = FitAt(b, k, candidate);
        if (fit == Fit::TooLarge) return std::nullopt;
        if (fit == Fit::Found) {
            high = k;
            found = candidate;
        } else {
            low = k;
        }
    }
    return found;
}

#ifdef __EMSCRIPTEN__

// "123.45", "0.004", "1.5e-7", "1e+21": digits with an optional point and
// exponent.
Decimal ShortestByJavaScript(double magnitude)
{
    char text[32];
    const int n = cx7_js_shortest_text(magnitude, text);
    text[n] = '\0';
    Decimal d;
    int i = 0;
    for (; i < n && text[i] != 'e'; ++i) {
        if (text[i] == '.') continue;
        d.digits = d.digits * 10 + static_cast<std::uint64_t>(text[i] - '0');
    }
    const char* point = static_cast<const char*>(std::memchr(text, '.', static_cast<std::size_t>(i)));
    if (point != nullptr) d.exponent = -static_cast<int>(text + i - point - 1);
    if (i < n) d.exponent += std::atoi(text + i + 1);
    return Normalized(d);
}

#else

double ReadBack(const Decimal& d)
{
    char text[48];
    std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(d.digits), d.exponent);
    return std::strtod(text, nullptr);
}

// The nearest decimal with `precision` significant digits to magnitude > 0,
// as printf rounds it: "d.ddde±x" read as an integer and an exponent.
Decimal Nearest(double magnitude, int precision)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", precision - 1, magnitude);
    Decimal d;
    const char* p = text;
    for (; *p != 'e'; ++p)
        if (*p != '.') d.digits = d.digits * 10 + static_cast<std::uint64_t>(*p - '0');
    d.exponent = std::atoi(p + 1) - (precision - 1);
    return d;
}

// The decimal with `precision` digits on the other side of magnitude from
// the nearest one. Where the gap between doubles below a power of two is
// half the gap above, it can read back when the nearest does not.
Decimal OtherSide(const Decimal& nearest, double magnitude, int precision)
{
    Decimal d = nearest;
    if (ReadBack(nearest) > magnitude) {
        if (d.digits == digits::Pow10U64(precision - 1)) {  // 1000 -> 9999 one place lower
            d.digits = digits::Pow10U64(precision) - 1;
            --d.exponent;
        } else {
            --d.digits;
        }
    } else {
        ++d.digits;
    }
    return d;
}

Decimal ShortestBySearch(double magnitude)
{
    for (int precision = 1; precision < 17; ++precision) {
        const Decimal nearest = Nearest(magnitude, precision);
        if (ReadBack(nearest) == magnitude) return Normalized(nearest);
        const Decimal other = OtherSide(nearest, magnitude, precision);
        if (ReadBack(other) == magnitude) return Normalized(other);
    }
    return Normalized(Nearest(magnitude, 17));  // 17 digits always read back
}

#endif

Decimal Shortest(double magnitude)
{
    if (const auto exact = ShortestExact(magnitude)) return *exact;
#ifdef __EMSCRIPTEN__
    return ShortestByJavaScript(magnitude);
#else
    return ShortestBySearch(magnitude);
#endif
}

}  // namespace

// Fixed or scientific, whichever is shorter; a tie goes to fixed. A whole
// number is written in fixed form with every digit of its exact value, as
// printf's %.0f writes it (only numbers of 2^53 and more come here whole).
std::size_t WriteShortestDouble(double value, char* out)
{
    std::size_t n = 0;
    if (std::signbit(value)) out[n++] = '-';
    const double magnitude = std::fabs(value);
    if (magnitude == 0) {
        out[n++] = '0';
        return n;
    }
    const Decimal d = Shortest(magnitude);
    char written[digits::kMaxDigitsU64];
    const std::string_view shown(written, static_cast<std::size_t>(digits::WriteDigits(d.digits, written) - written));
    const int count = static_cast<int>(shown.size());
    const int exponent = d.exponent + count - 1;
    const std::size_t scientificSize = digits::ScientificSize(shown.size(), exponent);
    if (d.exponent < 0) {
        const auto decimals = static_cast<std::size_t>(-d.exponent);
        if (digits::FixedSize(shown.size(), decimals) <= scientificSize)
            return static_cast<std::size_t>(digits::WriteFixed(shown, decimals, out + n) - out);
    } else if (static_cast<std::size_t>(count + d.exponent) <= scientificSize + 1) {
        char whole[400];
        const int size = std::snprintf(whole, sizeof whole, "%.0f", magnitude);
        if (static_cast<std::size_t>(size) <= scientificSize) {
            std::memcpy(out + n, whole, static_cast<std::size_t>(size));
            return n + static_cast<std::size_t>(size);
        }
    }
    return static_cast<std::size_t>(digits::WriteScientific(shown, exponent, out + n) - out);
}

}  // namespace cx7::cli
