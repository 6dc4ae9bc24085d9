#include "taglist/tag_list.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "taglist/range_text.h"

namespace cx7::taglist {

namespace {

constexpr std::array<Column, 6> kSixRangeColumns{Column::InMin,  Column::InMax,  Column::InUnit,
                                                 Column::OutMin, Column::OutMax, Column::OutUnit};
constexpr std::array<char, 3> kDelimiters{'\t', ';', ','};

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

TagListReading AtLine(FileProblem problem, const TextPair& text, std::int64_t line, TSprache lang)
{
    return Problem(problem, Fill(Tr(text, lang), {{"%L", std::to_string(line)}}));
}

TagListReading TooManyFields(std::int64_t line, TSprache lang)
{
    return Problem(FileProblem::TooLarge,
                   Fill(Tr(TxtFileTooManyFields, lang), {{"%L", std::to_string(line)},
                                                         {"%N", std::to_string(kMaxCsvColumns)},
                                                         {"%M", std::to_string(kMaxCsvFields)}}));
}

bool IsBlank(const std::vector<std::string>& fields)
{
    return std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return TrimBlanks(f).empty(); });
}

std::size_t FilledFieldCount(const std::vector<std::string>& fields)
{
    std::size_t n = fields.size();
    while (n > 0 && TrimBlanks(fields[n - 1]).empty()) --n;
    return n;
}

// The recognised columns a header row names, each once.
ColumnMap NamedColumns(const std::vector<std::string>& header)
{
    ColumnMap map;
    for (std::size_t i = 0; i < header.size(); ++i)
        if (const std::optional<Column> column = ColumnFor(header[i]); column && !map.Has(*column))
            map.index[static_cast<std::size_t>(*column)] = static_cast<int>(i);
    return map;
}

bool HasRangeForm(const ColumnMap& map)
{
    return std::all_of(kSixRangeColumns.begin(), kSixRangeColumns.end(), [&map](Column c) { return map.Has(c); }) ||
           (map.Has(Column::Input) && map.Has(Column::Output));
}

// A row that can be the header: it names the tag and the range columns.
bool IsHeader(const std::vector<std::string>& fields)
{
    const ColumnMap map = NamedColumns(fields);
    return map.Has(Column::Tag) && HasRangeForm(map);
}

// Where a previous run's result columns start among names, or -1: all of
// them, in order, in one language.
int ResultBlockStart(const std::vector<std::string_view>& names)
{
    const std::size_t n = kResultColumns.size();
    for (const TSprache lang : {DEUTSCH, ENGLISCH}) {
        for (std::size_t start = 0; start + n <= names.size(); ++start) {
            bool all = true;
            for (std::size_t k = 0; k < n && all; ++k)
                all = HeaderKey(names[start + k]) == HeaderKey(Tr(*kResultColumns[k], lang));
            if (all) return static_cast<int>(start);
        }
    }
    return -1;
}

// The header's columns that are the list's own: every one but the result
// columns of previous runs.
std::vector<std::size_t> OwnColumns(const std::vector<std::string>& header)
{
    std::vector<std::size_t> own(header.size());
    std::vector<std::string_view> names(header.begin(), header.end());
    for (std::size_t i = 0; i < own.size(); ++i) own[i] = i;
    for (int start = ResultBlockStart(names); start >= 0; start = ResultBlockStart(names)) {
        const auto first = static_cast<std::ptrdiff_t>(start);
        const auto last = first + static_cast<std::ptrdiff_t>(kResultColumns.size());
        own.erase(own.begin() + first, own.begin() + last);
        names.erase(names.begin() + first, names.begin() + last);
    }
    return own;
}

