// The labels a request fills, named once: this table is the one list of
// them. The batch reset, the JSON writer, the terminal output, the window and
// the report all walk it, so a new label is a member below and a row in the
// table, and nothing else.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "texts/instructions.h"

namespace cx7 {

// The seven labels of the steps and the two reversal marks of the service
// page; "" when empty.
struct ResultLabels : InstructionLabels {
    std::string LabelInVerpolt;
    std::string LabelOutVerpolt;
};

// Where a label's text is shown. The JSON has every label under its name.
enum class LabelRole : std::uint8_t {
    Heading,      // the settings heading, above the switch picture
    Line,         // a line below the heading and above the switch picture
    StepNumber,   // shown only in front of the step that names it
    Step,         // a block below the switch picture, after its number if any
    PowerSupply,  // the supply terminals; the report prints their one-line form
    Service,      // the service page only
};

struct LabelRow {
    std::string ResultLabels::*text;
    std::string_view name;  // the window's control and the JSON key
    LabelRole role;
    std::string ResultLabels::*number = nullptr;  // a Step's StepNumber label
};

// In the order of the JSON and of the pages.
inline constexpr std::array kResultLabels{
    LabelRow{&ResultLabels::LabelEinstellungen, "LabelEinstellungen", LabelRole::Heading},
    LabelRow{&ResultLabels::Label1Help, "Label1Help", LabelRole::Line},
    LabelRow{&ResultLabels::Label2Index, "Label2Index", LabelRole::StepNumber},
    LabelRow{&ResultLabels::Label2Help, "Label2Help", LabelRole::Step, &ResultLabels::Label2Index},
    LabelRow{&ResultLabels::Label3Index, "Label3Index", LabelRole::StepNumber},
    LabelRow{&ResultLabels::Label3Help, "Label3Help", LabelRole::Step, &ResultLabels::Label3Index},
    LabelRow{&ResultLabels::Label4Help, "Label4Help", LabelRole::PowerSupply},
    LabelRow{&ResultLabels::LabelInVerpolt, "LabelInVerpolt", LabelRole::Service},
    LabelRow{&ResultLabels::LabelOutVerpolt, "LabelOutVerpolt", LabelRole::Service},
};

inline constexpr std::size_t kResultLabelCount = kResultLabels.size();

// On the main page (and so in the report and the terminal output), unlike
// the service page's marks.
constexpr bool OnMainPage(const LabelRow& row)
{
    return row.role != LabelRole::Service;
}

// The role's name where the table leaves the program (the web page's copy).
constexpr std::string_view RoleName(LabelRole role)
{
    switch (role) {
        case LabelRole::Heading:
            return "heading";
        case LabelRole::Line:
            return "line";
        case LabelRole::StepNumber:
            return "stepNumber";
        case LabelRole::Step:
            return "step";
        case LabelRole::PowerSupply:
            return "powerSupply";
        case LabelRole::Service:
            break;
    }
    return "service";
}

// The name of a step's number label; "" when it has none.
constexpr std::string_view NumberName(const LabelRow& row)
{
    for (const LabelRow& other : kResultLabels)
        if (row.number != nullptr && other.text == row.number) return other.name;
    return {};
}

namespace detail {

constexpr bool EveryLabelOnce()
{
    for (std::size_t a = 0; a < kResultLabels.size(); ++a) {
        for (std::size_t b = a + 1; b < kResultLabels.size(); ++b) {
            if (kResultLabels[a].text == kResultLabels[b].text) return false;
            if (kResultLabels[a].name == kResultLabels[b].name) return false;
        }
        if (kResultLabels[a].number != nullptr && kResultLabels[a].role != LabelRole::Step) return false;
    }
    return true;
}

}  // namespace detail

// A member without a row would be missed by every writer.
static_assert(sizeof(ResultLabels) == kResultLabelCount * sizeof(std::string), "every label needs a row");
static_assert(detail::EveryLabelOnce(), "each label and each name once; numbers only on steps");

}  // namespace cx7
