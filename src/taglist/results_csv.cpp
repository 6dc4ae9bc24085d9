/*
 * Rebuilds the tag list as text with the result columns appended to its header and rows, then
 * encodes it and writes it to disk. ResultsCsv puts back the title rows and blank lines in their
 * old places and takes the cells of a row from ResultCells, so list and results must be in the
 * same order. SaveResultsCsv checks the size of the finished bytes before it touches the path.
 * Wording goes through the language tables, and the list's format decides delimiter, line break
 * and encoding.
 */
#include "taglist/results_csv.h"

#include "fileio/whole_file.h"
#include "taglist/csv.h"
#include "taglist/taglist_texts.h"

namespace cx7::taglist {

namespace {

// A text of the program's that starts like a formula is shown as text by
// spreadsheets when it starts with an apostrophe. Only the message can:
// it quotes the list's own column names and cells.
std::string AsText(std::string text)
{
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
        text.insert(0, 1, '\'');
    return text;
}

// Reads states[first] up to states[first + count - 1] without a range check, so the block must lie
// within the array. The lowest index comes out leftmost.
std::string SwitchCode(const SwitchStates& states, int first, int count)
{
    std::string code;
    for (int p = first; p < first + count; ++p) code += states[static_cast<std::size_t>(p)] ? '1' : '0';
    return code;
}

// A block's code after its name, "S2 10011": digits alone would be taken
// for a number by a spreadsheet, which drops the leading zeros.
std::string BlockCode(std::string_view name, const SwitchStates& states, int first, int count)
{
    return std::string(name) + ' ' + SwitchCode(states, first, count);
}

void AppendRecord(std::string& out, const std::vector<std::string>& fields, const SourceFormat& format,
                  FieldQuoting quoting = FieldQuoting::WhereNeeded)
{
    // The delimiter goes between fields only, while the line break ends the record, the last one
    // of the file included.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += format.delimiter;
        AppendCsvField(out, fields[i], format.delimiter, quoting);
    }
    out += format.lineBreak;
}

void AppendBlankLines(std::string& out, std::size_t count, const SourceFormat& format)
{
    for (std::size_t i = 0; i < count; ++i) out += format.lineBreak;
}

// An ASCII list gains a byte-order mark when the results bring other
// characters, so spreadsheets do not take them for Windows-1252.
Encoding OutputEncoding(const SourceFormat& format, std::string_view text)
{
    // Only a UTF-8 list that was pure ASCII is decided anew; any other keeps its encoding. In
    // UTF-8 text a byte of 0x80 or more is part of a non-ASCII character, so one such byte settles
    // it.
    if (format.encoding != Encoding::Utf8 || !format.asciiOnly) return format.encoding;
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return Encoding::Utf8WithBom;
    return Encoding::Utf8;
}

}  // namespace

std::string StepCellText(const StepCell& step, TSprache language)
{
    return Fill(Tr(TxtStepCell, language),
                {{"%I", step.apply}, {"$I", step.inputTerminals}, {"$O", step.outputTerminals}, {"%O", step.read}});
}

std::vector<std::string> ResultCells(const TagResult& r)
{
    const TSprache language = r.request.language;
    // The full width is made first, so a row without a setting still fills its columns with empty
    // cells. The fixed indices below follow the order of kResultColumns and must change with it.
    std::vector<std::string> cells(kResultColumns.size());
    cells[0] = RowStatusText(r.status, language);
    cells[1] = AsText(r.message);
    // The switches feed the codes and the chosen candidate the range names, so both must be there
    // before either is dereferenced.
    if (!r.switches || !r.chosen) return cells;
    const SwitchStates& s = *r.switches;
    cells[2] = SwitchGroupsText(s);
    cells[3] = BlockCode(Tr(TxtColS1, language), s, kS1First, kS1Count);
    cells[4] = BlockCode(Tr(TxtColS2, language), s, kS2First, kS2Count);
    cells[5] = BlockCode(Tr(TxtColS3, language), s, kS3First, kS3Count);
    cells[6] = InputRanges[static_cast<std::size_t>(r.chosen->InIdx)].s;
    cells[7] = OutputRanges[static_cast<std::size_t>(r.chosen->OutIdx)].s;
    // A step that is not needed leaves its cell empty.
    if (r.zero) cells[8] = StepCellText(*r.zero, language);
    if (r.span) cells[9] = StepCellText(*r.span, language);
    cells[10] = Tr(TxtPowerSupplyLine, language);
    return cells;
}

