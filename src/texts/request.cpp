/*
 * Carries a request from entry texts to status, labels and error. CalculateInto first clears what
 * an earlier request left, then reads the entries and stops early if they are unreadable or
 * outside the limits. Only accepted entries reach Evaluate, which builds the matrix, the
 * candidates, the choice, the switches and the step labels in that order, each from the ones
 * before.
 */
#include "texts/request.h"

#include "texts/texte.h"

namespace cx7 {

namespace {

// The key is the text's own name and does not depend on the language, so a caller can tell errors
// apart by it.
struct Message {
    std::string_view key;
    const TextPair* text;
};

// Accepted is asked for only when the candidate list came out empty, which is why it ends at the
// offset text.
Message MessageFor(EntryStatus status)
{
    switch (status) {
        case EntryStatus::Unreadable:
            return {"TxtEntryInvalid", &TxtEntryInvalid};
        case EntryStatus::InputSpanTooShort:
            return {"TxtInputSpanTooShort", &TxtInputSpanTooShort};
        case EntryStatus::OutputSpanTooShort:
            return {"TxtOutputSpanTooShort", &TxtOutputSpanTooShort};
        case EntryStatus::InputRangeTooLarge:
            return {"TxtInputRangeTooLarge", &TxtInputRangeTooLarge};
        case EntryStatus::OutputRangeTooLarge:
            return {"TxtOutputRangeTooLarge", &TxtOutputRangeTooLarge};
        case EntryStatus::GainOutOfRange:
            return {"TxtGainOutOfRange", &TxtGainOutOfRange};
        case EntryStatus::Accepted:
            break;  // accepted, but no usable range pair
    }
    return {"TxtOffsetExceeded", &TxtOffsetExceeded};
}

void SetReversalLabels(const Entries& e, ResultLabels& labels)
{
    if (e.fInVerpolt) labels.LabelInVerpolt = kLabelInVerpolt;
    if (e.fOutVerpolt) labels.LabelOutVerpolt = kLabelOutVerpolt;
}

void Evaluate(const Request& request, RequestResult& r)
{
    BuildSettingMatrix(r.entries, r.matrix, request.scope);
    BuildCandidateList(r.matrix.cells, r.candidates);
    r.fIndex = ChooseCandidate(r.candidates, r.entries);
    r.evaluated = true;
    // Without a candidate the switches stay unset, as Restart left them.
    if (const TCandidate* chosen = r.Chosen()) r.switches = SwitchStatesFor(SelectionOf(*chosen), request.bandwidth);
    // Assigns only the base part with the seven step labels. Assigning the whole object would wipe
    // the reversal marks set before the evaluation.
    static_cast<InstructionLabels&>(r.labels) =
        ShowInstructions({r.candidates, r.fIndex, r.entries, request.inUnit, request.outUnit, request.language,
                          request.decimalSeparator});
}

// Everything a previous request may have left, back to its start; the
// tables are overwritten whenever they are evaluated again.
void Restart(RequestResult& r, const Entries& fields)
{
    r.entries = fields;
    r.evaluated = false;
    // A count of 0 makes Chosen() return nullptr, so the old rows cannot be reached through it.
    r.candidates.fAWCnt = 0;
    r.fIndex = 0;
    r.switches.reset();
    r.error.reset();
    for (const LabelRow& row : kResultLabels) (r.labels.*row.text).clear();
}

}  // namespace

void CalculateInto(const Request& request, const Entries& fields, RequestResult& r)
{
    Restart(r, fields);
    const TSprache lang = request.language;
    r.entryStatus = ReadEntries({request.inMin, request.inMax, request.outMin, request.outMax}, request.inUnit,
                                request.outUnit, request.decimalSeparator, r.entries);
    if (r.entryStatus == EntryStatus::Unreadable) {
        const Message m = MessageFor(r.entryStatus);
        r.status = RequestStatus::Unreadable;
        r.error = RequestError{m.key, Tr(*m.text, lang), Tr(TxtErrorCaption, lang)};
        return;
    }
    // Needs the entries just read, and comes before the limit check so that a refused range still
    // shows its reversal marks.
    SetReversalLabels(r.entries, r.labels);
    if (r.entryStatus != EntryStatus::Accepted) {
        const Message m = MessageFor(r.entryStatus);
        r.status = RequestStatus::OutOfRange;
        r.labels.Label2Help = Tr(TxtSettingImpossible, lang);
        r.labels.Label3Help = Tr(*m.text, lang);
        r.error = RequestError{m.key, Tr(*m.text, lang), {}};
        return;
    }
    Evaluate(request, r);
    // The matrix and candidates count as evaluated here too; ShowInstructions has already filled
    // the help labels for the empty list.
    if (r.candidates.fAWCnt == 0) {
        const Message m = MessageFor(r.entryStatus);
        r.status = RequestStatus::NoSetting;
        r.error = RequestError{m.key, Tr(*m.text, lang), {}};
    } else {
        r.status = RequestStatus::Ok;
    }
}

RequestResult Calculate(const Request& request, const Entries& fields)
{
    RequestResult r;
    CalculateInto(request, fields, r);
    return r;
}

// Needs result.evaluated to be true: after a refused request a reused result still holds the
// previous matrix.
ServiceTexts BuildServiceTexts(const RequestResult& result, char32_t decimalSeparator)
{
    return {BuildMatrixTexts(result.matrix, decimalSeparator),
            BuildCandidateTexts(result.candidates, result.fIndex, decimalSeparator)};
}

std::string_view StatusName(RequestStatus status)
{
    switch (status) {
        case RequestStatus::Ok:
            return "ok";
        case RequestStatus::NoSetting:
            return "no_setting";
        case RequestStatus::OutOfRange:
            return "out_of_range";
        case RequestStatus::Unreadable:
            return "unreadable";
    }
    return "unknown";
}

}  // namespace cx7
