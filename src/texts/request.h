// One whole request, from the four entry texts to everything a caller shows:
// the window, the command-line tool and the report all go through here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calc/candidates.h"
#include "calc/entry_check.h"
#include "calc/service_texts.h"
#include "calc/setting_matrix.h"
#include "texts/instructions.h"

namespace cx7 {

struct Request {
    std::string inMin;
    std::string inMax;
    std::string outMin;
    std::string outMax;
    InputUnit inUnit = InputUnit::mA;
    OutputUnit outUnit = OutputUnit::mA;
    TSprache language = DEUTSCH;
    Bandwidth bandwidth = Bandwidth::Above10kHz;
    char32_t decimalSeparator = U'.';
    // MatchingQuantities where nobody shows the tables: pairs of the other
    // quantity then carry only their "AE" mark. The candidates are the same.
    PairScope scope = PairScope::AllPairs;
};

enum class RequestStatus : std::uint8_t {
    Ok,          // at least one candidate
    NoSetting,   // accepted, but no usable range pair
    OutOfRange,  // a limit or the gain failed; the reason is in the help labels
    Unreadable,  // a text is not a number; the window shows a message box
};

// The labels of the main page and the service page after OK; "" when empty.
struct ResultLabels : InstructionLabels {
    std::string LabelInVerpolt;
    std::string LabelOutVerpolt;
};

struct RequestError {
    std::string_view key;      // name of the text, e.g. "TxtGainOutOfRange"
    std::string_view text;     // in the request's language
    std::string_view caption;  // message box caption; only for Unreadable
};

struct RequestResult {
    RequestStatus status = RequestStatus::Unreadable;
    EntryStatus entryStatus = EntryStatus::Unreadable;
    Entries entries;
    bool evaluated = false;  // matrix, candidates and index are filled
    MatrixEvaluation matrix;
    CandidateList candidates;
    std::int32_t fIndex = 0;
    std::optional<SwitchStates> switches;  // only with a candidate
    ResultLabels labels;
    std::optional<RequestError> error;

    const TCandidate* Chosen() const
    {
        return candidates.fAWCnt > 0 ? &candidates.Candidates[static_cast<std::size_t>(fIndex)] : nullptr;
    }
};

// fields: the entry fields as the caller holds them; a text that cannot be
// read leaves its field as it was.
RequestResult Calculate(const Request& request, const Entries& fields = {});

// The same into a result that is reused from request to request, as a batch
// does; its tables keep their room.
void CalculateInto(const Request& request, const Entries& fields, RequestResult& result);

struct ServiceTexts {
    MatrixTexts matrix;
    CandidateTexts candidates;
};

// The service pages' texts; only after an evaluation.
ServiceTexts BuildServiceTexts(const RequestResult& result, char32_t decimalSeparator);

std::string_view StatusName(RequestStatus status);

}  // namespace cx7
