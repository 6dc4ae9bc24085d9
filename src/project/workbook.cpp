/*
 * Reads one sheet of an .xlsx or .ods workbook, held in memory, into numbered rows of text cells.
 * ReadWorkbook tells the format from the archive's entries; PartReader then streams each needed
 * XML part through a handler, and the sheet's handler puts its values into a SheetBuilder, which
 * keeps the limits. One Refusal is shared by them all: it holds the message for the user, and a
 * false return carries the stop back up. For .xlsx the shared strings and styles have to be read
 * before the sheet that refers to them; an .ods file has names and cells in one part.
 */
#include "project/workbook.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <unordered_map>

#include "calc/utf8.h"
#include "project/project_texts.h"
#include "project/xml_stream.h"
#include "project/zip_archive.h"
#include "taglist/range_text.h"
#include "taglist/taglist_texts.h"

namespace cx7::project {

namespace {

using taglist::Fill;

constexpr std::string_view kZipMagic{"PK\x03\x04", 4};
// Old .xls files and password-protected .xlsx files both begin with this signature, which is why
// they share one message.
constexpr std::string_view kOleMagic{"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8};
constexpr std::string_view kOdsMimeType = "application/vnd.oasis.opendocument.spreadsheet";

std::string Number(std::int64_t n)
{
    return std::to_string(n);
}

// Why reading stopped; the first reason wins.
class Refusal {
public:
    explicit Refusal(TSprache language) : language_(language) {}
    // Returns false in every case, so a caller can refuse and stop in one return statement. A
    // non-empty message doubles as the refused state, so a refusal's text must not be empty.
    bool Refuse(const TextPair& text, std::initializer_list<std::pair<std::string_view, std::string_view>> values)
    {
        if (message_.empty()) message_ = Fill(Tr(text, language_), values);
        return false;
    }
    bool Refused() const { return !message_.empty(); }
    const std::string& Message() const { return message_; }
    TSprache Language() const { return language_; }

private:
    TSprache language_;
    std::string message_;
};

// ---- cell values ----

// A number as the shortest text that reads back as the same double; the
// text itself when it is none.
std::string NumberText(std::string_view text)
{
    // from_chars and to_chars ignore the locale, so the decimal sign is a point on every system.
    // "0.10000000000000001" comes out as "0.1".
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number: "12 bar" is returned unchanged, not cut to "12".
    if (error != std::errc() || end != text.data() + text.size()) return std::string(text);
    std::array<char, 32> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    if (written.ec != std::errc()) return std::string(text);
    return std::string(digits.data(), written.ptr);
}

// Days since 1970-01-01 as a civil date (H. Hinnant's algorithm).
void CivilFromDays(std::int64_t z, int& year, int& month, int& day)
{
    // Counts from 0000-03-01, so that a leap day is the last day of its year, in eras of 400 years
    // or 146097 days. Day 0 becomes 719468: era 4, day 135080 of it, year 369 of the era, day 306
    // of that year, which gives month 1, day 1 and the year 369 + 1600 + 1 = 1970.
    z += 719468;
    // Division rounds towards zero; the shift by 146096 makes it round down for days before the
    // first era.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<std::int64_t>(z - era * 146097);
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the March-based year before, so they need one more.
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

enum class DateKind : std::uint8_t { None, Date, Time, DateTime };

// Expects less than a day of seconds; hours are not wrapped. 34200 gives "09:30" and 34205 gives
// "09:30:05".
std::string Clock(std::int64_t seconds)
{
    std::array<char, 16> text{};
    const auto h = static_cast<int>(seconds / 3600);
    const auto m = static_cast<int>(seconds / 60 % 60);
    const auto s = static_cast<int>(seconds % 60);
    if (s != 0)
        std::snprintf(text.data(), text.size(), "%02d:%02d:%02d", h, m, s);
    else
        std::snprintf(text.data(), text.size(), "%02d:%02d", h, m);
    return text.data();
}

// A spreadsheet's serial date as text: "2026-05-04", "09:30", "2026-05-04 09:30".
std::string SerialDateText(std::string_view text, DateKind kind, bool date1904)
{
    double serial = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), serial);
    // What lies outside the calendar's range stays a plain number instead of becoming an invented
    // date.
    if (error != std::errc() || serial < 0 || serial > 2958465.0) return NumberText(text);  // to 9999-12-31
    auto days = static_cast<std::int64_t>(serial);
    // Rounds to the nearest second, because a fraction of a day is rarely exact: 0.395833 of a day
    // is 34199.97 seconds and has to read 09:30, not 09:29:59.
    const auto seconds = static_cast<std::int64_t>((serial - static_cast<double>(days)) * 86400.0 + 0.5);
    std::int64_t secondsOfDay = seconds;
    // Rounding can reach 24:00. 45000.999999 gives 86400 seconds, which becomes midnight of day
    // 45001.
    if (secondsOfDay >= 86400) {
        ++days;
        secondsOfDay -= 86400;
    }
    if (kind == DateKind::Time) return Clock(secondsOfDay);
    // Day 0 is 1899-12-30 (1900 system: day 60 is the 29 February 1900 that
    // never was, so days before it are one off) or 1904-01-01.
    constexpr std::int64_t k18991230 = -25569;
    constexpr std::int64_t k19040101 = -24107;
    // Serial 46146 in the 1900 system is -25569 + 46146 = 20577 days after 1970-01-01, or
    // 2026-05-04. Day 1 gets the extra day and is 1900-01-01; day 61 does without it and is
    // 1900-03-01.
    std::int64_t fromEpoch = date1904 ? k19040101 + days : k18991230 + days + (days < 61 ? 1 : 0);
    if (!date1904 && days == 60) fromEpoch = k18991230 + 60;  // shown as 1900-02-28
    int year = 0;
    int month = 0;
    int day = 0;
    CivilFromDays(fromEpoch, year, month, day);
    std::array<char, 16> date{};
    std::snprintf(date.data(), date.size(), "%04d-%02d-%02d", year, month, day);
    // Midnight counts as no time given, so a cell with a date and time format but a whole number
    // shows the date alone.
    if (kind == DateKind::Date || secondsOfDay == 0) return date.data();
    return std::string(date.data()) + " " + Clock(secondsOfDay);
}

// Built-in number formats that show a date or a time.
DateKind BuiltInFormatKind(int id)
{
    // Ids outside these ranges, among them 0 for the general format, give None, and their cells
    // stay numbers.
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) || (id >= 50 && id <= 58))
        return DateKind::Date;
    if ((id >= 18 && id <= 21) || (id >= 32 && id <= 33) || (id >= 45 && id <= 47)) return DateKind::Time;
    if (id == 22) return DateKind::DateTime;
    return DateKind::None;
}

