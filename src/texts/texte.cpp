/*
 * Gathers the whole text table into one flat array, German before English within each pair and row
 * by row for the terminal tables. The lists are kept by hand, so a new text must be added here at
 * its declared place and counted in kTextCount.
 */
#include "texts/texte.h"

#include <initializer_list>

namespace cx7 {

std::array<std::string_view, kTextCount> AllTexts()
{
    std::array<std::string_view, kTextCount> all{};
    std::size_t n = 0;
    auto add = [&](std::initializer_list<std::string_view> texts) {
        // The checked at() throws std::out_of_range if the lists hold more texts than kTextCount.
        // Too few raise nothing here: the array's last views would just stay empty.
        for (std::string_view t : texts) all.at(n++) = t;
    };
    auto addPairs = [&](std::initializer_list<const TextPair*> pairs) {
        for (const TextPair* p : pairs) add({(*p)[DEUTSCH], (*p)[ENGLISCH]});
    };
    add({IntroDe, IntroEn});
    addPairs({&TxtFile, &TxtPrint, &TxtExit, &TxtLanguage, &TxtHelp, &TxtContents, &TxtForDevice, &TxtInput, &TxtOutput,
              &TxtStartValue, &TxtEndValue, &TxtSettings, &TxtAdjustSwitches, &TxtStep1, &TxtStep2, &TxtStep3,
              &TxtBandwidth});
    for (const TerminalTable* table : {&InputTerminals, &InputTerminalsReversed})
        for (const auto& language : *table) add({language[0], language[1], language[2]});
    addPairs({&TxtOutputTerminals,
              &TxtOutputTerminalsReversed,
              &TxtTerminalInfo,
              &TxtZeroInstruction,
              &TxtSpanInstruction,
              &TxtPowerSupply,
              &TxtOffsetExceeded,
              &TxtErrorCaption,
              &TxtEntryInvalid,
              &TxtSettingImpossible,
              &TxtGainOutOfRange,
              &TxtInputSpanTooShort,
              &TxtInputRangeTooLarge,
              &TxtOutputSpanTooShort,
              &TxtOutputRangeTooLarge,
              &TxtInfoCaption,
              &TxtProductName,
              &TxtVersion,
              &TxtRights,
              &TxtMakerAddress,
              &TxtContentsCaption,
              &TxtContentsText,
              &TxtNoteCaption,
              &TxtNotePrompt,
              &TxtPowerSupplyLine,
              &TxtMakerShort,
              &TxtProductNamePrint,
              &TxtDate});
    return all;
}

}  // namespace cx7
