/*
 * Writes results as JSON objects: one request with its full matrix and candidates, a line of a
 * batch, a line that could not be read, or a row of a tag list. The Append functions put these
 * together from small writers that share one JsonWriter, so the order of the calls is the order of
 * the keys. Parts that a result lacks mostly become null or an empty array, which keeps the keys
 * steady for a reader. No line end is added here; that is left to the caller. Escaped label texts
 * are the one thing kept from call to call.
 */
#include "cli/result_json.h"

#include <array>
#include <string>
#include <unordered_map>

#include "cli/check_output.h"
#include "cli/json_writer.h"
#include "cli/names.h"

namespace cx7::cli {

namespace {

void WriteInput(JsonWriter& w, const Request& r)
{
    w.Key("input");
    w.BeginObject();
    w.Field("inMin", r.inMin);
    w.Field("inMax", r.inMax);
    w.NameField("inUnit", UnitName(r.inUnit));
    w.Field("outMin", r.outMin);
    w.Field("outMax", r.outMax);
    w.NameField("outUnit", UnitName(r.outUnit));
    w.NameField("lang", LanguageName(r.language));
    w.NameField("bandwidth", BandwidthName(r.bandwidth));
    w.EndObject();
}

// The key is there with or without an error, as null in the good case. The caption joins it for an
// unreadable request alone.
void WriteError(JsonWriter& w, const RequestResult& r)
{
    if (!r.error) {
        w.NullField("error");
        return;
    }
    w.Key("error");
    w.BeginObject();
    w.NameField("key", r.error->key);
    w.Field("text", r.error->text);
    if (r.status == RequestStatus::Unreadable) w.Field("caption", r.error->caption);
    w.EndObject();
}

// Any value other than AMPERE comes out as VOLT.
std::string_view QuantityName(TMesswertzeichen m)
{
    return m == AMPERE ? "AMPERE" : "VOLT";
}

// For an unreadable request the numbers in r.entries are not passed on; null keeps them from being
// taken for values that were entered.
void WriteEntries(JsonWriter& w, const RequestResult& r)
{
    if (r.status == RequestStatus::Unreadable) {
        w.NullField("entries");
        return;
    }
    const Entries& e = r.entries;
    w.Key("entries");
    w.BeginObject();
    w.Field("InMin", e.InMin);
    w.Field("InMax", e.InMax);
    w.Field("OutMin", e.OutMin);
    w.Field("OutMax", e.OutMax);
    w.NameField("fInValue", QuantityName(e.fInValue));
    w.NameField("fOutValue", QuantityName(e.fOutValue));
    w.Field("fInVerpolt", e.fInVerpolt);
    w.Field("fOutVerpolt", e.fOutVerpolt);
    w.EndObject();
}

// Gain, overload and index exist only once the pairs were evaluated.
void WriteEvaluationNumbers(JsonWriter& w, const RequestResult& r)
{
    if (!r.evaluated) {
        w.NullField("gain");
        w.NullField("overload");
        w.NullField("index");
        return;
    }
    w.Field("gain", r.matrix.G);
    w.Field("overload", r.matrix.U);
    // The cast makes the index go out as an integer, whatever type fIndex has.
    w.Field("index", static_cast<int>(r.fIndex));
}

void WriteSwitches(JsonWriter& w, const RequestResult& r)
{
    if (!r.switches) {
        w.NullField("switches");
        return;
    }
    // One character per switch, the first switch leftmost. The array has no terminating zero, so
    // the view below must be given its length.
    char code[kSwitchCount];
    for (int p = 0; p < kSwitchCount; ++p) code[p] = (*r.switches)[p] ? '1' : '0';
    w.NameField("switches", std::string_view(code, kSwitchCount));
}

// The label texts as escaped before, per label. They come from a fixed
// table and repeat from request to request; those with numbers vary only
// with the numbers, so a batch meets a few hundred at most. The memory stays
// bounded: a label that collects too many starts afresh.
class EscapedLabels {
public:
    // The view points into the map's stored text. It survives further insertions, as an
    // unordered_map does not move its elements, but not the clearing of its label, so it should be
    // written out before the next call.
    std::string_view Escaped(std::size_t label, const std::string& text)
    {
        auto& known = known_[label];
        if (const auto found = known.find(text); found != known.end()) return found->second;
        // Tested after the lookup, so a known text never causes a clearing. The 1025th different
        // text of a label empties that label's map and becomes its first entry; other labels keep
        // theirs.
        if (known.size() >= kMaxTexts) known.clear();
        scratch_.Clear();
        AppendEscaped(scratch_, text);
        // The scratch buffer is used again for the next text, so the map takes a copy of its own.
        return known.emplace(text, std::string(scratch_.View())).first->second;
    }

private:
    static constexpr std::size_t kMaxTexts = 1024;
    std::array<std::unordered_map<std::string, std::string>, kResultLabelCount> known_;
    TextBuffer scratch_{0};
};

void WriteLabels(JsonWriter& w, const ResultLabels& l)
{
    // Each thread has its own memory, so threads need no lock and cannot clear a text that another
    // is writing. The cost is that each of them escapes a text once for itself.
    thread_local EscapedLabels escaped;
    w.Key("labels");
    w.BeginObject();
    for (std::size_t n = 0; n < kResultLabelCount; ++n) {
        const LabelRow& row = kResultLabels[n];
        const std::string& text = l.*row.text;
        w.Key(row.name);
        // EscapedString expects text that is already escaped, so raw text must not be handed to
        // it. Empty labels skip the map and take no place in it.
        w.EscapedString(text.empty() ? std::string_view() : escaped.Escaped(n, text));
    }
    w.EndObject();
}

// The fields a pair and a candidate share.
void WritePairFields(JsonWriter& w, int in, int out, bool zeroAdjust, bool spanAdjust, double zero, double span,
                     int zeroStep)
{
    w.Field("in", in);
    w.Field("out", out);
    w.Field("zeroAdjust", zeroAdjust);
    w.Field("spanAdjust", spanAdjust);
    w.Field("zero", zero);
    w.Field("span", span);
    w.Field("zeroStep", zeroStep);
}

void WriteCandidate(JsonWriter& w, const TCandidate& c)
{
    w.BeginObject();
    WritePairFields(w, c.InIdx, c.OutIdx, c.ZeroAdjust, c.SpanAdjust, c.Zero, c.Span, c.ZeroStep);
    w.EndObject();
}

// A flat array, input range by input range: the cell for i and j stands at i * kOutputRangeCount +
// j. Each cell also carries i and j as "in" and "out". Without an evaluation the array is empty,
// not null.
void WriteMatrix(JsonWriter& w, const RequestResult& r)
{
    w.Key("matrix");
    w.BeginArray();
    if (r.evaluated) {
        for (int i = 0; i < kInputRangeCount; ++i) {
            for (int j = 0; j < kOutputRangeCount; ++j) {
                const TSettingCell& cell = r.matrix.cells[i][j];
                w.BeginObject();
                w.Field("marks", MarksText(r.matrix.marks[i][j]));
                w.Field("valid", cell.Valid);
                WritePairFields(w, i, j, cell.ZeroAdjust, cell.SpanAdjust, cell.Zero, cell.Span, cell.ZeroStep);
                w.EndObject();
            }
        }
    }
    w.EndArray();
}

// fAWCnt says how many entries of the array are filled; what lies behind them is not written.
void WriteCandidates(JsonWriter& w, const RequestResult& r)
{
    w.Key("candidates");
    w.BeginArray();
    if (r.evaluated)
        for (int n = 0; n < r.candidates.fAWCnt; ++n) WriteCandidate(w, r.candidates.Candidates[n]);
    w.EndArray();
}

// Everything of a result after its status.
void WriteOutcome(JsonWriter& w, const RequestResult& r)
{
    WriteError(w, r);
    WriteEntries(w, r);
    WriteEvaluationNumbers(w, r);
    WriteSwitches(w, r);
    WriteLabels(w, r.labels);
}

// A tag row has a status of its own and so calls WriteInput and WriteOutcome directly; through
// this function it would get the key "status" twice.
void WriteCommon(JsonWriter& w, const Request& request, const RequestResult& r)
{
    WriteInput(w, request);
    w.NameField("status", StatusName(r.status));
    WriteOutcome(w, r);
}

void WriteChosen(JsonWriter& w, const RequestResult& r)
{
    if (const TCandidate* chosen = r.Chosen()) {
        w.Key("chosen");
        WriteCandidate(w, *chosen);
    } else {
        w.NullField("chosen");
    }
}

}  // namespace

// check has three cases: a null pointer leaves the key out, a pointer to an empty optional has
// WriteCheckJson called with nullptr, and a filled one hands over its record.
void AppendRequestJson(TextBuffer& out, const Request& request, const RequestResult& result,
                       const std::optional<CheckRecord>* check)
{
    JsonWriter w(out);
    w.BeginObject();
    WriteCommon(w, request, result);
    WriteMatrix(w, result);
    WriteCandidates(w, result);
    if (check != nullptr) {
        w.Key("check");
        WriteCheckJson(w, *check ? &**check : nullptr);
    }
    w.EndObject();
}

// A batch line carries the chosen candidate in place of the whole matrix and the list of
// candidates, which keeps it short.
void AppendBatchLineJson(TextBuffer& out, std::int64_t line, const Request& request, const RequestResult& result)
{
    JsonWriter w(out);
    w.BeginObject();
    w.Field("line", line);
    WriteCommon(w, request, result);
    WriteChosen(w, result);
    w.EndObject();
}

// Stands in for the result of a line that gave no request, with a fixed status by which a reader
// can tell the two kinds apart.
void AppendBadLineJson(TextBuffer& out, std::int64_t line, std::string_view reason)
{
    JsonWriter w(out);
    w.BeginObject();
    w.Field("line", line);
    w.Field("status", "bad_line");
    w.Field("reason", reason);
    w.EndObject();
}

void AppendTagRowJson(TextBuffer& out, const TagRowJson& row)
{
    JsonWriter w(out);
    w.BeginObject();
    w.Field("line", row.line);
    w.Field("tag", row.tag);
    w.Field("status", row.status);
    w.Field("message", row.message);
    w.Key("columns");
    w.BeginArray();
    // Stops at the shorter of the two lists: with 5 names and 3 cells, three pairs are written.
    for (std::size_t i = 0; i < row.names.size() && i < row.cells.size(); ++i) {
        w.BeginObject();
        w.Field("name", row.names[i]);
        w.Field("value", row.cells[i]);
        w.EndObject();
    }
    w.EndArray();
    if (row.request != nullptr && row.result != nullptr) {
        WriteInput(w, *row.request);
        WriteOutcome(w, *row.result);
        WriteChosen(w, *row.result);
    } else {
        // These are the keys that the branch above writes. A key added to WriteOutcome needs its
        // null here too, or rows without a request would lack it.
        w.NullField("input");
        w.NullField("error");
        w.NullField("entries");
        w.NullField("gain");
        w.NullField("overload");
        w.NullField("index");
        w.NullField("switches");
        w.NullField("labels");
        w.NullField("chosen");
    }
    w.EndObject();
}

}  // namespace cx7::cli