// A format code shows a date when it has y or d, a time when it has h or s,
// outside quotes, brackets and escaped characters.
DateKind CustomFormatKind(std::string_view code)
{
    // The letter m alone decides nothing, since it stands for months as well as minutes.
    // "dd.mm.yyyy hh:mm" is a DateTime through its d, y and h.
    bool date = false;
    bool time = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '"') {
            const std::size_t close = code.find('"', i + 1);
            // An unclosed quote or bracket ends the scan; what was found before it still counts.
            if (close == std::string_view::npos) break;
            i = close;
        } else if (c == '[') {
            const std::size_t close = code.find(']', i + 1);
            if (close == std::string_view::npos) break;
            // Brackets hold colours and conditions, whose letters must not count: the d in
            // "[Red]0.00" makes no date. Elapsed time such as "[h]:mm" is the exception.
            const std::string_view inside = code.substr(i + 1, close - i - 1);
            if (inside == "h" || inside == "hh" || inside == "m" || inside == "mm" || inside == "s" || inside == "ss")
                time = true;
            i = close;
        } else if (c == '\\' || c == '_' || c == '*') {
            // These signs take the next character as a literal, a width or a filler, so it is
            // skipped and not read as a format letter.
            ++i;
        } else if (c == 'y' || c == 'Y' || c == 'd' || c == 'D') {
            date = true;
        } else if (c == 'h' || c == 'H' || c == 's' || c == 'S') {
            time = true;
        }
    }
    if (date && time) return DateKind::DateTime;
    if (date) return DateKind::Date;
    return time ? DateKind::Time : DateKind::None;
}

