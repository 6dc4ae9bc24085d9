// A check record for a tag of a project file, as the desktop program
// appends it: the request the tag stands for in the project's language and
// separator, the record built by the same BuildCheckRecord, and every column
// of check_record, check_point and check_warning as the desktop writes them.
// The page's SQLite writes the rows; this only decides their contents.
#include <emscripten/emscripten.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "calc/tools.h"
#include "calc/units.h"
#include "calc/utf8.h"
#include "cli/json_writer.h"
#include "cli/shortest_double.h"
#include "project/model.h"
#include "project/project_texts.h"
#include "project/stored_names.h"
#include "record/check_record.h"
#include "record/record_date.h"
#include "wasm_io.h"

namespace cx7::web {

namespace {

// Before the check record's fields (CheckField): the tag as the project
// holds it, the project's calculation settings, and the record's id and
// moment in UTC, which the page makes.
enum ProjectField {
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
    kProjectFields
};

// The request a stored tag stands for, in the project's language and
// separator; the tag's bandwidth, else the project's (as the desktop's
// RequestOf).
Request RequestOf(const project::TagData& t, const project::ProjectHeader& header)
{
    Request r;
    r.inMin = t.inMin;
    r.inMax = t.inMax;
    r.outMin = t.outMin;
    r.outMax = t.outMax;
    r.inUnit = project::InputUnitFromText(t.inUnit).value_or(InputUnit::mA);
    r.outUnit = project::OutputUnitFromText(t.outUnit).value_or(OutputUnit::mA);
    r.bandwidth = project::BandwidthFromText(t.bandwidth).value_or(header.bandwidth);
    r.language = header.language;
    r.decimalSeparator = header.decimalSeparator;
    r.scope = PairScope::MatchingQuantities;
    return r;
}

// An entry as the lenient entry parser reads it, in its shortest form; the
// text itself when it is no number. The desktop writes it with
// std::to_chars, which emscripten's library lacks for doubles; the
// agreement test compares the keys.
std::string CanonicalNumber(const std::string& text, char32_t separator)
{
    Real value = 0.0;
    const char* cursor = text.c_str();
    if (!TextToReal(cursor, value, separator) || !std::isfinite(value)) return text;
    std::array<char, cli::kShortestDoubleSize> digits{};
    return std::string(digits.data(), cli::WriteShortestDouble(value, digits.data()));
}

std::string SwitchCodeText(const SwitchStates& switches)
{
    std::string code;
    for (const bool on : switches) code += on ? '1' : '0';
    return code;
}

// What a check is made for (schema.sql, tag.setting_key).
std::string SettingKey(const Request& r, const SwitchStates& switches)
{
    const char32_t sep = r.decimalSeparator;
    return CanonicalNumber(r.inMin, sep) + ';' + CanonicalNumber(r.inMax, sep) + ';' + std::string(UnitText(r.inUnit)) +
           ';' + CanonicalNumber(r.outMin, sep) + ';' + CanonicalNumber(r.outMax, sep) + ';' +
           std::string(UnitText(r.outUnit)) + ';' + SwitchCodeText(switches);
}

// The deciding column's largest error as shown, the same choice as the
// desktop's WorstErrorText: the first of the largest magnitude.
std::string WorstError(const CheckRecord& record)
{
    const Reading* worst = nullptr;
    for (const CheckPoint& point : record.points) {
        const Reading& r = point.At(record.deciding);
        if (r.state != ReadingState::Read) continue;
        if (worst == nullptr || std::abs(r.error) > std::abs(worst->error)) worst = &r;
    }
    return worst != nullptr ? worst->errorText : std::string();
}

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

struct Made {
    std::string id, utc, inMin, inMax, inUnit, outMin, outMax, outUnit, bandwidth, switchCode, settingKey, tolerance;
    int inRange = 0, outRange = 0;
    bool adjusted = false;
};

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
    w.Field("tolerance_typed", m.tolerance);
    w.Field("tolerance_accepted", r.toleranceAccepted);
    w.Field("tolerance", r.tolerance);
    w.Field("tolerance_text", r.toleranceText);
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
    w.Field("worst_error", WorstError(r));
    w.EndObject();
    w.Key("points");
    w.BeginArray();
    for (std::size_t i = 0; i < r.points.size(); ++i) {
        const CheckPoint& p = r.points[i];
        w.BeginObject();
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
        w.Field("position", static_cast<std::int64_t>(i));
        w.Field("key", r.warnings[i].key);
        w.Field("text", r.warnings[i].text);
        w.EndObject();
    }
    w.EndArray();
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
    std::array<std::string_view, std::size_t{kProjectFields} + std::size_t{kCheckFields}> f;
    SplitFields(sizes, f);
    project::ProjectHeader header;
    if (std::string reason = ReadSettings(f[kProjectLanguage], f[kProjectBandwidth], f[kProjectSeparator],
                                          header.language, header.bandwidth, header.decimalSeparator);
        !reason.empty())
        return Refuse(reason);
    const RecordTime time{{year, month, day}, hour, minute};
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
    const Request request = RequestOf(tag, header);
    const RequestResult result = Calculate(request);
    if (result.status != RequestStatus::Ok || !result.switches || result.Chosen() == nullptr)
        return Refuse("the tag " + tag.tag + " has no setting, so it cannot be checked");
    bool dueRefused = false;
    CheckInput input = CheckInputOf(std::span(f).subspan(kProjectFields), falling != 0, time, dueRefused);
    input.trace.tag = tag.tag;
    Made m;
    m.id = f[kRecordId];
    m.utc = f[kRecordUtc];
    m.adjusted = adjusted != 0;
    m.inMin = request.inMin;
    m.inMax = request.inMax;
    m.inUnit = tag.inUnit;
    m.outMin = request.outMin;
    m.outMax = request.outMax;
    m.outUnit = tag.outUnit;
    m.bandwidth = project::BandwidthText(request.bandwidth);
    m.switchCode = SwitchCodeText(*result.switches);
    m.inRange = result.Chosen()->InIdx;
    m.outRange = result.Chosen()->OutIdx;
    m.settingKey = SettingKey(request, *result.switches);
    m.tolerance = input.tolerance;
    const CheckRecord record = BuildCheckRecord(input, request, result);
    Answer().Clear();
    cli::JsonWriter w(Answer());
    WriteRows(w, m, record);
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
    for (int i = 0; i < project::kTagStatusCount; ++i) {
        const auto status = static_cast<project::TagStatus>(i);
        w.Field(project::StatusName(status), project::StatusText(status, l));
    }
    w.EndObject();
    w.Key("verdict");
    w.BeginObject();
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
