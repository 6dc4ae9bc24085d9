// Texts from outside (file names, cells of a list, what was typed) on their
// way to a terminal: nothing in them may move the cursor, change colours,
// break the line or reorder it.
#pragma once

#include <string>
#include <string_view>

namespace cx7::cli {

// One line for a table cell or a message: a line break (CR LF, CR or LF)
// and a TAB become a blank; every other character IsTerminalHazard names,
// and every byte that is not valid UTF-8, becomes U+FFFD, as invalid UTF-8
// does in the JSON output.
std::string TerminalLine(std::string_view text);

// What was typed, quoted in a usage error so that it can be told exactly:
// C0 controls and DEL as escapes ("\n", "\t", "\x1b"), the other characters
// IsTerminalHazard names as "\u202e", an invalid byte as U+FFFD.
std::string Printable(std::string_view text);

}  // namespace cx7::cli
