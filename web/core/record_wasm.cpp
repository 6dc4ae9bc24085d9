// The check record in the page: the same BuildCheckRecord as the window's
// dialog and cx7 --check, the record as cx7 --check --json writes its
// "check", and the texts the dialog and the printed page show of it.
#include <emscripten/emscripten.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/check_output.h"
#include "cli/json_writer.h"
#include "record/check_record.h"
#include "record/record_texts.h"
#include "texts/request.h"
#include "wasm_io.h"

namespace cx7::web {

namespace {

// The last record built, for the texts that show it.
struct Shown {
    Request request;
    RequestResult result;
    CheckRecord record;
    bool dueRefused = false;  // a due date typed that is no date
};

Shown& Last()
{
    static Shown shown;
    return shown;
}

std::string Line(const TextPair& label, TSprache lang, std::string_view value)
{
    return std::string(Tr(label, lang)) + ": " + std::string(value);
}

// The tolerance as the printed page states it, or why it was refused.
std::string ToleranceLine(const CheckRecord& r)
{
    if (!r.toleranceAccepted) return r.toleranceError ? r.toleranceError->text : std::string();
    return Line(TxtRecordTolerance, r.language,
                "±" + r.toleranceText + " " + std::string(Tr(TxtRecordPercentOfSpan, r.language)));
}

std::string RangesLine(const RequestResult& result, TSprache lang)
{
    const TCandidate* chosen = result.Chosen();
    if (chosen == nullptr) return {};
    std::string ranges(Tr(TxtInput, lang));
    ranges += ' ';
    ranges += InputRanges[static_cast<std::size_t>(chosen->InIdx)].s;
    ranges += ", ";
    ranges += Tr(TxtOutput, lang);
    ranges += ' ';
    ranges += OutputRanges[static_cast<std::size_t>(chosen->OutIdx)].s;
    return Line(TxtRecordRanges, lang, ranges);
}

// "Switches (1 = ON): S1 1111000000   S2 10011   S3 110"
std::string SwitchLine(const RequestResult& result, TSprache lang)
{
    if (!result.switches) return {};
    const SwitchStates& s = *result.switches;
    const auto block = [&s](std::string_view name, int first, int count) {
        std::string text = std::string(name) + ' ';
        for (int n = first; n < first + count; ++n) text += s[static_cast<std::size_t>(n)] ? '1' : '0';
        return text;
    };
    return Line(TxtRecordSwitchCode, lang,
                block("S1", kS1First, kS1Count) + "   " + block("S2", kS2First, kS2Count) + "   " +
                    block("S3", kS3First, kS3Count));
}

void Lines(cli::JsonWriter& w, const std::vector<std::string>& lines)
{
    w.BeginArray();
    for (const std::string& line : lines) w.String(line);
    w.EndArray();
}

void WriteView(cli::TextBuffer& out, const Shown& s, std::string_view printedDate)
{
    const CheckRecord& r = s.record;
    cli::JsonWriter w(out);
    w.BeginObject();
    w.Key("rows");
    w.BeginArray();
    for (const CheckPoint& p : r.points) {
        w.BeginObject();
        w.Field("found", ReadingCellText(p.At(Column::AsFound), r.language));
        w.Field("left", ReadingCellText(p.At(Column::AsLeft), r.language));
        w.Field("errorFound", ErrorCellText(p.At(Column::AsFound), r));
        w.Field("errorLeft", ErrorCellText(p.At(Column::AsLeft), r));
        w.EndObject();
    }
    w.EndArray();
    w.Field("toleranceLine", ToleranceLine(r));
    w.Key("verdictLines");
    Lines(w, VerdictLines(r));
    w.Key("traceabilityLines");
    Lines(w, TraceabilityLines(r));
    // The printed page names the tag at its top and writes the date as its
    // header does.
    CheckRecord onPage = r;
    onPage.trace.tag.clear();
    if (!printedDate.empty()) onPage.dateText = printedDate;
    w.Key("printedTraceabilityLines");
    Lines(w, TraceabilityLines(onPage));
    w.Field("dateLine", Line(TxtRecordDate, r.language, r.dateText + " " + r.timeText));
    w.Field("rangesLine", RangesLine(s.result, r.language));
    w.Field("switchLine", SwitchLine(s.result, r.language));
    w.Field("dueRefused", s.dueRefused);
    w.Field("hasReadings", r.available && r.HasReadings());
    w.EndObject();
}

}  // namespace

}  // namespace cx7::web

using namespace cx7;
using namespace cx7::web;

extern "C" {

// The record of the request in the first nine fields, with the readings
// and texts after them (CheckField), made at the given local moment: the
// text of cx7 --check --json's "check", null when the request has no
// setting (as cx7 gives none).
EMSCRIPTEN_KEEPALIVE const char* cx7_check(const std::uint32_t* sizes, int falling, int year, int month, int day,
                                           int hour, int minute)
{
    std::array<std::string_view, std::size_t{kRequestFields} + std::size_t{kCheckFields}> fields;
    SplitFields(sizes, fields);
    Shown& s = Last();
    s.record = CheckRecord();
    if (std::string reason = ReadRequest(fields, s.request); !reason.empty()) return Refuse(reason);
    const RecordTime time{{year, month, day}, hour, minute};
    if (!IsValidDate(time.date) || hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return Refuse("the moment of the record is no date and time");
    s.request.scope = PairScope::MatchingQuantities;
    CalculateInto(s.request, {}, s.result);
    Answer().Clear();
    cli::JsonWriter w(Answer());
    if (s.result.status != RequestStatus::Ok) {
        w.Null();
        return Finish();
    }
    s.record = BuildCheckRecord(
        CheckInputOf(std::span(fields).subspan(kRequestFields), falling != 0, time, s.dueRefused), s.request, s.result);
    cli::WriteCheckJson(w, &s.record);
    return Finish();
}

// The texts of the last record as the dialog and the printed page show
// them: table cells, the lines below the table, chosen ranges and switch
// code. The scratch buffer's first `dateSize` bytes are the date as the
// printed page's header writes it ("" keeps the record's own).
EMSCRIPTEN_KEEPALIVE const char* cx7_check_view(std::uint32_t dateSize)
{
    const std::string_view date = std::string_view(Scratch()).substr(0, dateSize);
    Answer().Clear();
    WriteView(Answer(), Last(), date);
    return Finish();
}

// Every text of the check record in one language, by its name.
EMSCRIPTEN_KEEPALIVE const char* cx7_record_texts(int german)
{
    const TSprache l = german ? DEUTSCH : ENGLISCH;
    Answer().Clear();
    cli::JsonWriter w(Answer());
    w.BeginObject();
    for (const NamedText& t : AllRecordTexts()) w.Field(t.key, Tr(*t.text, l));
    w.Field("TxtInput", Tr(TxtInput, l));
    w.Field("TxtOutput", Tr(TxtOutput, l));
    w.EndObject();
    return Finish();
}

}  // extern "C"
