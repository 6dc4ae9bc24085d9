// The numbered adjustment steps for the chosen candidate.
#pragma once

#include <cstdint>
#include <string>

#include "calc/candidates.h"
#include "calc/entry_check.h"

namespace cx7 {

struct InstructionLabels {
    std::string LabelEinstellungen;
    std::string Label1Help;
    std::string Label2Index;
    std::string Label2Help;
    std::string Label3Index;
    std::string Label3Help;
    std::string Label4Help;
};

struct InstructionInput {
    const CandidateList& list;
    std::int32_t index;
    const Entries& entries;
    InputUnit inUnit;
    OutputUnit outUnit;
    TSprache language;
    char32_t decimalSeparator;
};

// Texts of the seven step labels; a label not named by the steps stays empty.
InstructionLabels ShowInstructions(const InstructionInput& in);

// Replaces the first occurrence of each placeholder, in the fixed order
// %I, $I, $O, %O; a placeholder the template lacks is skipped.
std::string FillTemplate(std::string_view templ, std::string_view inputValue, std::string_view inputTerminals,
                         std::string_view outputTerminals, std::string_view outputValue);

}  // namespace cx7
