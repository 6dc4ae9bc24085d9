// Decimal numbers held exactly. The check record works out its points and
// errors from the decimal texts that were typed, never from binary
// fractions, so that equal deviations give equal errors and a rounding
// decision is never made on a value a few units off in its last bit. The
// integers are Boost.Multiprecision's cpp_int (header-only, the same on
// every target the core builds for).
#pragma once

#include <boost/multiprecision/cpp_int.hpp>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/tools.h"

namespace cx7::exact {

using Integer = boost::multiprecision::cpp_int;

// coefficient × 10^exponent; the sign is the coefficient's.
struct Decimal {
    Integer coefficient = 0;
    int exponent = 0;

    bool IsZero() const { return coefficient.is_zero(); }
};

// Readings and the tolerance are read strictly: blanks around the number,
// an optional sign, digits with at most one decimal separator ('.' or ',',
// or the regional one) and at least one digit, then optionally 'e' or 'E',
// an optional sign and at least one digit. Nothing else: no unit, no second
// separator, no hexadecimal. Its bounds keep every sum a few thousand bits:
// at most kStrictLength characters between the blanks, and a value that is
// 0 or from 1E-300 to below 1E300 in magnitude.
inline constexpr std::size_t kStrictLength = 40;
inline constexpr int kStrictMagnitude = 300;

enum class StrictNumber : std::uint8_t {
    Number,
    Blank,       // nothing but blanks (or nothing)
    NotANumber,  // outside the grammar
    TooLong,     // more than kStrictLength characters
    OutOfRange,  // below 1E-300 (and not 0) or from 1E300 on
};

StrictNumber ReadStrictNumber(std::string_view text, char32_t regionalSeparator, Decimal& value);

// The typed value of an entry the entries' parser read; the value it
// stored decides which numbers are zero (an underflow such as 1E-400 is 0
// for the calculation, and so for the record too).
Decimal FromTyped(const TypedDecimal& typed, Real storedValue);

// -1, 0 or 1 as a < b, a = b, a > b.
int Compare(const Decimal& a, const Decimal& b);

// a's coefficient at 10^exponent, for an exponent not above a's.
Integer CoefficientAt(const Decimal& a, int exponent);

// numerator / denominator rounded to an integer, halves away from zero;
// the denominator is positive.
Integer RoundedQuotient(const Integer& numerator, const Integer& denominator);

// numerator / denominator rounded to `digits` significant digits, halves
// away from zero; the denominator is positive.
Decimal RoundedToDigits(const Integer& numerator, const Integer& denominator, int digits);

// The double nearest to the value (±infinity beyond the double's range).
double ToDouble(const Decimal& value);

// As printf's "%.<digits>g" writes a number, but rounded exactly, halves
// away from zero: at most that many significant digits, no trailing zeros,
// the exponent form ("1.5e+09") below 1e-4 and from 10^digits on.
std::string GeneralText(const Decimal& value, int digits, std::string_view separator);

// Every digit of the value without an exponent and without trailing zeros
// ("0.2", "10").
std::string PlainText(const Decimal& value, std::string_view separator);

// scaled / 10^decimals with exactly that many decimals ("-0.125"); zero
// has no sign.
std::string FixedText(const Integer& scaled, int decimals, std::string_view separator);

}  // namespace cx7::exact
