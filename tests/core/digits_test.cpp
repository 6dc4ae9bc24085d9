// The digit primitives the number writers share: each table and estimate at
// the bound of its range, and the layouts as printf and to_chars write them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/digits.h"
#include "support/named_rows.h"

using namespace cx7;

namespace {

// floor(e × log10 2) with log10 2 to 64 bits (0x4D104D427DE7FBCC / 2^64),
// exact far beyond the 18-bit estimate's range; e × log10 2 is never a
// whole number for e ≠ 0, so below zero the floor is one under the negated
// floor of -e.
constexpr int ReferenceFloorLog10Pow2(int e)
{
    constexpr std::uint64_t kLog10Of2 = 0x4D104D427DE7FBCC;
    const auto magnitude = static_cast<std::uint64_t>(e < 0 ? -e : e);
    const auto floor = static_cast<int>(wide::Multiply(magnitude, kLog10Of2).high);
    return e < 0 ? -floor - 1 : floor;
}

constexpr bool EstimateExactOnItsRange()
{
    for (int e = -digits::kMaxLog10Pow2Exponent; e <= digits::kMaxLog10Pow2Exponent; ++e)
        if (digits::FloorLog10Pow2(e) != ReferenceFloorLog10Pow2(e)) return false;
    return true;
}
static_assert(EstimateExactOnItsRange());

// The estimate at its bounds against the C library's log10: exact just
// inside, one too low just outside (so the range stated is the whole range).
struct Decade : test::NamedRow {
    int e;
    int off;  // estimate minus the true decade
};

const Decade kDecades[] = {
    {{"Zero"}, 0, 0},
    {{"DoubleSubnormalLowest"}, -1074, 0},
    {{"HighestInRange"}, digits::kMaxLog10Pow2Exponent, 0},
    {{"LowestInRange"}, -digits::kMaxLog10Pow2Exponent, 0},
    {{"AboveTheRange"}, digits::kMaxLog10Pow2Exponent + 1, -1},
    {{"BelowTheRange"}, -digits::kMaxLog10Pow2Exponent - 1, 1},
};

class FloorLog10Pow2 : public ::testing::TestWithParam<Decade> {};

}  // namespace

TEST_P(FloorLog10Pow2, AgreesWithTheLogarithmOnlyInItsRange)
{
    const Decade& row = GetParam();
    const auto truth = static_cast<int>(std::floor(static_cast<long double>(row.e) * std::log10(2.0L)));
    EXPECT_EQ(digits::FloorLog10Pow2(row.e) - truth, row.off);
}
CX7_NAMED_ROWS(FloorLog10Pow2, kDecades);

// 10^22 is the last power of ten a double holds: 5^22 fits its 53 bits,
// 5^23 does not.
TEST(Digits, PowersOfTenAreExactToTheLastOne)
{
    std::uint64_t five = 1;
    for (int k = 1; k <= digits::kMaxExactPow10Double; ++k) five *= 5;
    EXPECT_EQ(digits::Pow10Double(digits::kMaxExactPow10Double),
              std::ldexp(static_cast<double>(five), digits::kMaxExactPow10Double));
    EXPECT_LT(five, std::uint64_t{1} << 53);
    EXPECT_GT(five * 5, std::uint64_t{1} << 53);
    EXPECT_EQ(digits::Pow10U64(digits::kMaxPow10U64), 10000000000000000000u);
    char text[digits::kMaxDigitsU128];
    const char* end = digits::WriteWideDigits(digits::Pow10U128(digits::kMaxPow10U128), text);
    EXPECT_EQ(std::string_view(text, end), "1" + std::string(38, '0'));
}

