// The software extended type's operations against the x87 FPU's results,
// included by two test files: one with the 128-bit integers and divq the
// compiler offers here, one with the 64-bit words every compiler has
// (CX7_EXTENDED_WORDS_ONLY). Each row gives its operands and the result as
// the x87 stores them; where long double is the x87 type the FPU computes
// each row again, and random operands across the whole exponent range are
// compared with it as well.
//
// The including file defines CX7_SOFT_SUITE(name), which makes the suite
// names its own.
#pragma once

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <random>

#include "calc/soft_extended.h"
#include "support/named_rows.h"
#include "support/x87_bits.h"

namespace {

using cx7::SoftExtended;
using cx7::test::X87Bits;
using cx7::test::X87BitsOf;

SoftExtended Soft(const X87Bits& bits)
{
    return cx7::test::SoftOf<SoftExtended>(bits);
}

// A value is written as sign and exponent in 16 bits, then the significand with its top bit
// stored. The exponent is biased by 0x3FFF, so {0x3FFF, 0x8000000000000000} is 1, 0x4000 with the
// same significand is 2 and 0xBFFF is -1. The last place of 1 is 2^-63. An exponent of 0x3FBF is
// 64 lower, so 1 + 2^-64 is an exact tie: it stays at 1, while the same addend on 1 + 2^-63 rounds
// up to the even neighbour.
struct Operation : cx7::test::NamedRow {
    char op;
    X87Bits a;
    X87Bits b;
    // Compared bit for bit, so the sign of a zero and the sign and payload of a NaN count too.
    // Exponent 0 marks zeros and denormals, whose last place is 2^-16445: the quotient worth 1.5
    // of these units rounds up to 2, the one worth 2.5 rounds down to 2.
    X87Bits result;
};

// Any character other than '+', '-' and '*' means division. The FPU's switch in RoundAsTheFpu has
// the same default, and the two have to stay alike, or a row would compare different operations.
SoftExtended Apply(char op, const SoftExtended& a, const SoftExtended& b)
{
    switch (op) {
        case '+':
            return a + b;
        case '-':
            return a - b;
        case '*':
            return a * b;
        default:
            return a / b;
    }
}

// Ties to even, carries into the exponent, cancellation, remainders of
// exactly half, signs and zeros, the edges of the exponent range, and the
// special values.
const Operation kOperations[] = {
    {{"SumTieRoundsDownToEven"},
     '+',
     {0x3FFF, 0x8000000000000000},
     {0x3FBF, 0x8000000000000000},
     {0x3FFF, 0x8000000000000000}},
    {{"SumTieRoundsUpToEven"},
     '+',
     {0x3FFF, 0x8000000000000001},
     {0x3FBF, 0x8000000000000000},
     {0x3FFF, 0x8000000000000002}},
    {{"SumAboveHalfRoundsUp"},
     '+',
     {0x3FFF, 0x8000000000000000},
     {0x3FBF, 0x8000000000000001},
     {0x3FFF, 0x8000000000000001}},
    {{"SumCarryBumpsTheExponent"},
     '+',
     {0x3FFF, 0xFFFFFFFFFFFFFFFF},
     {0x3FBF, 0x8000000000000000},
     {0x4000, 0x8000000000000000}},
    {{"SumOfEqualsCarries"},
     '+',
     {0x3FFF, 0xFFFFFFFFFFFFFFFF},
     {0x3FFF, 0xFFFFFFFFFFFFFFFF},
     {0x4000, 0xFFFFFFFFFFFFFFFF}},
    {{"SumFarBelowOnlyCounts"},
     '+',
     {0x3FFF, 0x8000000000000001},
     {0x3F37, 0x8000000000000000},
     {0x3FFF, 0x8000000000000001}},
    {{"DifferenceCancelsExactly"},
     '-',
     {0x3FFF, 0x8000000000000001},
     {0x3FFF, 0x8000000000000000},
     {0x3FC0, 0x8000000000000000}},
    {{"DifferenceOfEqualsIsPositiveZero"},
     '-',
     {0xBFFF, 0x8000000000000001},
     {0xBFFF, 0x8000000000000001},
     {0x0000, 0x0000000000000000}},
    {{"DifferenceBorrowsBelowTheTop"},
     '-',
     {0x3FFF, 0x8000000000000000},
     {0x3FBF, 0x8000000000000000},
     {0x3FFE, 0xFFFFFFFFFFFFFFFF}},
    {{"DifferenceTieBelowThePowerOfTwo"},
     '-',
     {0x3FFF, 0x8000000000000000},
     {0x3FBE, 0x8000000000000000},
     {0x3FFF, 0x8000000000000000}},
    {{"DifferenceFarBelowRoundsBack"},
     '-',
     {0x3FFF, 0x8000000000000000},
     {0x3F37, 0x8000000000000000},
     {0x3FFF, 0x8000000000000000}},
    {{"DifferenceOfNeighboursAcrossAPowerOfTwo"},
     '-',
     {0x4000, 0x8000000000000000},
     {0x3FFF, 0xFFFFFFFFFFFFFFFF},
     {0x3FC0, 0x8000000000000000}},
    {{"DifferenceOneBitApartWithBorrow"},
     '-',
     {0x3FFF, 0x8000000000000000},
     {0x3FFE, 0xFFFFFFFFFFFFFFFF},
     {0x3FBF, 0x8000000000000000}},
    {{"SumOfOppositeSignsTakesTheLargerSign"},
     '+',
     {0x3FFF, 0x8000000000000000},
     {0xC000, 0xC000000000000000},
     {0xC000, 0x8000000000000000}},
    {{"ProductTieRoundsToEven"},
     '*',
     {0x3FFF, 0x8000000080000000},
     {0x3FFF, 0x8000000080000000},
     {0x3FFF, 0x8000000100000000}},
    {{"ProductAboveHalfRoundsUp"},
     '*',
     {0x3FFF, 0x8000000080000000},
     {0x3FFF, 0x8000000080000001},
     {0x3FFF, 0x8000000100000002}},
    {{"ProductCarryBumpsTheExponent"},
     '*',
     {0x3FFF, 0xFFFFFFFFFFFFFFFF},
     {0x3FFF, 0xFFFFFFFFFFFFFFFF},
     {0x4000, 0xFFFFFFFFFFFFFFFE}},
    {{"ProductOfNegativesIsPositive"},
     '*',
     {0xC002, 0xA000000000000000},
     {0xBFFD, 0xCCCCCCCCCCCCCCCD},
     {0x4001, 0x8000000000000000}},
    {{"ProductWithNegativeZero"},
     '*',
     {0x8000, 0x0000000000000000},
     {0x4001, 0xA000000000000000},
     {0x8000, 0x0000000000000000}},
    {{"QuotientOneThirdRoundsDown"},
     '/',
     {0x3FFF, 0x8000000000000000},
     {0x4000, 0xC000000000000000},
     {0x3FFD, 0xAAAAAAAAAAAAAAAB}},
    {{"QuotientTwoThirdsRoundsUp"},
     '/',
     {0x4000, 0x8000000000000000},
     {0x4000, 0xC000000000000000},
     {0x3FFE, 0xAAAAAAAAAAAAAAAB}},
    {{"QuotientAtLeastOneKeepsTheLastBit"},
     '/',
     {0x3FFF, 0xFFFFFFFFFFFFFFFF},
     {0x3FFF, 0x8000000000000001},
     {0x3FFF, 0xFFFFFFFFFFFFFFFD}},
    {{"QuotientOfAlmostEquals"},
     '/',
     {0x3FFF, 0x8000000000000000},
     {0x3FFE, 0xFFFFFFFFFFFFFFFF},
     {0x3FFF, 0x8000000000000001}},
    {{"QuotientNegative"},
     '/',
     {0xC005, 0xC800000000000000},
     {0x4000, 0xC000000000000000},
     {0xC004, 0x8555555555555555}},
    {{"QuotientTieBelowTheNormalsRoundsUpToEven"},
     '/',
     {0x017F, 0xC000000000000000},
     {0x41BC, 0x8000000000000000},
     {0x0000, 0x0000000000000002}},
    {{"QuotientTieBelowTheNormalsRoundsDownToEven"},
     '/',
     {0x017F, 0xA000000000000000},
     {0x41BB, 0x8000000000000000},
     {0x0000, 0x0000000000000002}},
    {{"ProductBelowTheNormalsKeepsFewerBits"},
     '*',
     {0x0400, 0xFFFFFFFFFFFFFFFF},
     {0x3BE1, 0xAAAAAAAAAAAAAAAB},
     {0x0000, 0x00000002AAAAAAAB}},
    {{"ProductUnderflowsToNegativeZero"},
     '*',
     {0x0001, 0x8000000000000000},
     {0xBF9B, 0x8000000000000000},
     {0x8000, 0x0000000000000000}},
    {{"ProductJustBelowHalfTheSmallestDenormalIsZero"},
     '*',
     {0x0001, 0x8000000000000000},
     {0x3FBE, 0xFFFFFFFFFFFFFFFF},
     {0x0000, 0x0000000000000000}},
    {{"ProductHalfTheSmallestDenormalIsZero"},
     '*',
     {0x0001, 0x8000000000000000},
     {0x3FBF, 0x8000000000000000},
     {0x0000, 0x0000000000000000}},
    {{"ProductJustAboveHalfTheSmallestDenormal"},
     '*',
     {0x0001, 0x8000000000000000},
     {0x3FBF, 0x8000000000000001},
     {0x0000, 0x0000000000000001}},
    {{"SumOfDenormalsBecomesNormal"},
     '+',
     {0x0000, 0x4000000000000000},
     {0x0000, 0x4000000000000000},
     {0x0001, 0x8000000000000000}},
    {{"DifferenceOfDenormals"},
     '-',
     {0x0000, 0x0000000000000003},
     {0x0000, 0x0000000000000001},
     {0x0000, 0x0000000000000002}},
    {{"ProductOverflowsToInfinity"},
     '*',
     {0x7FFE, 0x8000000000000000},
     {0x4000, 0x8000000000000000},
     {0x7FFF, 0x8000000000000000}},
    {{"SumRoundsUpToInfinity"},
     '+',
     {0x7FFE, 0xFFFFFFFFFFFFFFFF},
     {0x7FBE, 0x8000000000000000},
     {0x7FFF, 0x8000000000000000}},
    {{"QuotientByZeroIsInfinite"},
     '/',
     {0xBFFF, 0x8000000000000000},
     {0x0000, 0x0000000000000000},
     {0xFFFF, 0x8000000000000000}},
    {{"ZeroOverZeroIsIndefinite"},
     '/',
     {0x0000, 0x0000000000000000},
     {0x0000, 0x0000000000000000},
     {0xFFFF, 0xC000000000000000}},
    {{"InfinityLessInfinityIsIndefinite"},
     '-',
     {0x7FFF, 0x8000000000000000},
     {0x7FFF, 0x8000000000000000},
     {0xFFFF, 0xC000000000000000}},
    {{"NegativeZerosSumToNegativeZero"},
     '+',
     {0x8000, 0x0000000000000000},
     {0x8000, 0x0000000000000000},
     {0x8000, 0x0000000000000000}},
    {{"OppositeZerosSumToPositiveZero"},
     '+',
     {0x8000, 0x0000000000000000},
     {0x0000, 0x0000000000000000},
     {0x0000, 0x0000000000000000}},
    {{"NaNWithTheLargerSignificandWins"},
     '+',
     {0x7FFF, 0xC000000000000001},
     {0xFFFF, 0xC000000000000002},
     {0xFFFF, 0xC000000000000002}},
    {{"EqualNaNsGiveThePositiveOne"},
     '*',
     {0xFFFF, 0xC000000000000001},
     {0x7FFF, 0xC000000000000001},
     {0x7FFF, 0xC000000000000001}},
    {{"SignallingNaNIsMadeQuiet"},
     '-',
     {0x7FFF, 0x8000000000000005},
     {0x3FFF, 0x8000000000000000},
     {0x7FFF, 0xC000000000000005}},
};

// The fixture does nothing but carry the row. Its name goes through the macro because two test
// files include this header, and GoogleTest does not let two different fixture classes share one
// suite name in a program.
class CX7_SOFT_SUITE(Operations) : public ::testing::TestWithParam<Operation> {};

// Each row is checked twice. First the software result is held against the row; then, where long
// double is the x87 type, the FPU's own result is held against the same row. The separate message
// tells a mistyped row from a wrong software operation.
TEST_P(CX7_SOFT_SUITE(Operations), RoundAsTheFpu)
{
    const Operation& row = GetParam();
    EXPECT_EQ(X87BitsOf(Apply(row.op, Soft(row.a), Soft(row.b))), row.result);
#if LDBL_MANT_DIG == 64
    // Reading volatile operands keeps the compiler from working out the result in advance, so the
    // operation really runs on the FPU.
    volatile long double a = cx7::test::LongDoubleOf(row.a), b = cx7::test::LongDoubleOf(row.b);
    long double fpu = 0;
    switch (row.op) {
        case '+':
            fpu = a + b;
            break;
        case '-':
            fpu = a - b;
            break;
        case '*':
            fpu = a * b;
            break;
        default:
            fpu = a / b;
    }
    EXPECT_EQ(cx7::test::BitsOf(fpu), row.result) << "the row's result is not the FPU's";
#endif
}

CX7_NAMED_ROWS(CX7_SOFT_SUITE(Operations), kOperations);

// A double keeps 53 of the 64 significand bits, so the low 11 are rounded away: 0x400 is exactly
// half of the last kept place, 0x800. 1 with 0x400 below goes down to the even 1, and with 0xC00
// it goes up to the next even value. Exponent 0x3C01 is 2^-1022, the smallest normal double; below
// it more bits fall away, and at 0x3C00 the half is 0x800. 0x3BCD is 2^-1074, the smallest
// subnormal, and exactly half of that gives zero.
struct Stored : cx7::test::NamedRow {
    X87Bits value;
    // For a NaN this is the sign, the quiet bit and the upper part of the payload: 0x12345 shifted
    // down by 11 bits leaves 0x24.
    std::uint64_t stored;  // the double's bits
};

// Rounding to a double: ties to even, carries, overflow, subnormals, NaNs.
const Stored kStored[] = {
    {{"TieRoundsDownToEven"}, {0x3FFF, 0x8000000000000400}, 0x3FF0000000000000},
    {{"TieRoundsUpToEven"}, {0x3FFF, 0x8000000000000C00}, 0x3FF0000000000002},
    {{"AboveHalfRoundsUp"}, {0xBFFF, 0x8000000000000401}, 0xBFF0000000000001},
    {{"CarryBumpsTheExponent"}, {0x3FFF, 0xFFFFFFFFFFFFFC00}, 0x4000000000000000},
    {{"LargestDouble"}, {0x43FE, 0xFFFFFFFFFFFFF800}, 0x7FEFFFFFFFFFFFFF},
    {{"JustBelowOverflowStaysFinite"}, {0x43FE, 0xFFFFFFFFFFFFFBFF}, 0x7FEFFFFFFFFFFFFF},
    {{"RoundsUpToInfinity"}, {0xC3FE, 0xFFFFFFFFFFFFFC00}, 0xFFF0000000000000},
    {{"BeyondTheDoublesIsInfinite"}, {0x4400, 0x8000000000000000}, 0x7FF0000000000000},
    {{"SmallestNormalDouble"}, {0x3C01, 0x8000000000000000}, 0x0010000000000000},
    {{"SubnormalTieRoundsDownToEven"}, {0x3C00, 0x8000000000000800}, 0x0008000000000000},
    {{"SubnormalTieRoundsUpToEven"}, {0x3C00, 0x8000000000001800}, 0x0008000000000002},
    {{"SubnormalRoundsUpToTheSmallestNormal"}, {0x3C00, 0xFFFFFFFFFFFFFC00}, 0x0010000000000000},
    {{"SmallestSubnormal"}, {0x3BCD, 0x8000000000000000}, 0x0000000000000001},
    {{"HalfTheSmallestSubnormalIsZero"}, {0x3BCC, 0x8000000000000000}, 0x0000000000000000},
    {{"JustAboveHalfTheSmallestSubnormal"}, {0xBBCC, 0x8000000000000001}, 0x8000000000000001},
    {{"FarBelowIsZero"}, {0x0001, 0x8000000000000000}, 0x0000000000000000},
    {{"NegativeZero"}, {0x8000, 0x0000000000000000}, 0x8000000000000000},
    {{"InfinityStaysInfinite"}, {0xFFFF, 0x8000000000000000}, 0xFFF0000000000000},
    {{"NaNKeepsSignAndTopOfPayload"}, {0xFFFF, 0xC000000000012345}, 0xFFF8000000000024},
    {{"SignallingNaNIsMadeQuiet"}, {0x7FFF, 0x8000000000000800}, 0x7FF8000000000001},
};

class CX7_SOFT_SUITE(Stores) : public ::testing::TestWithParam<Stored> {};

TEST_P(CX7_SOFT_SUITE(Stores), RoundAsTheFpu)
{
    const Stored& row = GetParam();
    // The bits are compared instead of the doubles, since == takes both zeros as equal and a NaN
    // as unequal to itself.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(Soft(row.value).ToDouble()), row.stored);
#if LDBL_MANT_DIG == 64
    // Storing into a volatile double forces the rounding to 53 bits, which a value kept in an x87
    // register could otherwise escape.
    const volatile double fpu = static_cast<double>(cx7::test::LongDoubleOf(row.value));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(static_cast<double>(fpu)), row.stored) << "the row is not the FPU's";
#endif
}