// Office Open XML escapes characters XML cannot hold as _xHHHH_.
std::string Unescape(std::string text)
{
    if (text.find("_x") == std::string::npos) return text;
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The index test keeps the closing underscore, six places on, inside the text.
        // "_x005F_x000D_" gives the literal "_x000D_": the first seven characters become "_", and
        // the remaining "x000D_" no longer begins with an underscore.
        if (text[i] == '_' && i + 6 < text.size() && text[i + 1] == 'x' && text[i + 6] == '_') {
            unsigned code = 0;
            const auto [end, error] = std::from_chars(text.data() + i + 2, text.data() + i + 6, code, 16);
            // Surrogate halves have no UTF-8 form of their own, so such a sequence stays as it was
            // written.
            if (error == std::errc() && end == text.data() + i + 6 && (code < 0xD800 || code > 0xDFFF)) {
                AppendUtf8(out, static_cast<char32_t>(code));
                // Six here and one more by the loop pass the whole seven characters.
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// ---- the table being read ----

class SheetBuilder {
public:
    SheetBuilder(const WorkbookLimits& limits, Refusal& refusal) : limits_(limits), refusal_(refusal) {}

    // Has to be called before the first Put, because the refusals name the sheet.
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Name() const { return name_; }

    // A value at row and column (both from 1); false once refused.
    bool Put(std::int64_t row, std::int64_t column, std::string text)
    {
        // An empty value takes no place, so blank cells far outside the list cannot break a limit.
        if (text.empty()) return true;
        if (row < 1 || row > limits_.rows)
            return refusal_.Refuse(TxtWorkbookTooManyRows,
                                   {{"%S", name_}, {"%N", Number(row)}, {"%M", Number(limits_.rows)}});
        if (column < 1 || static_cast<std::uint64_t>(column) > limits_.columns) return RefuseColumn(column);
        if (CharacterCount(text) > limits_.cellCharacters) return RefuseLongCell(row);
        std::vector<std::string>& cells = RowCells(row);
        const auto index = static_cast<std::size_t>(column - 1);
        // A row reaches to its last filled column, and the gaps before it count as cells. A value
        // in column 2 of a new row adds 2; one in column 5 after it adds 3 more, 5 in all.
        if (index >= cells.size()) {
            cells_ += index + 1 - cells.size();
            cells.resize(index + 1);
        }
        // A second value for the same cell replaces the first, so the old text's bytes are taken
        // off again.
        textBytes_ += text.size();
        textBytes_ -= cells[index].size();
        cells[index] = std::move(text);
        if (cells_ > limits_.cells || textBytes_ > limits_.textBytes) return TooLarge();
        return true;
    }

    // This and the next two are also called by the XML handlers, which stop an overlong text or
    // repeat before it gets as far as Put.
    bool RefuseLongCell(std::int64_t row)
    {
        return refusal_.Refuse(
            TxtWorkbookCellTooLong,
            {{"%S", name_}, {"%N", Number(row)}, {"%M", Number(static_cast<std::int64_t>(limits_.cellCharacters))}});
    }

    bool RefuseColumn(std::int64_t column)
    {
        return refusal_.Refuse(
            TxtWorkbookTooManyColumns,
            {{"%S", name_}, {"%N", Number(column)}, {"%M", Number(static_cast<std::int64_t>(limits_.columns))}});
    }

    bool TooLarge()
    {
        // The byte limit is shown in units of 1048576 bytes, hence the shift by 20.
        return refusal_.Refuse(TxtWorkbookTooManyCells,
                               {{"%S", name_},
                                {"%N", Number(static_cast<std::int64_t>(limits_.cells))},
                                {"%M", Number(static_cast<std::int64_t>(limits_.textBytes >> 20))}});
    }

    // Moves the rows out, so it is for one call, after reading has ended.
    std::vector<TableRow> TakeRows() { return std::move(rows_); }

private:
    // Keeps rows_ in ascending order with each number once. Sheets normally come in order and take
    // the first branch; after rows 1 and 5, a cell for row 3 is inserted between them. The
    // reference is good until the next row is added.
    std::vector<std::string>& RowCells(std::int64_t row)
    {
        if (rows_.empty() || rows_.back().number < row) return rows_.emplace_back(TableRow{row, {}}).cells;
        const auto at = std::lower_bound(rows_.begin(), rows_.end(), row,
                                         [](const TableRow& r, std::int64_t n) { return r.number < n; });
        if (at != rows_.end() && at->number == row) return at->cells;
        return rows_.insert(at, TableRow{row, {}})->cells;
    }

    const WorkbookLimits& limits_;
    Refusal& refusal_;
    std::string name_;
    std::vector<TableRow> rows_;
    std::size_t cells_ = 0;
    std::size_t textBytes_ = 0;
};

// ---- reading parts ----

struct PartReader {
    const ZipArchive& zip;
    const WorkbookLimits& limits;
    Refusal& refusal;
    // Unpacked bytes of the parts streamed so far, which makes totalBytes a limit for the workbook
    // and not for a single part.
    std::uint64_t readSoFar = 0;

    // Streams the part through the handler; false once refused.
    bool Parse(const std::string& part, XmlHandler& handler, bool required = true)
    {
        XmlStream xml(handler);
        std::string reason;
        // The comparison keeps the unsigned subtraction from wrapping. With 250 bytes allowed in
        // total, 200 already read and 100 per part, the budget is min(100, 50) = 50.
        const std::uint64_t left = limits.totalBytes > readSoFar ? limits.totalBytes - readSoFar : 0;
        const std::uint64_t budget = std::min(limits.partBytes, left);
        const ZipArchive::Problem problem = zip.Read(
            part, budget,
            [&](std::string_view chunk) {
                readSoFar += chunk.size();
                return xml.Feed(chunk);
            },
            reason);
        switch (problem) {
            case ZipArchive::Problem::None:
                // The archive's end is not yet the document's end: Finish still has to accept the
                // XML as complete.
                if (xml.Finish()) return true;
                break;
            // The chunk callback returned false, so the reason is with the handler or the XML
            // stream; the checks below find it.
            case ZipArchive::Problem::Stopped:
                break;
            case ZipArchive::Problem::Missing:
                // A missing optional part counts as read, and its handler simply stays empty.
                if (!required) return true;
                return refusal.Refuse(TxtWorkbookPartMissing, {{"%F", part}});
            case ZipArchive::Problem::Encrypted:
                return refusal.Refuse(TxtWorkbookOldOrEncrypted, {});
            case ZipArchive::Problem::TooLarge:
                return refusal.Refuse(TxtWorkbookPartTooLarge,
                                      {{"%F", part}, {"%N", Number(static_cast<std::int64_t>(budget >> 20))}});
            case ZipArchive::Problem::NotZip:
            case ZipArchive::Problem::Damaged:
                return refusal.Refuse(TxtWorkbookDamaged, {{"%R", part + ": " + reason}});
        }
        // A handler that refused has already set the message, so the XML state need not be asked.
        if (refusal.Refused()) return false;
        switch (xml.GetProblem()) {
            case XmlStream::Problem::None:
                return true;
            // Stopping early is a success when the handler says it has all it wants, as the sheet
            // handlers do at the end of their data.
            case XmlStream::Problem::Stopped:
                return handler.Finished();
            case XmlStream::Problem::Doctype:
                return refusal.Refuse(TxtWorkbookDoctype, {{"%F", part}});
            case XmlStream::Problem::TooDeep:
                return refusal.Refuse(TxtWorkbookTooDeep, {{"%F", part}});
            case XmlStream::Problem::Malformed:
                break;
        }
        return refusal.Refuse(TxtWorkbookXml, {{"%F", part}, {"%N", Number(xml.Line())}, {"%R", xml.Reason()}});
    }
};

// A missing attribute and an empty one both give "".
std::string AttributeText(const XmlAttributes& a, std::string_view name)
{
    const char* value = a.Find(name);
    return value != nullptr ? std::string(value) : std::string();
}

// A non-negative count attribute ("number-columns-repeated"), at least 1.
std::int64_t Count(const XmlAttributes& a, std::string_view name)
{
    // Used for repeats and row numbers, where a missing attribute means one.
    const char* value = a.Find(name);
    if (value == nullptr) return 1;
    std::int64_t n = 0;
    const auto [end, error] = std::from_chars(value, value + std::strlen(value), n);
    // A number too big for 64 bits becomes 2 to the power of 40: still huge, yet small enough to
    // be added to row and column numbers without overflow.
    if (error == std::errc::result_out_of_range) return std::int64_t{1} << 40;
    return error == std::errc() && n > 0 ? n : 1;
}

// Collects the text of the elements it is told to while inside them.
class TextCapture {
public:
    // The element that begins the capture counts as depth 1. A child raises it to 2 and back to 1,
    // and the element's own end brings it to 0. The text remains until the handler assigns a fresh
    // capture, so several elements can add to one text.
    void Begin() { depth_ = 1; }
    void Nest(bool entering)
    {
        if (depth_ > 0) depth_ += entering ? 1 : -1;
    }
    bool Active() const { return depth_ > 0; }
    std::string text;

private:
    int depth_ = 0;
};

// ---- Office Open XML (.xlsx) ----

// "xl/worksheets/sheet1.xml" from a relationship's target, relative to the
// folder of the part that names it.
std::string ResolvePart(const std::string& folder, const std::string& target)
{
    // A target with a leading slash counts from the archive's root, any other from the folder.
    // "xl/" with "../xl/worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml".
    std::string path = !target.empty() && target[0] == '/' ? target.substr(1) : folder + target;
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        // After the last slash find gives npos; the minimum turns that into the end of the text,
        // and start then passes it and ends the loop.
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string piece = path.substr(start, end - start);
        if (piece == "..") {
            // A ".." above the root is dropped.
            if (!parts.empty()) parts.pop_back();
        } else if (!piece.empty() && piece != ".") {
            parts.push_back(piece);
        }
        start = end + 1;
    }
    std::string resolved;
    for (const std::string& piece : parts) resolved += (resolved.empty() ? "" : "/") + piece;
    return resolved;
}

std::string FolderOf(const std::string& part)
{
    // Keeps the slash, so a name can be appended directly: "xl/workbook.xml" gives "xl/", and a
    // part in the root gives "".
    const std::size_t slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

std::string RelationshipsOf(const std::string& part)
{
    // "xl/workbook.xml" has its relationships in "xl/_rels/workbook.xml.rels".
    const std::size_t slash = part.rfind('/');
    const std::string name = slash == std::string::npos ? part : part.substr(slash + 1);
    return FolderOf(part) + "_rels/" + name + ".rels";
}

struct Relationship {
    std::string type;  // the last segment of its type, e.g. "worksheet"
    std::string target;
};

// Keeps the relationships twice: by id, to follow a sheet's reference, and in file order, to look
// for a type.
class RelationshipsHandler : public XmlHandler {
public:
    std::unordered_map<std::string, Relationship> byId;
    std::vector<Relationship> inOrder;
    bool Start(std::string_view name, const XmlAttributes& a) override
    {
        if (name != "Relationship") return true;
        std::string type = AttributeText(a, "Type");
        // Without a slash rfind gives npos, and adding 1 wraps to 0, which keeps the whole text.
        type = type.substr(type.rfind('/') + 1);
        Relationship r{type, AttributeText(a, "Target")};
        // The copy has to come before the move in the next line. When an id occurs twice, emplace
        // keeps the first.
        inOrder.push_back(r);
        byId.emplace(AttributeText(a, "Id"), std::move(r));
        return true;
    }
    bool End(std::string_view) override { return true; }
    bool Text(std::string_view) override { return true; }
};

class WorkbookHandler : public XmlHandler {
public:
    struct SheetEntry {
        std::string name;
        // The id under which the workbook's relationships name the sheet's part; it is not the
        // sheet's position.
        std::string id;
    };
    std::vector<SheetEntry> sheets;
    bool date1904 = false;
    bool Start(std::string_view name, const XmlAttributes& a) override
    {
        if (name == "sheet") {
            sheets.push_back({AttributeText(a, "name"), AttributeText(a, "id")});
        } else if (name == "workbookPr") {
            const std::string value = AttributeText(a, "date1904");
            date1904 = value == "1" || value == "true";
        }
        return sheets.size() <= 100000;
    }
    bool End(std::string_view) override { return true; }
    bool Text(std::string_view) override { return true; }
};

// Collects the texts that cells refer to by number. Each si adds exactly one entry, even an empty
// one, because the position in strings is that number. The sheet builder serves just to refuse
// with the sheet's name.
class SharedStringsHandler : public XmlHandler {
public:
    SharedStringsHandler(const WorkbookLimits& limits, SheetBuilder& sheet) : limits_(limits), sheet_(sheet) {}
    std::vector<std::string> strings;

    bool Start(std::string_view name, const XmlAttributes&) override
    {
        capture_.Nest(true);
        if (name == "si") {
            item_ = true;
            capture_ = TextCapture();
        } else if (name == "rPh") {
            // Phonetic runs repeat the text as a reading aid and must not be added to it.
            ++phonetic_;
        } else if (name == "t" && item_ && phonetic_ == 0) {
            // Formatted text is split into several t elements; each resumes the capture, and their
            // texts join into one string.
            capture_.Begin();
        }
        return true;
    }
    bool End(std::string_view name) override
    {
        capture_.Nest(false);
        if (name == "rPh") {
            --phonetic_;
        } else if (name == "si") {
            item_ = false;
            bytes_ += capture_.text.size();
            strings.push_back(Unescape(std::move(capture_.text)));
            if (strings.size() > limits_.cells || bytes_ > limits_.textBytes) return sheet_.TooLarge();
        }
        return true;
    }
    bool Text(std::string_view text) override
    {
        if (capture_.Active()) capture_.text += text;
        // Checked with every piece of text, so a single huge string stops the reading before its
        // end tag.
        return capture_.text.size() <= limits_.textBytes || sheet_.TooLarge();
    }

private:
    const WorkbookLimits& limits_;
    SheetBuilder& sheet_;
    TextCapture capture_;
    bool item_ = false;
    int phonetic_ = 0;
    std::size_t bytes_ = 0;
};

// Works out for each cell style whether it shows a date, a time or neither. The formats are looked
// up when a style is met, so a custom format has to stand before the styles that use it, as it
// does in a styles part.
class StylesHandler : public XmlHandler {
public:
    std::vector<DateKind> styleKinds;  // per cell style (index s of a cell)

    bool Start(std::string_view name, const XmlAttributes& a) override
    {
        if (name == "numFmt") {
            const std::int64_t id = Count(a, "numFmtId");
            custom_[id] = CustomFormatKind(AttributeText(a, "formatCode"));
        } else if (name == "cellXfs") {
            // The part holds xf elements in other lists too; cells count their style index in this
            // list alone.
            inCellXfs_ = true;
        } else if (name == "xf" && inCellXfs_) {
            const char* id = a.Find("numFmtId");
            const std::int64_t format = id != nullptr ? Count(a, "numFmtId") : 0;
            const auto found = custom_.find(format);
            // A format defined in the file goes before the built-in meaning of its id. The cap of
            // 1000 keeps the cast to int in range and lies outside the built-in date ranges.
            styleKinds.push_back(found != custom_.end()
                                     ? found->second
                                     : BuiltInFormatKind(static_cast<int>(std::min<std::int64_t>(format, 1000))));
        }
        return styleKinds.size() <= 1000000;
    }
    bool End(std::string_view name) override
    {
        if (name == "cellXfs") inCellXfs_ = false;
        return true;
    }
    bool Text(std::string_view) override { return true; }

private:
    std::map<std::int64_t, DateKind> custom_;
    bool inCellXfs_ = false;
};

struct CellReference {
    std::int64_t column = 0;  // 0: none given
    std::int64_t row = 0;
};

// "BC12" is column 55, row 12; what is no reference gives zeros.
CellReference ReferenceOf(std::string_view reference)
{
    // Letters count in base 26 without a zero: B is 2, and C makes it 2 * 26 + 3 = 55. The loop
    // accepts a fourth letter just so that the test after it can reject the reference.
    CellReference at;
    std::size_t i = 0;
    for (; i < reference.size() && i < 4; ++i) {
        const char c = reference[i];
        if (c >= 'A' && c <= 'Z')
            at.column = at.column * 26 + (c - 'A' + 1);
        else if (c >= 'a' && c <= 'z')
            at.column = at.column * 26 + (c - 'a' + 1);
        else
            break;
    }
    if (i == 0 || i > 3) return {};
    const std::string_view digits = reference.substr(i);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), at.row);
    // A reference with an unusable row keeps its column, and the caller stays in the current row.
    if (error != std::errc() || end != digits.data() + digits.size() || at.row < 1) at.row = 0;
    return at;
}

// Follows the sheet's rows and cells: the start of a cell sets its position, type and style, the
// text of its value is captured, and its end converts the value and puts it into the sheet. The
// strings and styles are held by reference and used at each cell's end, so they have to be
// complete beforehand and outlive this handler.
class XlsxSheetHandler : public XmlHandler {
public:
    // A cell's text is read no further than a spreadsheet's longest cell.
    static constexpr std::size_t kMaxCellBytes = 4 * 32767;

    XlsxSheetHandler(SheetBuilder& sheet, const std::vector<std::string>& strings, const std::vector<DateKind>& styles,
                     bool date1904, Refusal& refusal)
        : sheet_(sheet), strings_(strings), styles_(styles), date1904_(date1904), refusal_(refusal)
    {
    }

    bool Start(std::string_view name, const XmlAttributes& a) override
    {
        capture_.Nest(true);
        if (name == "row") {
            const char* r = a.Find("r");
            // Row numbers are optional; a row without one follows the row before it.
            row_ = r != nullptr ? Count(a, "r") : row_ + 1;
            column_ = 0;
        } else if (name == "c") {
            const CellReference at = ReferenceOf(AttributeText(a, "r"));
            // A cell without a reference stands to the right of the previous one. After a cell in
            // column 5, the next such cell is in column 6.
            column_ = at.column > 0 ? at.column : column_ + 1;
            // The row in a cell's own reference wins over that of the row element.
            if (at.row > 0) row_ = at.row;
            type_ = AttributeText(a, "t");
            style_ =
                a.Find("s") != nullptr ? static_cast<std::size_t>(std::min<std::int64_t>(Count(a, "s"), 1 << 30)) : 0;
            // A fresh capture for each cell; otherwise a cell without a value would inherit its
            // neighbour's text.
            capture_ = TextCapture();
            inCell_ = true;
        } else if (inCell_ && name == "v") {
            capture_.Begin();
        } else if (inCell_ && name == "rPh") {
            ++phonetic_;
        } else if (inCell_ && name == "t" && type_ == "inlineStr" && phonetic_ == 0) {
            capture_.Begin();
        }
        return true;
    }

    bool End(std::string_view name) override
    {
        capture_.Nest(false);
        if (name == "rPh") {
            --phonetic_;
        } else if (name == "c" && inCell_) {
            inCell_ = false;
            // A cell outside any row would still have row 0, and is put into row 1.
            return sheet_.Put(std::max<std::int64_t>(row_, 1), column_, Value());
        } else if (name == "sheetData") {
            // Set before the stop, so that PartReader takes the false return for a success.
            finished_ = true;
            return false;  // nothing after the data matters
        }
        return !refusal_.Refused();
    }

    bool Text(std::string_view text) override
    {
        if (capture_.Active()) capture_.text += text;
        // The bound is in bytes, 4 * 32767 = 131068, as a character takes at most four in UTF-8.
        // Put checks the exact number of characters later.
        return capture_.text.size() <= kMaxCellBytes || sheet_.RefuseLongCell(row_);
    }

    bool Finished() const override { return finished_; }

private:
    std::string Value()
    {
        std::string& v = capture_.text;
        if (type_ == "s") {
            std::int64_t index = -1;
            std::from_chars(v.data(), v.data() + v.size(), index);
            // An index that is unreadable or past the end gives an empty value, which Put ignores.
            if (index < 0 || static_cast<std::size_t>(index) >= strings_.size()) return {};
            return strings_[static_cast<std::size_t>(index)];
        }
        if (type_ == "inlineStr" || type_ == "str") return Unescape(std::move(v));
        if (type_ == "b") return v == "1" ? "TRUE" : v == "0" ? "FALSE" : v;
        if (type_ == "e") return v;
        if (type_ == "d") {
            // A date at midnight loses its time, in line with SerialDateText. The size test comes
            // first because substr throws for a start beyond the end.
            if (v.size() > 10 && v.substr(10) == "T00:00:00") v.resize(10);
            return v;
        }
        if (v.empty()) return v;
        // What is left is a number, and its style decides how it reads: "46146" becomes
        // "2026-05-04" under a date format and stays "46146" without one. A style index beyond the
        // list counts as no date.
        const DateKind kind = style_ < styles_.size() ? styles_[style_] : DateKind::None;
        return kind == DateKind::None ? NumberText(v) : SerialDateText(v, kind, date1904_);
    }

    SheetBuilder& sheet_;
    const std::vector<std::string>& strings_;
    const std::vector<DateKind>& styles_;
    bool date1904_;
    Refusal& refusal_;
    TextCapture capture_;
    std::int64_t row_ = 0;
    std::int64_t column_ = 0;
    std::string type_;
    std::size_t style_ = 0;
    bool inCell_ = false;
    int phonetic_ = 0;
    bool finished_ = false;
};

std::string SheetList(const std::vector<std::string>& names)
{
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
    return list;
}

// The index of the sheet asked for ("" the first): exactly as written, else
// in any letter case; nothing after refusing.
std::optional<std::size_t> ChooseSheet(const std::vector<std::string>& names, std::string_view wanted, Refusal& refusal)
{
    if (names.empty()) {
        refusal.Refuse(TxtWorkbookNoSheets, {});
        return std::nullopt;
    }
    if (wanted.empty()) return 0;
    // The exact spelling is tried over all names first, so of two sheets "tags" and "Tags" either
    // can be asked for.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == wanted) return i;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (taglist::EqualsIgnoringCase(names[i], wanted)) return i;
    refusal.Refuse(TxtWorkbookNoSuchSheet, {{"%S", wanted}, {"%R", SheetList(names)}});
    return std::nullopt;
}

// Follows the references from part to part: the root relationships name the workbook, the workbook
// lists the sheets, and its relationships lead to the sheet's data. Each failed step has set the
// refusal or returns without rows.
void ReadXlsx(PartReader& reader, std::string_view wanted, SheetBuilder& sheet)
{
    RelationshipsHandler root;
    // Optional, because the workbook's usual place is known and serves when the root relationships
    // are absent.
    if (!reader.Parse("_rels/.rels", root, false)) return;
    std::string workbookPart = "xl/workbook.xml";
    for (const Relationship& r : root.inOrder)
        if (r.type == "officeDocument") workbookPart = ResolvePart("", r.target);
    WorkbookHandler workbook;
    if (!reader.Parse(workbookPart, workbook)) return;
    RelationshipsHandler rels;
    if (!reader.Parse(RelationshipsOf(workbookPart), rels)) return;

    std::vector<std::string> names;
    for (const auto& entry : workbook.sheets) names.push_back(entry.name);
    const std::optional<std::size_t> chosen = ChooseSheet(names, wanted, reader.refusal);
    if (!chosen) return;
    sheet.SetName(names[*chosen]);
    const auto rel = rels.byId.find(workbook.sheets[*chosen].id);
    if (rel == rels.byId.end()) {
        // No path is known for this sheet, so the message carries its name instead.
        reader.refusal.Refuse(TxtWorkbookPartMissing, {{"%F", names[*chosen]}});
        return;
    }
    const std::string folder = FolderOf(workbookPart);
    SharedStringsHandler strings(reader.limits, sheet);
    StylesHandler styles;
    // Both parts are optional: a workbook without texts may have no shared strings. They have to
    // be read before the sheet, which uses them cell by cell.
    for (const Relationship& r : rels.inOrder) {
        if (r.type == "sharedStrings" && !reader.Parse(ResolvePart(folder, r.target), strings, false)) return;
        if (r.type == "styles" && !reader.Parse(ResolvePart(folder, r.target), styles, false)) return;
    }
    XlsxSheetHandler data(sheet, strings.strings, styles.styleKinds, workbook.date1904, reader.refusal);
    // The result is not needed here; ReadWorkbook asks the refusal.
    reader.Parse(ResolvePart(folder, rel->second.target), data);
}

// ---- OpenDocument (.ods) ----

std::string OdsDateText(std::string value)
{
    // "2026-05-04" or "2026-05-04T09:30:00[.fraction]"
    if (value.size() >= 19 && value[10] == 'T') {
        // "2026-05-04T09:30:00.5" gives "2026-05-04 09:30": a fraction is dropped, seconds appear
        // when they are not 00, and midnight leaves the date alone, the same forms as for .xlsx.
        const std::string time = value.substr(11, 8);
        value.resize(10);
        if (time == "00:00:00") return value;
        return value + " " + (time.substr(6, 2) == "00" ? time.substr(0, 5) : time);
    }
    return value;
}

// Goes through the one part that holds all sheets. Tables before the chosen one leave just their
// names; the chosen table is read, and its end stops the parse. A row's cells wait in cells_ until
// the row ends, because the row may have to be written several times.
class OdsContentHandler : public XmlHandler {
public:
    OdsContentHandler(SheetBuilder& sheet, std::string_view wanted, const WorkbookLimits& limits)
        : sheet_(sheet), wanted_(wanted), limits_(limits)
    {
    }

    std::vector<std::string> names;
    bool found = false;

    bool Start(std::string_view name, const XmlAttributes& a) override
    {
        // Comes before every early return, as its counterpart in End does, so that starts and ends
        // stay balanced.
        capture_.Nest(true);
        if (name == "table") {
            // A table inside a cell is no sheet of its own: it is counted to find its end, and its
            // content is passed over.
            if (tableDepth_++ > 0) return true;
            names.push_back(AttributeText(a, "name"));
            active_ = !found && (wanted_.empty() ? names.size() == 1 : names.back() == wanted_);
            if (active_) {
                found = true;
                sheet_.SetName(names.back());
                row_ = 1;
            }
            return names.size() <= 100000;
        }
        if (!active_ || tableDepth_ != 1) return true;
        if (name == "table-row") {
            rowRepeat_ = Count(a, "number-rows-repeated");
            cells_.clear();
            column_ = 1;
        } else if (name == "table-cell" || name == "covered-table-cell") {
            cellRepeat_ = Count(a, "number-columns-repeated");
            valueType_ = AttributeText(a, "value-type");
            // The attribute that holds the value depends on the cell's type.
            value_ = AttributeText(a, valueType_ == "date"      ? "date-value"
                                      : valueType_ == "boolean" ? "boolean-value"
                                                                : "value");
            capture_ = TextCapture();
            paragraphs_ = 0;
            inCell_ = true;
        } else if (inCell_ && name == "annotation") {
            // A cell's comment sits inside the cell and has paragraphs too; while this is above
            // zero, nothing is added to the cell's text.
            ++annotation_;
        } else if (inCell_ && annotation_ == 0 && name == "p") {
            // Each paragraph after the first begins on a new line of the same cell.
            if (paragraphs_++ > 0) capture_.text += '\n';
            capture_.Begin();
        } else if (capture_.Active() && annotation_ == 0) {
            // A run of spaces is stored as one element with a count. The cap of 1024 keeps one
            // element from adding a huge text before the length is checked below.
            if (name == "s")
                capture_.text.append(static_cast<std::size_t>(std::min<std::int64_t>(Count(a, "c"), 1024)), ' ');
            if (name == "tab") capture_.text += '\t';
            if (name == "line-break") capture_.text += '\n';
        }
        return capture_.text.size() <= 4 * limits_.cellCharacters || sheet_.RefuseLongCell(row_);
    }

    bool End(std::string_view name) override
    {
        capture_.Nest(false);
        if (name == "table") {
            // The depth has to go down for every table, so it is counted before the test for the
            // chosen one.
            if (--tableDepth_ > 0 || !active_) return true;
            active_ = false;
            finished_ = true;
            return false;  // the sheet is read; the rest does not matter
        }
        if (!active_ || tableDepth_ != 1) return true;
        if (name == "annotation" && annotation_ > 0) {
            --annotation_;
        } else if ((name == "table-cell" || name == "covered-table-cell") && inCell_) {
            inCell_ = false;
            return EndCell();
        } else if (name == "table-row") {
            return EndRow();
        }
        return true;
    }

    bool Text(std::string_view text) override
    {
        if (capture_.Active() && annotation_ == 0) capture_.text += text;
        return capture_.text.size() <= 4 * limits_.cellCharacters || sheet_.RefuseLongCell(row_);
    }

    bool Finished() const override { return finished_; }

private:
    std::string CellValue()
    {
        // Takes the stored number, not the text as displayed, which depends on format and
        // language: a cell showing "1,50" gives "1.5", and 25 % gives "0.25". The displayed text
        // serves when no number is stored.
        if (valueType_ == "float" || valueType_ == "percentage" || valueType_ == "currency")
            return value_.empty() ? std::move(capture_.text) : NumberText(value_);
        if (valueType_ == "date" && !value_.empty()) return OdsDateText(value_);
        if (valueType_ == "boolean" && !value_.empty()) return value_ == "true" ? "TRUE" : "FALSE";
        // Texts and the remaining types, time among them, give what the cell displays.
        return std::move(capture_.text);
    }

    bool EndCell()
    {
        std::string value = CellValue();
        if (value.empty()) {
            // Fillers can repeat an empty cell to the sheet's edge, so they just move the column
            // on, at most to one past the limit. With a limit of 100, column 3 and 1000 repeats
            // give 101, and a value after them is refused.
            column_ = std::min(column_ + cellRepeat_, static_cast<std::int64_t>(limits_.columns) + 1);
            return true;
        }
        // Tested before the copies are made: with a limit of 100, a value in column 99 repeated 3
        // times would end in column 101.
        if (column_ + cellRepeat_ - 1 > static_cast<std::int64_t>(limits_.columns))
            return sheet_.RefuseColumn(column_ + cellRepeat_ - 1);
        for (std::int64_t k = 0; k < cellRepeat_; ++k) cells_.emplace_back(column_++, value);
        return true;
    }

    bool EndRow()
    {
        // Empty rows cost nothing however often they repeat. For filled ones Put ends the loop at
        // the first row or cell beyond a limit, so a huge repeat does not run to its end.
        if (!cells_.empty()) {
            for (std::int64_t r = 0; r < rowRepeat_; ++r)
                for (const auto& [column, value] : cells_)
                    if (!sheet_.Put(row_ + r, column, value)) return false;
        }
        // Stops one past the limit for the same reason as the column: the position cannot grow
        // without bound, and a later value is still refused.
        row_ = std::min(row_ + rowRepeat_, limits_.rows + 1);
        return true;
    }

    SheetBuilder& sheet_;
    std::string_view wanted_;
    const WorkbookLimits& limits_;
    int tableDepth_ = 0;
    bool active_ = false;
    bool finished_ = false;
    std::int64_t row_ = 1;
    std::int64_t rowRepeat_ = 1;
    std::int64_t column_ = 1;
    std::int64_t cellRepeat_ = 1;
    std::vector<std::pair<std::int64_t, std::string>> cells_;
    std::string valueType_;
    std::string value_;
    TextCapture capture_;
    int paragraphs_ = 0;
    int annotation_ = 0;
    bool inCell_ = false;
};

void ReadOds(PartReader& reader, std::string_view wanted, SheetBuilder& sheet)
{
    OdsContentHandler content(sheet, wanted, reader.limits);
    if (!reader.Parse("content.xml", content)) return;
    if (!content.found) {
        if (content.names.empty())
            ChooseSheet({}, wanted, reader.refusal);
        else
            ChooseSheet(content.names, wanted, reader.refusal);
    }
}

}  // namespace

