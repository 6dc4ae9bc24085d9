// 128-bit unsigned integers: the full products and quotients of the software
// extended type, and the exact decimal conversions of Format and of the
// shortest-double writer.
//
// With unsigned __int128 where the compiler has it (GCC, Clang), the divq
// instruction for 128 ÷ 64-bit quotients on x86-64. Without it (MSVC), or
// with CX7_EXTENDED_WORDS_ONLY set, U128 is a pair of 64-bit words whose
// products and quotients are worked in 32-bit halves. The two forms live in
// namespaces of their own, so one program can hold both (the tests compare
// them); a build with CX7_EXTENDED_WORDS_ONLY refuses any use of the
// compiler's type (cmake/no_int128.h).
#pragma once

#include <bit>
#include <compare>
#include <cstdint>
#include <type_traits>

#if defined(__SIZEOF_INT128__) && !CX7_EXTENDED_WORDS_ONLY
#define CX7_WIDE_INT128 1
#else
#define CX7_WIDE_INT128 0
#endif

namespace cx7 {

#if CX7_WIDE_INT128
inline namespace wide_int128 {
#else
inline namespace wide_words {
#endif

namespace wide {

struct Words {
    std::uint64_t high;
    std::uint64_t low;
};

// The full product of two 64-bit numbers.
constexpr Words Multiply(std::uint64_t a, std::uint64_t b)
{
#if CX7_WIDE_INT128
    const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#else
    const std::uint64_t aLow = a & 0xFFFFFFFF, aHigh = a >> 32;
    const std::uint64_t bLow = b & 0xFFFFFFFF, bHigh = b >> 32;
    const std::uint64_t lowLow = aLow * bLow;
    const std::uint64_t highLow = aHigh * bLow;
    const std::uint64_t lowHigh = aLow * bHigh;
    const std::uint64_t middle = (lowLow >> 32) + (highLow & 0xFFFFFFFF) + (lowHigh & 0xFFFFFFFF);
    return {aHigh * bHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32), (middle << 32) | (lowLow & 0xFFFFFFFF)};
#endif
}

struct QuotientRemainder {
    std::uint64_t quotient;
    std::uint64_t remainder;
};

// (high × 2^64 + low) ÷ divisor in 64-bit words: two digits of base 2^32
// (Knuth's algorithm D). The divisor has its top bit set and exceeds high.
constexpr QuotientRemainder DivideInHalves(std::uint64_t high, std::uint64_t low, std::uint64_t divisor)
{
    constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
    const std::uint64_t divisorHigh = divisor >> 32, divisorLow = divisor & 0xFFFFFFFF;
    const std::uint64_t lowHigh = low >> 32, lowLow = low & 0xFFFFFFFF;
    // One digit of the quotient from a three-digit partial remainder.
    auto digit = [&](std::uint64_t top, std::uint64_t next) {
        std::uint64_t q = top / divisorHigh;
        std::uint64_t rest = top - q * divisorHigh;
        while (q >= kBase || q * divisorLow > (rest << 32 | next)) {
            --q;
            rest += divisorHigh;
            if (rest >= kBase) break;
        }
        return q;
    };
    const std::uint64_t q1 = digit(high, lowHigh);
    const std::uint64_t partial = (high << 32 | lowHigh) - q1 * divisor;  // below the divisor: fits
    const std::uint64_t q0 = digit(partial, lowLow);
    return {q1 << 32 | q0, (partial << 32 | lowLow) - q0 * divisor};
}

// (high × 2^64 + low) ÷ divisor; the divisor has its top bit set and
// exceeds high, so the quotient fits 64 bits.
constexpr QuotientRemainder Divide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor)
{
#if CX7_WIDE_INT128 && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (!std::is_constant_evaluated()) {
        std::uint64_t quotient = 0, remainder = 0;
        __asm__("divq %4" : "=a"(quotient), "=d"(remainder) : "a"(low), "d"(high), "rm"(divisor) : "cc");
        return {quotient, remainder};
    }
#endif
    return DivideInHalves(high, low, divisor);
}

}  // namespace wide

#if CX7_WIDE_INT128

using U128 = unsigned __int128;

constexpr std::uint64_t HighWord(U128 x)
{
    return static_cast<std::uint64_t>(x >> 64);
}

#else

// An unsigned 128-bit integer in two 64-bit words, with the operators of the
// built-in type that the decimal conversions use, and the same results:
// arithmetic modulo 2^128, shifts by 0 to 127 places, division by nonzero.
class U128 {
public:
    constexpr U128() = default;
    constexpr U128(std::uint64_t low) : low_(low) {}  // NOLINT: widens, as the built-in type does
    static constexpr U128 FromWords(std::uint64_t high, std::uint64_t low)
    {
        U128 x(low);
        x.high_ = high;
        return x;
    }

