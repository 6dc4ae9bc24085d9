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

// No list needs more; the limits keep a damaged or hostile file from taking
// all memory (every field costs a string).
inline constexpr std::size_t kMaxCsvColumns = 1000;
inline constexpr std::size_t kMaxCsvFields = 4'000'000;

enum class CsvProblem : std::uint8_t {
    None,
    UnclosedQuote,  // a quoted field is not closed before the end of the text
    TooManyFields,  // a record above kMaxCsvColumns, or all above kMaxCsvFields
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

// "\r\n" when the first line break of the text is CR LF or CR, else "\n".
std::string_view DetectLineBreak(std::string_view text);

// Every record, blank lines included (as one empty field). A quote inside
// an unquoted field is an ordinary character; text after a closing quote is
// added to the field.
CsvTable ParseCsv(std::string_view text, char delimiter);

enum class FieldQuoting : std::uint8_t {
    WhereNeeded,  // the delimiter, a quote or a line break
    HeaderField,  // also any other delimiter, so the header tells its own
};

// Appends one field, quoted as asked.
void AppendCsvField(std::string& out, std::string_view field, char delimiter,
                    FieldQuoting quoting = FieldQuoting::WhereNeeded);

}  // namespace cx7::taglist
