/*
 * Turns a tag, a project header and an import or merge event into lists of column names with their
 * values, ready to be written to the project file. Name and value stand side by side in one entry,
 * so a statement built from ColumnNames and the values bound after it agree as long as both come
 * from the same row. Small helpers settle how an absent value or a flag is stored.
 */
#include "project/stored_rows.h"

#include "calc/utf8.h"
#include "project/stored_names.h"

namespace cx7::project {

namespace {

// Keeps "no value" apart from a value: an empty text becomes SQL's null, not ''.
ColumnValue NullIfEmpty(const std::string& text)
{
    if (text.empty()) return nullptr;
    return text;
}

// Index 0 is a real index and is stored; a negative one means none and becomes null.
ColumnValue NullIfNone(int index)
{
    if (index < 0) return nullptr;
    return std::int64_t{index};
}

ColumnValue Flag(bool on)
{
    return std::int64_t{on ? 1 : 0};
}

}  // namespace

// The key is derived from the tag here, so the two columns cannot disagree.
Row TagRow(const TagData& t, const std::string& utc)
{
    return {{"tag", t.tag},
            {"tag_key", TagKey(t.tag)},
            {"position", t.position},
            {"description", t.description},
            {"in_list", Flag(t.inList)},
            {"source_file", t.sourceFile},
            {"source_sheet", t.sourceSheet},
            {"source_line", t.sourceLine},
            {"in_min", t.inMin},
            {"in_max", t.inMax},
            {"in_unit", t.inUnit},
            {"out_min", t.outMin},
            {"out_max", t.outMax},
            {"out_unit", t.outUnit},
            {"bandwidth", t.bandwidth},
            {"input_text", t.inputText},
            {"output_text", t.outputText},
            {"row_status", t.rowStatus},
            {"message", t.message},
            {"switch_code", NullIfEmpty(t.switchCode)},
            {"in_range", NullIfNone(t.inRange)},
            {"out_range", NullIfNone(t.outRange)},
            {"zero_step", t.zeroStep},
            {"span_step", t.spanStep},
            {"adjustments", t.adjustments},
            {"setting_key", NullIfEmpty(t.settingKey)},
            {"updated_utc", utc}};
}

Row HeaderRow(const ProjectHeader& h)
{
    return {{"plant", h.plant},
            {"customer", h.customer},
            {"order_number", h.orderNumber},
            {"note", h.note},
            {"default_tolerance", h.defaultTolerance},
            {"language", std::string(LanguageCode(h.language))},
            {"decimal_separator", Utf8(h.decimalSeparator)},
            {"bandwidth", std::string(BandwidthText(h.bandwidth))}};
}

// Starts from HeaderRow, so a column added there also reaches new projects; the two creation
// columns follow at the end.
Row NewProjectRow(const ProjectHeader& header, const std::string& createdUtc, const std::string& createdBy)
{
    Row row = HeaderRow(header);
    row.push_back({"created_utc", createdUtc});
    row.push_back({"created_by", createdBy});
    return row;
}

Row EventRow(const ProjectEvent& e)
{
    return {{"kind", std::string(e.kind == ProjectEvent::Kind::Merge ? "merge" : "import")},
            {"recorded_utc", e.utc},
            {"source_file", e.sourceFile},
            {"source_sheet", e.sourceSheet},
            {"added", std::int64_t{e.added}},
            {"changed", std::int64_t{e.changed}},
            {"unchanged", std::int64_t{e.unchanged}},
            {"left_list", std::int64_t{e.leftList}},
            {"records", std::int64_t{e.records}},
            {"conflicts", std::int64_t{e.conflicts}}};
}

// An empty row gives an empty text.
std::string ColumnNames(const Row& row)
{
    std::string names;
    for (const StoredColumn& c : row) {
        if (!names.empty()) names += ", ";
        names += c.name;
    }
    return names;
}

}  // namespace cx7::project
