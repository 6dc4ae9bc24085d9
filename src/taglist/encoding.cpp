#include "taglist/encoding.h"

#include <array>

namespace cx7::taglist {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Windows-1252 bytes 0x80 ... 0x9F. The unassigned 0x81, 0x8D, 0x8F, 0x90
// and 0x9D map to the C1 control of the same value, as web browsers do.
constexpr std::array<char32_t, 32> kHighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool IsContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Length of the valid sequence at text[i], or 0.
std::size_t SequenceLength(std::string_view text, std::size_t i)
{
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = at(i);
    if (lead < 0x80) return 1;
    const std::size_t left = text.size() - i;
    std::size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    } else {
        return 0;
    }
    if (left < length) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if (!IsContinuation(at(i + k))) return 0;
    const unsigned char second = at(i + 1);
    if (lead == 0xE0 && second < 0xA0) return 0;   // overlong
    if (lead == 0xED && second >= 0xA0) return 0;  // surrogate
    if (lead == 0xF0 && second < 0x90) return 0;   // overlong
    if (lead == 0xF4 && second >= 0x90) return 0;  // above U+10FFFF
    return length;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string DecodeWindows1252(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        if (c >= 0x80 && c < 0xA0) {
            AppendUtf8(out, kHighControls[c - 0x80]);
        } else {
            AppendUtf8(out, c);
        }
    }
    return out;
}

char Windows1252Byte(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

char32_t CodePointAt(std::string_view text, std::size_t i, std::size_t length)
{
    const auto at = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(text[k])); };
    switch (length) {
        case 2:
            return ((at(i) & 0x1F) << 6) | (at(i + 1) & 0x3F);
        case 3:
            return ((at(i) & 0x0F) << 12) | ((at(i + 1) & 0x3F) << 6) | (at(i + 2) & 0x3F);
        case 4:
            return ((at(i) & 0x07) << 18) | ((at(i + 1) & 0x3F) << 12) | ((at(i + 2) & 0x3F) << 6) | (at(i + 3) & 0x3F);
        default:
            return at(i);
    }
}

std::string EncodeWindows1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t length = SequenceLength(utf8, i);
        if (length == 0) {
            out += utf8[i++];
            continue;
        }
        out += Windows1252Byte(CodePointAt(utf8, i, length));
        i += length;
    }
    return out;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = SequenceLength(bytes, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::size_t CharacterCount(std::string_view utf8)
{
    std::size_t n = 0;
    for (const char c : utf8) n += !IsContinuation(static_cast<unsigned char>(c));
    return n;
}

DecodedText DecodeText(std::string_view bytes)
{
    DecodedText text;
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        text.problem = DecodeProblem::Utf16;
        return text;
    }
    if (bytes.find('\0') != std::string_view::npos) {
        text.problem = DecodeProblem::NulByte;
        return text;
    }
    if (bytes.starts_with(kUtf8Bom)) {
        bytes.remove_prefix(kUtf8Bom.size());
        text.encoding = Encoding::Utf8WithBom;
    }
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            text.asciiOnly = false;
            break;
        }
    }
    if (text.asciiOnly || IsValidUtf8(bytes)) {
        text.utf8.assign(bytes);
    } else {
        text.encoding = Encoding::Windows1252;
        text.utf8 = DecodeWindows1252(bytes);
    }
    return text;
}

std::string EncodeText(std::string_view utf8, Encoding encoding)
{
    switch (encoding) {
        case Encoding::Utf8:
            return std::string(utf8);
        case Encoding::Utf8WithBom:
            return std::string(kUtf8Bom) + std::string(utf8);
        case Encoding::Windows1252:
            break;
    }
    return EncodeWindows1252(utf8);
}

}  // namespace cx7::taglist
