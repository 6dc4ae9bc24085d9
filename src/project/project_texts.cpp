/*
 * Turns a tag's status and a record's verdict name into a word of the chosen language, the status
 * by its number and the verdict by comparing names.
 */
#include "project/project_texts.h"

#include <array>

namespace cx7::project {

std::string_view StatusText(TagStatus status, TSprache language)
{
    // The status's number is the index, so the entries must keep TagStatus's order.
    static constexpr std::array<const TextPair*, kTagStatusCount> kTexts{
        &TxtStatusNotSettable, &TxtStatusToDo, &TxtStatusSet, &TxtStatusPassed, &TxtStatusFailed, &TxtStatusIncomplete};
    return Tr(*kTexts[static_cast<std::size_t>(status)], language);
}

std::string_view VerdictWord(std::string_view verdictName, TSprache language)
{
    static constexpr TextPair kPassed{"bestanden", "passed"};
    static constexpr TextPair kFailed{"nicht bestanden", "failed"};
    static constexpr TextPair kIncomplete{"unvollständig", "incomplete"};
    static constexpr TextPair kUndecided{"ohne Bewertung", "undecided"};
    if (verdictName == "passed") return Tr(kPassed, language);
    if (verdictName == "failed") return Tr(kFailed, language);
    if (verdictName == "incomplete") return Tr(kIncomplete, language);
    if (verdictName == "undecided") return Tr(kUndecided, language);
    // Any other name, the empty one included, gives an empty view, so its table cell stays blank.
    return {};
}

}  // namespace cx7::project
