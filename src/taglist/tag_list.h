// A plant's instrument index as a spreadsheet saves it: a CSV file with a
// header row (title rows may stand above it) and one row per loop tag.
// Reading it finds the encoding, the delimiter, the header and the columns;
// every column is kept, so the results can be written back beside the
// list's own columns.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "device/globals.h"
#include "fileio/whole_file.h"
#include "taglist/columns.h"
#include "taglist/csv.h"
#include "taglist/encoding.h"
#include "taglist/taglist_texts.h"

namespace cx7::taglist {

// How the file was written, so the results go back the same way.
struct SourceFormat {
    Encoding encoding = Encoding::Utf8;
    bool asciiOnly = true;  // the file held no byte above 0x7F
    char delimiter = ',';
    std::string_view lineBreak = "\r\n";
};

// A row above the header (a title), kept so that the results keep it.
struct TitleRow {
    std::size_t blankLinesBefore = 0;  // blank lines between this row and the one before
    std::vector<std::string> cells;
};

struct TagRow {
    std::int64_t line = 0;             // line of the file where the row starts
    std::vector<std::string> cells;    // one per column of the list, UTF-8, as written
    std::string tag;                   // the tag cell without surrounding blanks
    std::size_t fieldCount = 0;        // fields up to the last that is not empty
    int duplicateGroup = -1;           // index into TagList::duplicates, or -1
    std::size_t blankLinesBefore = 0;  // blank lines between this row and the one before
};

struct TagList {
    SourceFormat format;
    std::vector<TitleRow> titleRows;         // above the header
    std::size_t blankLinesBeforeHeader = 0;  // after the title rows
    std::int64_t headerLine = 1;
    // The list's own column names, as many as the widest row has cells. A
    // previous run's result columns (all of them, next to each other, in
    // either language) are left out, so a list that went through the
    // program reads as it did before.
    std::vector<std::string> header;
    std::size_t headerFieldCount = 0;  // header fields up to the last that is not empty
    ColumnMap columns;
    std::vector<TagRow> rows;  // without blank lines; they are counted, so
                               // the results keep every row on its line
    std::size_t blankLinesAtEnd = 0;
    // Tags on more than one row (compared without surrounding blanks and
    // letter case): the lines of those rows, ascending, one list per tag.
    std::vector<std::vector<std::int64_t>> duplicates;

    // The cell of a recognised column; "" when the list has no such column.
    std::string_view Cell(const TagRow& row, Column column) const
    {
        const int i = columns[column];
        return i < 0 ? std::string_view() : std::string_view(row.cells[static_cast<std::size_t>(i)]);
    }
    // Lines of all rows with this row's tag, itself included; empty when
    // the tag is on no other row.
    std::span<const std::int64_t> SameTagLines(const TagRow& row) const
    {
        if (row.duplicateGroup < 0) return {};
        return duplicates[static_cast<std::size_t>(row.duplicateGroup)];
    }
    // The header's name of a recognised column, for messages.
    std::string_view Name(Column column) const
    {
        const int i = columns[column];
        return i < 0 ? ColumnName(column) : std::string_view(header[static_cast<std::size_t>(i)]);
    }
};

enum class FileProblem : std::uint8_t {
    None,
    CannotRead,      // missing, no permission, a directory, a read error
    TooLarge,        // above kMaxTagListBytes, kMaxCsvColumns or kMaxCsvFields
    NotText,         // NUL bytes
    BadUtf16,        // UTF-16 with a lone surrogate or half a unit at the end
    Empty,           // nothing but blanks
    UnclosedQuote,   // a quoted field runs to the end of the file
    NoTagColumn,     // no header names a tag column
    NoRangeColumns,  // neither the two nor the six range columns
    ColumnTwice,     // the tag or a range column named twice
    NoRows,          // a header, but no tag below it
};

struct TagListReading {
    TagList list;
    FileProblem problem = FileProblem::None;
    std::string message;  // one line in the language asked for, naming the line where there is one; "" when read
};

inline constexpr std::size_t kMaxTagListBytes = std::size_t{64} << 20;
// The header is the first of this many rows that names the tag and the
// range columns; title rows may stand above it.
inline constexpr std::size_t kHeaderSearchRows = 10;
// The fields a record of a list may have: the list's own columns and the
// result columns of an earlier run, which are not counted.
inline constexpr std::size_t kMaxRecordFields = kMaxCsvColumns + kResultColumns.size();

// Rows of cells one at a time, as a file holds them: the records of a CSV
// text, or the rows of a spreadsheet's sheet. A source need not hold more
// than one row at a time.
class RecordSource {
public:
    virtual ~RecordSource() = default;
    // The next row, with the line (or sheet row) it starts on, counted from
    // 1; false at the end (and after a problem of the source's own, which
    // its caller reports).
    virtual bool Next(CsvRecord& record) = 0;
};

// The list in the rows of source; format is how the file holds them, for
// the results (a workbook reader gives its own).
TagListReading ReadTagListRecords(RecordSource& source, const SourceFormat& format, TSprache language);

// The list in the bytes of a CSV file: encoding, delimiter and line breaks
// found, then read as ReadTagListRecords does.
TagListReading ReadTagList(std::string_view bytes, TSprache language);

// The same from a file; "-" is not special here. files says whether a pipe
// or a device is read (cx7 reads standard input) or refused (the window,
// which must not wait on one).
TagListReading ReadTagListFile(const std::string& path, TSprache language,
                               fileio::ReadableFiles files = fileio::ReadableFiles::AllButDirectories);

}  // namespace cx7::taglist
