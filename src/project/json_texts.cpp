/*
 * Writes a list of texts as a JSON array of strings and reads such an array back. Writing goes
 * text by text through AppendString, which escapes and repairs while it copies. Reading goes
 * through a Parser that shares one position between its methods: Array asks String for each text,
 * String hands backslashes to Escape, and each of them moves the position past what it took. A
 * refusal at any depth makes the whole result nothing, so a half-read list never comes out.
 */
#include "project/json_texts.h"

#include "calc/utf8.h"

namespace cx7::project {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Bytes below 0x80 are handled one at a time, higher ones as whole UTF-8 sequences.
void AppendString(std::string& out, std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else if (c >= 0x80) {
            // Length 0 means no valid sequence starts here. Only this one byte is replaced and
            // skipped, so a valid character right behind it is still found.
            const std::size_t length = Utf8SequenceLength(text, i);
            if (length == 0) {
                out += kReplacement;
                ++i;
                continue;
            }
            out += text.substr(i, length);
            // The whole sequence has been taken, so the step of one byte at the end of the loop
            // must be passed over.
            i += length;
            continue;
        } else {
            out += static_cast<char>(c);
        }
        ++i;
    }
    out += '"';
}

// Used for one pass over a view it does not own; the text must outlive the parser. The position
// never goes beyond the end of the text.
class Parser {
public:
    explicit Parser(std::string_view json) : t_(json) {}

    std::optional<std::vector<std::string>> Array()
    {
        std::vector<std::string> texts;
        Space();
        if (!Take('[')) return std::nullopt;
        Space();
        // The empty array is settled before the loop, so inside it a string must follow each
        // comma: ["a",] is refused because String finds a bracket instead of a quote.
        if (Take(']')) return End(std::move(texts));
        for (;;) {
            std::string text;
            if (!String(text)) return std::nullopt;
            texts.push_back(std::move(text));
            Space();
            if (Take(']')) return End(std::move(texts));
            if (!Take(',')) return std::nullopt;
            Space();
        }
    }

private:
    // Only blanks may follow the closing bracket; anything else refuses the whole text.
    std::optional<std::vector<std::string>> End(std::vector<std::string> texts)
    {
        Space();
        if (i_ != t_.size()) return std::nullopt;
        return texts;
    }
    void Space()
    {
        while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\n' || t_[i_] == '\r')) ++i_;
    }
    bool Take(char c)
    {
        if (i_ >= t_.size() || t_[i_] != c) return false;
        ++i_;
        return true;
    }
    bool Hex4(unsigned& value)
    {
        // Checked once for all four digits, so the loop can read without looking at the end. The
        // digits go in from the highest: 00e9 gives 0xE9.
        if (t_.size() - i_ < 4) return false;
        value = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = t_[i_++];
            value <<= 4;
            if (c >= '0' && c <= '9')
                value |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                value |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                value |= static_cast<unsigned>(c - 'A' + 10);
            else
                return false;
        }
        return true;
    }
    // Called with the backslash already taken. False leaves the position somewhere inside the
    // escape, which does no harm because the caller gives up.
    bool Escape(std::string& out)
    {
        if (i_ >= t_.size()) return false;
        const char c = t_[i_++];
        switch (c) {
            case '"':
            case '\\':
            case '/':
                out += c;
                return true;
            case 'b':
                out += '\b';
                return true;
            case 'f':
                out += '\f';
                return true;
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                out += '\t';
                return true;
            case 'u':
                break;
            default:
                return false;
        }
        unsigned code = 0;
        if (!Hex4(code)) return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            unsigned low = 0;
            if (!Take('\\') || !Take('u') || !Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        } else if (code >= 0xDC00 && code <= 0xDFFF) {
            // The second half of a pair without its first half is no character.
            return false;
        }
        AppendUtf8(out, static_cast<char32_t>(code));
        return true;
    }
    bool String(std::string& out)
    {
        if (!Take('"')) return false;
        while (i_ < t_.size()) {
            const auto c = static_cast<unsigned char>(t_[i_]);
            if (c == '"') {
                ++i_;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                ++i_;
                if (!Escape(out)) return false;
                continue;
            }
            out += static_cast<char>(c);
            ++i_;
        }
        // The text ended before the closing quote.
        return false;
    }

    std::string_view t_;
    std::size_t i_ = 0;
};

}  // namespace

std::string JsonTexts(const std::vector<std::string>& texts)
{
    std::string out = "[";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) out += ',';
        AppendString(out, texts[i]);
    }
    out += ']';
    return out;
}

std::optional<std::vector<std::string>> ParseJsonTexts(std::string_view json)
{
    return Parser(json).Array();
}

}  // namespace cx7::project
