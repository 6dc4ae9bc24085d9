// The 128-bit integer in 64-bit words, as compilers without unsigned
// __int128 (MSVC) build it, against the compiler's own type: every operator
// the decimal conversions use, on random operands of every length and on
// the words' edges.
#define CX7_EXTENDED_WORDS_ONLY 1

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "calc/wide_integer.h"

namespace {

static_assert(!CX7_WIDE_INT128, "this file tests the form without 128-bit integers");

#if defined(__SIZEOF_INT128__)

using Builtin = unsigned __int128;
using cx7::U128;

U128 Words(Builtin x)
{
    return U128::FromWords(static_cast<std::uint64_t>(x >> 64), static_cast<std::uint64_t>(x));
}

Builtin Back(const U128& x)
{
    return static_cast<Builtin>(x.High()) << 64 | x.Low();
}

int BitLength(Builtin a)
{
    int n = 0;
    for (; a != 0; a >>= 1) ++n;
    return n;
}

// Operands of every bit length, and the values next to the words' edges.
Builtin Operand(std::mt19937_64& rng)
{
    const Builtin random = static_cast<Builtin>(rng()) << 64 | rng();
    switch (rng() % 4) {
        case 0: {
            const Builtin edges[] = {0,
                                     1,
                                     2,
                                     UINT64_MAX,
                                     Builtin{1} << 64,
                                     (Builtin{1} << 64) + 1,
                                     Builtin{1} << 127,
                                     ~Builtin{0},
                                     ~Builtin{0} >> 1,
                                     (Builtin{1} << 64) - 1 + (Builtin{1} << 64)};
            return edges[rng() % std::size(edges)];
        }
        case 1:
            return random >> (rng() % 128);
        case 2:  // a high word of one bit, or all ones: the quotient estimate's corrections
            return (random >> (rng() % 64)) | Builtin{1} << (64 + rng() % 64);
        default:
            return random;
    }
}

TEST(WideInteger, WordsAgreeWithTheBuiltInType)
{
    std::mt19937_64 rng(128);
    for (int n = 0; n < 300000; ++n) {
        const Builtin a = Operand(rng);
        const Builtin b = Operand(rng);
        const int shift = static_cast<int>(rng() % 128);
        const U128 x = Words(a), y = Words(b);
        ASSERT_EQ(Back(x + y), a + b);
        ASSERT_EQ(Back(x - y), a - b);
        ASSERT_EQ(Back(x * y), a * b);
        ASSERT_EQ(Back(x & y), a & b);
        ASSERT_EQ(Back(x | y), a | b);
        ASSERT_EQ(Back(x << shift), a << shift);
        ASSERT_EQ(Back(x >> shift), a >> shift);
        ASSERT_EQ(x < y, a < b);
        ASSERT_EQ(x == y, a == b);
        ASSERT_EQ(cx7::BitLength(x), BitLength(a));
        if (b != 0) {
            ASSERT_EQ(Back(x / y), a / b)
                << static_cast<std::uint64_t>(a >> 64) << ":" << static_cast<std::uint64_t>(a) << " / "
                << static_cast<std::uint64_t>(b >> 64) << ":" << static_cast<std::uint64_t>(b);
            ASSERT_EQ(Back(x % y), a % b);
        }
    }
}

#else

TEST(WideInteger, WordsAgreeWithTheBuiltInType)
{
    GTEST_SKIP() << "no 128-bit integers to compare with";
}

#endif

}  // namespace
