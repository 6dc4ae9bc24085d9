/*
 * Makes text from outside fit for a terminal in two ways: TerminalLine replaces what could disturb
 * the display, Printable spells it out. Both walk the text through ForEachCharacter, which
 * separates valid UTF-8 sequences from stray bytes, and differ only in the callbacks they pass.
 */
#include "cli/terminal_text.h"

#include "calc/utf8.h"

namespace cx7::cli {

namespace {

constexpr char kHex[] = "0123456789abcdef";

// Calls show(character, its bytes) for each valid sequence and
// invalid(byte) for each byte that starts none.
template <typename Show, typename Invalid>
void ForEachCharacter(std::string_view text, Show show, Invalid invalid)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, i);
        // Length 0 marks a byte that starts no valid sequence. Stepping over just that byte keeps
        // the loop moving and lets the next one start a character again.
        if (length == 0) {
            invalid(static_cast<unsigned char>(text[i]));
            ++i;
            continue;
        }
        show(Utf8CodePoint(text, i, length), text.substr(i, length));
        i += length;
    }
}

std::string Escape(char32_t c)
{
    std::string escaped = c < 0x80 ? "\\x" : "\\u";
    for (int shift = c < 0x80 ? 4 : 12; shift >= 0; shift -= 4) escaped += kHex[(c >> shift) & 0xF];
    return escaped;
}

}  // namespace

std::string TerminalLine(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    bool afterCr = false;
    ForEachCharacter(
        text,
        [&](char32_t c, std::string_view bytes) {
            // In "a\r\nb" the CR has already written the blank, so the LF is dropped and the
            // result is "a b"; "\n\n" still gives two blanks.
            const bool lineFeedAfterCr = afterCr && c == '\n';
            afterCr = c == '\r';
            if (lineFeedAfterCr) return;  // CR LF is one break
            if (c == '\r' || c == '\n' || c == '\t') {
                out += ' ';
            } else if (IsTerminalHazard(c)) {
                out += kReplacementCharacter;
            } else {
                out += bytes;
            }
        },
        [&](unsigned char) {
            // A stray byte between CR and LF separates them, so each then gives its own blank.
            afterCr = false;
            out += kReplacementCharacter;
        });
    return out;
}

std::string Printable(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    ForEachCharacter(
        text,
        [&](char32_t c, std::string_view bytes) {
            if (c == '\n') {
                shown += "\\n";
            } else if (c == '\t') {
                shown += "\\t";
            } else if (IsTerminalHazard(c)) {
                shown += Escape(c);
            } else {
                shown += bytes;
            }
        },
        [&](unsigned char) { shown += kReplacementCharacter; });
    return shown;
}

}  // namespace cx7::cli
