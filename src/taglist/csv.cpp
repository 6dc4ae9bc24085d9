/*
 * Reads and writes delimited text. A caller would first let the delimiter be guessed from the
 * header line, then read records one at a time or all at once, and fields are written back with
 * the quotes they need. The guess scans text by the same quote rules as the reader, so both see
 * the same field borders. The reader moves a single position through the text and counts lines as
 * it goes, those inside quoted fields included. Its first problem ends the reading for good.
 */
#include "taglist/csv.h"

#include <algorithm>
#include <array>

namespace cx7::taglist {

namespace {

bool IsLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

// Position after the line break at text[i] (CR LF counts as one).
std::size_t AfterLineBreak(std::string_view text, std::size_t i)
{
    // text[i] must be a line break already; it is not checked again here.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') return i + 2;
    return i + 1;
}

// HeaderScan::counts uses the same order, and an earlier entry wins a tie in DetectDelimiter.
constexpr std::array<char, 3> kCandidates{'\t', ';', ','};

bool IsBlankAt(std::string_view text, std::size_t i)
{
    return text[i] == ' ' || text[i] == '\t' || text.substr(i).starts_with("\xC2\xA0");
}

// One record as the header would be read with any of the candidate
// delimiters: how often each occurs outside quotes, and whether anything
// but blanks and delimiters is there.
struct HeaderScan {
    std::array<std::size_t, 3> counts{};
    bool content = false;
    std::size_t end = 0;  // at the record's line break or the text's end
};

// A quote opens a field only at its start, as ParseCsv reads it.
std::size_t SkipQuoted(std::string_view text, std::size_t i, HeaderScan& scan)
{
    // Starts behind the opening quote. The result is the position after the closing quote, or the
    // end of the text when there is none.
    for (++i; i < text.size(); ++i) {
        if (text[i] == '"') {
            if (i + 1 < text.size() && text[i + 1] == '"') {
                scan.content = true;
                ++i;
                continue;
            }
            return i + 1;
        }
        if (!IsBlankAt(text, i)) scan.content = true;
    }
    return i;
}

// Each delimiter candidate starts a new field here, as it is not yet known which one is real. Line
// breaks inside quotes do not end the record, because SkipQuoted runs past them.
HeaderScan ScanRecord(std::string_view text, std::size_t i)
{
    HeaderScan scan;
    bool fieldStart = true;
    while (i < text.size() && !IsLineBreak(text[i])) {
        if (fieldStart && text[i] == '"') {
            i = SkipQuoted(text, i, scan);
            // A quote right after the closing one's field text is then an ordinary character, as
            // in ReadPlain.
            fieldStart = false;
            continue;
        }
        const auto candidate = std::find(kCandidates.begin(), kCandidates.end(), text[i]);
        if (candidate != kCandidates.end()) {
            ++scan.counts[static_cast<std::size_t>(candidate - kCandidates.begin())];
            fieldStart = true;
        } else {
            if (!IsBlankAt(text, i)) scan.content = true;
            fieldStart = false;
        }
        ++i;
    }
    scan.end = i;
    return scan;
}

}  // namespace

CsvReader::CsvReader(std::string_view text, char delimiter, std::size_t maxFields)
    : text_(text), delimiter_(delimiter), maxFields_(maxFields)
{
}

// On a problem, record is left with the fields read so far and must not be used.
bool CsvReader::Next(CsvRecord& record)
{
    if (problem_ != CsvProblem::None || pos_ >= text_.size()) return false;
    // Taken before reading, since a quoted field with line breaks moves line_ on.
    record.line = line_;
    record.fields.clear();
    problem_ = ReadRecord(record.fields);
    if (problem_ == CsvProblem::None) return true;
    problemLine_ = problem_ == CsvProblem::UnclosedQuote ? quoteLine_ : record.line;
    return false;
}

// Reads fields up to and including the record's line break.
CsvProblem CsvReader::ReadRecord(std::vector<std::string>& fields)
{
    for (;;) {
        // Checked before a field is added: with maxFields 3, "a,b,c" is read and "a,b,c,d" stops
        // at the fourth field.
        if (fields.size() >= maxFields_) return CsvProblem::TooManyFields;
        std::string& field = fields.emplace_back();
        if (pos_ < text_.size() && text_[pos_] == '"') {
            if (!ReadQuoted(field)) return CsvProblem::UnclosedQuote;
        }
        // Also runs after a quoted field and appends what follows the closing quote: "ab"c is read
        // as abc.
        ReadPlain(field);
        if (pos_ >= text_.size()) return CsvProblem::None;
        if (text_[pos_] == delimiter_) {
            ++pos_;
            // A delimiter at the very end still opens a field: "a," has two, the second empty.
            if (pos_ >= text_.size()) {
                if (fields.size() >= maxFields_) return CsvProblem::TooManyFields;
                fields.emplace_back();
                return CsvProblem::None;
            }
            continue;
        }
        // A line break that ends the text leaves pos_ at the end, so Next reports no further empty
        // record.
        pos_ = AfterLineBreak(text_, pos_);
        ++line_;
        return CsvProblem::None;
    }
}

bool CsvReader::ReadQuoted(std::string& field)
{
    // Kept apart from line_, which has moved on by the time a missing closing quote is noticed.
    quoteLine_ = line_;
    ++pos_;
    for (;;) {
        const std::size_t quote = text_.find('"', pos_);
        if (quote == std::string_view::npos) return false;
        const std::string_view part = text_.substr(pos_, quote - pos_);
        CountLines(part);
        field += part;
        pos_ = quote + 1;
        if (pos_ < text_.size() && text_[pos_] == '"') {
            field += '"';
            ++pos_;
            continue;
        }
        return true;
    }
}

void CsvReader::ReadPlain(std::string& field)
{
    const std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != delimiter_ && !IsLineBreak(text_[pos_])) ++pos_;
    field.append(text_.substr(start, pos_ - start));
}

