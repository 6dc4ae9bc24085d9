// The 80-bit extended type in software, for platforms whose long double is
// not the x87 format (MSVC, ARM, WebAssembly).
//
// A value is a sign, a 64-bit significand with its top bit set and the
// exponent of that bit: value = significand × 2^(exponent - 63). Every
// operation rounds its exact result once to 64 significand bits, to nearest
// with ties to even, within the x87 exponent range: beyond it the result is
// infinite, below the normal numbers it keeps only the bits an x87 denormal
// has (it is still held normalised here, with a smaller exponent). Infinities,
// NaNs and signed zeros behave as on the x87 FPU, NaN payloads included.
//
// The 64 × 64 → 128-bit products and 128 ÷ 64-bit quotients come from
// calc/wide_integer.h: unsigned __int128 and divq where the compiler has
// them, 64-bit words with 32-bit halves elsewhere (MSVC, and any build with
// CX7_EXTENDED_WORDS_ONLY set). The two forms live in namespaces of their
// own, so one program can hold both (the tests compare them).
#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <type_traits>

#include "calc/wide_integer.h"

// The arithmetic is a few instructions on the common path: inlined where it
// is used; the special values take calls of their own.
#if defined(__GNUC__) || defined(__clang__)
#define CX7_EXT_HOT [[gnu::always_inline]]
#define CX7_EXT_COLD [[gnu::noinline, gnu::cold]]
#else
#define CX7_EXT_HOT
#define CX7_EXT_COLD
#endif

