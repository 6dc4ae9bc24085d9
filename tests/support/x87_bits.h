// The software extended type and the x87 long double, bit for bit: for the
// tests that compare the two on a machine whose long double is the x87 one.
// A template, so that either form of the software type (calc/soft_extended.h)
// converts.
#pragma once

#include <cfloat>
#include <cstdint>
#include <cstring>

namespace cx7::test {

// An x87 value's ten bytes: sign and biased exponent, and the significand
// with its explicit top bit.
struct X87Bits {
    std::uint16_t signAndExponent = 0;
    std::uint64_t significand = 0;
    bool operator==(const X87Bits&) const = default;
};

#if LDBL_MANT_DIG == 64

inline X87Bits BitsOf(long double v)
{
    X87Bits bits;
    std::memcpy(&bits.significand, &v, 8);
    std::memcpy(&bits.signAndExponent, reinterpret_cast<const char*>(&v) + 8, 2);
    return bits;
}

inline long double LongDoubleOf(const X87Bits& bits)
{
    long double v = 0;
    std::memcpy(&v, &bits.significand, 8);
    std::memcpy(reinterpret_cast<char*>(&v) + 8, &bits.signAndExponent, 2);
    return v;
}

#endif

// A valid x87 encoding (normal, denormal, zero, infinity, NaN) as the
// software type.
template <class Soft>
Soft SoftOf(const X87Bits& bits)
{
    const bool negative = (bits.signAndExponent & 0x8000) != 0;
    const int biased = bits.signAndExponent & 0x7FFF;
    if (biased == 0x7FFF) {
        if (bits.significand == std::uint64_t{1} << 63) return Soft::Infinity(negative);
        return Soft::NaN(negative, bits.significand);
    }
    if (bits.significand == 0) return Soft::Zero(negative);
    return Soft::FromParts(negative, biased == 0 ? Soft::kMinNormal : biased - 16383, bits.significand);
}

template <class Soft>
X87Bits X87BitsOf(const Soft& v)
{
    X87Bits bits;
    bits.signAndExponent = v.Negative() ? 0x8000 : 0;
    if (v.IsZero()) return bits;
    if (!v.IsFinite()) {
        bits.signAndExponent |= 0x7FFF;
        bits.significand = v.Significand();
    } else if (v.Exponent() < Soft::kMinNormal) {  // a denormal: biased exponent 0, no top bit
        bits.significand = v.Significand() >> (Soft::kMinNormal - v.Exponent());
    } else {
        bits.signAndExponent |= static_cast<std::uint16_t>(v.Exponent() + 16383);
        bits.significand = v.Significand();
    }
    return bits;
}

#if LDBL_MANT_DIG == 64

template <class Soft>
Soft SoftOf(long double v)
{
    return SoftOf<Soft>(BitsOf(v));
}

template <class Soft>
long double LongDoubleOf(const Soft& v)
{
    return LongDoubleOf(X87BitsOf(v));
}

#endif

}  // namespace cx7::test