CX7_NAMED_ROWS(CX7_SOFT_SUITE(Stores), kStored);

// Pairs a decimal text turned into the software type with the nearest 64-bit result. For 0.1 the
// significand repeats the digit C without end; the part cut off is more than half of the last
// place, so it ends in D. The other rows include 19 significant digits and powers of ten from -27
// to 27.
struct Literal : cx7::test::NamedRow {
    SoftExtended value;
    X87Bits nearest;
};

// As the compiler rounds a long double literal.
const Literal kLiterals[] = {
    {{"Gain3_304"}, cx7::ExtendedLiteral("3.304"), {0x4000, 0xD374BC6A7EF9DB23}},
    {{"Gain0_33"}, cx7::ExtendedLiteral("0.33"), {0x3FFD, 0xA8F5C28F5C28F5C3}},
    {{"SmallestGain"}, cx7::ExtendedLiteral("0.000053333"), {0x3FF0, 0xDFB1DF693A33E10C}},
    {{"OneTenth"}, cx7::ExtendedLiteral("0.1"), {0x3FFB, 0xCCCCCCCCCCCCCCCD}},
    {{"LowestPower"}, cx7::ExtendedLiteral("1e-27"), {0x3FA5, 0x9E74D1B791E07E48}},
    {{"NineteenDigits"}, cx7::ExtendedLiteral("123456789.0123456789"), {0x4019, 0xEB79A2A06522C3E4}},
    {{"HighestPower"}, cx7::ExtendedLiteral("9999999999999999999e27"), {0x4097, 0xE0352F62A19E306D}},
    {{"Zero"}, cx7::ExtendedLiteral("0.0"), {0x0000, 0x0000000000000000}},
};