// Finds the recognised columns; the message of a file problem, or "".
std::string MapColumns(TagList& list, TSprache lang, FileProblem& problem)
{
    ColumnMap& map = list.columns;
    const std::string line = std::to_string(list.headerLine);
    for (std::size_t i = 0; i < list.header.size(); ++i) {
        const std::optional<Column> column = ColumnFor(list.header[i]);
        if (!column) continue;
        const auto slot = static_cast<std::size_t>(*column);
        if (map.index[slot] < 0) {
            map.index[slot] = static_cast<int>(i);
        } else if (IsRangeColumn(*column)) {
            problem = FileProblem::ColumnTwice;
            return Fill(Tr(TxtFileColumnTwice, lang), {{"%L", line},
                                                       {"%C", list.header[i]},
                                                       {"%N", std::to_string(map.index[slot] + 1)},
                                                       {"%M", std::to_string(i + 1)}});
        }
    }
    if (!map.Has(Column::Tag)) {
        problem = FileProblem::NoTagColumn;
        return Fill(Tr(TxtFileNoTagColumn, lang), {{"%L", line}, {"%N", std::to_string(kHeaderSearchRows)}});
    }
    if (std::all_of(kSixRangeColumns.begin(), kSixRangeColumns.end(), [&map](Column c) { return map.Has(c); })) {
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
    std::string message = Fill(Tr(TxtFileNoRangeColumns, lang), {{"%L", line}});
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

// Reads a list row by row: finds the header among the first rows, keeps
// the title rows above it, and keeps of every row below only the list's own
// cells, so that the limits count those and a result file reads as its
// list did.
class ListReader {
public:
    ListReader(RecordSource& source, const SourceFormat& format, TSprache lang) : source_(source), lang_(lang)
    {
        reading_.list.format = format;
    }

    TagListReading Read()
    {
        if (!FindHeader()) return Problem(FileProblem::Empty, std::string(Tr(TxtFileEmpty, lang_)));
        TagList& list = reading_.list;
        headerFields_ = list.header.size();
        own_ = OwnColumns(list.header);
        width_ = own_.size();
        if (width_ > kMaxCsvColumns) return TooManyFields(list.headerLine, lang_);
        list.header = OwnCells(list.header);
        for (CsvRecord& record : pending_)
            if (!TakeRow(record)) return TooManyFields(record.line, lang_);
        pending_.clear();
        for (CsvRecord record; source_.Next(record);)
            if (!TakeRow(record)) return TooManyFields(record.line, lang_);
        list.blankLinesAtEnd = blanks_;
        Complete();
        FileProblem problem = FileProblem::None;
        if (std::string message = MapColumns(list, lang_, problem); problem != FileProblem::None)
            return Problem(problem, std::move(message));
        if (list.rows.empty()) return AtLine(FileProblem::NoRows, TxtFileNoRows, list.headerLine, lang_);
        for (TagRow& row : list.rows) row.tag = TrimBlanks(list.Cell(row, Column::Tag));
        FindDuplicateTags(list);
        return std::move(reading_);
    }

private:
    // The header: the first of the first rows that names the tag and the
    // range columns; failing that, the first that names the tag column, or
    // the first that is not blank, so that its problem is told. The rows
    // read after it wait in pending_. False when every row is blank.
    bool FindHeader()
    {
        std::vector<CsvRecord> first;
        for (CsvRecord record; first.size() < kHeaderSearchRows && source_.Next(record);)
            first.push_back(std::move(record));
        auto header = std::find_if(first.begin(), first.end(), [](const CsvRecord& r) { return IsHeader(r.fields); });
        if (header == first.end())
            header = std::find_if(first.begin(), first.end(),
                                  [](const CsvRecord& r) { return NamedColumns(r.fields).Has(Column::Tag); });
        if (header == first.end())
            header = std::find_if(first.begin(), first.end(), [](const CsvRecord& r) { return !IsBlank(r.fields); });
        TagList& list = reading_.list;
        for (auto it = first.begin(); it != header; ++it) {
            if (IsBlank(it->fields)) {
                ++blanks_;
            } else {
                list.titleRows.push_back({std::exchange(blanks_, 0), std::move(it->fields)});
            }
        }
        if (header != first.end()) {
            list.headerLine = header->line;
            list.header = std::move(header->fields);
            pending_.assign(std::make_move_iterator(header + 1), std::make_move_iterator(first.end()));
        } else if (!ReadPastBlankRows()) {
            return false;
        }
        list.blankLinesBeforeHeader = std::exchange(blanks_, 0);
        return true;
    }

    // Below the first rows, all blank: the first row that is not is the header.
    bool ReadPastBlankRows()
    {
        for (CsvRecord record; source_.Next(record);) {
            if (IsBlank(record.fields)) {
                ++blanks_;
                continue;
            }
            reading_.list.headerLine = record.line;
            reading_.list.header = std::move(record.fields);
            return true;
        }
        return false;
    }

    // The list's own cells of a row: without the result columns, with the
    // fields beyond the header.
    std::vector<std::string> OwnCells(std::vector<std::string>& fields) const
    {
        std::vector<std::string> cells;
        cells.reserve(fields.size());
        for (const std::size_t i : own_)
            if (i < fields.size()) cells.push_back(std::move(fields[i]));
        for (std::size_t i = headerFields_; i < fields.size(); ++i) cells.push_back(std::move(fields[i]));
        return cells;
    }

    // False when the row makes the list wider or larger than a list may be.
    bool TakeRow(CsvRecord& record)
    {
        if (IsBlank(record.fields)) {
            ++blanks_;
            return true;
        }
        TagList& list = reading_.list;
        TagRow& row = list.rows.emplace_back();
        row.line = record.line;
        row.blankLinesBefore = std::exchange(blanks_, 0);
        row.cells = OwnCells(record.fields);
        width_ = std::max(width_, row.cells.size());
        // Short rows are filled up to the widest: those cells count too, and
        // so does the header.
        return width_ <= kMaxCsvColumns && (list.rows.size() + 1) * width_ <= kMaxCsvFields;
    }

    // Every row as wide as the widest, with the counts of filled fields
    // taken once the previous results are gone, so a list reads the same
    // before and after a run.
    void Complete()
    {
        TagList& list = reading_.list;
        list.header.resize(width_);
        for (TagRow& row : list.rows) row.cells.resize(width_);
        list.headerFieldCount = FilledFieldCount(list.header);
        for (TagRow& row : list.rows) row.fieldCount = FilledFieldCount(row.cells);
    }

    RecordSource& source_;
    TSprache lang_;
    TagListReading reading_;
    std::vector<CsvRecord> pending_;  // read while looking for the header
    std::vector<std::size_t> own_;    // the header's own columns
    std::size_t headerFields_ = 0;    // the header's fields, result columns included
    std::size_t width_ = 0;
    std::size_t blanks_ = 0;
};

class CsvRecords : public RecordSource {
public:
    explicit CsvRecords(CsvReader& reader) : reader_(reader) {}
    bool Next(CsvRecord& record) override { return reader_.Next(record); }

private:
    CsvReader& reader_;
};

// The delimiter with which the header is found: the one that reads a row
// naming the tag and the range columns soonest, else one naming the tag
// column (the one giving more columns when two find it in the same row).
// When none does, the one the first line with content uses most.
char ChooseDelimiter(std::string_view text)
{
    std::optional<char> best;
    // Lower is better: only the tag column named, the row, fewer columns.
    std::tuple<bool, std::size_t, std::ptrdiff_t> bestRank{true, kHeaderSearchRows, 0};
    for (const char delimiter : kDelimiters) {
        CsvReader reader(text, delimiter, kMaxRecordFields);
        CsvRecord record;
        for (std::size_t row = 0; row < kHeaderSearchRows && reader.Next(record); ++row) {
            const ColumnMap map = NamedColumns(record.fields);
            if (!map.Has(Column::Tag)) continue;
            const bool complete = HasRangeForm(map);
            const std::tuple rank{!complete, row, -static_cast<std::ptrdiff_t>(record.fields.size())};
            if (rank < bestRank) {
                best = delimiter;
                bestRank = rank;
            }
            if (complete) break;
        }
    }
    return best ? *best : DetectDelimiter(text);
}

}  // namespace

TagListReading ReadTagListRecords(RecordSource& source, const SourceFormat& format, TSprache language)
{
    return ListReader(source, format, language).Read();
}

TagListReading ReadTagList(std::string_view bytes, TSprache lang)
{
    if (bytes.size() > kMaxTagListBytes)
        return Problem(FileProblem::TooLarge,
                       Fill(Tr(TxtFileTooLarge, lang), {{"%N", std::to_string(kMaxTagListBytes >> 20)}}));
    const DecodedText text = DecodeText(bytes);
    if (text.problem == DecodeProblem::BadUtf16)
        return AtLine(FileProblem::BadUtf16, TxtFileBadUtf16, text.problemLine, lang);
    if (text.problem == DecodeProblem::NulByte)
        return AtLine(FileProblem::NotText, TxtFileNotText, text.problemLine, lang);

    SourceFormat format;
    format.encoding = text.encoding;
    format.asciiOnly = text.asciiOnly;
    format.delimiter = ChooseDelimiter(text.utf8);
    format.lineBreak = DetectLineBreak(text.utf8);
    CsvReader reader(text.utf8, format.delimiter, kMaxRecordFields);
    CsvRecords records(reader);
    TagListReading reading = ReadTagListRecords(records, format, lang);
    // The rows ended at a problem of the text: that is what to mend first.
    if (reader.Problem() == CsvProblem::UnclosedQuote)
        return AtLine(FileProblem::UnclosedQuote, TxtFileUnclosedQuote, reader.ProblemLine(), lang);
    if (reader.Problem() == CsvProblem::TooManyFields) return TooManyFields(reader.ProblemLine(), lang);
    return reading;
}

TagListReading ReadTagListFile(const std::string& path, TSprache lang, fileio::ReadableFiles files)
{
    std::string bytes;
    if (const std::string reason = fileio::ReadWholeFile(path, bytes, kMaxTagListBytes, files); !reason.empty())
        return Problem(FileProblem::CannotRead, Fill(Tr(TxtFileCannotRead, lang), {{"%R", reason}}));
    return ReadTagList(bytes, lang);
}

}  // namespace cx7::taglist
