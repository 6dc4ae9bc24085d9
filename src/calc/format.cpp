#include "calc/format.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "calc/digits.h"
#include "calc/utf8.h"
#include "calc/wide_integer.h"

namespace cx7 {

namespace {

struct Conversion {
    std::string_view prefix;
    std::string_view suffix;
    int width = 0;
    int precision = 6;
    char kind = 'g';
};

Conversion ParsePattern(std::string_view pattern)
{
    Conversion c;
    const auto percent = pattern.find('%');
    if (percent == std::string_view::npos) throw std::invalid_argument("format pattern without conversion");
    c.prefix = pattern.substr(0, percent);
    std::size_t i = percent + 1;
    auto readNumber = [&] {
        int n = 0;
        while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9') {
            n = n * 10 + (pattern[i++] - '0');
            if (n > kMaxFormatField) throw std::invalid_argument("format width or precision too large");
        }
        return n;
    };
    c.width = readNumber();
    if (i < pattern.size() && pattern[i] == '.') {
        ++i;
        c.precision = readNumber();
    }
    if (i >= pattern.size() || (pattern[i] != 'g' && pattern[i] != 'f'))
        throw std::invalid_argument("format pattern needs %g or %f");
    c.kind = pattern[i];
    c.suffix = pattern.substr(i + 1);
    return c;
}

// %g of the p significant digits of the rounded value, whose leading digit
// has the exponent x: fixed for -4 ≤ x < p, else with an exponent, without
// the fraction's trailing zeros. Writes at most GeneralCapacity characters.
char* WriteGeneral(bool negative, std::string_view shown, int x, int p, char* out)
{
    if (negative) *out++ = '-';
    if (x < p && x >= -4) {
        const auto decimals = static_cast<std::size_t>(p - 1 - x);
        const std::string_view kept = digits::DropTrailingZeros(shown, decimals);
        return digits::WriteFixed(kept, decimals - (shown.size() - kept.size()), out);
    }
    return digits::WriteScientific(digits::DropTrailingZeros(shown, shown.size() - 1), x, out);
}

constexpr std::size_t GeneralCapacity(std::size_t count, int x, int p)
{
    const std::size_t fixed = digits::FixedSize(count, static_cast<std::size_t>(p + 3));  // x ≥ -4
    const std::size_t scientific = digits::ScientificSize(count, x);
    return 1 + (fixed > scientific ? fixed : scientific);
}

// 10^p must fit the 128-bit integers: up to 38 digits are rounded exactly there.
constexpr int kMaxExactDigits = digits::kMaxPow10U128;

// The longest text of the paths that round in integers, which write into a
// buffer of this size: %g of kMaxExactDigits digits (a double's decade has
// at most three digits), and %f of at most kMaxDigitsU128 digits with at
// most kMaxExactDigits decimals.
constexpr std::size_t kIntegerTextSize = 48;
static_assert(GeneralCapacity(kMaxExactDigits, -999, kMaxExactDigits) <= kIntegerTextSize);
static_assert(1 + digits::FixedSize(digits::kMaxDigitsU128, kMaxExactDigits) <= kIntegerTextSize);

// A finite, nonzero magnitude as significand × 2^exponent, exactly: the
// 64 significand bits both extended types hold.
struct Binary {
    std::uint64_t significand;
    int exponent;
};

Binary Split(const Ext& magnitude)
{
#if CX7_PORTABLE_EXTENDED
    return {magnitude.Significand(), magnitude.Exponent() - 63};
#else
    int exponent = 0;
    const long double fraction = std::frexp(magnitude, &exponent);
    return {static_cast<std::uint64_t>(std::ldexp(fraction, 64)), exponent - 64};  // exact: 64 significand bits
#endif
}

// round(magnitude × 10^k), ties to even, exactly in 128-bit integers;
// nothing when the numbers do not fit.
std::optional<U128> ScaleAndRound(const Binary& magnitude, int k)
{
    if (k > digits::kMaxPow10U128 || k < -digits::kMaxPow10U128) return std::nullopt;
    U128 a = magnitude.significand;
    const int exp2 = magnitude.exponent;
    U128 b = 1;
    if (k >= 0) {
        if (BitLength(a) + BitLength(digits::Pow10U128(k)) > 127) return std::nullopt;
        a *= digits::Pow10U128(k);
    } else {
        b = digits::Pow10U128(-k);
    }
    if (exp2 >= 0) {
        if (BitLength(a) + exp2 > 127) return std::nullopt;
        a <<= exp2;
    } else {
        if (BitLength(b) - exp2 > 127) return std::nullopt;
        b <<= -exp2;
    }
    if (k >= 0 && exp2 < 0) {  // b = 2^-exp2: a shift, no 128-bit division
        const int shift = -exp2;
        U128 q = a >> shift;
        const U128 r = a & ((U128{1} << shift) - 1);
        const U128 half = U128{1} << (shift - 1);
        if (r > half || (r == half && (q & 1) != 0)) ++q;
        return q;
    }
    U128 q = a / b;
    const U128 r = a % b;
    if (r > b - r || (r == b - r && (q & 1) != 0)) ++q;
    return q;
}

bool IsNegative(const Ext& value)
{
#if CX7_PORTABLE_EXTENDED
    return value.Negative();
#else
    return std::signbit(value);
#endif
}

// The common magnitudes are rounded in integers and written to out (of
// kIntegerTextSize); nullptr when they do not fit, and the caller takes the
// general path. Zero is left to it too. Returns the text's end.
char* FixedInIntegers(const Ext& value, int decimals, char* out)
{
    if (value == 0) return nullptr;
    const auto n = ScaleAndRound(Split(Abs(value)), decimals);
    if (!n) return nullptr;
    if (IsNegative(value)) *out++ = '-';
    char written[digits::kMaxDigitsU128];
    const std::string_view shown(written, static_cast<std::size_t>(digits::WriteWideDigits(*n, written) - written));
    return digits::WriteFixed(shown, static_cast<std::size_t>(decimals), out);
}

char* GeneralInIntegers(const Ext& value, int p, char* out)
{
    const Ext magnitude = Abs(value);
    const double estimate = Store(magnitude);
    // 10^p must fit the 128-bit integers: up to 38 digits exactly here.
    if (value == 0 || p > kMaxExactDigits || !std::isfinite(estimate) || !(estimate > 0)) return nullptr;
    const Binary binary = Split(magnitude);
    const U128 lowest = digits::Pow10U128(p - 1);
    const U128 highest = digits::Pow10U128(p);
    int k = p - 1 - static_cast<int>(std::floor(std::log10(estimate)));
    auto n = ScaleAndRound(binary, k);
    if (n && *n >= highest) n = ScaleAndRound(binary, --k);
    if (n && *n < lowest) n = ScaleAndRound(binary, ++k);
    if (!n || *n < lowest || *n >= highest) return nullptr;
    char written[digits::kMaxDigitsU128];
    const std::string_view shown(written, static_cast<std::size_t>(digits::WriteWideDigits(*n, written) - written));
    return WriteGeneral(IsNegative(value), shown, p - 1 - k, p, out);
}

#if CX7_PORTABLE_EXTENDED

// Exact decimal expansion of an extended value: magnitude = digits × 10^exp10.
struct ExactDecimal {
    bool negative = false;
    std::string digits;  // no leading zeros; "0" for zero
    int exp10 = 0;
};

using Limbs = std::vector<std::uint32_t>;  // base 10^9, least significant first
constexpr int kLimbDigits = 9;
constexpr auto kLimbBase = static_cast<std::uint32_t>(digits::Pow10U64(kLimbDigits));

void MultiplyBy(Limbs& n, std::uint32_t factor)
{
    std::uint64_t carry = 0;
    for (auto& limb : n) {
        const std::uint64_t t = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(t % kLimbBase);
        carry = t / kLimbBase;
    }
    while (carry != 0) {
        n.push_back(static_cast<std::uint32_t>(carry % kLimbBase));
        carry /= kLimbBase;
    }
}

std::string ToDecimalString(const Limbs& n)
{
    std::string s(n.size() * kLimbDigits, '\0');
    char* end = digits::WriteDigits(std::uint64_t{n.back()}, s.data());
    for (auto it = n.rbegin() + 1; it != n.rend(); ++it) end = digits::WriteDigitsFilled(*it, kLimbDigits, end);
    s.resize(static_cast<std::size_t>(end - s.data()));
    return s;
}

ExactDecimal Expand(const Ext& value)
{
    ExactDecimal d;
    d.negative = value < 0;
    if (value == 0) {
        d.digits = "0";
        return d;
    }
    const Binary binary = Split(Abs(value));
    std::uint64_t mantissa = binary.significand;
    int binaryExponent = binary.exponent;
    Limbs n{static_cast<std::uint32_t>(mantissa % kLimbBase)};
    for (mantissa /= kLimbBase; mantissa != 0; mantissa /= kLimbBase)
        n.push_back(static_cast<std::uint32_t>(mantissa % kLimbBase));
    for (; binaryExponent > 0; binaryExponent -= std::min(binaryExponent, 29))
        MultiplyBy(n, 1u << std::min(binaryExponent, 29));
    // m × 2^-k = m × 5^k × 10^-k
    for (int k = -binaryExponent; k > 0; k -= std::min(k, 13)) {
        std::uint32_t power = 1;
        for (int j = 0; j < std::min(k, 13); ++j) power *= 5;
        MultiplyBy(n, power);
        d.exp10 -= std::min(k, 13);
    }
    d.digits = ToDecimalString(n);
    return d;
}

// Rounds to keep `keep` leading digits (ties to even); returns the kept
// digits and adjusts exp10 so that magnitude ≈ kept × 10^exp10.
std::string RoundDigits(const ExactDecimal& d, long keep, int& exp10)
{
    const long total = static_cast<long>(d.digits.size());
    exp10 = d.exp10;
    if (keep >= total) {
        exp10 -= static_cast<int>(keep - total);
        return d.digits + std::string(static_cast<std::size_t>(keep - total), '0');
    }
    exp10 += static_cast<int>(total - keep);
    if (keep < 0) return "";  // far below the last kept place
    std::string kept = d.digits.substr(0, static_cast<std::size_t>(keep));
    const char first = d.digits[static_cast<std::size_t>(keep)];
    const bool restNonZero = d.digits.find_first_not_of('0', static_cast<std::size_t>(keep) + 1) != std::string::npos;
    const bool odd = !kept.empty() && ((kept.back() - '0') % 2 == 1);
    const bool up = first > '5' || (first == '5' && (restNonZero || odd));
    if (up) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') kept[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0)
            ++kept[static_cast<std::size_t>(i)];
        else
            kept.insert(kept.begin(), '1');
    }
    return kept;
}