class CX7_SOFT_SUITE(Literals) : public ::testing::TestWithParam<Literal> {};

// There is no second check against the FPU here, because turning decimals into binary is the
// compiler's work and not an FPU operation.
TEST_P(CX7_SOFT_SUITE(Literals), AreTheNearestValue)
{
    EXPECT_EQ(X87BitsOf(GetParam().value), GetParam().nearest);
}

CX7_NAMED_ROWS(CX7_SOFT_SUITE(Literals), kLiterals);

TEST(CX7_SOFT_SUITE(SoftExtended), ComparesAsTheFpu)
{
    const SoftExtended one(1), two(2), nan = SoftExtended::DefaultNaN(), inf = SoftExtended::Infinity(false);
    // One chain through the order of the numbers: both infinities' sides, negative values, where
    // the larger magnitude is the smaller number, and a negative zero above -1.
    EXPECT_TRUE(-two < -one && -one < SoftExtended::Zero(true) && one < two && two < inf && -inf < -two);
    EXPECT_TRUE(SoftExtended::Zero(true) == SoftExtended::Zero(false));
    // Zeros of different sign are equal, so neither may be less than the other, even though their
    // bits differ.
    EXPECT_FALSE(SoftExtended::Zero(true) < SoftExtended::Zero(false));
    EXPECT_TRUE(one <= one && one >= one && !(one < one) && !(one > one));
    // A NaN is unordered: each comparison with it is false, also with itself. So <= cannot be
    // written as the negation of >, and != below is the one that is true.
    EXPECT_FALSE(nan == nan || nan < one || nan > one || nan <= nan || nan >= one);
    EXPECT_TRUE(nan != nan);
    // The magnitude of INT64_MIN is 2^63, which a signed 64-bit integer cannot hold, so the
    // conversion from an integer is tested at its edge. -9.2e18 lies just above it.
    EXPECT_TRUE(SoftExtended(-7) < SoftExtended(-6.5) && SoftExtended(INT64_MIN) < SoftExtended(-9.2e18));
}

