#include "cli/json_writer.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <version>

#include "cli/shortest_double.h"

#include "calc/digits.h"
#include "calc/utf8.h"

namespace cx7::cli {

namespace {

constexpr std::string_view kHex = "0123456789abcdef";

void AppendControl(TextBuffer& out, unsigned char c)
{
    switch (c) {
        case '\b':
            out.Append("\\b");
            return;
        case '\f':
            out.Append("\\f");
            return;
        case '\n':
            out.Append("\\n");
            return;
        case '\r':
            out.Append("\\r");
            return;
        case '\t':
            out.Append("\\t");
            return;
        default:
            out.Append("\\u00");
            out.Append(kHex[c >> 4]);
            out.Append(kHex[c & 0xF]);
    }
}

// Bytes that cannot be copied as they are: controls, quote, backslash and
// the start of every non-ASCII sequence, which must be checked.
constexpr std::array<bool, 256> kNeedsCare = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) table[c] = c < 0x20 || c == '"' || c == '\\' || c >= 0x80;
    return table;
}();

// High bit set in every byte of the word at bytes that needs care; exact
// for the lowest such byte, which is all the caller uses. The label texts
// are long runs of plain ASCII, so most of them pass eight bytes at a time.
std::uint64_t CareMask(const char* bytes)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    std::uint64_t w;
    std::memcpy(&w, bytes, sizeof w);
    const auto below = [](std::uint64_t v, std::uint64_t n) { return (v - kOnes * n) & ~v & kHighBits; };
    return (w & kHighBits) | below(w, 0x20) | below(w ^ (kOnes * '"'), 1) | below(w ^ (kOnes * '\\'), 1);
}

// Index of the first byte from i on that needs care, or the text's size.
std::size_t NextToCheck(std::string_view text, std::size_t i)
{
    if constexpr (std::endian::native == std::endian::little) {
        for (; text.size() - i >= 8; i += 8) {
            if (const std::uint64_t mask = CareMask(text.data() + i); mask != 0)
                return i + static_cast<std::size_t>(std::countr_zero(mask)) / 8;
        }
    }
    while (i < text.size() && !kNeedsCare[static_cast<unsigned char>(text[i])]) ++i;
    return i;
}

constexpr int kMaxShortDecimals = 9;
constexpr int kMaxShortDigitCount = 15;
static_assert(kMaxShortDigitCount <= digits::kMaxExactPow10Double && kMaxShortDecimals <= kMaxShortDigitCount);

// The shortest text of a value with a few decimals (0.004, -12.5), as
// to_chars writes it, or 0 when the value is none. When n / 10^k is the
// value for an n of at most 15 digits without a trailing zero, n's digits
// are the shortest that read back: two decimals of at most 15 digits never
// round to the same double. Fixed notation is taken when it is no longer
// than the exponent form (to_chars's rule); otherwise 0.
std::size_t WriteShortDecimal(double value, char* out)
{
    constexpr double kMaxShortDigits = digits::Pow10Double(kMaxShortDigitCount);
    const double magnitude = std::abs(value);
    if (!(magnitude < kMaxShortDigits)) return 0;
    // Values with many decimals (166.66666666666666) fail every k below; one
    // test at the last k tells, whenever its digits fit: a value n / 10^k
    // is also (n × 10^(9-k)) / 10^9.
    constexpr double kLastScale = digits::Pow10Double(kMaxShortDecimals);
    if (const double scaled = magnitude * kLastScale; scaled < kMaxShortDigits) {
        const auto n = static_cast<std::uint64_t>(scaled + 0.5);
        if (static_cast<double>(n) / kLastScale != magnitude) return 0;
    }
    for (int k = 1; k <= kMaxShortDecimals; ++k) {
        const double scale = digits::Pow10Double(k);  // exact
        const double scaled = magnitude * scale;
        if (scaled >= kMaxShortDigits) return 0;
        const auto n = static_cast<std::uint64_t>(scaled + 0.5);  // exact below 2^52; checked next
        if (static_cast<double>(n) / scale != magnitude) continue;
        if (n % 10 == 0) return 0;  // cannot happen for a k that is the first to fit; leave it to to_chars
        char written[digits::kMaxDigitsU64];
        const std::string_view shown(written, static_cast<std::size_t>(digits::WriteDigits(n, written) - written));
        const auto decimals = static_cast<std::size_t>(k);
        const int exponent = static_cast<int>(shown.size()) - 1 - k;
        if (digits::FixedSize(shown.size(), decimals) > digits::ScientificSize(shown.size(), exponent)) return 0;
        char* p = out;
        if (std::signbit(value)) *p++ = '-';
        return static_cast<std::size_t>(digits::WriteFixed(shown, decimals, p) - out);
    }
    return 0;
}

}  // namespace

