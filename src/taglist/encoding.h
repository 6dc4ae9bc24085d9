// The text encodings a spreadsheet saves a list in: UTF-8 with or without a
// byte-order mark, or Windows-1252 (what a German spreadsheet saves by
// default). Everything inside the program is UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cx7::taglist {

enum class Encoding : std::uint8_t { Utf8, Utf8WithBom, Windows1252 };

enum class DecodeProblem : std::uint8_t {
    None,
    Utf16,    // a UTF-16 byte-order mark ("Unicode text")
    NulByte,  // not a text file
};

struct DecodedText {
    std::string utf8;
    Encoding encoding = Encoding::Utf8;
    bool asciiOnly = true;  // no byte above 0x7F in the file
    DecodeProblem problem = DecodeProblem::None;
};

// UTF-8 when the bytes (after an optional BOM) are valid UTF-8, otherwise
// Windows-1252. Every byte of Windows-1252 decodes, the five unassigned ones
// to the C1 controls of the same value, so encoding back gives the same bytes.
DecodedText DecodeText(std::string_view bytes);

// The UTF-8 text in the given encoding, a BOM first for Utf8WithBom.
// Characters Windows-1252 lacks become '?'; invalid UTF-8 is copied as is.
std::string EncodeText(std::string_view utf8, Encoding encoding);

// Whether the bytes are valid UTF-8 (no overlong forms, surrogates or values
// above U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// Number of characters of a valid UTF-8 text (bytes that do not continue a
// sequence).
std::size_t CharacterCount(std::string_view utf8);

}  // namespace cx7::taglist
