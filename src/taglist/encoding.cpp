#include "taglist/encoding.h"

#include <array>

#include "calc/utf8.h"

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

std::string EncodeWindows1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t length = Utf8SequenceLength(utf8, i);
        if (length == 0) {
            out += utf8[i++];
            continue;
        }
        out += Windows1252Byte(Utf8CodePoint(utf8, i, length));
        i += length;
    }
    return out;
}

}  // namespace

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