// The text a writer leaves in a buffer of the given capacity.
template <typename Write>
std::string Written(std::size_t capacity, Write write)
{
    std::string text(capacity, '\0');
    text.resize(static_cast<std::size_t>(write(text.data()) - text.data()));
    return text;
}

// The general paths, for what the integers cannot hold.
std::string FormatFixed(const Ext& value, int decimals)
{
    const ExactDecimal d = Expand(value);
    int exp10 = 0;
    const long keep = static_cast<long>(d.digits.size()) + (d.exp10 + decimals);
    std::string kept = d.digits == "0" ? std::string("0") : RoundDigits(d, keep, exp10);
    if (kept.empty()) kept = "0";
    const auto places = static_cast<std::size_t>(decimals);
    return Written(1 + digits::FixedSize(kept.size(), places), [&](char* out) {
        if (d.negative) *out++ = '-';
        return digits::WriteFixed(kept, places, out);
    });
}

std::string FormatGeneral(const Ext& value, int precision)
{
    const int p = precision == 0 ? 1 : precision;
    const ExactDecimal d = Expand(value);
    if (d.digits == "0") return d.negative ? "-0" : "0";
    int exp10 = 0;
    std::string kept = RoundDigits(d, p, exp10);
    if (static_cast<int>(kept.size()) > p) {  // 9.99 -> 10.0
        kept.pop_back();
        ++exp10;
    }
    const int x = exp10 + p - 1;
    return Written(GeneralCapacity(kept.size(), x, p),
                   [&](char* out) { return WriteGeneral(d.negative, kept, x, p, out); });
}