namespace cx7 {

namespace detail {

// std::bit_cast, which emscripten's library lacks.
template <class To, class From>
constexpr To BitCast(const From& from)
{
    return __builtin_bit_cast(To, from);
}

}  // namespace detail

#if CX7_WIDE_INT128
inline namespace soft_int128 {
#else
inline namespace soft_words {
#endif

class SoftExtended {
public:
    static constexpr int kMaxExponent = 16383;   // of the largest finite value
    static constexpr int kMinNormal = -16382;    // of the smallest normal value
    static constexpr int kMinExponent = -16445;  // of the smallest denormal, 2^-16445

    constexpr SoftExtended() = default;  // +0

    template <std::integral T>
    constexpr SoftExtended(T v)  // NOLINT: exact, as an integer converts to long double
    {
        if (v == 0) return;
        negative_ = v < 0;
        std::uint64_t magnitude = static_cast<std::uint64_t>(v);
        if (negative_) magnitude = ~magnitude + 1;
        const int shift = std::countl_zero(magnitude);
        significand_ = magnitude << shift;
        exponent_ = 63 - shift;
    }

    // Exact: every double is an extended value.
    constexpr SoftExtended(double v);  // NOLINT: as a double converts to long double
    // A long double may hold more than a double; no silent rounding.
    SoftExtended(long double) = delete;

    // A finite, nonzero value from its parts (normalised here), or a value
    // as the x87 stores it: for the tests, which compare with the FPU.
    static constexpr SoftExtended FromParts(bool negative, int exponent, std::uint64_t significand);
    static constexpr SoftExtended Zero(bool negative) { return {0, kZeroExponent, negative}; }
    static constexpr SoftExtended Infinity(bool negative) { return {kTopBit, kSpecialExponent, negative}; }
    // The x87's "indefinite": what an invalid operation gives.
    static constexpr SoftExtended DefaultNaN() { return {kTopBit | kQuietBit, kSpecialExponent, true}; }
    // Quiet or, without kQuietBit, signalling: the operations make it quiet.
    static constexpr SoftExtended NaN(bool negative, std::uint64_t significand)
    {
        return {significand | kTopBit, kSpecialExponent, negative};
    }

    constexpr bool Negative() const { return negative_ != 0; }
    constexpr bool IsZero() const { return exponent_ == kZeroExponent; }
    constexpr bool IsInf() const { return exponent_ == kSpecialExponent && significand_ == kTopBit; }
    constexpr bool IsNaN() const { return exponent_ == kSpecialExponent && significand_ != kTopBit; }
    constexpr bool IsFinite() const { return exponent_ != kSpecialExponent; }
    // Of a finite, nonzero value: significand × 2^(Exponent() - 63).
    constexpr int Exponent() const { return exponent_; }
    constexpr std::uint64_t Significand() const { return significand_; }

    constexpr SoftExtended operator-() const { return {significand_, exponent_, !negative_}; }

    CX7_EXT_HOT friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b)
    {
        return Add(a, b, b.negative_);
    }
    CX7_EXT_HOT friend constexpr SoftExtended operator-(SoftExtended a, SoftExtended b)
    {
        return Add(a, b, !b.negative_);
    }
    CX7_EXT_HOT friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b)
    {
        const bool negative = a.negative_ != b.negative_;
        if (!a.IsOrdinary() || !b.IsOrdinary()) [[unlikely]]
            return MultiplySpecial(a, b, negative);
        auto [high, low] = wide::Multiply(a.significand_, b.significand_);
        // The product has 128 bits or 127: then one place to the left.
        const unsigned shift = 1 - static_cast<unsigned>(high >> 63);
        high = high << shift | (low >> 63 & shift);
        low <<= shift;
        return Round(negative, a.exponent_ + b.exponent_ + 1 - static_cast<int>(shift), high, low);
    }
    CX7_EXT_HOT friend constexpr SoftExtended operator/(SoftExtended a, SoftExtended b)
    {
        const bool negative = a.negative_ != b.negative_;
        if (!a.IsOrdinary() || !b.IsOrdinary()) [[unlikely]]
            return DivideSpecial(a, b, negative);
        const std::uint64_t dividend = a.significand_, divisor = b.significand_;
        const int exponent = a.exponent_ - b.exponent_;
        if (dividend >= divisor) {  // quotient in [1, 2): 65 bits, the lowest is the rounding bit
            const auto [q, r] = wide::Divide(dividend - divisor, 0, divisor);
            return Round(negative, exponent, kTopBit | q >> 1, (q & 1) << 63 | (r != 0 ? 1 : 0));
        }
        // quotient in (1/2, 1): 64 bits; the remainder against half the divisor rounds
        const auto [q, r] = wide::Divide(dividend, 0, divisor);
        const std::uint64_t otherPart = divisor - r;
        const std::uint64_t half = r >= otherPart ? kTopBit : 0;
        const bool beyond = half != 0 ? r != otherPart : r != 0;
        return Round(negative, exponent - 1, q, half | (beyond ? 1 : 0));
    }

    friend constexpr bool operator==(SoftExtended a, SoftExtended b)
    {
        if ((!a.IsOrdinary() || !b.IsOrdinary()) && (a.IsNaN() || b.IsNaN() || (a.IsZero() && b.IsZero()))) [[unlikely]]
            return a.IsZero() && b.IsZero();
        return a.negative_ == b.negative_ && a.exponent_ == b.exponent_ && a.significand_ == b.significand_;
    }
    friend constexpr bool operator!=(SoftExtended a, SoftExtended b) { return !(a == b); }
    friend constexpr bool operator<(SoftExtended a, SoftExtended b)
    {
        // Zeros and infinities order by their exponents too; only NaNs and
        // a pair of zeros need a look of their own.
        if ((!a.IsOrdinary() || !b.IsOrdinary()) && (a.IsNaN() || b.IsNaN() || (a.IsZero() && b.IsZero()))) [[unlikely]]
            return false;
        if (a.negative_ != b.negative_) return a.negative_ != 0;
        return a.negative_ ? MagnitudeBelow(b, a) : MagnitudeBelow(a, b);
    }
    friend constexpr bool operator>(SoftExtended a, SoftExtended b) { return b < a; }
    friend constexpr bool operator<=(SoftExtended a, SoftExtended b) { return a < b || a == b; }
    friend constexpr bool operator>=(SoftExtended a, SoftExtended b) { return b < a || a == b; }

    // The nearest double, ties to even, as the x87 stores an extended value.
    constexpr double ToDouble() const;

private:
    static constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;
    static constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
    static constexpr std::uint64_t kHalf = kTopBit;  // of the bits below the significand
    static constexpr int kZeroExponent = -32768;
    static constexpr int kSpecialExponent = 32767;  // infinity and NaN

    constexpr SoftExtended(std::uint64_t significand, int exponent, bool negative)
        : significand_(significand), exponent_(exponent), negative_(negative ? 1 : 0)
    {
    }

    // Finite and nonzero.
    constexpr bool IsOrdinary() const
    {
        return static_cast<std::uint32_t>(exponent_ - kMinExponent) <=
               static_cast<std::uint32_t>(kMaxExponent - kMinExponent);
    }

    static constexpr bool MagnitudeBelow(SoftExtended a, SoftExtended b)
    {
        return a.exponent_ < b.exponent_ || (a.exponent_ == b.exponent_ && a.significand_ < b.significand_);
    }

    // The exact result is (significand + rest / 2^64) × 2^(exponent - 63),
    // the significand's top bit set; rest holds the next bits, its lowest
    // also standing for any nonzero bits beyond.
    CX7_EXT_HOT static constexpr SoftExtended Round(bool negative, int exponent, std::uint64_t significand,
                                                    std::uint64_t rest)
    {
        if (static_cast<std::uint32_t>(exponent - kMinNormal) > static_cast<std::uint32_t>(kMaxExponent - kMinNormal))
            [[unlikely]]
            return exponent < kMinNormal ? RoundDenormal(negative, exponent, significand, rest) : Infinity(negative);
        significand += RoundsUp(rest, significand) ? 1 : 0;
        if (significand == 0) [[unlikely]] {  // carried into the next power of two
            significand = kTopBit;
            if (++exponent > kMaxExponent) return Infinity(negative);
        }
        return {significand, exponent, negative};
    }

    // To nearest, ties to even: whether the bits below the kept ones round up.
    static constexpr bool RoundsUp(std::uint64_t rest, std::uint64_t kept)
    {
        return rest > kHalf || (rest == kHalf && (kept & 1) != 0);
    }

    // Below the normal range the x87 keeps the bits down to 2^-16445.
    CX7_EXT_COLD static constexpr SoftExtended RoundDenormal(bool negative, int exponent, std::uint64_t significand,
                                                             std::uint64_t rest)
    {
        const int shift = kMinNormal - exponent;  // 1 or more
        std::uint64_t units = 0;                  // of 2^-16445
        if (shift < 64) {
            units = significand >> shift;
            const std::uint64_t dropped = significand << (64 - shift);
            if (dropped > kHalf || (dropped == kHalf && (rest != 0 || (units & 1) != 0))) ++units;
        } else if (shift == 64) {
            units = significand > kTopBit || rest != 0 ? 1 : 0;  // exactly half rounds to even zero
        }
        if (units == 0) return Zero(negative);
        const int leading = std::countl_zero(units);
        return {units << leading, kMinNormal - leading, negative};
    }

    CX7_EXT_HOT static constexpr SoftExtended Add(SoftExtended a, SoftExtended b, bool bNegative)
    {
        if (!a.IsOrdinary() || !b.IsOrdinary()) [[unlikely]]
            return AddSpecial(a, b, bNegative);
        const bool aLarger = !MagnitudeBelow(a, b);
        SoftExtended large = aLarger ? a : b;
        SoftExtended small = aLarger ? b : a;
        const bool negative = aLarger ? a.negative_ != 0 : bNegative;
        const bool sameSign = a.negative_ == bNegative;
        int exponent = large.exponent_;
        // The smaller significand aligned: high word and the bits below.
        const unsigned distance = static_cast<unsigned>(large.exponent_ - small.exponent_);
        std::uint64_t alignedHigh = 0, alignedLow = 0;
        if (distance == 0) {
            alignedHigh = small.significand_;
        } else if (distance < 64) {
            alignedHigh = small.significand_ >> distance;
            alignedLow = small.significand_ << (64 - distance);
        } else if (distance == 64) {
            alignedLow = small.significand_;
        } else if (distance < 128) {
            alignedLow = small.significand_ >> (distance - 64) | (small.significand_ << (128 - distance) != 0 ? 1 : 0);
        } else {
            alignedLow = 1;  // far below: only its being there counts
        }
        if (sameSign) {
            std::uint64_t high = large.significand_ + alignedHigh;
            std::uint64_t low = alignedLow;
            if (high < alignedHigh) {  // carry: one bit more
                low = low >> 1 | high << 63 | (low & 1);
                high = high >> 1 | kTopBit;
                ++exponent;
            }
            return Round(negative, exponent, high, low);
        }
        std::uint64_t low = 0 - alignedLow;
        std::uint64_t high = large.significand_ - alignedHigh - (alignedLow != 0 ? 1 : 0);
        if (high == 0) {
            if (low == 0) return Zero(false);  // x - x is +0 when rounding to nearest
            high = low;
            low = 0;
            exponent -= 64;
        }
        if (const int shift = std::countl_zero(high); shift != 0) {
            high = high << shift | low >> (64 - shift);
            low <<= shift;
            exponent -= shift;
        }
        return Round(negative, exponent, high, low);
    }

    // A NaN operand gives the NaN with the larger significand (the positive
    // one of two equal), made quiet.
    static constexpr SoftExtended PropagateNaN(SoftExtended a, SoftExtended b)
    {
        if (!b.IsNaN()) return a.Quieted();
        if (!a.IsNaN()) return b.Quieted();
        if (a.significand_ != b.significand_) return (a.significand_ > b.significand_ ? a : b).Quieted();
        return (a.negative_ ? b : a).Quieted();
    }
    constexpr SoftExtended Quieted() const { return {significand_ | kQuietBit, exponent_, negative_ != 0}; }

    CX7_EXT_COLD static constexpr SoftExtended AddSpecial(SoftExtended a, SoftExtended b, bool bNegative)
    {
        if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
        if (a.IsInf() && b.IsInf()) return a.negative_ == bNegative ? a : DefaultNaN();
        if (a.IsInf()) return a;
        if (b.IsInf()) return Infinity(bNegative);
        if (b.IsZero()) return a.IsZero() ? Zero(a.negative_ && bNegative) : a;
        return {b.significand_, b.exponent_, bNegative};  // a is zero
    }

    CX7_EXT_COLD static constexpr SoftExtended MultiplySpecial(SoftExtended a, SoftExtended b, bool negative)
    {
        if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
        if (a.IsInf() || b.IsInf()) return a.IsZero() || b.IsZero() ? DefaultNaN() : Infinity(negative);
        return Zero(negative);
    }

    CX7_EXT_COLD static constexpr SoftExtended DivideSpecial(SoftExtended a, SoftExtended b, bool negative)
    {
        if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
        if (a.IsInf()) return b.IsInf() ? DefaultNaN() : Infinity(negative);
        if (b.IsInf()) return Zero(negative);
        if (b.IsZero()) return a.IsZero() ? DefaultNaN() : Infinity(negative);
        return Zero(negative);  // a is zero
    }

    std::uint64_t significand_ = 0;
    std::int32_t exponent_ = kZeroExponent;
    std::uint32_t negative_ = 0;  // a full word: the value moves through two registers
};

constexpr SoftExtended::SoftExtended(double v)
{
    const std::uint64_t raw = detail::BitCast<std::uint64_t>(v);
    negative_ = (raw >> 63) != 0;
    const int biased = static_cast<int>(raw >> 52 & 0x7FF);
    const std::uint64_t fraction = raw & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0x7FF) {  // loading a signalling NaN makes it quiet
        exponent_ = kSpecialExponent;
        significand_ = kTopBit | fraction << 11 | (fraction != 0 ? kQuietBit : 0);
    } else if (biased != 0) {
        significand_ = (fraction | std::uint64_t{1} << 52) << 11;
        exponent_ = biased - 1023;
    } else if (fraction != 0) {  // a subnormal double is a normal extended value
        const int shift = std::countl_zero(fraction);
        significand_ = fraction << shift;
        exponent_ = 63 - shift - 1074;
    }
}

