// The software extended type in 64-bit words only, as compilers without
// 128-bit integers (MSVC) build it: the same rows, the same agreement.
#define CX7_EXTENDED_WORDS_ONLY 1
#define CX7_SOFT_SUITE(name) name##InWords

#include "soft_extended_cases.h"

namespace {

static_assert(!CX7_WIDE_INT128, "this file tests the form without 128-bit integers");

TEST(SoftExtendedInWords, ProductsMatchTheWideOnes)
{
#if defined(__SIZEOF_INT128__)
    std::mt19937_64 rng(80);
    for (int n = 0; n < 200000; ++n) {
        const std::uint64_t a = n % 5 == 0 ? ~std::uint64_t{0} - rng() % 3 : rng();
        const std::uint64_t b = n % 7 == 0 ? ~std::uint64_t{0} : rng();
        const auto product = cx7::wide::Multiply(a, b);
        const unsigned __int128 wide = static_cast<unsigned __int128>(a) * b;
        ASSERT_EQ(product.high, static_cast<std::uint64_t>(wide >> 64)) << a << " * " << b;
        ASSERT_EQ(product.low, static_cast<std::uint64_t>(wide)) << a << " * " << b;
    }
#else
    GTEST_SKIP() << "no 128-bit integers to compare with";
#endif
}

}  // namespace
