// The extended type's operations one by one, for fuzz_extended_diff: built
// with the x87 long double (CX7_DIFF_X87), with the software type, and with
// the software type in 64-bit words only (CX7_EXTENDED_WORDS_ONLY). Each
// build writes the bits of every result; the harness compares them.
//
// Input: records of 21 bytes: a byte of shapes (bits 0-2 for the first
// operand, 3-5 for the second), then ten bytes for each operand. The shape
// steers the bytes towards the cases that matter: near one, near the other
// operand (cancellation, ties), denormal, near overflow, special values.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "support/x87_bits.h"

#if CX7_DIFF_X87
using Value = long double;
#else
#include "calc/soft_extended.h"
using Value = cx7::SoftExtended;
#endif

namespace {

using cx7::test::X87Bits;

std::uint64_t Load64(const std::uint8_t* p)
{
    std::uint64_t v = 0;
    for (int k = 7; k >= 0; --k) v = v << 8 | p[k];
    return v;
}

X87Bits Shape(const std::uint8_t* p, unsigned shape, const X87Bits& other)
{
    X87Bits bits;
    bits.significand = Load64(p);
    const int raw = p[8] | p[9] << 8;
    const int small = static_cast<std::int8_t>(p[8]);  // -128 … 127
    const int otherExponent = other.signAndExponent & 0x7FFF;
    int biased = 16383 + small / 2;
    switch (shape) {
        case 1:  // near the other operand
            biased = otherExponent + small % 70;
            break;
        case 2:  // denormal or zero
            biased = 0;
            bits.significand = p[9] % 64 == 63 ? 0 : bits.significand >> (1 + p[9] % 64);
            break;
        case 3:  // near overflow
            biased = 32766 - (p[8] % 64);
            break;
        case 4:  // the smallest normals
            biased = 1 + p[8] % 64;
            break;
        case 5:  // anything, infinity and NaN included
            biased = raw & 0x7FFF;
            break;
        case 6:  // the other operand's neighbour, or a zero or infinity
            biased = otherExponent;
            bits.significand = other.significand + static_cast<std::uint64_t>(small);
            if (p[9] % 8 == 0) bits.significand = 0;
            if (p[9] % 8 == 1) biased = 0x7FFF, bits.significand = 0;
            break;
        case 7:  // few significant bits: exact results and ties
            bits.significand &= ~std::uint64_t{0} << (p[9] % 64);
            break;
        default:
            break;
    }
    biased = std::clamp(biased, 0, 0x7FFF);
    // Only the encodings the FPU computes with: the top bit set exactly when
    // the exponent is not zero.
    if (biased != 0)
        bits.significand |= std::uint64_t{1} << 63;
    else
        bits.significand &= ~(std::uint64_t{1} << 63);
    bits.signAndExponent = static_cast<std::uint16_t>(biased | (raw & 0x8000));
    return bits;
}

Value ValueOf(const X87Bits& bits)
{
#if CX7_DIFF_X87
    return cx7::test::LongDoubleOf(bits);
#else
    return cx7::test::SoftOf<Value>(bits);
#endif
}

double Stored(const Value& v)
{
#if CX7_DIFF_X87
    return static_cast<double>(v);
#else
    return v.ToDouble();
#endif
}

void Append(std::string& out, const Value& v)
{
#if CX7_DIFF_X87
    const X87Bits bits = cx7::test::BitsOf(v);
#else
    const X87Bits bits = cx7::test::X87BitsOf(v);
#endif
    out.append(reinterpret_cast<const char*>(&bits.significand), 8);
    out.append(reinterpret_cast<const char*>(&bits.signAndExponent), 2);
}

void Append(std::string& out, double v)
{
    out.append(reinterpret_cast<const char*>(&v), 8);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void CX7_DIFF_OPS_ENTRY(const std::uint8_t* data, std::size_t size,
                                                                          std::string* out)
{
    out->clear();
    constexpr std::size_t kRecord = 21;
    for (std::size_t at = 0; at + kRecord <= size && at < 64 * kRecord; at += kRecord) {
        const std::uint8_t* p = data + at;
        const X87Bits a = Shape(p + 1, p[0] & 7, X87Bits{0x3FFF, std::uint64_t{1} << 63});
        const X87Bits b = Shape(p + 11, p[0] >> 3 & 7, a);
        const Value x = ValueOf(a), y = ValueOf(b);
        for (const Value& r : {x + y, x - y, x * y, x / y, -x, x < 0 ? Value(-x) : x}) {
            Append(*out, r);
            Append(*out, Stored(r));
        }
        *out +=
            static_cast<char>((x < y) | (x == y) << 1 | (x <= y) << 2 | (x > y) << 3 | (x >= y) << 4 | (x != y) << 5);
        double d = 0;  // any double, as X converts the entries
        std::memcpy(&d, p + 1, sizeof d);
        Append(*out, Value(d));
        Append(*out, Value(d) * y);
    }
}