constexpr SoftExtended SoftExtended::FromParts(bool negative, int exponent, std::uint64_t significand)
{
    if (significand == 0) return Zero(negative);
    const int shift = std::countl_zero(significand);
    return Round(negative, exponent - shift, significand << shift, 0);
}

constexpr double SoftExtended::ToDouble() const
{
    const std::uint64_t sign = negative_ ? kTopBit : 0;
    if (static_cast<std::uint32_t>(exponent_ + 1022) <= 2045) [[likely]] {  // a normal double, or infinity
        // 53 bits rounded; a carry out of them moves into the exponent field,
        // as far as infinity.
        const std::uint64_t units = (significand_ >> 11) + (RoundsUp(significand_ << 53, significand_ >> 11) ? 1 : 0);
        return detail::BitCast<double>(sign | ((static_cast<std::uint64_t>(exponent_ + 1022) << 52) + units));
    }
    constexpr std::uint64_t kFraction = (std::uint64_t{1} << 52) - 1;
    constexpr std::uint64_t kInfinite = std::uint64_t{0x7FF} << 52;
    if (IsZero()) return detail::BitCast<double>(sign);
    if (exponent_ == kSpecialExponent) {  // a NaN keeps its sign and the top of its payload
        const std::uint64_t payload = IsInf() ? 0 : ((significand_ | kQuietBit) >> 11 & kFraction);
        return detail::BitCast<double>(sign | kInfinite | payload);
    }
    if (exponent_ > 1023) return detail::BitCast<double>(sign | kInfinite);
    // Units of the double's last place: 2^(exponent - 52), or 2^-1074 below
    // the normal doubles.
    const int shift = exponent_ >= -1022 ? 11 : 11 + (-1022 - exponent_);
    std::uint64_t units = 0;
    if (shift < 64) {
        units = significand_ >> shift;
        const std::uint64_t dropped = significand_ << (64 - shift);
        if (dropped > kHalf || (dropped == kHalf && (units & 1) != 0)) ++units;
    } else if (shift == 64) {
        units = significand_ > kTopBit ? 1 : 0;
    }
    if (exponent_ < -1022) return detail::BitCast<double>(sign | units);  // 2^52 units: the smallest normal
    int biased = exponent_ + 1023;
    if (units >> 53 != 0) {  // rounded up to the next power of two
        units >>= 1;
        ++biased;
    }
    if (biased > 2046) return detail::BitCast<double>(sign | kInfinite);
    return detail::BitCast<double>(sign | static_cast<std::uint64_t>(biased) << 52 | (units & kFraction));
}

