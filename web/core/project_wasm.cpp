// A check record for a tag of a project file, as the desktop program
// appends it: the request the tag stands for in the project's language and
// separator, the record built by the same BuildCheckRecord, and every column
// of check_record, check_point and check_warning as the desktop writes them.
// The page's SQLite writes the rows; this only decides their contents.
#include <emscripten/emscripten.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "calc/tools.h"
#include "calc/units.h"
#include "calc/utf8.h"
#include "cli/json_writer.h"
#include "project/json_texts.h"
#include "project/model.h"
#include "project/moment.h"
#include "project/project.h"
#include "project/project_texts.h"
#include "project/setting.h"
#include "project/stored_names.h"
#include "project/stored_rows.h"
#include "record/check_record.h"
#include "record/record_date.h"
#include "taglist_wasm.h"
#include "texts/version.h"
#include "wasm_io.h"

namespace cx7::web {

namespace {

// Before the check record's fields (CheckField): the tag as the project
// holds it, the project's calculation settings, and the record's id and
// moment in UTC, which the page makes.
enum ProjectField {
    // The order is the order in which the page passes the fields: SplitFields fills an array that
    // is then read by these indices, so moving an entry here without moving it in the page puts
    // values under the wrong name.
    kTagName,
    kTagInMin,
    kTagInMax,
    kTagInUnit,
    kTagOutMin,
    kTagOutMax,
    kTagOutUnit,
    kTagBandwidth,
    kProjectLanguage,
    kProjectBandwidth,
    kProjectSeparator,
    kRecordId,
    kRecordUtc,
    // Counts the entries above, 13 in all, and so is also the index at which the CheckField values
    // begin. A new field belongs before it.
    kProjectFields
};

// Writes one column's result into the object that the caller has open. WriteRows calls it with
// "found_" and "left_", so the one list of names gives both sets of keys, such as found_verdict
// and left_verdict.
void ColumnFields(cli::JsonWriter& w, std::string_view prefix, const ColumnResult& c)
{
    const auto key = [&prefix](std::string_view name) { return std::string(prefix) + std::string(name); };
    w.Field(key("verdict"), VerdictName(c.verdict));
    w.Field(key("read"), c.readCount);
    w.Field(key("unreadable"), c.unreadableCount);
    w.Field(key("failed"), c.failedCount);
    w.Field(key("worst"), c.worst);
    w.Field(key("text"), c.text);
    w.Field(key("has_hysteresis"), c.hasHysteresis);
    w.Field(key("hysteresis"), c.hysteresis);
    w.Field(key("hysteresis_text"), c.hysteresisText);
}

// Works like ColumnFields for a single reading of a point: the caller opens and closes the object,
// and the prefix tells the as-found keys from the as-left ones.
void ReadingFields(cli::JsonWriter& w, std::string_view prefix, const Reading& r)
{
    const auto key = [&prefix](std::string_view name) { return std::string(prefix) + std::string(name); };
    w.Field(key("typed"), r.text);
    w.Field(key("state"), project::ReadingStateName(r.state));
    w.Field(key("value"), r.value);
    w.Field(key("value_text"), r.valueText);
    w.Field(key("error"), r.error);
    w.Field(key("error_text"), r.errorText);
    w.Field(key("pass"), r.pass);
}

// Column values that WriteRows does not take from the CheckRecord. cx7_project_record fills them
// from the page's fields, the request and the calculation's result, and they must belong to the
// same request the record was built from.
struct Made {
    std::string id, utc, inMin, inMax, inUnit, outMin, outMax, outUnit, bandwidth, switchCode, settingKey, tolerance;
    int inRange = 0, outRange = 0;
    bool adjusted = false;
};

// Writes one complete JSON object with the record, its points and its warnings. Each key is a
// column name, so renaming one here breaks the page's insert. It decides nothing itself: values
// come from m or r, some of them through a text function.
void WriteRows(cli::JsonWriter& w, const Made& m, const CheckRecord& r)
{
    w.BeginObject();
    w.Key("record");
    w.BeginObject();
    w.Field("id", m.id);
    w.Field("tag", r.trace.tag);
    w.Field("recorded_utc", m.utc);
    w.Field("recorded_date", IsoDate(r.time.date));
    w.Field("recorded_time", TimeText(r.time));
    w.Field("technician", r.trace.technician);
    w.Field("reference_model", r.trace.referenceModel);
    w.Field("reference_serial", r.trace.referenceSerial);
    // The due date is optional. The key is written as null without one, so the record object has
    // the same keys in both cases.
    if (r.trace.referenceDue)
        w.Field("reference_due", IsoDate(*r.trace.referenceDue));
    else
        w.NullField("reference_due");
    w.Field("adjusted", m.adjusted);
    w.Field("language", project::LanguageCode(r.language));
    w.Field("decimal_separator", Utf8(r.decimalSeparator));
    w.Field("in_min", m.inMin);
    w.Field("in_max", m.inMax);
    w.Field("in_unit", m.inUnit);
    w.Field("out_min", m.outMin);
    w.Field("out_max", m.outMax);
    w.Field("out_unit", m.outUnit);
    w.Field("bandwidth", m.bandwidth);
    w.Field("switch_code", m.switchCode);
    w.Field("in_range", m.inRange);
    w.Field("out_range", m.outRange);
    w.Field("setting_key", m.settingKey);
    w.Field("in_start", r.inStart);
    w.Field("in_end", r.inEnd);
    w.Field("out_start", r.outStart);
    w.Field("out_end", r.outEnd);
    w.Field("span", r.span);
    w.Field("falling", r.falling);
    // The tolerance as it was entered, written even when it was refused. The columns after it tell
    // whether it was accepted and which number the record holds.
    w.Field("tolerance_typed", m.tolerance);
    w.Field("tolerance_accepted", r.toleranceAccepted);
    w.Field("tolerance", r.tolerance);
    w.Field("tolerance_text", r.toleranceText);
    // Without an error both error columns get an empty text, not null, unlike reference_due. The
    // key is turned into a std::string so that both arms of the conditional have one type.
    w.Field("tolerance_error", r.toleranceError ? std::string(r.toleranceError->key) : std::string());
    w.Field("tolerance_error_text", r.toleranceError ? r.toleranceError->text : std::string());
    ColumnFields(w, "found_", r.At(Column::AsFound));
    ColumnFields(w, "left_", r.At(Column::AsLeft));
    w.Field("deciding", project::ColumnName(r.deciding));
    w.Field("verdict", VerdictName(r.verdict));
    w.Field("verdict_text", r.verdictText);
    w.Field("no_adjustment_needed", r.noAdjustmentNeeded);
    w.Field("no_adjustment_text", r.noAdjustmentText);
    w.Field("date_text", r.dateText);
    w.Field("time_text", r.timeText);
    w.Field("reference_due_text", r.referenceDueText);
    w.Field("worst_error", project::WorstErrorText(r));
    w.EndObject();
    w.Key("points");
    w.BeginArray();
    for (std::size_t i = 0; i < r.points.size(); ++i) {
        const CheckPoint& p = r.points[i];
        w.BeginObject();
        // The point's number is its index in the record, counted from 0, so three points are
        // written as 0, 1 and 2. It keeps their order once they are rows of a table.
        w.Field("point", static_cast<std::int64_t>(i));
        w.Field("percent", p.percent);
        w.Field("falling", p.falling);
        w.Field("label", p.label);
        w.Field("apply", p.apply);
        w.Field("apply_text", p.applyText);
        w.Field("expect", p.expect);
        w.Field("expect_text", p.expectText);
        ReadingFields(w, "found_", p.At(Column::AsFound));
        ReadingFields(w, "left_", p.At(Column::AsLeft));
        w.EndObject();
    }
    w.EndArray();
    w.Key("warnings");
    w.BeginArray();
    for (std::size_t i = 0; i < r.warnings.size(); ++i) {
        w.BeginObject();
        // Numbers the warnings from 0 in the record's order, in the same way as the points.
        w.Field("position", static_cast<std::int64_t>(i));
        w.Field("key", r.warnings[i].key);
        w.Field("text", r.warnings[i].text);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
}

// A project that has nothing yet: the header it is made with, and the
// change the project's rules ask for, which the page writes.
class NewProjectStore final : public project::ProjectStore {
public:
    // Keeps a reference to the caller's optional, through which the change gets out after the
    // Project has taken ownership of the store. The optional must therefore outlive the store.
    NewProjectStore(project::ProjectHeader header, std::optional<project::Changes>& written)
        : header_(std::move(header)), written_(written)
    {
    }
    project::ProjectHeader Header() override { return header_; }
    // This and the following queries answer with empty lists or nullopt, so the import finds no
    // earlier tags, records or events to compare the list with.
    std::vector<std::string> ListColumns() override { return {}; }
    std::vector<project::StoredTag> Tags(project::TagDetail) override { return {}; }
    std::optional<project::StoredTag> Tag(std::string_view) override { return std::nullopt; }
    std::vector<project::StoredRecord> Records(std::string_view) override { return {}; }
    std::vector<project::SettingEvent> SettingEvents() override { return {}; }
    std::optional<project::OpenRecord> OpenRecordOf(std::string_view) override { return std::nullopt; }
    std::vector<project::ProjectEvent> Events() override { return {}; }
    // Keeps the change in memory instead of writing it. cx7_project_new reads it from there once
    // Import has returned.
    void Apply(const project::Changes& changes) override
    {
        // A second change would replace the first, and the rows of the first would be missing from
        // the answer, so it is an error.
        if (written_) throw std::logic_error("a new project is made in one change");
        written_ = changes;
    }

private:
    project::ProjectHeader header_;
    std::optional<project::Changes>& written_;
};

// Writes a row's columns as keys of an object that is already open and leaves it open, so
// WriteNewProject can add header_names and cells to a tag's own columns.
void RowFields(cli::JsonWriter& w, const project::Row& row)
{
    for (const project::StoredColumn& c : row) {
        w.Key(c.name);
        // The value is a variant: a string becomes a JSON string, a 64-bit integer a number, and
        // whatever else it holds becomes null. A further type of value needs its own branch here,
        // or it would be written as null too.
        if (const auto* text = std::get_if<std::string>(&c.value))
            w.String(*text);
        else if (const auto* number = std::get_if<std::int64_t>(&c.value))
            w.Integer(*number);
        else
            w.Null();
    }
}

// The project's rows as the desktop's store writes them for a new file:
// {"project", "list_columns", "tags": [{..., "header_names", "cells"}],
// "events", "summary"}.
void WriteNewProject(cli::JsonWriter& w, const project::Changes& c, const project::Row& projectRow,
                     const project::ImportResult& result)
{
    w.BeginObject();
    w.Key("project");
    w.BeginObject();
    RowFields(w, projectRow);
    w.EndObject();
    // A change may carry no list columns. An empty list is passed on then, so the key is present
    // either way.
    w.Field("list_columns", project::JsonTexts(c.listColumns.value_or(std::vector<std::string>{})));
    w.Key("tags");
    w.BeginArray();
    std::vector<std::string> names;
    std::vector<std::string> values;
    for (const project::TagData& tag : c.tags) {
        // The two vectors are reused from tag to tag. Without clearing them a tag would also get
        // the cells of the tags before it.
        names.clear();
        values.clear();
        for (const project::ListCell& cell : tag.cells) {
            // Name and value are added together, so the same index in both lists means the same
            // cell: A=1 and B=2 give the names A, B and the values 1, 2.
            names.push_back(cell.name);
            values.push_back(cell.value);
        }
        w.BeginObject();
        // All tags get the one moment of the change, not a moment each.
        RowFields(w, project::TagRow(tag, c.utc));
        w.Field("header_names", project::JsonTexts(names));
        w.Field("cells", project::JsonTexts(values));
        w.EndObject();
    }
    w.EndArray();
    w.Key("events");
    w.BeginArray();
    for (const project::ProjectEvent& e : c.events) {
        w.BeginObject();
        RowFields(w, project::EventRow(e));
        w.EndObject();
    }
    w.EndArray();
    w.Key("summary");
    w.BeginObject();
    w.Field("rows", result.rows);
    w.Field("added", result.added);
    // The result holds the skipped and unsettable entries themselves; the summary gives just how
    // many there are.
    w.Field("skipped", static_cast<std::int64_t>(result.skipped.size()));
    w.Field("unsettable", static_cast<std::int64_t>(result.unsettable.size()));
    w.EndObject();
    w.EndObject();
}

}  // namespace

}  // namespace cx7::web

using namespace cx7;
using namespace cx7::web;

extern "C" {

// The rows of a check record for the project's tag (ProjectField, then
// CheckField), made at the given local moment: {"record", "points",
// "warnings"}, each object's keys the columns of its table. Refused when
// the tag has no setting.
EMSCRIPTEN_KEEPALIVE const char* cx7_project_record(const std::uint32_t* sizes, int falling, int adjusted, int year,
                                                    int month, int day, int hour, int minute)
{
    // One array takes both groups of fields. The counts are cast before they are added because
    // they come from different enums, and C++20 deprecates arithmetic between those.
    std::array<std::string_view, std::size_t{kProjectFields} + std::size_t{kCheckFields}> f;
    SplitFields(sizes, f);
    project::ProjectHeader header;
    // ReadSettings fills the three header members and returns the reason for a refusal, which is
    // empty when the settings are usable.
    if (std::string reason = ReadSettings(f[kProjectLanguage], f[kProjectBandwidth], f[kProjectSeparator],
                                          header.language, header.bandwidth, header.decimalSeparator);
        !reason.empty())
        return Refuse(reason);
    const RecordTime time{{year, month, day}, hour, minute};
    // Hours run from 0 to 23 and minutes from 0 to 59, so 24:00 is refused; midnight is 0:00 of
    // the next day.
    if (!IsValidDate(time.date) || hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return Refuse("the moment of the record is no date and time");
    project::TagData tag;
    tag.tag = f[kTagName];
    tag.inMin = f[kTagInMin];
    tag.inMax = f[kTagInMax];
    tag.inUnit = f[kTagInUnit];
    tag.outMin = f[kTagOutMin];
    tag.outMax = f[kTagOutMax];
    tag.outUnit = f[kTagOutUnit];
    tag.bandwidth = f[kTagBandwidth];
    const Request request = project::RequestOf(tag, header);
    const RequestResult result = Calculate(request);
    // All three conditions must hold before the code below, which dereferences the switches and
    // the chosen candidate without asking again.
    if (result.status != RequestStatus::Ok || !result.switches || result.Chosen() == nullptr)
        return Refuse("the tag " + tag.tag + " has no setting, so it cannot be checked");
    bool dueRefused = false;
    // The subspan moves the check fields to the front: f[13] is index 0 for CheckInputOf, which
    // counts by CheckField alone.
    CheckInput input = CheckInputOf(std::span(f).subspan(kProjectFields), falling != 0, time, dueRefused);
    // Set after CheckInputOf, so the record carries the project's tag name whatever the check
    // fields gave for it.
    input.trace.tag = tag.tag;
    Made m;
    m.id = f[kRecordId];
    m.utc = f[kRecordUtc];
    m.adjusted = adjusted != 0;
    // The range limits are those of the request that was calculated, while the units are the tag's
    // own texts.
    m.inMin = request.inMin;
    m.inMax = request.inMax;
    m.inUnit = tag.inUnit;
    m.outMin = request.outMin;
    m.outMax = request.outMax;
    m.outUnit = tag.outUnit;
    // Taken from the request and not from the tag's field, so the column states the bandwidth the
    // calculation used.
    m.bandwidth = project::BandwidthText(request.bandwidth);
    m.switchCode = project::SwitchCodeText(*result.switches);
    m.inRange = result.Chosen()->InIdx;
    m.outRange = result.Chosen()->OutIdx;
    m.settingKey = project::SettingKey(request, *result.switches);
    m.tolerance = input.tolerance;
    // Gets the same request and result that filled m, which keeps the switch code and ranges in
    // the row in step with the points.
    const CheckRecord record = BuildCheckRecord(input, request, result);
    // The answer buffer is shared by the exported functions and the writer appends to it, so it is
    // emptied before writing.
    Answer().Clear();
    cli::JsonWriter w(Answer());
    WriteRows(w, m, record);
    return Finish();
}

// The fields of a new project, as the page passes them.
enum NewProjectField {
    kNewLanguage,
    kNewBandwidth,
    kNewSeparator,
    kNewTolerance,
    kNewSourceFile,
    kNewSourceSheet,
    // The number of fields, and the size of the array that cx7_project_new splits them into.
    kNewFields
};

// A new project of the tag list read last, by the desktop's rules of an
// import, made at the given moment (milliseconds since 1970 and the local
// date and time): every row the page writes into a new file. The header
// takes the language, bandwidth, separator and default tolerance given.
EMSCRIPTEN_KEEPALIVE const char* cx7_project_new(const std::uint32_t* sizes, double unixMillis, int year, int month,
                                                 int day, int hour, int minute)
{
    std::array<std::string_view, kNewFields> f;
    SplitFields(sizes, f);
    // A list must have been read successfully beforehand. The pointer leads into the list held by
    // the tag-list code, which drops it when a later reading fails and replaces it when one
    // succeeds.
    const taglist::TagList* list = OpenedTagList();
    if (list == nullptr) return Refuse("no tag list is open");
    project::ProjectHeader header;
    if (std::string reason = ReadSettings(f[kNewLanguage], f[kNewBandwidth], f[kNewSeparator], header.language,
                                          header.bandwidth, header.decimalSeparator);
        !reason.empty())
        return Refuse(reason);
    // An empty field leaves the header's own default tolerance as it is.
    if (!f[kNewTolerance].empty()) header.defaultTolerance = f[kNewTolerance];
    const RecordTime local{{year, month, day}, hour, minute};
    if (!IsValidDate(local.date) || hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return Refuse("the moment of the project is no date and time");
    // The milliseconds arrive as a double, which holds whole numbers exactly up to 2^53, far more
    // than a 32-bit integer could. The cast drops a fraction: 1000.7 becomes 1000.
    const project::Moment now = project::MomentAt(static_cast<std::int64_t>(unixMillis), local);
    // Declared before the Project, so it is destroyed after the store that refers to it.
    std::optional<project::Changes> written;
    // The clock returns the same moment at each call, so whatever the import stamps agrees with
    // the project row written below.
    project::Project made(std::make_unique<NewProjectStore>(header, written), [now] { return now; });
    const project::ImportResult result =
        made.Import(*list, {std::string(f[kNewSourceFile]), std::string(f[kNewSourceSheet])});
    // Still empty when Import returned without applying a change, in which case there are no rows
    // to give.
    if (!written) return Refuse("nothing of the tag list to import");
    Answer().Clear();
    cli::JsonWriter w(Answer());
    // The version text must be a string literal macro, since it is joined to its neighbours at
    // compile time.
    WriteNewProject(w, *written, project::NewProjectRow(header, now.utc, "Calvix CX 7 " CX7_VERSION_TEXT " (web)"),
                    result);
    return Finish();
}

// The words of a project's tables in one language: each status and each
// verdict by its stored name, and the mark of a tag no longer listed.
EMSCRIPTEN_KEEPALIVE const char* cx7_project_texts(int german)
{
    const TSprache l = german ? DEUTSCH : ENGLISCH;
    Answer().Clear();
    cli::JsonWriter w(Answer());
    w.BeginObject();
    w.Key("status");
    w.BeginObject();
    // Relies on the status values running from 0 to kTagStatusCount - 1 without gaps, because each
    // number is cast straight to a status.
    for (int i = 0; i < project::kTagStatusCount; ++i) {
        const auto status = static_cast<project::TagStatus>(i);
        // The key is the stored name, which does not depend on the language; the value is the word
        // in the chosen one. The page can thus look up what it reads from a row.
        w.Field(project::StatusName(status), project::StatusText(status, l));
    }
    w.EndObject();
    w.Key("verdict");
    w.BeginObject();
    // The verdicts are listed by hand, so a new one has no word in the page until it is added
    // here.
    for (const Verdict v : {Verdict::Passed, Verdict::Failed, Verdict::Incomplete, Verdict::Undecided})
        w.Field(VerdictName(v), project::VerdictWord(VerdictName(v), l));
    w.EndObject();
    w.Field("notInList", Tr(project::TxtNotInList, l));
    w.Field("TxtColLastVerdict", Tr(project::TxtColLastVerdict, l));
    w.Field("TxtColRecords", Tr(project::TxtColRecords, l));
    w.Field("TxtColDate", Tr(project::TxtColDate, l));
    w.Field("TxtColTechnician", Tr(project::TxtColTechnician, l));
    w.Field("TxtColWorstError", Tr(project::TxtColWorstError, l));
    w.Field("TxtColVerdict", Tr(project::TxtColVerdict, l));
    w.EndObject();
    return Finish();
}

}  // extern "C"
