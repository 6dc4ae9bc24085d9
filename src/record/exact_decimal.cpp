/*
 * Reads typed numbers into an integer coefficient and a power of ten, calculates on those integers
 * and writes results back as text. ReadStrictNumber and FromTyped both build their result through
 * MakeDecimal, which strips zeros at either end. Comparison and rounding multiply by powers of ten
 * instead of dividing, so nothing is lost before the one rounding step. GeneralText and PlainText
 * reduce a value to its significant digits and the exponent of the leading one and place the
 * separator from that; FixedText works straight on a scaled integer.
 */
#include "record/exact_decimal.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "calc/utf8.h"

namespace cx7::exact {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// n must be 0 or more: the cast would turn -1 into an enormous power. Code with a signed exponent
// picks its branch by sign first.
Integer PowerOfTen(int n)
{
    return boost::multiprecision::pow(Integer(10), static_cast<unsigned>(n));
}

// A run of decimal digits as an integer. (cpp_int's own reading of a text
// takes a leading zero for octal.)
Integer IntegerFromDigits(std::string_view digits)
{
    constexpr std::size_t kChunk = 18;  // 10^18 fits 64 bits
    Integer value = 0;
    while (!digits.empty()) {
        const std::size_t n = std::min(kChunk, digits.size());
        std::uint64_t chunk = 0;
        for (std::size_t i = 0; i < n; ++i) chunk = chunk * 10 + static_cast<std::uint64_t>(digits[i] - '0');
        // The last chunk may be shorter than 18 digits, so the shift uses n, not kChunk. The
        // digits are not checked here; the text must hold nothing else.
        value = value * PowerOfTen(static_cast<int>(n)) + chunk;
        digits.remove_prefix(n);
    }
    return value;
}

// ±digits × 10^exponent, its digits without leading or trailing zeros.
Decimal MakeDecimal(bool negative, std::string_view digits, int exponent)
{
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos) return {};
    digits.remove_prefix(first);
    const std::size_t last = digits.find_last_not_of('0');
    exponent += static_cast<int>(digits.size() - 1 - last);
    digits = digits.substr(0, last + 1);
    Decimal d{IntegerFromDigits(digits), exponent};
    if (negative) d.coefficient = -d.coefficient;
    return d;
}

// Exponent of the leading digit of a nonzero decimal: 0 for 1 ... 9.
int LeadingExponent(std::string_view significantDigits, int exponent)
{
    return exponent + static_cast<int>(significantDigits.size()) - 1;
}

struct Cursor {
    std::string_view text;
    std::size_t at = 0;

    // An empty `what` must fail: an unusable regional separator arrives as an empty string and
    // would otherwise match anywhere. A failed Take leaves the position alone, so alternatives can
    // be tried in turn.
    bool Take(std::string_view what)
    {
        if (what.empty() || text.substr(at, what.size()) != what) return false;
        at += what.size();
        return true;
    }
    // True only for a minus. A plus is consumed too, but gives the same answer as no sign.
    bool TakeSign()
    {
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) return text[at++] == '-';
        return false;
    }
    std::string_view Digits()
    {
        const std::size_t start = at;
        while (at < text.size() && IsDigit(text[at])) ++at;
        return text.substr(start, at - start);
    }
    bool AtEnd() const { return at == text.size(); }
};

// A regional separator that could be read as part of a number (a digit, a
// sign, the exponent's letter) or is no visible character is not one here.
bool UsableSeparator(char32_t c)
{
    // This test comes first so that the casts to char below see ASCII only; U+0131 cut to eight
    // bits would pass for the digit '1'.
    if (c >= 0x80) return true;
    return c > ' ' && c != 0x7F && !IsDigit(static_cast<char>(c)) &&
           std::string_view("+-eE").find(static_cast<char>(c)) == std::string_view::npos;
}

// a × 10^k ≥ b for positive a and b.
bool ScaledAtLeast(const Integer& a, const Integer& b, int k)
{
    return k >= 0 ? a * PowerOfTen(k) >= b : a >= b * PowerOfTen(-k);
}

std::string Digits(const Integer& magnitude)
{
    return magnitude.str();
}

