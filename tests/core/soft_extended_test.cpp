// The software extended type as the platforms with 128-bit integers build it
// (GCC and Clang: x86-64, ARM, WebAssembly); its word-by-word division
// against the one the compiler offers.
#define CX7_SOFT_SUITE(name) name

#include "soft_extended_cases.h"

namespace {

TEST(SoftExtendedWords, DivisionInHalvesMatchesTheWideOne)
{
    std::mt19937_64 rng(1214);
    for (int n = 0; n < 200000; ++n) {
        std::uint64_t divisor = rng() | std::uint64_t{1} << 63;
        if (n % 4 == 0) divisor &= ~std::uint64_t{0xFFFFFFFF};  // low half zero: the corrections
        if (n % 4 == 1) divisor |= 0xFFFFFFFF;
        const std::uint64_t high = n % 8 == 2 ? divisor - 1 : rng() % divisor;
        const std::uint64_t low = n % 8 == 3 ? 0 : rng();
        const auto wide = cx7::wide::Divide(high, low, divisor);
        const auto halves = cx7::wide::DivideInHalves(high, low, divisor);
        ASSERT_EQ(halves.quotient, wide.quotient) << high << ":" << low << " / " << divisor;
        ASSERT_EQ(halves.remainder, wide.remainder) << high << ":" << low << " / " << divisor;
#if defined(__SIZEOF_INT128__)
        const unsigned __int128 dividend = static_cast<unsigned __int128>(high) << 64 | low;
        ASSERT_EQ(wide.quotient, static_cast<std::uint64_t>(dividend / divisor));
        ASSERT_EQ(wide.remainder, static_cast<std::uint64_t>(dividend % divisor));
#endif
    }
}

}  // namespace
