/*
 * Turns INI text into stored settings and back. For reading, the bytes are cut into logical lines,
 * key and value are unescaped separately, and the text is then narrowed to a plain text or a
 * 32-bit integer; whatever does not fit becomes a missing value. Writing escapes each present
 * value so that the reading half gives the same one back. Both directions walk one shared table of
 * names and fields, and the escape table is shared too, so a change to one direction usually needs
 * its counterpart in the other.
 */
#include "app/settings_file.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>

namespace cx7::app {

namespace {

// ---- Lines and sections, as QSettings reads its INI files ----

bool IsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsSpecial(char c)
{
    return c == '\n' || c == '\r' || c == '"' || c == ';' || c == '=' || c == '\\';
}

// The text is a view into the caller's bytes, not a copy, so it is valid only as long as they are.
struct IniLine {
    QByteArrayView text;
    qsizetype equals = -1;  // position of the first '=' outside quotes, in text
};

// The next logical line from pos on: leading white space and comment lines
// are skipped, a line break inside quotes or after a backslash continues the
// line, and a ';' outside quotes ends it. False at the end of the data.
bool NextLine(QByteArrayView data, qsizetype& pos, IniLine& line)
{
    const qsizetype size = data.size();
    bool inQuotes = false;
    qsizetype equals = -1;
    qsizetype start = pos;
    while (start < size && IsSpace(data[start])) ++start;
    qsizetype i = start;
    bool ended = false;
    while (i < size && !ended) {
        while (i < size && !IsSpecial(data[i])) ++i;
        if (i == size) break;
        char ch = data[i++];
        if (ch == '=') {
            // i already stands behind the character, hence i - 1. Later '=' signs belong to the
            // value: "a=b=c" splits after "a".
            if (!inQuotes && equals == -1) equals = i - 1;
        } else if (ch == '\n' || ch == '\r') {
            if (i == start + 1) {
                ++start;
            } else if (!inQuotes) {
                // The line break is left for the next call, which skips it as leading white space.
                --i;
                ended = true;
            }
        } else if (ch == '\\') {
            // The character after a backslash is consumed here, so an escaped quote does not
            // toggle inQuotes. A CR LF pair counts as one break.
            if (i < size) {
                const char escaped = data[i++];
                if (i < size) {
                    const char next = data[i];
                    if ((escaped == '\n' && next == '\r') || (escaped == '\r' && next == '\n')) ++i;
                }
            }
        } else if (ch == '"') {
            // A quote that is never closed takes in the following lines up to the end of the data.
            inQuotes = !inQuotes;
        } else if (i == start + 1) {  // ';' at the start: a comment line
            while (i < size && (ch = data[i]) != '\n' && ch != '\r') ++i;
            while (i < size && IsSpace(data[i])) ++i;
            start = i;
        } else if (!inQuotes) {  // ';' later: the rest is a comment
            // Stepping back puts the next call on the ';', where it is skipped as a comment line:
            // "a=1;note" yields "a=1".
            --i;
            ended = true;
        }
    }
    pos = i;
    line.text = data.sliced(start, i - start);
    // Made relative to the text, because start may lie well behind the beginning of the data.
    line.equals = equals == -1 ? -1 : equals - start;
    // The text is empty only when the data is used up, so a caller looping on the result comes to
    // an end.
    return !line.text.isEmpty();
}

int HexValue(char16_t c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A key: "%XX" and "%UXXXX" stand for characters, a backslash for '/'.
QString UnescapedKey(QByteArrayView key)
{
    const QString decoded = QString::fromUtf8(key);
    QString result;
    qsizetype i = 0;
    while (i < decoded.size()) {
        const QChar ch = decoded[i];
        if (ch == u'\\') {
            result += u'/';
            ++i;
            continue;
        }
        // A '%' as the last character stands for itself; this check also keeps decoded[first]
        // below within the text.
        if (ch != u'%' || i == decoded.size() - 1) {
            result += ch;
            ++i;
            continue;
        }
        qsizetype first = i + 1;
        int digits = 2;
        if (decoded[first] == u'U') {
            ++first;
            digits = 4;
        }
        char16_t value = 0;
        bool ok = first + digits <= decoded.size();
        for (int d = 0; ok && d < digits; ++d) {
            const int v = HexValue(decoded[first + d].unicode());
            ok = v >= 0;
            value = static_cast<char16_t>(value * 16 + v);
        }
        // With too few or wrong digits just the '%' is kept and reading goes on behind it: "%4z"
        // stays "%4z", while "%41b" gives "Ab".
        if (!ok) {
            result += u'%';
            ++i;
            continue;
        }
        result += QChar(value);
        i = first + digits;
    }
    return result;
}

// ---- Values ----

// Escapes by a letter: those QSettings writes, and two more it reads.
constexpr std::pair<char, char16_t> kReadEscapes[] = {
    {'a', u'\a'}, {'b', u'\b'}, {'f', u'\f'},  {'n', u'\n'}, {'r', u'\r'},  {'t', u'\t'},
    {'v', u'\v'}, {'"', u'"'},  {'\\', u'\\'}, {'?', u'?'},  {'\'', u'\''},
};
// AppendEscaped searches only this front part of the table, so an escape that is read but not
// written must stand behind it.
constexpr std::size_t kWrittenEscapes = 9;  // the first ones

// Removes blanks and tabs from the end, but none before limit: those came from an escape or from
// quotes and belong to the value.
void ChopTrailingSpaces(QString& text, qsizetype limit)
{
    qsizetype n = text.size();
    while (n > limit && (text[n - 1] == u' ' || text[n - 1] == u'\t')) --n;
    text.truncate(n);
}

// A value as one text; nothing when it is a list (commas outside quotes).
// Escapes as QSettings writes them: \a \b \f \n \r \t \v \" \? \' \\,
// \xHH... and octal \ooo, both giving one UTF-16 unit.
std::optional<QString> UnescapedValue(QByteArrayView value)
{
    // A U+FEFF in a value is a character like any other, also at its start.
    QStringDecoder fromUtf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    QString text;
    bool inQuotes = false;
    bool quoted = false;
    qsizetype i = 0;
    const qsizetype size = value.size();
    while (i < size && (value[i] == ' ' || value[i] == '\t')) ++i;
    // Length of the text that trailing-space removal must leave alone; it moves up after each
    // escape and each closing quote.
    qsizetype chopLimit = 0;
    while (i < size) {
        const char ch = value[i];
        if (ch == '\\') {
            if (++i >= size) break;
            const char code = value[i++];
            bool known = false;
            for (const auto& [letter, unit] : kReadEscapes) {
                if (code == letter) {
                    text += QChar(unit);
                    known = true;
                    break;
                }
            }
            if (known) {
                chopLimit = text.size();
                continue;
            }
            // Takes as many digits as follow, keeping the low 16 bits: "\x41b" is the one unit
            // 0x41B, not "A" and "b". AppendEscaped has to guard against this.
            if (code == 'x' || (code >= '0' && code <= '7')) {
                const int base = code == 'x' ? 16 : 8;
                char16_t unit = code == 'x' ? 0 : static_cast<char16_t>(code - '0');
                bool any = code != 'x';
                while (i < size) {
                    const int digit = HexValue(static_cast<char16_t>(static_cast<unsigned char>(value[i])));
                    if (digit < 0 || digit >= base) break;
                    unit = static_cast<char16_t>(unit * base + digit);
                    any = true;
                    ++i;
                }
                // "\x" without a digit adds nothing. Neither does an escaped line break or an
                // unknown letter, whose backslash is dropped with it.
                if (any) text += QChar(unit);
            } else if (code == '\n' || code == '\r') {
                if (i < size && (value[i] == '\n' || value[i] == '\r') && value[i] != code) ++i;
            }
            chopLimit = text.size();
        } else if (ch == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                while (i < size && (value[i] == ' ' || value[i] == '\t')) ++i;
                chopLimit = text.size();
            }
        } else if (ch == ',' && !inQuotes) {
            return std::nullopt;
        } else {
            // The search starts at i + 1, so a comma inside quotes is taken along as text. The
            // stop characters are ASCII, so no UTF-8 sequence is cut apart.
            qsizetype j = i + 1;
            while (j < size && value[j] != '\\' && value[j] != '"' && value[j] != ',') ++j;
            text += fromUtf8(value.sliced(i, j - i));
            i = j;
        }
    }
    if (!quoted) ChopTrailingSpaces(text, chopLimit);
    return text;
}

// QSettings marks texts that stand for other types with '@': "@@" is a
// literal '@', "@String(...)" a text; the rest ("@Variant(...)",
// "@ByteArray(...)", ...) is no plain text and is never decoded.
std::optional<QString> PlainText(const QString& s)
{
    if (!s.startsWith(u'@')) return s;
    if (s.endsWith(u')')) {
        if (s.startsWith(QLatin1String("@String("))) return s.sliced(8).chopped(1);
        for (const char* typed : {"@ByteArray(", "@Variant(", "@DateTime(", "@Rect(", "@Size(", "@Point("})
            if (s.startsWith(QLatin1String(typed))) return std::nullopt;
        if (s == QLatin1String("@Invalid()")) return std::nullopt;
    }
    // "@@home" gives "@home", undoing what SettingsFileBytes adds. A text with a single '@' and no
    // known form is taken as it stands.
    if (s.startsWith(QLatin1String("@@"))) return s.sliced(1);
    return s;
}

// A plain decimal number; a 32-bit registry number may come back unsigned.
std::optional<std::int32_t> PlainInteger(const QString& s)
{
    const QString t = s.trimmed();
    qsizetype i = 0;
    const bool negative = i < t.size() && t[i] == u'-';
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) ++i;
    // Empty text or a sign alone is no number.
    if (i == t.size()) return std::nullopt;
    std::int64_t magnitude = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < u'0' || t[i] > u'9') return std::nullopt;
        magnitude = magnitude * 10 + (t[i].unicode() - u'0');
        // Checked after every digit, so the 64-bit magnitude cannot overflow however long the text
        // is.
        if (magnitude > UINT32_MAX) return std::nullopt;
    }
    const std::int64_t number = negative ? -magnitude : magnitude;
    if (number < INT32_MIN) return std::nullopt;
    // Values above INT32_MAX wrap to the negative number with the same bits: "4294967295" gives
    // -1, as "-1" does.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(number));
}

