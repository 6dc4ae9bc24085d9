// Reading a measuring span as an instrument index writes it in one cell,
// "4-20 mA", "4…20 mA", "-10…10 V", "20 … 4 mA" (reversed), and a single
// value with an optional unit in a cell of its own.
//
// Grammar (blanks are spaces, TABs and no-break spaces, allowed between all
// parts; letters in any case):
//
//   range     = value separator value [unit]
//             | ("±" | "+/-") number [unit]           symmetric: -n … n
//   value     = number [unit]                          a unit here must be the
//                                                      range's unit
//   number    = [sign] digits [decimal digits] | [sign] decimal digits
//   sign      = "+" | "-" | "−" (U+2212)
//   decimal   = "." | ","
//   separator = "…" | "..." | ".." | "-" | "–" | "—" | "bis" | "to"
//   unit      = a unit's text of calc/units.h (or any other run of letters,
//               which the caller reports as an unknown unit)
//
// A hyphen separator next to a signed number can be read more than one way
// ("-10-10 V": -10 to 10? or a typing error for -10 to -10?), so a range
// with the hyphen separator and a sign on either number is refused as
// ambiguous; "-10…10 V", "-10 bis 10 V" and "-10 to 10 V" say it plainly.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "calc/units.h"

namespace cx7::taglist {

enum class RangeProblem : std::uint8_t {
    None,
    Empty,
    Unreadable,  // does not follow the grammar
    Ambiguous,   // hyphen separator with a signed number
};

struct RangeReading {
    RangeProblem problem = RangeProblem::None;
    std::string min;   // number texts as written, "−" as "-"; min is the first
    std::string max;   // value, so a reversed span has min above max
    std::string unit;  // as written; empty when the text names none
};

RangeReading ReadRangeText(std::string_view text);

struct ValueReading {
    bool readable = false;
    std::string number;  // "−" as "-"
    std::string unit;    // empty when none follows the number
};

// One number with an optional unit after it, nothing else.
ValueReading ReadValueText(std::string_view text);

// ASCII letters compared without regard to case ("mA", "MA"), as the
// units are read.
using cx7::EqualsIgnoringCase;

// Blanks (space, TAB, no-break space) removed at both ends.
std::string_view TrimBlanks(std::string_view text);

}  // namespace cx7::taglist