namespace {

constexpr U128 Wide(std::uint64_t high, std::uint64_t low)
{
    return U128(high) << 64 | U128(low);
}

struct WideNumber : test::NamedRow {
    U128 n;
    const char* digits;
};

// Around the 64-bit word and the 19-digit parts the wide writer joins.
const WideNumber kWideNumbers[] = {
    {{"Zero"}, 0, "0"},
    {{"OneWordFull"}, UINT64_MAX, "18446744073709551615"},
    {{"TwoWords"}, Wide(1, 0), "18446744073709551616"},
    {{"PartWithZeros"}, Wide(5, 0x6BC75E2D63100000), "100000000000000000000"},
    {{"PartWithoutZeros"}, Wide(5, 0x6BC75E2D630FFFFF), "99999999999999999999"},
    {{"TwoPartsNeeded"}, Wide(0x4B3B4CA85A86C47A, 0x098A224000000000), "100000000000000000000000000000000000000"},
    {{"Largest"}, Wide(UINT64_MAX, UINT64_MAX), "340282366920938463463374607431768211455"},
};

class WideDigits : public ::testing::TestWithParam<WideNumber> {};

}  // namespace

TEST_P(WideDigits, AreWrittenInFull)
{
    const WideNumber& row = GetParam();
    char text[digits::kMaxDigitsU128];
    EXPECT_EQ(std::string_view(text, digits::WriteWideDigits(row.n, text)), row.digits);
}
CX7_NAMED_ROWS(WideDigits, kWideNumbers);

namespace {

// Each layout at the bounds where its form changes; the size each one
// announces is the size it writes.
enum class Layout { Fixed, Scientific };

struct Laid : test::NamedRow {
    Layout layout;
    const char* digits;
    int place;  // decimals for Fixed, the first digit's exponent for Scientific
    const char* text;
};

const Laid kLaid[] = {
    {{"FixedWhole"}, Layout::Fixed, "625", 0, "625"},
    {{"FixedOneWholeDigit"}, Layout::Fixed, "25", 1, "2.5"},
    {{"FixedNoWholeDigit"}, Layout::Fixed, "5", 1, "0.5"},
    {{"FixedLeadingZeros"}, Layout::Fixed, "4", 3, "0.004"},
    {{"FixedZero"}, Layout::Fixed, "0", 3, "0.000"},
    {{"ScientificOneDigit"}, Layout::Scientific, "1", 0, "1e+00"},
    {{"ScientificExponentOneDigit"}, Layout::Scientific, "125", -9, "1.25e-09"},
    {{"ScientificExponentTwoDigits"}, Layout::Scientific, "125", 10, "1.25e+10"},
    {{"ScientificExponentTwoDigitsHigh"}, Layout::Scientific, "2", 99, "2e+99"},
    {{"ScientificExponentThreeDigits"}, Layout::Scientific, "2", -100, "2e-100"},
    {{"ScientificExponentThreeDigitsHigh"}, Layout::Scientific, "2", 999, "2e+999"},
    {{"ScientificExponentFourDigits"}, Layout::Scientific, "36", -4951, "3.6e-4951"},
};

class Layouts : public ::testing::TestWithParam<Laid> {};

}  // namespace

TEST_P(Layouts, AsPrintfWritesThem)
{
    const Laid& row = GetParam();
    const std::string_view shown(row.digits);
    char text[64];
    const char* end = nullptr;
    std::size_t announced = 0;
    if (row.layout == Layout::Fixed) {
        end = digits::WriteFixed(shown, static_cast<std::size_t>(row.place), text);
        announced = digits::FixedSize(shown.size(), static_cast<std::size_t>(row.place));
    } else {
        end = digits::WriteScientific(shown, row.place, text);
        announced = digits::ScientificSize(shown.size(), row.place);
    }
    EXPECT_EQ(std::string_view(text, end), row.text);
    EXPECT_EQ(announced, static_cast<std::size_t>(end - text));
}
CX7_NAMED_ROWS(Layouts, kLaid);

TEST(Digits, TrailingZerosGoUpToTheLimitAndNeverTheFirstDigit)
{
    EXPECT_EQ(digits::DropTrailingZeros("1200", 1), "120");
    EXPECT_EQ(digits::DropTrailingZeros("1200", 5), "12");
    EXPECT_EQ(digits::DropTrailingZeros("1000", 3), "1");
    EXPECT_EQ(digits::DropTrailingZeros("0000", 9), "0");
    EXPECT_EQ(digits::DropTrailingZeros("1205", 9), "1205");
}