// The digits with a separator put in after `whole` of them (whole may be 0
// or negative: leading zeros after "0.").
std::string WithSeparator(const std::string& digits, int whole, std::string_view separator)
{
    const int size = static_cast<int>(digits.size());
    if (whole >= size) return digits + std::string(static_cast<std::size_t>(whole - size), '0');
    if (whole > 0)
        return digits.substr(0, static_cast<std::size_t>(whole)) + std::string(separator) +
               digits.substr(static_cast<std::size_t>(whole));
    return "0" + std::string(separator) + std::string(static_cast<std::size_t>(-whole), '0') + digits;
}

// The digits of |value| without trailing zeros, and the exponent of the last.
std::string SignificantDigits(const Decimal& value, int& exponent)
{
    std::string digits = Digits(abs(value.coefficient));
    exponent = value.exponent;
    // Rounding can leave zeros at the end of a coefficient, as in 100 × 10^1, which becomes "1"
    // with exponent 3. The size test keeps a lone "0".
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    return digits;
}

}  // namespace

// `value` is written only when the result is Number. The grammar is judged before the length and
// the length before the range, so a long text that is no number is reported as NotANumber.
StrictNumber ReadStrictNumber(std::string_view text, char32_t regionalSeparator, Decimal& value)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return StrictNumber::Blank;
    // Only the space character is trimmed; a tab stays in and ends as NotANumber.
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);

    const std::string regional = UsableSeparator(regionalSeparator) ? Utf8(regionalSeparator) : std::string();
    Cursor c{text};
    const bool negative = c.TakeSign();
    const std::string_view whole = c.Digits();
    std::string_view fraction;
    // At most one separator is taken, and a second one is caught by the AtEnd test. Either side
    // may lack digits, so "5." and ".5" both pass, but "." does not.
    if (c.Take(".") || c.Take(",") || c.Take(regional)) fraction = c.Digits();
    if (whole.empty() && fraction.empty()) return StrictNumber::NotANumber;
    long exponent = 0;
    if (c.Take("e") || c.Take("E")) {
        const bool exponentNegative = c.TakeSign();
        const std::string_view digits = c.Digits();
        if (digits.empty()) return StrictNumber::NotANumber;
        // Far beyond every bound, yet small enough to add to.
        for (const char d : digits) exponent = std::min(exponent * 10 + (d - '0'), 100000L);
        if (exponentNegative) exponent = -exponent;
    }
    if (!c.AtEnd()) return StrictNumber::NotANumber;
    if (CharacterCount(text) > kStrictLength) return StrictNumber::TooLong;

    std::string digits(whole);
    digits += fraction;
    // Dropping the separator shifts the value by the number of decimals: "12.50e3" becomes the
    // digits 1250 with scale 3 - 2 = 1, that is 12500.
    const int scale = static_cast<int>(exponent) - static_cast<int>(fraction.size());
    const std::size_t lead = digits.find_first_not_of('0');
    // Zero has no leading digit and skips the range test, so "0e999" reads as 0. For other values
    // the leading exponent must lie in -300 ... 299, however the number was written: "0.001e302"
    // has 299 and passes.
    if (lead != std::string::npos) {
        const int leading = LeadingExponent(std::string_view(digits).substr(lead), scale);
        if (leading < -kStrictMagnitude || leading >= kStrictMagnitude) return StrictNumber::OutOfRange;
    }
    value = MakeDecimal(negative, digits, scale);
    return StrictNumber::Number;
}

Decimal FromTyped(const TypedDecimal& typed, Real storedValue)
{
    if (storedValue == 0) return {};
    return MakeDecimal(typed.negative, typed.digits, typed.exponent);
}

Integer CoefficientAt(const Decimal& a, int exponent)
{
    return a.coefficient * PowerOfTen(a.exponent - exponent);
}

int Compare(const Decimal& a, const Decimal& b)
{
    // Taking the lower exponent meets CoefficientAt's condition for both sides. 2 × 10^1 against
    // 15 × 10^0 is compared as 20 against 15.
    const int e = std::min(a.exponent, b.exponent);
    const Integer x = CoefficientAt(a, e);
    const Integer y = CoefficientAt(b, e);
    return x < y ? -1 : x > y ? 1 : 0;
}