// The nearest extended value to a decimal literal (digits, a point, an
// exponent), as the compiler rounds a long double literal: at most 19
// significant digits and a power of ten within 10^±27, so that one exact
// integer operation and one rounding give it.
consteval SoftExtended ExtendedLiteral(const char* text)
{
    std::uint64_t digits = 0;
    int significant = 0, power = 0;
    bool afterPoint = false;
    for (; *text != '\0' && *text != 'e' && *text != 'E'; ++text) {
        if (*text == '.') {
            afterPoint = true;
            continue;
        }
        if (*text < '0' || *text > '9') throw std::invalid_argument("not a decimal literal");
        if (digits != 0 || *text != '0') {
            if (++significant > 19) throw std::invalid_argument("more than 19 significant digits");
            digits = digits * 10 + static_cast<std::uint64_t>(*text - '0');
        }
        if (afterPoint) --power;
    }
    if (*text != '\0') {
        ++text;
        const bool negativePower = *text == '-';
        if (*text == '-' || *text == '+') ++text;
        int written = 0;
        for (; *text >= '0' && *text <= '9'; ++text) written = written * 10 + (*text - '0');
        if (*text != '\0') throw std::invalid_argument("not a decimal literal");
        power += negativePower ? -written : written;
    }
    if (digits == 0) return SoftExtended();
    if (power < -27 || power > 27) throw std::invalid_argument("power of ten beyond 10^±27");
    std::uint64_t five = 1;  // 5^|power| < 2^63
    for (int k = 0; k < (power < 0 ? -power : power); ++k) five *= 5;
    // digits × 10^power = digits × 5^power × 2^power; both integers are exact extended values
    const SoftExtended scaled = power >= 0 ? SoftExtended(digits) * SoftExtended(five)  //
                                           : SoftExtended(digits) / SoftExtended(five);
    return SoftExtended::FromParts(false, scaled.Exponent() + power, scaled.Significand());
}

}  // namespace soft_*
}  // namespace cx7
