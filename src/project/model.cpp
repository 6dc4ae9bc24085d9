/*
 * Small rules on the project's plain values: status names in both directions, when two tags count
 * as the same, when an open record or a change holds nothing, and the key under which tags are
 * found.
 */
#include "project/model.h"

#include <array>

#include "taglist/range_text.h"

namespace cx7::project {

namespace {

// Indexed by the value of TagStatus, so the order here must follow the enum.
constexpr std::array<std::string_view, kTagStatusCount> kStatusNames{"not_settable", "to_do",  "set",
                                                                     "passed",       "failed", "incomplete"};

}  // namespace

std::string_view StatusName(TagStatus status)
{
    return kStatusNames[static_cast<std::size_t>(status)];
}

std::optional<TagStatus> StatusFromName(std::string_view name)
{
    for (std::size_t i = 0; i < kStatusNames.size(); ++i)
        if (kStatusNames[i] == name) return static_cast<TagStatus>(i);
    return std::nullopt;
}

// A new field of TagData that belongs to the list data or the setting must be added here, or an
// import will count a tag that differs only there as unchanged.
bool TagData::SameAs(const TagData& o) const
{
    return tag == o.tag && description == o.description && cells == o.cells && inMin == o.inMin && inMax == o.inMax &&
           inUnit == o.inUnit && outMin == o.outMin && outMax == o.outMax && outUnit == o.outUnit &&
           bandwidth == o.bandwidth && inputText == o.inputText && outputText == o.outputText &&
           rowStatus == o.rowStatus && message == o.message && switchCode == o.switchCode && inRange == o.inRange &&
           outRange == o.outRange && zeroStep == o.zeroStep && spanStep == o.spanStep && adjustments == o.adjustments &&
           settingKey == o.settingKey;
}

// Tolerance, technician and reference do not count, only text in a reading.
bool OpenRecord::HasReadings() const
{
    for (const auto& column : input.readings)
        for (const std::string& typed : column)
            if (!typed.empty()) return true;
    return false;
}

bool Changes::Empty() const
{
    // The time is left out: a change with nothing but its time is empty.
    return !header && !listColumns && tags.empty() && leftList.empty() && records.empty() && settingEvents.empty() &&
           openRecords.empty() && closedOpenRecords.empty() && events.empty();
}

std::string TagKey(std::string_view tag)
{
    std::string key(taglist::TrimBlanks(tag));
    // Bytes outside A to Z stay as they are, so " FT-101A " becomes "ft-101a" while an umlaut
    // keeps its case.
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

}  // namespace cx7::project
