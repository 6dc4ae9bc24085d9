// The software extended type must give the bits of the x87 one: same
// operations, same rounding into doubles, same decimal texts.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>

#include "calc/extended.h"
#include "calc/format.h"
#include "support/x87_bits.h"

#if CX7_PORTABLE_EXTENDED && LDBL_MANT_DIG == 64

using namespace cx7;

namespace {

long double Native(const Ext& v)
{
    return test::LongDoubleOf(v);
}

// An x87 long double keeps its value in 10 bytes and the rest of the object is padding, so the
// comparison stops there. The second clause accepts zeros of either sign as the same, so a test
// that cares about the sign of zero has to check it on its own.
bool SameBits(long double a, long double b)
{
    return std::memcmp(&a, &b, 10) == 0 || (a == 0 && b == 0);
}

double RandomDouble(std::mt19937_64& rng)
{
    // Two of ten draws take the kinds below. The others spread over magnitudes from 1e-40 to 1e41,
    // so the operands of a sum often lie too far apart to overlap, while products and quotients
    // stay well inside the range of a double.
    std::uniform_int_distribution<int> exponent(-40, 40);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> pick(0, 9);
    const int kind = pick(rng);
    if (kind == 0) return std::uniform_int_distribution<int>(-200, 200)(rng);  // whole numbers are common entries
    if (kind == 1) return std::round(mantissa(rng) * 1000.0) / 1000.0;         // typed with three decimals
    const double sign = pick(rng) < 5 ? -1.0 : 1.0;
    return sign * mantissa(rng) * std::pow(10.0, exponent(rng));
}

}  // namespace

// The L suffix makes the compiler round each decimal once, to 64 bits. A constant that passed
// through a double first would have lost the low 11 bits and would differ here.
TEST(ExtendedAgreement, ConstantsAreTheNearestExtendedValues)
{
    EXPECT_TRUE(SameBits(Native(CX7_EXT(3.304)), 3.304L));
    EXPECT_TRUE(SameBits(Native(CX7_EXT(0.33)), 0.33L));
    EXPECT_TRUE(SameBits(Native(CX7_EXT(0.101)), 0.101L));
    EXPECT_TRUE(SameBits(Native(CX7_EXT(125.1)), 125.1L));
    EXPECT_TRUE(SameBits(Native(CX7_EXT(200.001)), 200.001L));
    EXPECT_TRUE(SameBits(Native(CX7_EXT(0.000053333)), 0.000053333L));
}

TEST(ExtendedAgreement, DoublesConvertExactly)
{
    std::mt19937_64 rng(7);
    // 5e-324 is the smallest subnormal double; the two values near 2.2e-308 are the largest
    // subnormal and the smallest normal one, so the change of format is tested from either side.
    const double special[] = {
        0.0,      -0.0, 1.0,   -1.0,     5e-324,   -2.2250738585072009e-308, 2.2250738585072014e-308, DBL_MAX,
        -DBL_MAX, 0.1,  1e300, HUGE_VAL, -HUGE_VAL};
    for (const double v : special) {
        ASSERT_TRUE(SameBits(Native(X(v)), static_cast<long double>(v))) << v;
        // SameBits lets 0.0 and -0.0 pass as equal, so the sign is compared separately.
        ASSERT_EQ(std::signbit(Native(X(v))), std::signbit(v)) << v;
    }
    EXPECT_TRUE(std::isnan(Native(X(std::nan("")))));
    for (int n = 0; n < 200000; ++n) {
        // Odd rounds reinterpret 64 random bits as a double, which reaches subnormals, infinities
        // and exponents that RandomDouble does not produce.
        const double v = n % 2 == 0 ? RandomDouble(rng) : std::bit_cast<double>(rng());
        if (std::isnan(v)) continue;
        ASSERT_TRUE(SameBits(Native(X(v)), static_cast<long double>(v))) << v;
        ASSERT_TRUE(X(v) == Ext(v)) << v;
    }
}

TEST(ExtendedAgreement, ArithmeticAndStoresMatchBitForBit)
{
    std::mt19937_64 rng(20261214);
    for (int n = 0; n < 200000; ++n) {
        const double a = RandomDouble(rng);
        double b = RandomDouble(rng);
        // RandomDouble can return 0 among its whole numbers, and 0 / 0 would be a NaN, which
        // ASSERT_EQ does not find equal to itself.
        if (b == 0) b = 1;
        const Ext xa(a), xb(b);
        const long double la = a, lb = b;
        ASSERT_TRUE(SameBits(Native(xa + xb), la + lb)) << a << " + " << b;
        ASSERT_TRUE(SameBits(Native(xa - xb), la - lb)) << a << " - " << b;
        ASSERT_TRUE(SameBits(Native(xa * xb), la * lb)) << a << " * " << b;
        ASSERT_TRUE(SameBits(Native(xa / xb), la / lb)) << a << " / " << b;
        // Storing an extended quotient into a double rounds once more.
        ASSERT_EQ(Store(xa / xb), static_cast<double>(la / lb)) << a << " / " << b;
        // The intermediate product must stay extended; the store is the one step that rounds to a
        // double.
        ASSERT_EQ(Store(xa * xb * Ext(1000)), static_cast<double>(la * lb * 1000.0L)) << a << " * " << b;
    }
}

// Storing rounds to nearest with ties to even, carries into the exponent,
// overflows to infinity and leaves the subnormal doubles and the special
// values to the general path: all as the x87 store does.
TEST(ExtendedAgreement, StoresRoundTiesToEvenUpToTheEdges)
{
    // 1 + 2^-53 lies halfway between 1 and the next double and goes down to the even 1; with
    // another 2^-52 added it goes up. 2 - 2^-54 carries to 2. The value ending in f8p1023 is
    // halfway past DBL_MAX and becomes infinity, the one ending in f7 stays finite.
    const long double values[] = {1.0L + 0x1p-53L,
                                  1.0L + 0x1p-52L + 0x1p-53L,
                                  -(1.0L + 0x1p-53L),
                                  1.0L + 0x1p-53L + 0x1p-63L,
                                  2.0L - 0x1p-54L,
                                  0x1.fffffffffffff8p1023L,
                                  0x1.fffffffffffff7p1023L,
                                  -0x1.fffffffffffff8p1023L,
                                  0x1p-1022L,
                                  0x1.fffffffffffff8p-1023L,
                                  0x1p-1023L + 0x1p-1070L,
                                  0x1p-1080L,
                                  0.0L,
                                  -0.0L,
                                  HUGE_VALL,
                                  -HUGE_VALL};
    for (const long double v : values) {
        const double expected = static_cast<double>(v);
        const double stored = Store(test::SoftOf<Ext>(v));
        // Comparing the bytes tells -0.0 from 0.0, which == would not.
        EXPECT_EQ(std::memcmp(&stored, &expected, sizeof expected), 0) << static_cast<double>(v);
    }
    EXPECT_TRUE(std::isnan(Store(test::SoftOf<Ext>(std::nanl("")))));
}

#endif