#if LDBL_MANT_DIG == 64

// An x87 value of any class: mostly normal numbers near 1 and across the
// range, with runs of zero or one bits (where ties and carries happen), and
// denormals, the largest exponents, zeros, infinities and NaNs.
long double RandomX87(std::mt19937_64& rng)
{
    X87Bits bits;
    // The shift binds tighter than the or, so this sets the top bit, which a normal x87 number
    // must have.
    bits.significand = rng() | std::uint64_t{1} << 63;
    // 16383 is the exponent's bias, so the usual case lies between 2^-20 and 2^20, close enough
    // for sums to overlap in many ways.
    int biased = 16383 + static_cast<int>(rng() % 41) - 20;
    switch (rng() % 10) {
        case 0:
            // The smallest normal exponents, so that products and differences drop into the
            // denormals or to zero.
            biased = static_cast<int>(rng() % 40) + 1;
            break;
        case 1:
            // 32766 is the largest exponent of a finite value; sums and products from here run
            // over into infinity.
            biased = 32766 - static_cast<int>(rng() % 40);
            break;
        case 2:
            biased = 0;
            // Shifting by 1 to 63 moves the set top bit down, so it is cleared while at least one
            // bit remains set.
            bits.significand >>= 1 + rng() % 63;  // no top bit: a denormal
            break;
        case 3:
            // Clears the lowest 0 to 63 bits. The shift count stays below 64, since a shift by the
            // full width would be undefined.
            bits.significand &= ~((std::uint64_t{1} << (rng() % 64)) - 1);
            bits.significand |= std::uint64_t{1} << 63;
            break;
        case 4:
            // Sets the lowest 0 to 63 bits, so that rounding up carries through a long run of
            // ones.
            bits.significand |= (std::uint64_t{1} << (rng() % 64)) - 1;
            break;
        case 5:
            // Exponents far apart, where one operand of a sum can vanish entirely below the
            // other's last place.
            biased = 16383 + static_cast<int>(rng() % 4001) - 2000;
            break;
        case 6:
            // Exponent 32767 with nothing but the top bit set is infinity; with further bits it is
            // a NaN, signalling if the bit below the top is clear. Where the exponent stays as it
            // was, the next line gives a plain power of two.
            if (rng() % 4 == 0) biased = 32767;  // infinity or a NaN
            if (rng() % 2 == 0) bits.significand = std::uint64_t{1} << 63;
            break;
        default:
            break;
    }
    // The sign is the top bit of the 16-bit word and is drawn with equal chance for every class.
    bits.signAndExponent = static_cast<std::uint16_t>(biased | (rng() % 2 == 0 ? 0x8000 : 0));
    return cx7::test::LongDoubleOf(bits);
}