// ---- Writing, as QSettings writes a text ----

bool IsLoneSurrogate(const QString& text, qsizetype i)
{
    const QChar ch = text[i];
    if (ch.isHighSurrogate()) return i + 1 >= text.size() || !text[i + 1].isLowSurrogate();
    if (ch.isLowSurrogate()) return i == 0 || !text[i - 1].isHighSurrogate();
    return false;
}

// Appends the text in a form that NextLine leaves whole and UnescapedValue turns back into the
// same units.
void AppendEscaped(const QString& text, QByteArray& out)
{
    const qsizetype start = out.size();
    bool needsQuotes = false;
    bool escapeNextIfHexDigit = false;
    // One encoder for the whole text: it gets single units and must remember a high surrogate
    // until its low one arrives.
    QStringEncoder toUtf8(QStringEncoder::Utf8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar qch = text[i];
        const char16_t ch = qch.unicode();
        // Unquoted, a ';' would end the line and a ',' would make the value a list.
        if (ch == ';' || ch == ',' || ch == '=') needsQuotes = true;
        // A hex digit right after a numeric escape would be read as part of it. U+0001 followed by
        // "b" is therefore written "\x1\x62", not "\x1b". The flag stays set, since this output is
        // again a numeric escape.
        if (escapeNextIfHexDigit && ch < 0x80 && HexValue(ch) >= 0) {
            out += "\\x" + QByteArray::number(ch, 16);
            continue;
        }
        escapeNextIfHexDigit = false;
        const auto* escape =
            std::find_if(kReadEscapes, kReadEscapes + kWrittenEscapes, [ch](const auto& e) { return e.second == ch; });
        if (ch == 0) {
            out += "\\0";
            escapeNextIfHexDigit = true;
        } else if (escape != kReadEscapes + kWrittenEscapes) {
            out += '\\';
            out += escape->first;
        } else if (ch <= 0x1F || IsLoneSurrogate(text, i)) {
            // UTF-8 has no form for a lone surrogate: written as its number,
            // it reads back as the same unit.
            out += "\\x" + QByteArray::number(ch, 16);
            escapeNextIfHexDigit = true;
        } else {
            out += toUtf8(QStringView(&qch, 1));
        }
    }
    // Blanks at either end would be lost without quotes. An empty text stays unquoted and reads
    // back as an empty text, not as missing; the size check keeps out[start] valid for it.
    if (needsQuotes || (start < out.size() && (out[start] == ' ' || out.back() == ' '))) {
        // Inserted at start, not at 0, because out already holds the earlier lines and this
        // value's key.
        out.insert(start, '"');
        out += '"';
    }
}

