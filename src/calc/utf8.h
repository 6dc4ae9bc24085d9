// UTF-8, the one encoding of every text the core takes and gives: entry
// texts, templates, decimal separators. The only place that knows its bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cx7 {

constexpr bool IsUtf8Continuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Characters of a text, counting every byte that does not continue a
// sequence; a stray byte counts as one character.
constexpr std::size_t CharacterCount(std::string_view text)
{
    std::size_t n = 0;
    for (const char c : text) n += !IsUtf8Continuation(static_cast<unsigned char>(c));
    return n;
}

// Length of the valid sequence that starts at text[i]: 1 for ASCII, 2 to 4
// for the rest, and 0 when it is invalid (overlong forms, surrogates, values
// above U+10FFFF, a cut sequence).
constexpr std::size_t Utf8SequenceLength(std::string_view text, std::size_t i)
{
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = at(i);
    const std::size_t left = text.size() - i;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return left >= 2 && IsUtf8Continuation(at(i + 1)) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (left < 3 || !IsUtf8Continuation(at(i + 1)) || !IsUtf8Continuation(at(i + 2))) return 0;
        if (lead == 0xE0 && at(i + 1) < 0xA0) return 0;   // overlong
        if (lead == 0xED && at(i + 1) >= 0xA0) return 0;  // surrogate
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (left < 4 || !IsUtf8Continuation(at(i + 1)) || !IsUtf8Continuation(at(i + 2)) ||
            !IsUtf8Continuation(at(i + 3)))
            return 0;
        if (lead == 0xF0 && at(i + 1) < 0x90) return 0;   // overlong
        if (lead == 0xF4 && at(i + 1) >= 0x90) return 0;  // above U+10FFFF
        return 4;
    }
    return 0;
}

// Whether every sequence of the text is valid.
constexpr bool IsValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

// The character of the valid sequence of that length at text[i].
constexpr char32_t Utf8CodePoint(std::string_view text, std::size_t i, std::size_t length)
{
    constexpr unsigned char kLeadBits[] = {0x7F, 0x1F, 0x0F, 0x07};
    char32_t c = static_cast<unsigned char>(text[i]) & kLeadBits[length - 1];
    for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    return c;
}

// The one character a text holds; nothing when it holds none, more than
// one, or is not valid UTF-8.
constexpr std::optional<char32_t> SingleCodePoint(std::string_view text)
{
    if (text.empty() || Utf8SequenceLength(text, 0) != text.size()) return std::nullopt;
    return Utf8CodePoint(text, 0, text.size());
}

// Characters that must never reach a terminal, or a text meant as one line,
// as they are: the C0 controls and DEL, the C1 controls (U+0080 to U+009F),
// the line and paragraph separators U+2028 and U+2029, and the
// bidirectional embeddings, overrides and isolates (U+202A to U+202E,
// U+2066 to U+2069), which reorder what follows them on the screen.
constexpr bool IsTerminalHazard(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

// The replacement character, as invalid UTF-8 is shown everywhere.
inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Appends the UTF-8 form of one character (at most U+10FFFF).
inline void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The UTF-8 form of one character.
inline std::string Utf8(char32_t c)
{
    std::string out;
    AppendUtf8(out, c);
    return out;
}

}  // namespace cx7