std::string SwitchGroupsText(const SwitchStates& states)
{
    return SwitchCode(states, kS1First, kS1Count) + ' ' + SwitchCode(states, kS2First, kS2Count) + ' ' +
           SwitchCode(states, kS3First, kS3Count);
}

std::string AdjustmentsText(const TagResult& r, TSprache language)
{
    // The empty text means that there is no setting, which keeps such a row apart from one that is
    // set and needs no adjustment.
    if (!r.HasSetting()) return {};
    // Both must be tested first, or a row with two steps would be reported as ZERO alone.
    if (r.zero && r.span) return "ZERO SPAN";
    if (r.zero) return "ZERO";
    if (r.span) return "SPAN";
    return std::string(Tr(TxtStepsNone, language));
}

std::string ResultsCsv(const TagList& list, const std::vector<TagResult>& results, TSprache language)
{
    const SourceFormat& format = list.format;
    std::string text;
    for (const TitleRow& title : list.titleRows) {
        AppendBlankLines(text, title.blankLinesBefore, format);
        AppendRecord(text, title.cells, format);
    }
    AppendBlankLines(text, list.blankLinesBeforeHeader, format);
    std::vector<std::string> fields = list.header;
    for (const TextPair* name : kResultColumns) fields.emplace_back(Tr(*name, language));
    // The header quotes every delimiter it holds, so it names its own.
    AppendRecord(text, fields, format, FieldQuoting::HeaderField);
    // Pairing is by index and stops at the shorter of the two, so a surplus on either side is not
    // written.
    for (std::size_t i = 0; i < list.rows.size() && i < results.size(); ++i) {
        AppendBlankLines(text, list.rows[i].blankLinesBefore, format);
        fields = list.rows[i].cells;
        // The temporary vector lives until the loop ends, so its strings can be moved out instead
        // of copied.
        for (std::string& cell : ResultCells(results[i])) fields.push_back(std::move(cell));
        AppendRecord(text, fields, format);
    }
    AppendBlankLines(text, list.blankLinesAtEnd, format);
    // The encoding can be chosen only now, because a message or a terminal text may have brought
    // the first non-ASCII character into the file.
    return EncodeText(text, OutputEncoding(format, text));
}

std::string ResultsTooLarge(std::size_t bytes, TSprache language)
{
    // A size exactly at the limit is still accepted. The shift by 20 turns the limit into whole
    // mebibytes for the message, so 3145728 bytes would read as 3.
    if (bytes <= kMaxTagListBytes) return {};
    return Fill(Tr(TxtResultsTooLarge, language), {{"%N", std::to_string(kMaxTagListBytes >> 20)}});
}

std::string SaveResultsCsv(const std::string& path, const TagList& list, const std::vector<TagResult>& results,
                           TSprache language, int* errorNumber)
{
    // Cleared at the start, so a refusal for size does not leave an old errno with the caller. A
    // null pointer is allowed.
    if (errorNumber != nullptr) *errorNumber = 0;
    const std::string bytes = ResultsCsv(list, results, language);
    // The encoded bytes are measured, not the characters. Returning here comes before
    // WriteWholeFile, so a file already at the path stays as it was.
    if (std::string tooLarge = ResultsTooLarge(bytes.size(), language); !tooLarge.empty()) return tooLarge;
    return fileio::WriteWholeFile(path, bytes, errorNumber);
}

}  // namespace cx7::taglist
