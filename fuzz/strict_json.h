// A strict check of one JSON text as RFC 8259 defines it: no trailing
// commas, no bare control characters, only the escapes it names, surrogate
// escapes in pairs, valid UTF-8 and numbers in its exact grammar.
#pragma once

#include <cstddef>
#include <string_view>

namespace cx7::fuzz {

// Decides whether a text is one JSON value with nothing but white space around it, by recursive
// descent over a single cursor and without building a value. Value looks at the next byte and
// hands over to the method for that kind, which moves the cursor past what it accepts. The first
// false ends the whole check, so nothing backtracks and a failed method may leave the cursor
// midway.
class StrictJson {
public:
    static bool Valid(std::string_view text)
    {
        StrictJson p(text);
        p.Space();
        if (!p.Value(0)) return false;
        p.Space();
        // Anything left after the value, such as the second number in "1 2", makes the text
        // invalid.
        return p.i_ == text.size();
    }

private:
    explicit StrictJson(std::string_view text) : t_(text) {}

    // Bounds the recursion and with it the stack. The outermost value has depth 0, so 65 nested
    // empty arrays pass, but a value inside the innermost of them would have depth 65 and fails.
    static constexpr int kMaxDepth = 64;

    bool More() const { return i_ < t_.size(); }
    // Needs More() to hold. The cast makes bytes from 0x80 up compare as positive numbers where
    // char is signed.
    unsigned char Peek() const { return static_cast<unsigned char>(t_[i_]); }
    bool Take(char c)
    {
        if (!More() || t_[i_] != c) return false;
        ++i_;
        return true;
    }
    bool Word(std::string_view w)
    {
        // substr stops at the end of the text, so a cut-off "tru" simply compares unequal. It
        // would throw only for a cursor past the end, which the checks before each advance
        // prevent.
        if (t_.substr(i_, w.size()) != w) return false;
        i_ += w.size();
        return true;
    }
    void Space()
    {
        while (More() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\n' || t_[i_] == '\r')) ++i_;
    }
    bool Digits()
    {
        const std::size_t start = i_;
        while (More() && Peek() >= '0' && Peek() <= '9') ++i_;
        return i_ > start;
    }

    bool Value(int depth)
    {
        if (!More() || depth > kMaxDepth) return false;
        switch (t_[i_]) {
            case '{':
                return Object(depth + 1);
            case '[':
                return Array(depth + 1);
            case '"':
                return String();
            case 't':
                return Word("true");
            case 'f':
                return Word("false");
            case 'n':
                return Word("null");
            default:
                // Bytes that can start no value land here too; Number refuses them because it
                // finds no digit.
                return Number();
        }
    }

    bool Object(int depth)
    {
        ++i_;
        Space();
        // The closing brace directly after the opening one is taken only here. After a comma the
        // loop insists on another key, so {"a":1,} fails at String.
        if (Take('}')) return true;
        while (true) {
            Space();
            if (!String()) return false;
            Space();
            if (!Take(':')) return false;
            Space();
            if (!Value(depth)) return false;
            Space();
            if (Take('}')) return true;
            if (!Take(',')) return false;
        }
    }

    bool Array(int depth)
    {
        ++i_;
        Space();
        if (Take(']')) return true;
        while (true) {
            Space();
            if (!Value(depth)) return false;
            Space();
            if (Take(']')) return true;
            if (!Take(',')) return false;
        }
    }

    bool Number()
    {
        Take('-');
        // A leading 0 ends the whole-number part. In "01" the 1 stays unread, and the caller
        // refuses it as neither a separator nor the end.
        if (!Take('0')) {
            if (!More() || Peek() < '1' || Peek() > '9') return false;
            Digits();
        }
        if (Take('.') && !Digits()) return false;
        if (More() && (t_[i_] == 'e' || t_[i_] == 'E')) {
            ++i_;
            if (!Take('+')) Take('-');
            if (!Digits()) return false;
        }
        return true;
    }

    // Reads exactly four hex digits, most significant first: 20AC builds up as 2, 32, 522, 8364.
    // Returns -1 for a bad digit or an early end, which no real unit can equal.
    int Hex4()
    {
        int value = 0;
        for (int n = 0; n < 4; ++n, ++i_) {
            if (!More()) return -1;
            const unsigned char c = Peek();
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) return -1;
            value = value * 16 + digit;
        }
        return value;
    }

    // Starts behind the backslash, which String has already taken.
    bool Escape()
    {
        if (!More()) return false;
        const char c = t_[i_++];
        if (c == '"' || c == '\\' || c == '/' || c == 'b' || c == 'f' || c == 'n' || c == 'r' || c == 't') return true;
        if (c != 'u') return false;
        const int unit = Hex4();
        if (unit < 0) return false;
        if (unit >= 0xDC00 && unit <= 0xDFFF) return false;  // a low half alone
        if (unit < 0xD800 || unit > 0xDBFF) return true;
        if (!Word("\\u")) return false;
        const int low = Hex4();
        // The -1 of a failed Hex4 lies outside this range, so it needs no test of its own.
        return low >= 0xDC00 && low <= 0xDFFF;
    }

    // One UTF-8 sequence from a lead byte of 0x80 or more.
    bool Utf8()
    {
        const unsigned char lead = Peek();
        int length = 0;
        unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;   // overlong
            if (lead == 0xED) high = 0x9F;  // surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;   // overlong
            if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
        } else {
            return false;
        }
        ++i_;
        for (int n = 1; n < length; ++n, ++i_) {
            if (!More()) return false;
            const unsigned char c = Peek();
            // Only the second byte has the narrowed bounds; later ones span 80 to BF. E0 80 80
            // thus fails at its second byte, since 80 is below A0.
            if (c < (n == 1 ? low : 0x80) || c > (n == 1 ? high : 0xBF)) return false;
        }
        return true;
    }

    // Reads object keys as well as values. Object calls it without looking at the next byte, so
    // the opening quote is tested here.
    bool String()
    {
        if (!Take('"')) return false;
        while (More()) {
            const unsigned char c = Peek();
            if (c == '"') {
                ++i_;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                ++i_;
                if (!Escape()) return false;
            } else if (c >= 0x80) {
                if (!Utf8()) return false;
            } else {
                ++i_;
            }
        }
        // The text ended before the closing quote.
        return false;
    }

    std::string_view t_;
    std::size_t i_ = 0;
};

}  // namespace cx7::fuzz