TEST(CX7_SOFT_SUITE(SoftExtended), AgreesWithTheFpuOnRandomOperands)
{
    // The fixed seed makes a failure repeat at the same operands. One more or one fewer draw in
    // RandomX87 changes all that follow.
    std::mt19937_64 rng(0x5EED80);
    for (int n = 0; n < 300000; ++n) {
        const long double a = RandomX87(rng);
        // Neighbours and near-multiples of a make cancellation and ties.
        const long double b = n % 3 == 0 ? a * (1 + static_cast<long double>(rng() % 5) * 0x1p-63L) : RandomX87(rng);
        const SoftExtended sa = cx7::test::SoftOf<SoftExtended>(a), sb = cx7::test::SoftOf<SoftExtended>(b);
        // Volatile for the same reason as in RoundAsTheFpu; the software operands are taken from
        // the same two values.
        const volatile long double va = a, vb = b;
        // The operands are printed as decimals, which may not show their last bits; the compared
        // values are printed as well.
        ASSERT_EQ(X87BitsOf(sa + sb), cx7::test::BitsOf(va + vb)) << a << " + " << b;
        ASSERT_EQ(X87BitsOf(sa - sb), cx7::test::BitsOf(va - vb)) << a << " - " << b;
        ASSERT_EQ(X87BitsOf(sa * sb), cx7::test::BitsOf(va * vb)) << a << " * " << b;
        ASSERT_EQ(X87BitsOf(sa / sb), cx7::test::BitsOf(va / vb)) << a << " / " << b;
        const double stored = static_cast<double>(va);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(sa.ToDouble()), std::bit_cast<std::uint64_t>(stored)) << a;
        // NaNs occur among the operands, so the comparisons are also held to the FPU's answers for
        // unordered values.
        ASSERT_EQ(sa < sb, va < vb) << a << " < " << b;
        ASSERT_EQ(sa == sb, va == vb) << a << " == " << b;
        ASSERT_EQ(sa <= sb, va <= vb) << a << " <= " << b;
    }
}

#endif

}  // namespace