// Looks at the first bytes alone, so any ZIP archive passes; ReadWorkbook decides what it is. The
// old format passes too and gets its own message there.
bool LooksLikeWorkbook(std::string_view bytes)
{
    return bytes.starts_with(kZipMagic) || bytes.starts_with(kOleMagic);
}

WorkbookReading ReadWorkbook(std::string_view bytes, std::string_view sheetName, TSprache language,
                             const WorkbookLimits& limits)
{
    // On success the message is empty. After a refusal the rows stay empty, while the sheet's name
    // is given if it was already known.
    WorkbookReading reading;
    Refusal refusal(language);
    if (bytes.starts_with(kOleMagic)) {
        refusal.Refuse(TxtWorkbookOldOrEncrypted, {});
        reading.message = refusal.Message();
        return reading;
    }
    const ZipArchive zip(bytes);
    if (!zip.IsOpen()) {
        // A file that begins like a ZIP archive but cannot be opened is reported as damaged, any
        // other as no workbook.
        if (zip.OpenProblem() == ZipArchive::Problem::NotZip && !bytes.starts_with(kZipMagic))
            refusal.Refuse(TxtWorkbookNotZip, {});
        else
            refusal.Refuse(TxtWorkbookDamaged, {{"%R", zip.OpenReason()}});
    } else if (zip.EntryCount() > limits.parts) {
        refusal.Refuse(TxtWorkbookTooManyParts, {{"%N", Number(limits.parts)}});
    } else {
        SheetBuilder sheet(limits, refusal);
        PartReader reader{zip, limits, refusal};
        // An OpenDocument file states its type in this small entry, so it is asked first. Without
        // it the entries decide: content.xml alone means .ods, and an archive that also has
        // [Content_Types].xml is read as .xlsx.
        const std::optional<std::string> mimeType = zip.ReadSmall("mimetype", 256);
        if (mimeType && *mimeType == kOdsMimeType)
            ReadOds(reader, sheetName, sheet);
        else if (zip.Has("content.xml") && !zip.Has("[Content_Types].xml"))
            ReadOds(reader, sheetName, sheet);
        else if (zip.Has("[Content_Types].xml") || zip.Has("xl/workbook.xml"))
            ReadXlsx(reader, sheetName, sheet);
        else
            refusal.Refuse(TxtWorkbookNotZip, {});
        reading.sheet = sheet.Name();
        // Rows collected before a refusal are dropped, so half a sheet is not taken for a whole
        // one.
        if (!refusal.Refused()) reading.rows = sheet.TakeRows();
    }
    reading.message = refusal.Message();
    return reading;
}

}  // namespace cx7::project
