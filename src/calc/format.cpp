#include "calc/format.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include <cmath>
#include <optional>

#include <charconv>
#include <cstring>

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

// A number's text, built in place by the paths that round in integers:
// at most 39 digits, a sign, a point, up to 41 zeros and an exponent.
class NumberText {
public:
    void push_back(char c) { append(&c, 1); }
    void append(const char* text, std::size_t n)
    {
        if (n > sizeof data_ - size_) throw std::logic_error("number text longer than its buffer");
        std::memcpy(data_ + size_, text, n);
        size_ += n;
    }
    void append(std::string_view text) { append(text.data(), text.size()); }
    void append(std::size_t n, char c)
    {
        if (n > sizeof data_ - size_) throw std::logic_error("number text longer than its buffer");
        std::memset(data_ + size_, c, n);
        size_ += n;
    }
    std::string_view View() const { return {data_, size_}; }
    const char* data() const { return data_; }
    std::size_t size() const { return size_; }
    char back() const { return data_[size_ - 1]; }
    void pop_back() { --size_; }

private:
    char data_[128];
    std::size_t size_ = 0;
};

// Appends digits × 10^-decimals in fixed notation.
template <typename Text>
void AppendFixed(Text& out, std::string_view digits, int decimals)
{
    const auto d = static_cast<std::size_t>(decimals);
    if (digits.size() <= d) {
        out.push_back('0');
        out.push_back('.');
        out.append(d - digits.size(), '0');
        out.append(digits);
        return;
    }
    out.append(digits.substr(0, digits.size() - d));
    if (d == 0) return;
    out.push_back('.');
    out.append(digits.substr(digits.size() - d));
}

// Drops the fraction's trailing zeros, and the point when none is left.
template <typename Text>
void TrimFractionZeros(Text& s, std::size_t from)
{
    if (std::string_view(s.data(), s.size()).find('.', from) == std::string_view::npos) return;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
}

// Appends %g from the p significant digits of the rounded value and the
// exponent x of its leading digit.
template <typename Text>
void AppendGeneral(Text& out, bool negative, std::string_view digits, int x, int p)
{
    if (negative) out.push_back('-');
    const std::size_t start = negative ? 1 : 0;
    if (x < p && x >= -4) {
        AppendFixed(out, digits, p - 1 - x);
        TrimFractionZeros(out, start);
        return;
    }
    out.push_back(digits[0]);
    if (p > 1) {
        out.push_back('.');
        out.append(digits.substr(1));
        TrimFractionZeros(out, start);
    }
    out.append(x < 0 ? "e-" : "e+", 2);
    char exponent[16];
    const char* end = std::to_chars(exponent, exponent + sizeof exponent, x < 0 ? -x : x).ptr;
    if (end - exponent < 2) out.push_back('0');
    out.append(exponent, static_cast<std::size_t>(end - exponent));
}

U128 Pow10(int k)
{
    U128 p = 1;
    while (k-- > 0) p *= 10;
    return p;
}

// The decimal digits of n, written at the end of buffer.
std::string_view DecimalDigits(U128 n, char (&buffer)[40])
{
    if (n <= UINT64_MAX) {  // the common case, without 128-bit divisions
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::uint64_t>(n)).ptr;
        return {buffer, static_cast<std::size_t>(end - buffer)};
    }
    char* end = buffer + sizeof buffer;
    char* p = end;
    do {
        *--p = static_cast<char>('0' + static_cast<int>(n % 10));
        n /= 10;
    } while (n != 0);
    return {p, static_cast<std::size_t>(end - p)};
}

constexpr int kMaxExactDigits = 38;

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
    if (k > 38 || k < -38) return std::nullopt;
    U128 a = magnitude.significand;
    const int exp2 = magnitude.exponent;
    U128 b = 1;
    if (k >= 0) {
        if (BitLength(a) + BitLength(Pow10(k)) > 127) return std::nullopt;
        a *= Pow10(k);
    } else {
        b = Pow10(-k);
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

// The common magnitudes are rounded in integers, into out; false when they
// do not fit, and the caller takes the general path. Zero is left to it too.
bool FixedInIntegers(const Ext& value, int decimals, NumberText& out)
{
    if (value == 0) return false;
    const auto n = ScaleAndRound(Split(Abs(value)), decimals);
    if (!n) return false;
    if (IsNegative(value)) out.push_back('-');
    char buffer[40];
    AppendFixed(out, DecimalDigits(*n, buffer), decimals);
    return true;
}

bool GeneralInIntegers(const Ext& value, int p, NumberText& out)
{
    const Ext magnitude = Abs(value);
    const double estimate = Store(magnitude);
    // 10^p must fit the 128-bit integers: up to 38 digits exactly here.
    if (value == 0 || p > kMaxExactDigits || !std::isfinite(estimate) || !(estimate > 0)) return false;
    const Binary binary = Split(magnitude);
    const U128 lowest = Pow10(p - 1);
    const U128 highest = Pow10(p);
    int k = p - 1 - static_cast<int>(std::floor(std::log10(estimate)));
    auto n = ScaleAndRound(binary, k);
    if (n && *n >= highest) n = ScaleAndRound(binary, --k);
    if (n && *n < lowest) n = ScaleAndRound(binary, ++k);
    if (!n || *n < lowest || *n >= highest) return false;
    char buffer[40];
    AppendGeneral(out, IsNegative(value), DecimalDigits(*n, buffer), p - 1 - k, p);
    return true;
}

#if CX7_PORTABLE_EXTENDED

// Exact decimal expansion of an extended value: magnitude = digits × 10^exp10.
struct ExactDecimal {
    bool negative = false;
    std::string digits;  // no leading zeros; "0" for zero
    int exp10 = 0;
};

using Limbs = std::vector<std::uint32_t>;  // base 1e9, least significant first
constexpr std::uint32_t kLimbBase = 1000000000u;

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
    std::string s = std::to_string(n.back());
    for (auto it = n.rbegin() + 1; it != n.rend(); ++it) {
        const std::string part = std::to_string(*it);
        s.append(9 - part.size(), '0');
        s += part;
    }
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

std::string FixedFromDigits(std::string_view digits, int decimals)
{
    std::string out;
    AppendFixed(out, digits, decimals);
    return out;
}

std::string GeneralFromDigits(bool negative, std::string_view digits, int x, int p)
{
    std::string out;
    AppendGeneral(out, negative, digits, x, p);
    return out;
}

// The general paths, for what the integers cannot hold.
std::string FormatFixed(const Ext& value, int decimals)
{
    const ExactDecimal d = Expand(value);
    int exp10 = 0;
    const long keep = static_cast<long>(d.digits.size()) + (d.exp10 + decimals);
    std::string kept = d.digits == "0" ? std::string("0") : RoundDigits(d, keep, exp10);
    if (kept.empty()) kept = "0";
    std::string out = FixedFromDigits(kept, decimals);
    return d.negative ? "-" + out : out;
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
    return GeneralFromDigits(d.negative, kept, exp10 + p - 1, p);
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
    NumberText rounded;  // the common magnitudes, rounded in integers
    std::string general;
    std::string_view number;
    if (const char* text = NonFiniteText(value)) {
        number = text;
    } else {
        const bool inIntegers = c.kind == 'f' ? FixedInIntegers(value, c.precision, rounded)
                                              : GeneralInIntegers(value, c.precision == 0 ? 1 : c.precision, rounded);
        if (inIntegers) {
            number = rounded.View();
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