    constexpr explicit operator std::uint64_t() const { return low_; }
    constexpr std::uint64_t High() const { return high_; }
    constexpr std::uint64_t Low() const { return low_; }

    friend constexpr bool operator==(const U128&, const U128&) = default;
    friend constexpr std::strong_ordering operator<=>(const U128&, const U128&) = default;  // high word first

    friend constexpr U128 operator+(const U128& a, const U128& b)
    {
        const std::uint64_t low = a.low_ + b.low_;
        return FromWords(a.high_ + b.high_ + (low < a.low_ ? 1 : 0), low);
    }
    friend constexpr U128 operator-(const U128& a, const U128& b)
    {
        return FromWords(a.high_ - b.high_ - (a.low_ < b.low_ ? 1 : 0), a.low_ - b.low_);
    }
    friend constexpr U128 operator*(const U128& a, const U128& b)
    {
        const wide::Words low = wide::Multiply(a.low_, b.low_);
        return FromWords(low.high + a.high_ * b.low_ + a.low_ * b.high_, low.low);
    }
    friend constexpr U128 operator/(const U128& a, const U128& b)
    {
        U128 remainder;
        return Divide(a, b, remainder);
    }
    friend constexpr U128 operator%(const U128& a, const U128& b)
    {
        U128 remainder;
        Divide(a, b, remainder);
        return remainder;
    }
    friend constexpr U128 operator&(const U128& a, const U128& b)
    {
        return FromWords(a.high_ & b.high_, a.low_ & b.low_);
    }
    friend constexpr U128 operator|(const U128& a, const U128& b)
    {
        return FromWords(a.high_ | b.high_, a.low_ | b.low_);
    }
    friend constexpr U128 operator<<(const U128& a, int n)
    {
        if (n == 0) return a;
        if (n >= 64) return FromWords(a.low_ << (n - 64), 0);
        return FromWords(a.high_ << n | a.low_ >> (64 - n), a.low_ << n);
    }
    friend constexpr U128 operator>>(const U128& a, int n)
    {
        if (n == 0) return a;
        if (n >= 64) return U128(a.high_ >> (n - 64));
        return FromWords(a.high_ >> n, a.low_ >> n | a.high_ << (64 - n));
    }

    constexpr U128& operator+=(const U128& b) { return *this = *this + b; }
    constexpr U128& operator-=(const U128& b) { return *this = *this - b; }
    constexpr U128& operator*=(const U128& b) { return *this = *this * b; }
    constexpr U128& operator/=(const U128& b) { return *this = *this / b; }
    constexpr U128& operator<<=(int n) { return *this = *this << n; }
    constexpr U128& operator>>=(int n) { return *this = *this >> n; }
    constexpr U128& operator++() { return *this += 1; }

private:
    static constexpr U128 Divide(const U128& a, const U128& b, U128& remainder);

    std::uint64_t high_ = 0;  // declared first: the defaulted ordering compares it first
    std::uint64_t low_ = 0;
};

// a ÷ b for b ≠ 0 with 128 ÷ 64-bit steps on a normalised divisor.
constexpr U128 U128::Divide(const U128& a, const U128& b, U128& remainder)
{
    if (b.high_ == 0) {
        // The high word alone, then the remainder and the low word: both
        // shifted until the divisor's top bit is set.
        const std::uint64_t d = b.low_;
        const std::uint64_t quotientHigh = a.high_ / d;
        const std::uint64_t rest = a.high_ % d;
        const int s = std::countl_zero(d);
        const std::uint64_t top = s == 0 ? rest : rest << s | a.low_ >> (64 - s);
        const wide::QuotientRemainder low = wide::Divide(top, a.low_ << s, d << s);
        remainder = U128(low.remainder >> s);
        return FromWords(quotientHigh, low.quotient);
    }
    // A quotient of one word: estimated from the divisor's top 64 bits and
    // the dividend halved (so that the step cannot overflow), then corrected
    // by at most one (Hacker's Delight, 9-5).
    const int s = std::countl_zero(b.high_);
    const std::uint64_t divisorTop = (b << s).high_;
    const U128 half = a >> 1;
    const std::uint64_t estimate = wide::Divide(half.high_, half.low_, divisorTop).quotient;
    std::uint64_t q = estimate >> (63 - s);
    if (q != 0) --q;
    remainder = a - U128(q) * b;
    if (remainder >= b) {
        ++q;
        remainder -= b;
    }
    return U128(q);
}

constexpr std::uint64_t HighWord(const U128& x)
{
    return x.High();
}

#endif

// Number of significant bits of x; 0 for zero.
constexpr int BitLength(const U128& x)
{
    const std::uint64_t high = HighWord(x);
    return high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(static_cast<std::uint64_t>(x));
}

}  // namespace wide_*

}  // namespace cx7
