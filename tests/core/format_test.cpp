/*
 * Checks the texts Format makes from an extended value, a printf-like pattern and a decimal
 * separator. Fixed rows are formatted with a point and with a comma. Where long double has a
 * 64-bit significand, random values are also compared with what snprintf writes for the same
 * number. The remaining tests cover separators of more than one byte, infinities and NaNs, and
 * precisions of 38 digits and more.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>

#include "calc/format.h"
#include "support/named_rows.h"
#include "support/x87_bits.h"

using namespace cx7;

namespace {

// The base holds the row's name, so each row opens with an inner brace for it. A pattern may carry
// a unit after the conversion, which has to come out unchanged.
struct Shown : test::NamedRow {
    const char* pattern;
    Ext value;
    const char* point;  // with '.' as separator
    const char* comma;  // with ','
};

// The service tables' "%5.5g"/"%5.3g" and the steps' "%.3f"/"%.5g"/"%.3g".
const Shown kShown[] = {
    {{"TableThird"}, "%5.5g", Ext(500) / Ext(3), "166.67", "166,67"},
    {{"TableZeroPadded"}, "%5.5g", Ext(0), "    0", "    0"},
    {{"TableOnePadded"}, "%5.3g", Ext(1), "    1", "    1"},
    {{"TableHalf"}, "%5.3g", Ext(0.5), "  0.5", "  0,5"},
    {{"TableNegativeWiderThanTheField"}, "%5.5g", Ext(-31.25), "-31.25", "-31,25"},
    {{"TableRoundsAwayTheLastBit"}, "%5.5g", Ext(100.00000000000001), "  100", "  100"},
    {{"FixedVolts"}, "%.3f V", Ext(-2.5), "-2.500 V", "-2,500 V"},
    {{"FixedMilliamperes"}, "%.3f mA", Ext(4), "4.000 mA", "4,000 mA"},
    {{"FixedNegativeZeroHasNoSign"}, "%.3f", Ext(-0.0), "0.000", "0,000"},
    {{"FixedRoundedToZeroHasNoSign"}, "%.3f", Ext(-0.0001), "0.000", "0,000"},
    {{"FixedTieGoesToEven"}, "%.3f", Ext(0.0625), "0.062", "0,062"},
    {{"GeneralWholeNumber"}, "%.5g mA", Ext(20), "20 mA", "20 mA"},
    {{"GeneralExponentAtTheFifthDigit"}, "%.5g mV", Ext(100000), "1e+05 mV", "1e+05 mV"},
    {{"GeneralNegativeWithExponent"}, "%.5g mV", Ext(-123456), "-1.2346e+05 mV", "-1,2346e+05 mV"},
    {{"GeneralThreeDigits"}, "%.3g V", Ext(12.345), "12.3 V", "12,3 V"},
    {{"GeneralTenths"}, "%.3g V", Ext(0.3), "0.3 V", "0,3 V"},
    {{"GeneralRoundingCarriesIntoTheExponent"}, "%.3g V", Ext(999.6), "1e+03 V", "1e+03 V"},
    {{"GeneralTenThousandthWithoutExponent"}, "%.3g", Ext(0.0001), "0.0001", "0,0001"},
    {{"GeneralHundredThousandthWithExponent"}, "%.3g", Ext(0.00001), "1e-05", "1e-05"},
    {{"BeyondADouble"}, "%5.5g", Ext(1e300) * Ext(1e10), "1e+310", "1e+310"},
};

class FormatShows : public ::testing::TestWithParam<Shown> {};

}  // namespace

// The width pads on the left and never cuts: -31.25 takes six places in a field of five. The row
// with 1e300 * 1e10 lies beyond DBL_MAX, so its text shows that the value is not narrowed to a
// double on the way.
TEST_P(FormatShows, AsTheScreensShowIt)
{
    const Shown& c = GetParam();
    EXPECT_EQ(Format(c.pattern, c.value, U'.'), c.point);
    EXPECT_EQ(Format(c.pattern, c.value, U','), c.comma);
}
CX7_NAMED_ROWS(FormatShows, kShown);

// U+066B takes two bytes in UTF-8. The second line shows that the field width counts characters
// and not bytes: four characters get one blank to fill five places, although the text has six
// bytes.
TEST(Format, WritesAnyRegionalSeparator)
{
    EXPECT_EQ(Format("%.3f", Ext(2.5), U'\u066B'), "2\u066B500");
    EXPECT_EQ(Format("%5.3g", Ext(0.25), U'\u066B'), " 0\u066B25");
}

#if LDBL_MANT_DIG == 64

namespace {

long double AsLongDouble(const Ext& v)
{
#if CX7_PORTABLE_EXTENDED
    return test::LongDoubleOf(v);
#else
    return v;
#endif
}

// Values as the steps and tables see them: typed entries, scaled by 1000,
// divided by 3, and exact ties at the last printed place.
Ext Sample(std::mt19937_64& rng)
{
    std::uniform_int_distribution<int> pick(0, 5);
    std::uniform_int_distribution<int> exponent(-12, 12);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<long> whole(-200000, 200000);
    switch (pick(rng)) {
        case 0:
            // An odd numerator leaves a 5 as the fourth and last decimal, as in 1/16 = 0.0625,
            // which is an exact tie at three decimals.
            return Ext(static_cast<double>(whole(rng))) / Ext(16);  // ties at %.3f
        case 1:
            // With five digits before the point, as in 12345.5, the half is an exact tie at the
            // fifth digit.
            return Ext(static_cast<double>(whole(rng))) + Ext(0.5);  // ties at %.5g
        case 2:
            return Ext(std::round(mantissa(rng) * 1000.0) / 1000.0) * Ext(1000);  // typed mA/mV times 1000
        case 3:
            // These cross the places where %g changes between plain and exponent notation.
            return Ext(std::pow(10.0, exponent(rng)));  // powers of ten
        case 4:
            return Ext(mantissa(rng) * std::pow(10.0, exponent(rng))) / Ext(3);
        default:
            return Ext(mantissa(rng) * std::pow(10.0, 3 * exponent(rng)));  // far out
    }
}

}  // namespace

TEST(Format, RoundsExactlyLikeTheCLibrary)
{
    std::mt19937_64 rng(7);
    for (int n = 0; n < 40000; ++n) {
        const Ext v = Sample(rng);
        for (const std::string pattern : {"%5.5g", "%5.3g", "%.3f", "%.5g", "%.3g"}) {
            // The L goes in front of the conversion letter, "%5.5g" becoming "%5.5Lg". This relies
            // on the letter being the pattern's last character, so patterns with a unit cannot be
            // added to this list.
            const std::string longDouble = pattern.substr(0, pattern.size() - 1) + "L" + pattern.back();
            char expected[128];
            std::snprintf(expected, sizeof expected, longDouble.c_str(), AsLongDouble(v));
            // The C library keeps the minus of a value that rounds to zero, while Format drops it,
            // as the row FixedRoundedToZeroHasNoSign expects. A negative text without a digit from
            // 1 to 9 is therefore not compared.
            if (expected[0] == '-' && std::strpbrk(expected, "123456789") == nullptr) continue;  // "-0.000"
            ASSERT_EQ(Format(pattern, v, U'.'), expected) << pattern << " of " << static_cast<double>(AsLongDouble(v));
        }
    }
}

#endif

// Never shown by the window, but defined alike in both extended builds.
TEST(Format, NonFiniteValuesHaveOneText)
{
    // Infinity and NaN are written in capitals and padded to the width like numbers. The minus
    // stays on infinity and is dropped on NaN.
    const Ext inf = X(std::numeric_limits<double>::infinity());
    const Ext nan = X(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(Format("%5.5g", inf, U','), "  INF");
    EXPECT_EQ(Format("%.3f", -inf, U','), "-INF");
    EXPECT_EQ(Format("%5.5g", nan, U'.'), "  NAN");
    EXPECT_EQ(Format("%.3f mA", -nan, U'.'), "NAN mA");
}

// More digits than the 128-bit rounding holds: still exact, in both builds.
TEST(Format, PrecisionBeyondThirtyEightDigits)
{
    // The last precision rounded in integers, and the first beyond.
    EXPECT_EQ(Format("%.38g", X(-1e30), U'.'), "-1000000000000000019884624838656");
    // The double nearest to -1e30 is a whole number of 31 digits, so both precisions must give the
    // same text, with no zeros added by %g.
    EXPECT_EQ(Format("%.39g", X(-1e30), U'.'), "-1000000000000000019884624838656");
    EXPECT_EQ(Format("%.39g", X(0.1), U'.'), "0.100000000000000005551115123125782702118");
    EXPECT_EQ(Format("%.40g", X(0.1), U'.'), "0.1000000000000000055511151231257827021182");
    EXPECT_EQ(Format("%.45g", X(1e300), U'.'), "1.00000000000000005250476025520442024870446858e+300");
    EXPECT_EQ(Format("%.60g", X(2.0 / 3.0), U'.'), "0.66666666666666662965923251249478198587894439697265625");
    EXPECT_EQ(Format("%.50f", X(0.1), U'.'), "0.10000000000000000555111512312578270211815834045410");
    // 1e300 has 301 digits before the point; the point and three decimals make 305.
    EXPECT_EQ(Format("%.3f", X(1e300), U'.').size(), 305u);
    // A precision this large does not fit a 32-bit int and has to be refused with an exception.
    EXPECT_THROW(Format("%.99999999999g", X(1), U'.'), std::invalid_argument);
}