std::size_t WriteShortDecimalForTest(double value, char* out)
{
    return WriteShortDecimal(value, out);
}

void AppendEscaped(TextBuffer& out, std::string_view text)
{
    std::size_t runStart = 0;
    for (std::size_t i = NextToCheck(text, 0); i < text.size(); i = NextToCheck(text, i)) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            if (const std::size_t length = Utf8SequenceLength(text, i); length != 0) {
                i += length;
                continue;
            }
        }
        out.Append(text.data() + runStart, i - runStart);
        if (c == '"' || c == '\\') {
            const char escaped[2] = {'\\', static_cast<char>(c)};
            out.Append(escaped, 2);
        } else if (c < 0x20) {
            AppendControl(out, c);
        } else {
            out.Append("\\ufffd");
        }
        runStart = ++i;
    }
    out.Append(text.data() + runStart, text.size() - runStart);
}

void JsonWriter::Open(char bracket)
{
    if (depth_ >= kMaxDepth) throw std::length_error("JSON nested deeper than the writer holds");
    BeforeValue();
    out_.Append(bracket);
    ++depth_;
    first_[depth_] = true;
}

void JsonWriter::Close(char bracket)
{
    if (depth_ <= 0) throw std::logic_error("JSON closed more often than opened");
    out_.Append(bracket);
    --depth_;
}

void JsonWriter::BeginObject()
{
    Open('{');
}

void JsonWriter::EndObject()
{
    Close('}');
}

void JsonWriter::BeginArray()
{
    Open('[');
}

void JsonWriter::EndArray()
{
    Close(']');
}

void JsonWriter::String(std::string_view text)
{
    BeforeValue();
    out_.Append('"');
    AppendEscaped(out_, text);
    out_.Append('"');
}

void JsonWriter::EscapedString(std::string_view escaped)
{
    BeforeValue();
    out_.AppendQuoted(escaped);
}

void JsonWriter::Number(double value)
{
    if (!std::isfinite(value)) {
        Null();
        return;
    }
    // Whole numbers are common (0, 10, 625) and much cheaper as integers;
    // below 2^53 they read back as the same double. -0 keeps its sign.
    constexpr double kExactIntegers = 9007199254740992.0;
    if (value == std::trunc(value) && std::abs(value) < kExactIntegers && !(value == 0 && std::signbit(value))) {
        Integer(static_cast<std::int64_t>(value));
        return;
    }
    BeforeValue();
    char buffer[kShortestDoubleSize];
    if (const std::size_t n = WriteShortDecimal(value, buffer); n != 0) {
        out_.Append(buffer, n);
        return;
    }
#if defined(__cpp_lib_to_chars)
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.Append(buffer, static_cast<std::size_t>(result.ptr - buffer));
#else
    out_.Append(buffer, WriteShortestDouble(value, buffer));
#endif
}

void JsonWriter::Integer(std::int64_t value)
{
    BeforeValue();
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.Append(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

void JsonWriter::Bool(bool value)
{
    BeforeValue();
    if (value) {
        out_.Append("true");
    } else {
        out_.Append("false");
    }
}

void JsonWriter::Null()
{
    BeforeValue();
    out_.Append("null");
}

}  // namespace cx7::cli
