/*
 * Lists the record's text constants under their own names, so that code can walk through them all
 * without naming each. The table is built at compile time and holds pointers to the constants, not
 * copies, and AllRecordTexts hands out a view of it.
 */
#include "record/record_texts.h"

#include <array>

namespace cx7 {

namespace {

// Key and pointer come from the same token, so a key cannot drift from its constant when one is
// renamed.
#define CX7_NAMED(name) \
    NamedText           \
    {                   \
#name, &name    \
    }

// The array's size follows from the list, but the list is kept by hand: a new constant needs its
// entry here, at its declared place.
constexpr std::array kRecordTexts{
    CX7_NAMED(TxtRecordMenu),
    CX7_NAMED(TxtRecordTitle),
    CX7_NAMED(TxtRecordPoint),
    CX7_NAMED(TxtRecordApply),
    CX7_NAMED(TxtRecordExpect),
    CX7_NAMED(TxtRecordAsFound),
    CX7_NAMED(TxtRecordAsLeft),
    CX7_NAMED(TxtRecordErrorFound),
    CX7_NAMED(TxtRecordErrorLeft),
    CX7_NAMED(TxtRecordPass),
    CX7_NAMED(TxtRecordFail),
    CX7_NAMED(TxtRecordUnreadable),
    CX7_NAMED(TxtRecordTolerance),
    CX7_NAMED(TxtRecordPercentOfSpan),
    CX7_NAMED(TxtRecordFalling),
    CX7_NAMED(TxtRecordHysteresis),
    CX7_NAMED(TxtRecordTag),
    CX7_NAMED(TxtRecordTechnician),
    CX7_NAMED(TxtRecordReference),
    CX7_NAMED(TxtRecordReferenceModel),
    CX7_NAMED(TxtRecordReferenceSerial),
    CX7_NAMED(TxtRecordReferenceDue),
    CX7_NAMED(TxtRecordDate),
    CX7_NAMED(TxtRecordTime),
    CX7_NAMED(TxtRecordSignature),
    CX7_NAMED(TxtRecordRanges),
    CX7_NAMED(TxtRecordSwitchCode),
    CX7_NAMED(TxtRecordVerdict),
    CX7_NAMED(TxtRecordColumnPassed),
    CX7_NAMED(TxtRecordColumnFailed),
    CX7_NAMED(TxtRecordColumnIncomplete),
    CX7_NAMED(TxtRecordUndecided),
    CX7_NAMED(TxtRecordPassed),
    CX7_NAMED(TxtRecordFailed),
    CX7_NAMED(TxtRecordIncomplete),
    CX7_NAMED(TxtRecordNoAdjustment),
    CX7_NAMED(TxtRecordWarning),
    CX7_NAMED(TxtRecordDueDatePassed),
    CX7_NAMED(TxtRecordToleranceRefused),
    CX7_NAMED(TxtRecordDateInvalid),
    CX7_NAMED(TxtRecordReadingUnreadable),
};

#undef CX7_NAMED

}  // namespace

std::span<const NamedText> AllRecordTexts()
{
    // The span stays valid for the whole run, as the table has static storage.
    return kRecordTexts;
}

}  // namespace cx7