Integer RoundedQuotient(const Integer& numerator, const Integer& denominator)
{
    Integer quotient;
    Integer remainder;
    // Dividing magnitudes and restoring the sign afterwards sends halves away from zero on both
    // sides: -5 / 2 gives quotient 2, remainder 1, then 3, and so -3.
    divide_qr(Integer(abs(numerator)), denominator, quotient, remainder);
    if (remainder * 2 >= denominator) ++quotient;
    return numerator < 0 ? Integer(-quotient) : quotient;
}

Decimal RoundedToDigits(const Integer& numerator, const Integer& denominator, int digits)
{
    // Zero has to leave here, since it has no leading digit and msb needs a positive argument.
    if (numerator.is_zero()) return {};
    const Integer a = abs(numerator);
    // The leading digit's exponent k: 10^k ≤ a / b < 10^(k+1). The bit
    // lengths put it within one of the estimate.
    const double bits = static_cast<double>(msb(a)) - static_cast<double>(msb(denominator));
    int k = static_cast<int>(bits * 0.30102999566398120);
    while (!ScaledAtLeast(a, denominator, -k)) --k;
    while (ScaledAtLeast(a, denominator, -(k + 1))) ++k;
    // The last kept digit stands at 10^scale. For 1/8 to two digits, k is -1 and scale -2, so 100
    // / 8 rounds from 12.5 to 13, giving 13 × 10^-2.
    int scale = k - (digits - 1);
    Integer q = scale >= 0 ? RoundedQuotient(a, denominator * PowerOfTen(scale))
                           : RoundedQuotient(a * PowerOfTen(-scale), denominator);
    if (q == PowerOfTen(digits)) {  // 9.995 to three digits: 10.0
        q /= 10;
        ++scale;
    }
    return {numerator < 0 ? Integer(-q) : q, scale};
}

double ToDouble(const Decimal& value)
{
    if (value.IsZero()) return 0.0;
    // Digits, 'e' and a sign only: no decimal point, so the C library reads
    // it alike in every locale, and correctly rounded.
    const std::string text = value.coefficient.str() + "e" + std::to_string(value.exponent);
    return std::strtod(text.c_str(), nullptr);
}

std::string GeneralText(const Decimal& value, int digits, std::string_view separator)
{
    // The value is handed over as a fraction of whole numbers, with a negative exponent becoming
    // the power of ten in the denominator.
    const Decimal shown = value.exponent >= 0 ? RoundedToDigits(CoefficientAt(value, 0), 1, digits)
                                              : RoundedToDigits(value.coefficient, PowerOfTen(-value.exponent), digits);
    if (shown.IsZero()) return "0";
    int exponent = 0;
    const std::string significant = SignificantDigits(shown, exponent);
    const std::string sign = shown.coefficient < 0 ? "-" : "";
    // The form is chosen from the rounded value. 999.96 to three digits rounds to 1000, whose
    // leading exponent 3 is no longer below 3, so it is written "1e+03" although the value itself
    // is below 1000.
    const int leading = LeadingExponent(significant, exponent);
    if (leading >= -4 && leading < digits) return sign + WithSeparator(significant, leading + 1, separator);
    std::string text = sign + significant.substr(0, 1);
    if (significant.size() > 1) text += std::string(separator) + significant.substr(1);
    const std::string power = std::to_string(leading < 0 ? -leading : leading);
    return text + (leading < 0 ? "e-" : "e+") + (power.size() < 2 ? "0" : "") + power;
}

// Nothing is rounded, and the text grows with the exponent: 1 × 10^299 is written with 300 digits.
std::string PlainText(const Decimal& value, std::string_view separator)
{
    if (value.IsZero()) return "0";
    int exponent = 0;
    const std::string significant = SignificantDigits(value, exponent);
    const std::string sign = value.coefficient < 0 ? "-" : "";
    return sign + WithSeparator(significant, LeadingExponent(significant, exponent) + 1, separator);
}

std::string FixedText(const Integer& scaled, int decimals, std::string_view separator)
{
    std::string digits = Digits(abs(scaled));
    // Zeros are put in front until one digit is left before the separator: 5 with two decimals
    // becomes "005" and then "0.05".
    if (digits.size() <= static_cast<std::size_t>(decimals))
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    const std::size_t whole = digits.size() - static_cast<std::size_t>(decimals);
    return (scaled < 0 ? "-" : "") + digits.substr(0, whole) + std::string(separator) + digits.substr(whole);
}

}  // namespace cx7::exact
