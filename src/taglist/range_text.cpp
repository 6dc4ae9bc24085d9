/*
 * Turns the text of one cell into number texts and a unit by a single pass from left to right. A
 * Scanner holds the position, and the reading functions ask it for a number, a unit and a
 * separator in the order of the grammar, then demand that nothing is left over. Numbers stay text,
 * so neither their size nor the order of the two ends is judged here. Failure is reported in the
 * returned reading, not by an exception.
 */
#include "taglist/range_text.h"

namespace cx7::taglist {

namespace {

// In UTF-8 these signs are two or three bytes long, so they are matched as whole strings and never
// by a single char.
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
constexpr std::string_view kMinusSign = "\xE2\x88\x92";  // U+2212
constexpr std::string_view kPlusMinus = "\xC2\xB1";      // ±

// Unlike std::isdigit this ignores the locale and is defined for negative char values, which UTF-8
// bytes can be.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

enum class Separator : std::uint8_t { None, Hyphen, Plain };

// Keeps only a view, so the text must outlive the scanner. pos_ never passes the end of the text,
// and a failed Take, Number or TakeSeparator leaves it where it was.
class Scanner {
public:
    explicit Scanner(std::string_view text) : s_(text) {}

    // True when any blank was skipped.
    bool SkipBlanks()
    {
        const std::size_t start = pos_;
        for (;;) {
            if (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t')) {
                ++pos_;
            } else if (Rest().starts_with(kNoBreakSpace)) {
                pos_ += kNoBreakSpace.size();
            } else {
                return pos_ != start;
            }
        }
    }

    bool AtEnd() const { return pos_ == s_.size(); }

    bool Take(std::string_view token)
    {
        if (!Rest().starts_with(token)) return false;
        pos_ += token.size();
        return true;
    }

    // A number; sets hasSign when it starts with a sign.
    bool Number(std::string& out, bool& hasSign)
    {
        const std::size_t start = pos_;
        out.clear();
        hasSign = true;
        if (Take("+")) {
            out += '+';
        } else if (Take("-") || Take(kMinusSign)) {
            out += '-';
        } else {
            hasSign = false;
        }
        const std::size_t digitsBefore = Digits(out);
        std::size_t digitsAfter = 0;
        // The decimal mark is taken only when a digit follows directly. In "4...20" the first dot
        // is followed by another dot, so the number ends at 4 and the dots remain for
        // TakeSeparator.
        if (pos_ + 1 < s_.size() && (s_[pos_] == '.' || s_[pos_] == ',') && IsDigit(s_[pos_ + 1])) {
            out += s_[pos_++];
            digitsAfter = Digits(out);
        }
        // Digits on one side are enough, so ".5" is a number, but a sign alone is not. The
        // position then goes back before the sign; out may still hold it.
        if (digitsBefore + digitsAfter == 0) {
            pos_ = start;
            return false;
        }
        return true;
    }

    // A run of letters, or nothing.
    std::string_view Word()
    {
        const std::size_t start = pos_;
        while (pos_ < s_.size() && IsLetter(s_[pos_])) ++pos_;
        return s_.substr(start, pos_ - start);
    }

    // n must not exceed what was just read, since pos_ is unsigned and would wrap around.
    void Back(std::size_t n) { pos_ -= n; }
    std::size_t Pos() const { return pos_; }
    void Seek(std::size_t pos) { pos_ = pos; }

    Separator TakeSeparator()
    {
        // The three dots must be tried before the two: otherwise "4...20" would leave one dot
        // behind and the second number would be read as ".20".
        for (const std::string_view plain : {"\xE2\x80\xA6", "...", "..", "\xE2\x80\x93", "\xE2\x80\x94"})
            if (Take(plain)) return Separator::Plain;
        if (Take("-")) return Separator::Hyphen;
        const std::string_view word = Word();
        if (EqualsIgnoringCase(word, "bis") || EqualsIgnoringCase(word, "to")) return Separator::Plain;
        // The word is compared whole, so "total" does not pass for "to"; any other word is given
        // back unread.
        Back(word.size());
        return Separator::None;
    }

private:
    std::string_view Rest() const { return s_.substr(pos_); }

    std::size_t Digits(std::string& out)
    {
        const std::size_t start = pos_;
        while (pos_ < s_.size() && IsDigit(s_[pos_])) out += s_[pos_++];
        return pos_ - start;
    }

