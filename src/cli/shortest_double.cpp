#include "cli/shortest_double.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

#ifdef __EMSCRIPTEN__

// "123.45", "0.004", "1.5e-7", "1e+21": digits with an optional point and
// exponent.
Decimal Shortest(double magnitude)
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

std::uint64_t Power10(int n)
{
    std::uint64_t r = 1;
    while (n-- > 0) r *= 10;
    return r;
}

// The decimal with `precision` digits on the other side of magnitude from
// the nearest one. Where the gap between doubles below a power of two is
// half the gap above, it can read back when the nearest does not.
Decimal OtherSide(const Decimal& nearest, double magnitude, int precision)
{
    Decimal d = nearest;
    if (ReadBack(nearest) > magnitude) {
        if (d.digits == Power10(precision - 1)) {  // 1000 -> 9999 one place lower
            d.digits = Power10(precision) - 1;
            --d.exponent;
        } else {
            --d.digits;
        }
    } else {
        ++d.digits;
    }
    return d;
}

Decimal Shortest(double magnitude)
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

// The digits of n, most significant first; returns their number.
int WriteDigits(std::uint64_t n, char* out)
{
    char reversed[20];
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    for (int i = 0; i < count; ++i) out[i] = reversed[count - 1 - i];
    return count;
}

// d.ddde±xx, at least two exponent digits, as printf's %e writes it.
std::size_t Scientific(const char* digits, int count, int exponent, char* out)
{
    std::size_t n = 0;
    out[n++] = digits[0];
    if (count > 1) {
        out[n++] = '.';
        for (int i = 1; i < count; ++i) out[n++] = digits[i];
    }
    out[n++] = 'e';
    out[n++] = exponent < 0 ? '-' : '+';
    char power[8];
    const int powerCount = WriteDigits(static_cast<std::uint64_t>(std::abs(exponent)), power);
    if (powerCount < 2) out[n++] = '0';
    for (int i = 0; i < powerCount; ++i) out[n++] = power[i];
    return n;
}

// A fraction with the shortest digits: 0.00dd or dd.dd.
std::size_t FixedFraction(const char* digits, int count, int decimals, char* out)
{
    std::size_t n = 0;
    if (count <= decimals) {
        out[n++] = '0';
        out[n++] = '.';
        for (int i = count; i < decimals; ++i) out[n++] = '0';
        for (int i = 0; i < count; ++i) out[n++] = digits[i];
        return n;
    }
    for (int i = 0; i < count; ++i) {
        if (i == count - decimals) out[n++] = '.';
        out[n++] = digits[i];
    }
    return n;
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
    char digits[20];
    const int count = WriteDigits(d.digits, digits);
    const int exponent = d.exponent + count - 1;
    const std::size_t scientificSize =
        static_cast<std::size_t>(count + (count > 1) + 2 + (std::abs(exponent) >= 100 ? 3 : 2));
    if (d.exponent < 0) {
        const int decimals = -d.exponent;
        const std::size_t fixedSize = static_cast<std::size_t>(count > decimals ? count + 1 : decimals + 2);
        if (fixedSize <= scientificSize) return n + FixedFraction(digits, count, decimals, out + n);
    } else if (static_cast<std::size_t>(count + d.exponent) <= scientificSize + 1) {
        char whole[400];
        const int size = std::snprintf(whole, sizeof whole, "%.0f", magnitude);
        if (static_cast<std::size_t>(size) <= scientificSize) {
            std::memcpy(out + n, whole, static_cast<std::size_t>(size));
            return n + static_cast<std::size_t>(size);
        }
    }
    return n + Scientific(digits, count, exponent, out + n);
}

}  // namespace cx7::cli
