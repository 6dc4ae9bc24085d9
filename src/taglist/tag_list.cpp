#include "taglist/tag_list.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "fileio/whole_file.h"
#include "taglist/csv.h"
#include "taglist/range_text.h"
#include "taglist/taglist_texts.h"

namespace cx7::taglist {

namespace {

constexpr std::array<Column, 6> kSixRangeColumns{Column::InMin,  Column::InMax,  Column::InUnit,
                                                 Column::OutMin, Column::OutMax, Column::OutUnit};

bool IsRangeColumn(Column c)
{
    return c != Column::Description && c != Column::Location && c != Column::SerialNumber && c != Column::Bandwidth &&
           c != Column::Note;
}

TagListReading Problem(FileProblem problem, std::string message)
{
    TagListReading r;
    r.problem = problem;
    r.message = std::move(message);
    return r;
}

TagListReading TooManyFields(std::int64_t line, TSprache lang)
{
    return Problem(FileProblem::TooLarge,
                   Fill(Tr(TxtFileTooManyFields, lang), {{"%L", std::to_string(line)},
                                                         {"%N", std::to_string(kMaxCsvColumns)},
                                                         {"%M", std::to_string(kMaxCsvFields)}}));
}

bool IsBlankRecord(const CsvRecord& record)
{
    return std::all_of(record.fields.begin(), record.fields.end(),
                       [](const std::string& f) { return TrimBlanks(f).empty(); });
}

std::size_t FilledFieldCount(const std::vector<std::string>& fields)
{
    std::size_t n = fields.size();
    while (n > 0 && TrimBlanks(fields[n - 1]).empty()) --n;
    return n;
}

// Where a previous run's result columns start, or -1: all of them, in
// order, in one language.
int ResultBlockStart(const std::vector<std::string>& header)
{
    const std::size_t n = kResultColumns.size();
    for (const TSprache lang : {DEUTSCH, ENGLISCH}) {
        for (std::size_t start = 0; start + n <= header.size(); ++start) {
            bool all = true;
            for (std::size_t k = 0; k < n && all; ++k)
                all = HeaderKey(header[start + k]) == HeaderKey(Tr(*kResultColumns[k], lang));
            if (all) return static_cast<int>(start);
        }
    }
    return -1;
}

void DropResultColumns(TagList& list)
{
    for (int start = ResultBlockStart(list.header); start >= 0; start = ResultBlockStart(list.header)) {
        const auto first = static_cast<std::ptrdiff_t>(start);
        const auto last = first + static_cast<std::ptrdiff_t>(kResultColumns.size());
        list.header.erase(list.header.begin() + first, list.header.begin() + last);
        for (TagRow& row : list.rows) row.cells.erase(row.cells.begin() + first, row.cells.begin() + last);
    }
}

// Finds the recognised columns; the message of a file problem, or "".
std::string MapColumns(TagList& list, TSprache lang, FileProblem& problem)
{
    ColumnMap& map = list.columns;
    for (std::size_t i = 0; i < list.header.size(); ++i) {
        const std::optional<Column> column = ColumnFor(list.header[i]);
        if (!column) continue;
        const auto slot = static_cast<std::size_t>(*column);
        if (map.index[slot] < 0) {
            map.index[slot] = static_cast<int>(i);
        } else if (IsRangeColumn(*column)) {
            problem = FileProblem::ColumnTwice;
            return Fill(
                Tr(TxtFileColumnTwice, lang),
                {{"%C", list.header[i]}, {"%N", std::to_string(map.index[slot] + 1)}, {"%M", std::to_string(i + 1)}});
        }
    }
    if (!map.Has(Column::Tag)) {
        problem = FileProblem::NoTagColumn;
        return std::string(Tr(TxtFileNoTagColumn, lang));
    }
    const bool six =
        std::all_of(kSixRangeColumns.begin(), kSixRangeColumns.end(), [&map](Column c) { return map.Has(c); });
    if (six) {
        map.form = RangeForm::SixColumns;
        return {};
    }
    if (map.Has(Column::Input) && map.Has(Column::Output)) {
        map.form = RangeForm::TwoColumns;
        return {};
    }
    // Name what is missing of the form the header began.
    std::string missing;
    const auto add = [&missing](Column c) { missing += (missing.empty() ? "" : ", ") + std::string(ColumnName(c)); };
    const bool sixBegun =
        std::any_of(kSixRangeColumns.begin(), kSixRangeColumns.end(), [&map](Column c) { return map.Has(c); });
    if (sixBegun) {
        for (const Column c : kSixRangeColumns)
            if (!map.Has(c)) add(c);
    } else if (map.Has(Column::Input) != map.Has(Column::Output)) {
        add(map.Has(Column::Input) ? Column::Output : Column::Input);
    }
    problem = FileProblem::NoRangeColumns;
    std::string message(Tr(TxtFileNoRangeColumns, lang));
    if (!missing.empty()) message += Fill(Tr(TxtFileRangeColumnsMissing, lang), {{"%C", missing}});
    return message;
}

std::string TagKey(std::string_view tag)
{
    std::string key(tag);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

void FindDuplicateTags(TagList& list)
{
    std::unordered_map<std::string, std::size_t> firstRowOfTag;
    for (std::size_t r = 0; r < list.rows.size(); ++r) {
        TagRow& row = list.rows[r];
        if (row.tag.empty()) continue;
        const auto [first, isNew] = firstRowOfTag.try_emplace(TagKey(row.tag), r);
        if (isNew) continue;
        TagRow& firstRow = list.rows[first->second];
        if (firstRow.duplicateGroup < 0) {
            firstRow.duplicateGroup = static_cast<int>(list.duplicates.size());
            list.duplicates.push_back({firstRow.line});
        }
        row.duplicateGroup = firstRow.duplicateGroup;
        list.duplicates[static_cast<std::size_t>(row.duplicateGroup)].push_back(row.line);
    }
}

// The rows below the header, blank ones counted, each with as many cells
// as the widest row or the header has; false when that makes too many.
bool TakeRows(TagList& list, std::vector<CsvRecord>& records, std::size_t headerIndex)
{
    std::size_t width = list.header.size();
    std::size_t blanks = 0;
    for (std::size_t i = headerIndex + 1; i < records.size(); ++i) {
        if (IsBlankRecord(records[i])) {
            ++blanks;
            continue;
        }
        TagRow& row = list.rows.emplace_back();
        row.line = records[i].line;
        row.blankLinesBefore = std::exchange(blanks, 0);
        row.cells = std::move(records[i].fields);
        width = std::max(width, row.cells.size());
    }
    list.blankLinesAtEnd = blanks;
    if ((list.rows.size() + 1) * width > kMaxCsvFields) return false;
    list.header.resize(width);
    for (TagRow& row : list.rows) row.cells.resize(width);
    return true;
}

// Counted once the previous results are gone, so a list reads the same
// before and after a run.
void CountFilledFields(TagList& list)
{
    list.headerFieldCount = FilledFieldCount(list.header);
    for (TagRow& row : list.rows) row.fieldCount = FilledFieldCount(row.cells);
}

}  // namespace

TagListReading ReadTagList(std::string_view bytes, TSprache lang)
{
    if (bytes.size() > kMaxTagListBytes)
        return Problem(FileProblem::TooLarge,
                       Fill(Tr(TxtFileTooLarge, lang), {{"%N", std::to_string(kMaxTagListBytes >> 20)}}));
    DecodedText text = DecodeText(bytes);
    if (text.problem == DecodeProblem::Utf16) return Problem(FileProblem::Utf16, std::string(Tr(TxtFileUtf16, lang)));
    if (text.problem == DecodeProblem::NulByte)
        return Problem(FileProblem::NotText, std::string(Tr(TxtFileNotText, lang)));

    TagListReading reading;
    TagList& list = reading.list;
    list.format.encoding = text.encoding;
    list.format.asciiOnly = text.asciiOnly;
    list.format.delimiter = DetectDelimiter(text.utf8);
    list.format.lineBreak = DetectLineBreak(text.utf8);
    CsvTable table = ParseCsv(text.utf8, list.format.delimiter);
    if (table.problem == CsvProblem::UnclosedQuote)
        return Problem(FileProblem::UnclosedQuote,
                       Fill(Tr(TxtFileUnclosedQuote, lang), {{"%L", std::to_string(table.problemLine)}}));
    if (table.problem == CsvProblem::TooManyFields) return TooManyFields(table.problemLine, lang);
    const auto header =
        std::find_if(table.records.begin(), table.records.end(), [](const CsvRecord& r) { return !IsBlankRecord(r); });
    if (header == table.records.end()) return Problem(FileProblem::Empty, std::string(Tr(TxtFileEmpty, lang)));

    list.headerLine = header->line;
    list.blankLinesBeforeHeader = static_cast<std::size_t>(header - table.records.begin());
    list.header = std::move(header->fields);
    if (!TakeRows(list, table.records, static_cast<std::size_t>(header - table.records.begin())))
        return TooManyFields(list.headerLine, lang);
    DropResultColumns(list);
    CountFilledFields(list);
    FileProblem problem = FileProblem::None;
    if (std::string message = MapColumns(list, lang, problem); problem != FileProblem::None)
        return Problem(problem, std::move(message));
    if (list.rows.empty()) return Problem(FileProblem::NoRows, std::string(Tr(TxtFileNoRows, lang)));
    for (TagRow& row : list.rows) row.tag = TrimBlanks(list.Cell(row, Column::Tag));
    FindDuplicateTags(list);
    return reading;
}

TagListReading ReadTagListFile(const std::string& path, TSprache lang)
{
    std::string bytes;
    if (const std::string reason = fileio::ReadWholeFile(path, bytes, kMaxTagListBytes); !reason.empty())
        return Problem(FileProblem::CannotRead, Fill(Tr(TxtFileCannotRead, lang), {{"%R", reason}}));
    return ReadTagList(bytes, lang);
}

}  // namespace cx7::taglist