#else

std::string ToChars(long double value, std::chars_format fmt, int precision)
{
    // Room for the largest extended value in fixed notation and every digit asked for.
    std::string text(static_cast<std::size_t>(LDBL_MAX_10_EXP + 16 + precision), '\0');
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value, fmt, precision);
    text.resize(result.ec == std::errc() ? static_cast<std::size_t>(result.ptr - text.data()) : 0);
    return text;
}

// The general paths, for what the integers cannot hold: the library's.
std::string FormatFixed(long double value, int decimals)
{
    return ToChars(value, std::chars_format::fixed, decimals);
}

std::string FormatGeneral(long double value, int precision)
{
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    return ToChars(value, std::chars_format::general, precision);
}

#endif

// "INF", "-INF" or "NAN"; nullptr for a finite value.
const char* NonFiniteText(const Ext& value)
{
#if CX7_PORTABLE_EXTENDED
    if (value.IsNaN()) return "NAN";
    if (value.IsInf()) return value < 0 ? "-INF" : "INF";
#else
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
#endif
    return nullptr;
}

bool ShowsOnlyZeros(std::string_view number)
{
    for (const char c : number) {
        if (c == 'e') break;
        if (c >= '1' && c <= '9') return false;
    }
    return true;
}

}  // namespace

std::string Format(std::string_view pattern, const Ext& value, char32_t decimalSeparator)
{
    const Conversion c = ParsePattern(pattern);
    char rounded[kIntegerTextSize];  // the common magnitudes, rounded in integers
    std::string general;
    std::string_view number;
    if (const char* text = NonFiniteText(value)) {
        number = text;
    } else {
        const char* end = c.kind == 'f' ? FixedInIntegers(value, c.precision, rounded)
                                        : GeneralInIntegers(value, c.precision == 0 ? 1 : c.precision, rounded);
        if (end != nullptr) {
            number = std::string_view(rounded, static_cast<std::size_t>(end - rounded));
        } else {
            general = c.kind == 'f' ? FormatFixed(value, c.precision) : FormatGeneral(value, c.precision);
            number = general;
        }
        if (number.front() == '-' && ShowsOnlyZeros(number)) number.remove_prefix(1);
    }
    const std::size_t width = static_cast<std::size_t>(c.width);
    const std::size_t padding = number.size() < width ? width - number.size() : 0;
    std::string out;
    out.reserve(c.prefix.size() + padding + number.size() + 3 + c.suffix.size());
    out.append(c.prefix);
    out.append(padding, ' ');
    if (const auto point = number.find('.'); point != std::string_view::npos) {
        out.append(number.substr(0, point));
        AppendUtf8(out, decimalSeparator);
        out.append(number.substr(point + 1));
    } else {
        out.append(number);
    }
    out.append(c.suffix);
    return out;
}

}  // namespace cx7