void CsvReader::CountLines(std::string_view part)
{
    for (std::size_t i = 0; i < part.size(); ++i) {
        // CR LF counts once, at its LF. A CR that ends the part is a break of its own, because a
        // quote follows it in the text.
        if (part[i] == '\n' || (part[i] == '\r' && (i + 1 == part.size() || part[i + 1] != '\n'))) ++line_;
    }
}

char DetectDelimiter(std::string_view text)
{
    // Without any content the blank line with the most delimiters decides,
    // so that its fields read as blank.
    HeaderScan scan;
    HeaderScan mostDelimiters;
    const auto total = [](const HeaderScan& h) { return h.counts[0] + h.counts[1] + h.counts[2]; };
    for (std::size_t start = 0; start < text.size(); start = AfterLineBreak(text, scan.end)) {
        scan = ScanRecord(text, start);
        if (scan.content) break;
        if (total(scan) > total(mostDelimiters)) mostDelimiters = scan;
        if (scan.end >= text.size()) break;
    }
    if (!scan.content) scan = mostDelimiters;
    char best = ',';
    std::size_t most = 0;
    for (std::size_t k = 0; k < kCandidates.size(); ++k) {
        // Strictly more, so the earlier candidate keeps a tie: two ';' and two ',' give ';'. With
        // all counts at zero the ',' stays.
        if (scan.counts[k] > most) {
            best = kCandidates[k];
            most = scan.counts[k];
        }
    }
    return best;
}

std::string_view DetectLineBreak(std::string_view text)
{
    const std::size_t at = text.find_first_of("\r\n");
    if (at == std::string_view::npos || text[at] == '\n') return "\n";
    return text.substr(at + 1).starts_with('\n') ? "\r\n" : "\r";
}

CsvTable ParseCsv(std::string_view text, char delimiter, std::size_t maxFields)
{
    CsvTable table;
    CsvReader reader(text, delimiter, maxFields);
    // The moved-from record can be used again because Next sets its line and clears its fields
    // first.
    for (CsvRecord record; reader.Next(record);) table.records.push_back(std::move(record));
    table.problem = reader.Problem();
    table.problemLine = reader.ProblemLine();
    return table;
}

void AppendCsvField(std::string& out, std::string_view field, char delimiter, FieldQuoting quoting)
{
    // The closing NUL ends the character set when the array is turned into a string_view.
    const char special[] = {delimiter, '"', '\r', '\n', '\0'};
    const std::string_view specials = quoting == FieldQuoting::HeaderField ? "\t;,\"\r\n" : special;
    if (field.find_first_of(specials) == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        // A quote inside the field is doubled, so 3" pipe is written as "3"" pipe".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace cx7::taglist
