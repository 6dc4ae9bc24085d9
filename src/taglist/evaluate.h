// Every row of a tag list through the one Calculate call: what the row asks
// for, its status, its switches and its adjustment steps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "taglist/tag_list.h"
#include "texts/request.h"

namespace cx7::taglist {

// What all rows of a run share; a row's bandwidth cell overrides the default.
struct RunSettings {
    TSprache language = DEUTSCH;
    Bandwidth bandwidth = Bandwidth::Above10kHz;
    char32_t decimalSeparator = U'.';
};

// A row's outcome. A row that cannot be set never stops the run.
enum class RowStatus : std::uint8_t {
    Ok,            // a setting
    NoSetting,     // the entries are accepted, but no range pair fits
    OutOfRange,    // an entry or the gain is outside the device's limits
    Unreadable,    // a value, range text or bandwidth cannot be read, or is ambiguous
    UnknownUnit,   // a unit is missing or not one the device knows
    DuplicateTag,  // another row has the same tag (the row is still calculated)
    MissingTag,    // the tag cell is empty (the row is still calculated)
};

// "ok", "no_setting", "out_of_range", "unreadable", "unknown_unit",
// "duplicate_tag", "missing_tag".
std::string_view RowStatusName(RowStatus status);
// The status as a word in the language.
std::string_view RowStatusText(RowStatus status, TSprache language);

// One adjustment step: what to apply where, what to read where.
struct StepCell {
    std::string apply;                 // "0 mA"
    std::string read;                  // "-2.500 V"
    std::string_view inputTerminals;   // "1 (+) and 4 (-)"
    std::string_view outputTerminals;  // "5 (+) and 6 (-)"
};

struct TagResult {
    RowStatus status = RowStatus::Unreadable;
    // Every problem of the row as one line in the run's language; "" when ok.
    std::string message;
    // The spans as the row gives them, for a table: "4…20 mA", or the cell
    // text when it cannot be read.
    std::string inputText;
    std::string outputText;

    // Whether the row went through Calculate; the request and what follows
    // are only meaningful then.
    bool calculated = false;
    // Entry texts, units, bandwidth, separator; its language is the run's,
    // whether calculated or not.
    Request request;
    RequestStatus requestStatus = RequestStatus::Unreadable;
    std::optional<TCandidate> chosen;      // only with a setting
    std::optional<SwitchStates> switches;  // only with a setting
    std::optional<StepCell> zero;          // only when ZERO needs adjusting
    std::optional<StepCell> span;          // only when SPAN needs adjusting

    bool HasSetting() const { return switches.has_value(); }
};

// Evaluates rows one at a time, reusing one request result as the batch
// does. The returned result and Calculation() stay valid until the next call.
class TagEvaluator {
public:
    TagEvaluator(const TagList& list, const RunSettings& settings);

    const TagResult& Evaluate(const TagRow& row);
    // The full result of the row just evaluated; null when it was not
    // calculated.
    const RequestResult* Calculation() const { return result_.calculated ? &calculation_ : nullptr; }

private:
    bool ReadRequest(const TagRow& row);
    bool ReadSixColumns(const TagRow& row);
    // The canonical unit name of a unit cell, or "" after refusing it.
    std::string_view ReadUnitCell(bool input, Column column, std::string_view unitText);
    // The number of a value cell into `number`; false after refusing it.
    bool ReadValueCell(const TagRow& row, Column column, std::string_view unitText, std::string& number);
    bool ReadTwoColumns(const TagRow& row);
    bool ReadBandwidth(const TagRow& row);
    void Calculate();
    void AddMessage(std::string_view message);
    // A problem of reading the row: the first one decides its status.
    void Refuse(RowStatus status, std::string_view message);

    const TagList& list_;
    RunSettings settings_;
    TagResult result_;
    RequestResult calculation_;
    std::optional<RowStatus> readProblem_;
};

std::vector<TagResult> EvaluateAll(const TagList& list, const RunSettings& settings);

// "21 tags, 20 of them OK." in the language ("1 tag, ...").
std::string SummaryText(const std::vector<TagResult>& results, TSprache language);

}  // namespace cx7::taglist
