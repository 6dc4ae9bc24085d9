// The numbered adjustment steps for the chosen candidate.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

struct AdjustmentStep {
    std::string input;   // the test value to apply, "0 mA"
    std::string output;  // the reading to adjust for, "-2.500 V"
};

// The steps of the chosen candidate as values, for callers that lay them
// out themselves: a step is there only when its potentiometer is adjusted.
struct AdjustmentSteps {
    std::optional<AdjustmentStep> zero;
    std::optional<AdjustmentStep> span;
    std::string_view inputTerminals;
    std::string_view outputTerminals;
};

// in.list must hold at least one candidate.
AdjustmentSteps AdjustmentStepsFor(const InstructionInput& in);

// Replaces the first occurrence of each placeholder, in the fixed order
// %I, $I, $O, %O; a placeholder the template lacks is skipped.
std::string FillTemplate(std::string_view templ, std::string_view inputValue, std::string_view inputTerminals,
                         std::string_view outputTerminals, std::string_view outputValue);

}  // namespace cx7
