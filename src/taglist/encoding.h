// The text encodings a spreadsheet saves a list in: UTF-8 with or without a
// byte-order mark, Windows-1252 (what a German spreadsheet saves as CSV by
// default), and UTF-16 with a byte-order mark (what it saves as "Unicode
// text"). Everything inside the program is UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cx7::taglist {

enum class Encoding : std::uint8_t { Utf8, Utf8WithBom, Windows1252, Utf16LE, Utf16BE };

enum class DecodeProblem : std::uint8_t {
    None,
    BadUtf16,  // after a UTF-16 byte-order mark: a lone surrogate or half a unit at the end
    NulByte,   // a NUL character: not a text file
};

struct DecodedText {
    std::string utf8;
    Encoding encoding = Encoding::Utf8;
    bool asciiOnly = true;  // no byte above 0x7F in a UTF-8 or Windows-1252 file
    DecodeProblem problem = DecodeProblem::None;
    std::int64_t problemLine = 0;  // the line of the text where the problem is, from 1
};

// UTF-16 after its byte-order mark (little or big endian); otherwise UTF-8
// when the bytes (after an optional BOM) are valid UTF-8, else Windows-1252.
// Every byte of Windows-1252 decodes, the five unassigned ones to the C1
// controls of the same value, so encoding back gives the same bytes.
DecodedText DecodeText(std::string_view bytes);

// The UTF-8 text in the given encoding, a BOM first for Utf8WithBom and the
// UTF-16 forms. Characters Windows-1252 lacks become '?'; invalid UTF-8 is
// copied as is (as U+FFFD in UTF-16).
std::string EncodeText(std::string_view utf8, Encoding encoding);

// The line of the text at byte pos: 1 and one more after each line break
// (CR LF, LF or CR) before it.
std::int64_t LineAt(std::string_view text, std::size_t pos);

}  // namespace cx7::taglist
