/*
 * Converts the bytes of a list file to UTF-8 and back. Decoding looks for a byte-order mark first,
 * then for NUL characters, and then takes the bytes as UTF-8 if they are valid and as Windows-1252
 * if not. The encoding found is returned with the text, so a caller can hand it to the encoder and
 * write the file in the form it came in. Decoding problems are reported in the result with a line
 * number.
 */
#include "taglist/encoding.h"

#include <array>

#include "calc/utf8.h"

namespace cx7::taglist {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LEBom = "\xFF\xFE";
constexpr std::string_view kUtf16BEBom = "\xFE\xFF";
constexpr char32_t kReplacement = 0xFFFD;

// Windows-1252 bytes 0x80 ... 0x9F. The unassigned 0x81, 0x8D, 0x8F, 0x90
// and 0x9D map to the C1 control of the same value, as web browsers do.
constexpr std::array<char32_t, 32> kHighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Only 0x80 to 0x9F need the table; every other byte has the number of its Unicode character. 0x80
// becomes U+20AC, 0xE4 becomes U+00E4.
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

// The reverse of the table: U+20AC is found at index 0 and gives 0x80. The C1 controls listed
// there also get their own byte back.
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
            // Length 0 marks a byte that starts no valid sequence. One byte is copied and the next
            // is tried, so the loop always moves on.
            out += utf8[i++];
            continue;
        }
        out += Windows1252Byte(Utf8CodePoint(utf8, i, length));
        i += length;
    }
    return out;
}

bool IsHighSurrogate(char32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The UTF-16 text after its byte-order mark into text.utf8; a damaged one
// sets the problem and the line it is on.
void DecodeUtf16(std::string_view units, bool bigEndian, DecodedText& text)
{
    const auto unitAt = [&](std::size_t i) -> char32_t {
        const auto first = static_cast<unsigned char>(units[i]);
        const auto second = static_cast<unsigned char>(units[i + 1]);
        return bigEndian ? (char32_t{first} << 8) | second : (char32_t{second} << 8) | first;
    };
    std::string& out = text.utf8;
    out.reserve(units.size() + units.size() / 2);
    std::size_t i = 0;
    for (; i + 1 < units.size(); i += 2) {
        const char32_t unit = unitAt(i);
        // The second unit takes bytes i + 2 and i + 3, so both must exist before it is read.
        if (IsHighSurrogate(unit) && i + 3 < units.size() && IsLowSurrogate(unitAt(i + 2))) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // U+1F600.
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 2) - 0xDC00));
            i += 2;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            break;
        } else {
            AppendUtf8(out, unit);
        }
    }
    // Bytes are left over after a lone surrogate or when the count is odd. What was decoded before
    // stays in out, and its line breaks tell the line.
    if (i < units.size()) {
        text.problem = DecodeProblem::BadUtf16;
        text.problemLine = LineAt(out, out.size());
    }
}

void AppendUtf16Unit(std::string& out, char32_t unit, bool bigEndian)
{
    const auto high = static_cast<char>(unit >> 8);
    const auto low = static_cast<char>(unit & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
}

std::string EncodeUtf16(std::string_view utf8, bool bigEndian)
{
    std::string out(bigEndian ? kUtf16BEBom : kUtf16LEBom);
    // Enough for any input: one UTF-8 byte gives at most two bytes of UTF-16, and the mark takes
    // two more.
    out.reserve(2 * utf8.size() + 2);
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t length = Utf8SequenceLength(utf8, i);
        const char32_t c = length == 0 ? kReplacement : Utf8CodePoint(utf8, i, length);
        i += length == 0 ? 1 : length;
        if (c < 0x10000) {
            AppendUtf16Unit(out, c, bigEndian);
        } else {
            // Splits what lies above 0x10000 into two times ten bits: U+1F600 leaves 0xF600, which
            // gives D83D and DE00.
            AppendUtf16Unit(out, 0xD800 + ((c - 0x10000) >> 10), bigEndian);
            AppendUtf16Unit(out, 0xDC00 + ((c - 0x10000) & 0x3FF), bigEndian);
        }
    }
    return out;
}

// A NUL character makes the text no list: true after noting where.
bool FindNul(std::string_view chars, DecodedText& text)
{
    const std::size_t nul = chars.find('\0');
    if (nul == std::string_view::npos) return false;
    text.problem = DecodeProblem::NulByte;
    text.problemLine = LineAt(chars, nul);
    return true;
}

bool IsAscii(std::string_view bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

std::int64_t LineAt(std::string_view text, std::size_t pos)
{
    std::int64_t line = 1;
    for (std::size_t i = 0; i < pos && i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++line;
    }
    return line;
}

DecodedText DecodeText(std::string_view bytes)
{
    DecodedText text;
    if (bytes.starts_with(kUtf16LEBom) || bytes.starts_with(kUtf16BEBom)) {
        const bool bigEndian = bytes.starts_with(kUtf16BEBom);
        text.encoding = bigEndian ? Encoding::Utf16BE : Encoding::Utf16LE;
        text.asciiOnly = false;
        DecodeUtf16(bytes.substr(2), bigEndian, text);
        // Searched only after decoding, because in UTF-16 plain ASCII letters hold zero bytes.
        if (text.problem == DecodeProblem::None) FindNul(text.utf8, text);
        return text;
    }
    if (bytes.starts_with(kUtf8Bom)) {
        bytes.remove_prefix(kUtf8Bom.size());
        text.encoding = Encoding::Utf8WithBom;
    }
    // Before decoding: a binary file need not be decoded to be refused. Line
    // breaks are the same bytes in both encodings.
    if (FindNul(bytes, text)) return text;
    // Not reached when a NUL was found: utf8 is then still empty and only the problem and its line
    // are set.
    text.asciiOnly = IsAscii(bytes);
    // Pure ASCII reads the same in both encodings and counts as UTF-8.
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
            return EncodeWindows1252(utf8);
        case Encoding::Utf16LE:
            return EncodeUtf16(utf8, false);
        case Encoding::Utf16BE:
            return EncodeUtf16(utf8, true);
    }
    // Reached only by a value outside the enum.
    return std::string(utf8);
}

}  // namespace cx7::taglist
