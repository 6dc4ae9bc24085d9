// CSV as spreadsheets write it (RFC 4180): fields separated by one
// delimiter, records by CR LF, LF or CR; a field that starts with a quote
// runs to the closing quote and may hold delimiters, doubled quotes and line
// breaks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cx7::taglist {

struct CsvRecord {
    std::int64_t line = 0;  // line of the file where the record starts, from 1
    std::vector<std::string> fields;
};

// The most a tag list may hold of its own: columns and cells (the header
// row included). No list needs more; the limits keep a damaged or hostile
// file from taking all memory (every field costs a string).
inline constexpr std::size_t kMaxCsvColumns = 1000;
inline constexpr std::size_t kMaxCsvFields = 4'000'000;

enum class CsvProblem : std::uint8_t {
    None,
    UnclosedQuote,  // a quoted field is not closed before the end of the text
    TooManyFields,  // a record with more fields than the reader takes
};

// The records of a text one at a time, so that a caller keeps only what it
// needs of a large file.
class CsvReader {
public:
    // A record of more than maxFields fields is a problem.
    CsvReader(std::string_view text, char delimiter, std::size_t maxFields);

    // The next record, blank lines included (as one empty field); false at
    // the end of the text and at a problem.
    bool Next(CsvRecord& record);

    CsvProblem Problem() const { return problem_; }
    // Where the unclosed quote opens, or where the record that is too wide starts.
    std::int64_t ProblemLine() const { return problemLine_; }

private:
    CsvProblem ReadRecord(std::vector<std::string>& fields);
    bool ReadQuoted(std::string& field);
    void ReadPlain(std::string& field);
    void CountLines(std::string_view part);

    std::string_view text_;
    char delimiter_;
    std::size_t maxFields_;
    std::size_t pos_ = 0;
    std::int64_t line_ = 1;
    std::int64_t quoteLine_ = 0;
    CsvProblem problem_ = CsvProblem::None;
    std::int64_t problemLine_ = 0;
};

struct CsvTable {
    std::vector<CsvRecord> records;  // the records before a problem
    CsvProblem problem = CsvProblem::None;
    std::int64_t problemLine = 0;  // where the quote opens, or the record starts
};

// The delimiter the first line with more than blanks and delimiters uses
// most often outside quotes: TAB, ';' or ','; on a tie the earlier of these,
// and ',' when the line holds none of them.
char DetectDelimiter(std::string_view text);

// The first line break of the text: "\r\n", "\r" or "\n" ("\n" when the
// text has none).
std::string_view DetectLineBreak(std::string_view text);

// Every record at once (see CsvReader). A quote inside an unquoted field is
// an ordinary character; text after a closing quote is added to the field.
CsvTable ParseCsv(std::string_view text, char delimiter, std::size_t maxFields = kMaxCsvColumns);

enum class FieldQuoting : std::uint8_t {
    WhereNeeded,  // the delimiter, a quote or a line break
    HeaderField,  // also any other delimiter, so the header tells its own
};

// Appends one field, quoted as asked.
void AppendCsvField(std::string& out, std::string_view field, char delimiter,
                    FieldQuoting quoting = FieldQuoting::WhereNeeded);

}  // namespace cx7::taglist