// The one table of setting names, used for reading and writing; its order is the order in the
// file. A field not listed here is neither stored nor restored. Visitors get an optional text or
// an optional integer and tell them apart by type.
template <typename Visit>
void ForEachValue(Visit&& visit, auto& v)
{
    visit("Top", v.Top);
    visit("Left", v.Left);
    visit("Language", v.Language);
    visit("UserText", v.UserText);
    visit("Bandwidth", v.Bandwidth);
    visit("InMin", v.InMin);
    visit("InMax", v.InMax);
    visit("OutMin", v.OutMin);
    visit("OutMax", v.OutMax);
    visit("InValue", v.InValue);
    visit("OutValue", v.OutValue);
    visit("CheckTechnician", v.CheckTechnician);
    visit("CheckReferenceModel", v.CheckReferenceModel);
    visit("CheckReferenceSerial", v.CheckReferenceSerial);
    visit("CheckReferenceDue", v.CheckReferenceDue);
    visit("CheckTolerance", v.CheckTolerance);
    visit("CheckFalling", v.CheckFalling);
    visit("TagListLastPath", v.TagListLastPath);
    visit("RecentProjects", v.RecentProjects);
}

}  // namespace

ui::StoredSettings ParseSettingsFile(QByteArrayView bytes)
{
    ui::StoredSettings values;
    if (bytes.startsWith("\xef\xbb\xbf")) bytes = bytes.sliced(3);
    bool general = true;  // keys before any section belong to [General]
    qsizetype pos = 0;
    IniLine line;
    while (NextLine(bytes, pos, line)) {
        if (line.text.startsWith('[')) {
            const qsizetype close = line.text.indexOf(']');
            // Without a closing bracket the rest of the line is the section name.
            const QByteArrayView name = close < 0 ? line.text.sliced(1) : line.text.sliced(1, close - 1);
            // Sections may alternate: a second [General], in any letter case, switches reading on
            // again.
            general = name.trimmed().compare("general", Qt::CaseInsensitive) == 0;
            continue;
        }
        // Lines of other sections and lines without '=' are passed over.
        if (!general || line.equals < 0) continue;
        const QString key = UnescapedKey(line.text.first(line.equals).trimmed());
        const std::optional<QString> raw = UnescapedValue(line.text.sliced(line.equals + 1));
        const std::optional<QString> text = raw ? PlainText(*raw) : std::nullopt;
        // A later line of the same key wins, as in QSettings.
        ForEachValue(
            [&](const char* name, auto& field) {
                if (key != QLatin1String(name)) return;
                using Field = std::remove_reference_t<decltype(field)>;
                // The field is assigned even when the value is unreadable, so "InMin=1" followed
                // by "InMin=1,2" leaves InMin missing.
                if constexpr (std::is_same_v<Field, std::optional<QString>>)
                    field = text;
                else
                    field = text ? PlainInteger(*text) : std::nullopt;
            },
            values);
    }
    return values;
}

QByteArray SettingsFileBytes(const ui::StoredSettings& values)
{
    QByteArray out("[General]\n");
    ForEachValue(
        [&](const char* name, const auto& field) {
            // An absent value gets no line at all, so it is missing again when the file is read.
            if (!field) return;
            out += name;
            out += '=';
            using Field = std::remove_cvref_t<decltype(field)>;
            // A leading '@' is doubled, so that PlainText does not take the user's text for a type
            // mark.
            if constexpr (std::is_same_v<Field, std::optional<QString>>)
                AppendEscaped(field->startsWith(u'@') ? u'@' + *field : *field, out);
            else
                out += QByteArray::number(*field);
            out += '\n';
        },
        values);
    return out;
}

}  // namespace cx7::app
