#include "calc/tools.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <version>

#include "calc/digits.h"

namespace cx7 {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The accepted run, copied with its separator made decimalSeparator's.
struct WorkCopy {
    char text[kWorkCopyLength];
    std::size_t size = 0;
    std::string_view View() const { return {text, size}; }
};

// Copies the accepted run into the work copy; false when it does not fit.
bool CopyAcceptedRun(const char* p, char separator, WorkCopy& copy)
{
    bool separatorSeen = false;
    for (; *p != '\0'; ++p) {
        const char c = *p;
        char out = 0;
        if (c == '+' || c == '-' || IsDigit(c)) {
            out = c;
        } else if (c == ',' || c == '.') {
            if (separatorSeen) break;
            separatorSeen = true;
            out = separator;
        } else if (c == 'E' || c == 'e') {
            out = 'E';
        } else {
            break;
        }
        if (copy.size == kWorkCopyLength) return false;
        copy.text[copy.size++] = out;
    }
    return true;
}

struct Scanned {
    bool negative = false;
    std::string_view intDigits;
    std::string_view fracDigits;
    bool exponentNegative = false;
    int exponent = 0;
};

// Accepts [sign] mantissa [E [sign] digits] and nothing else. The mantissa
// needs at least one character; exponent digits are read while the exponent
// is below 500, and a digit left over makes the text invalid.
bool Scan(std::string_view t, char32_t decimalSeparator, Scanned& out)
{
    std::size_t i = 0;
    auto at = [&](std::size_t k) { return k < t.size() ? t[k] : '\0'; };
    if (at(i) == '+' || at(i) == '-') out.negative = at(i++) == '-';
    const std::size_t intStart = i;
    while (IsDigit(at(i))) ++i;
    out.intDigits = t.substr(intStart, i - intStart);
    bool hasSeparator = false;
    if (i < t.size() && static_cast<unsigned char>(t[i]) == decimalSeparator) {
        hasSeparator = true;
        const std::size_t fracStart = ++i;
        while (IsDigit(at(i))) ++i;
        out.fracDigits = t.substr(fracStart, i - fracStart);
    }
    if (out.intDigits.empty() && !hasSeparator) return false;
    if (at(i) == 'E') {
        ++i;
        if (at(i) == '+' || at(i) == '-') out.exponentNegative = at(i++) == '-';
        while (IsDigit(at(i)) && out.exponent < 500) out.exponent = out.exponent * 10 + (t[i++] - '0');
    }
    return i == t.size();
}

// Correctly rounded value of a text of digits, '.' and an exponent; out of
// range when it overflows or underflows to zero, as from_chars says. libc++
// before version 20 (emscripten's) has no floating-point from_chars; there
// the C library's strtod is exact as well and reads the same text (its
// only locale is "C", so the point is always the decimal point).
std::errc ReadDecimal(const std::string& text, double& value)
{
#if defined(__cpp_lib_to_chars)
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc() && ptr != text.data() + text.size()) return std::errc::invalid_argument;
    return ec;
#else
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end != text.data() + text.size()) return std::errc::invalid_argument;
    if (std::isinf(v) || v == 0) return std::errc::result_out_of_range;  // the digits are not all zero
    value = v;
    return {};
#endif
}

constexpr int kMaxFastPower = digits::kMaxExactPow10Double;
static_assert(FLT_EVAL_METHOD == 0, "the fast path needs doubles rounded as doubles");
constexpr std::size_t kMaxFastDigits = 15;  // below 2^53, so the digits are an exact double

// The common entries (a few digits, a small exponent) need no decimal
// conversion: their digits and their power of ten are exact doubles, so one
// multiplication or division rounds correctly, to the same double as the
// exact path (Clinger's fast path). False when it does not apply.
bool ConvertFast(const Scanned& s, int exponent, Real& result)
{
    std::uint64_t digits = 0;
    std::size_t significant = 0;
    for (const std::string_view part : {s.intDigits, s.fracDigits}) {
        for (const char c : part) {
            if (significant == 0 && c == '0') continue;
            if (++significant > kMaxFastDigits) return false;
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        }
    }
    const int power = exponent - static_cast<int>(s.fracDigits.size());
    if (power > kMaxFastPower || power < -kMaxFastPower) return false;
    const double d = static_cast<double>(digits);
    const double magnitude = power >= 0 ? d * digits::Pow10Double(power) : d / digits::Pow10Double(-power);
    result = s.negative ? -magnitude : magnitude;
    return true;
}

// Decimal value of the scanned text, correctly rounded; false on overflow.
bool Convert(const Scanned& s, Real& result)
{
    if (ConvertFast(s, s.exponentNegative ? -s.exponent : s.exponent, result)) return true;
    std::string digits(s.intDigits);
    digits += s.fracDigits;
    const auto firstNonZero = digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos) {
        result = s.negative ? -0.0 : 0.0;
        return true;
    }
    const int exponent = s.exponentNegative ? -s.exponent : s.exponent;
    std::string text = s.intDigits.empty() ? std::string("0") : std::string(s.intDigits);
    if (!s.fracDigits.empty()) {
        text += '.';
        text += s.fracDigits;
    }
    text += 'e';
    text += std::to_string(exponent);
    double magnitude = 0.0;
    const std::errc ec = ReadDecimal(text, magnitude);
    if (ec == std::errc::result_out_of_range) {
        // Out of range downwards reads as zero; upwards it is an error.
        const long scale = static_cast<long>(s.intDigits.size()) - 1 - static_cast<long>(firstNonZero) + exponent;
        if (scale >= 0) return false;
        magnitude = 0.0;
    } else if (ec != std::errc()) {
        return false;
    }
    result = s.negative ? -magnitude : magnitude;
    return true;
}

// Blanks skipped, the accepted run copied and scanned: what both readers share.
bool ScanText(const char*& cursor, char32_t decimalSeparator, WorkCopy& copy, Scanned& scanned)
{
    if (*cursor == '\0') return false;
    while (*cursor == ' ') ++cursor;
    if (*cursor == '\0') return false;

    const char separator = decimalSeparator == U',' ? ',' : '.';
    if (!CopyAcceptedRun(cursor, separator, copy) || copy.size == 0) return false;
    return Scan(copy.View(), decimalSeparator, scanned);
}

}  // namespace

bool TextToReal(const char*& cursor, Real& value, char32_t decimalSeparator)
{
    WorkCopy copy;
    Scanned scanned;
    Real result = 0.0;
    if (!ScanText(cursor, decimalSeparator, copy, scanned) || !Convert(scanned, result)) return false;
    value = result;
    return true;
}

bool TextToDecimal(const char*& cursor, TypedDecimal& decimal, Real& value, char32_t decimalSeparator)
{
    WorkCopy copy;
    Scanned scanned;
    Real result = 0.0;
    if (!ScanText(cursor, decimalSeparator, copy, scanned) || !Convert(scanned, result)) return false;
    value = result;
    decimal.negative = scanned.negative;
    decimal.digits = std::string(scanned.intDigits) + std::string(scanned.fracDigits);
    decimal.exponent =
        (scanned.exponentNegative ? -scanned.exponent : scanned.exponent) - static_cast<int>(scanned.fracDigits.size());
    return true;
}

}  // namespace cx7