    std::string_view s_;
    std::size_t pos_ = 0;
};

// An optional unit after a number: a run of letters that is not a word
// separator. Without one, the blanks before stay unread.
std::string OptionalUnit(Scanner& scan)
{
    const std::size_t start = scan.Pos();
    scan.SkipBlanks();
    const std::string_view word = scan.Word();
    if (word.empty() || EqualsIgnoringCase(word, "bis") || EqualsIgnoringCase(word, "to")) {
        // Going back before the blanks lets ReadRangeText see them as the blanks in front of the
        // separator, which its hyphen check needs.
        scan.Seek(start);
        return {};
    }
    return std::string(word);
}

RangeReading Unreadable()
{
    // A fresh reading, so texts gathered before the failure are not handed on.
    RangeReading r;
    r.problem = RangeProblem::Unreadable;
    return r;
}

// "±10 V", "+/- 10 V".
RangeReading ReadSymmetric(Scanner& scan)
{
    RangeReading r;
    scan.SkipBlanks();
    bool hasSign = false;
    std::string number;
    // The sign is already in the prefix, so "±-10" is refused. "±10 V" gives min "-10" and max
    // "10".
    if (!scan.Number(number, hasSign) || hasSign) return Unreadable();
    r.unit = OptionalUnit(scan);
    scan.SkipBlanks();
    if (!scan.AtEnd()) return Unreadable();
    r.min = "-" + number;
    r.max = std::move(number);
    return r;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text)
{
    for (;;) {
        if (text.starts_with(' ') || text.starts_with('\t')) {
            text.remove_prefix(1);
        } else if (text.starts_with(kNoBreakSpace)) {
            text.remove_prefix(kNoBreakSpace.size());
        } else {
            break;
        }
    }
    for (;;) {
        if (text.ends_with(' ') || text.ends_with('\t')) {
            text.remove_suffix(1);
        } else if (text.ends_with(kNoBreakSpace)) {
            text.remove_suffix(kNoBreakSpace.size());
        } else {
            break;
        }
    }
    return text;
}

RangeReading ReadRangeText(std::string_view text)
{
    Scanner scan(text);
    scan.SkipBlanks();
    if (scan.AtEnd()) {
        RangeReading r;
        r.problem = RangeProblem::Empty;
        return r;
    }
    // This comes before the first Number, which would take the "+" of "+/-" as a sign and then
    // fail at the slash.
    if (scan.Take(kPlusMinus) || scan.Take("+/-")) return ReadSymmetric(scan);

    RangeReading r;
    bool firstSigned = false;
    bool secondSigned = false;
    if (!scan.Number(r.min, firstSigned)) return Unreadable();
    std::string firstUnit = OptionalUnit(scan);
    const bool blankBefore = scan.SkipBlanks();
    const Separator separator = scan.TakeSeparator();
    if (separator == Separator::None) return Unreadable();
    const bool blankAfter = scan.SkipBlanks();
    if (!scan.Number(r.max, secondSigned)) return Unreadable();
    r.unit = OptionalUnit(scan);
    scan.SkipBlanks();
    if (!scan.AtEnd()) return Unreadable();
    // A unit may stand after either number or both. "4 mA...20" takes the first one, "4 ma...20
    // mA" keeps the second spelling, and "4 V...20 mA" is unreadable.
    if (!firstUnit.empty()) {
        if (r.unit.empty()) {
            r.unit = std::move(firstUnit);
        } else if (!EqualsIgnoringCase(firstUnit, r.unit)) {
            return Unreadable();
        }
    }
    // "0 -10 V": a span, or a start value with a negative end and no separator?
    if (separator == Separator::Hyphen && (firstSigned || secondSigned || blankBefore != blankAfter))
        r.problem = RangeProblem::Ambiguous;
    // An ambiguous range keeps its numbers and unit. "0-10" and "0 - 10" pass, as the blanks match
    // on both sides, while "-10-10" and "4--20" are ambiguous for their signs.
    return r;
}

ValueReading ReadValueText(std::string_view text)
{
    ValueReading v;
    Scanner scan(text);
    scan.SkipBlanks();
    bool hasSign = false;
    // readable is still false here and turns true only if the text ends after the unit. The number
    // and unit may therefore be filled in an unreadable value such as "4 mA x".
    if (!scan.Number(v.number, hasSign)) return v;
    scan.SkipBlanks();
    v.unit = scan.Word();
    scan.SkipBlanks();
    v.readable = scan.AtEnd();
    return v;
}

}  // namespace cx7::taglist
