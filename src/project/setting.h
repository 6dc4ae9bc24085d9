// A tag's data from a row of the plant's list and the one Calculate call,
// and the request a stored tag stands for again.
#pragma once

#include <string>

#include "project/model.h"
#include "taglist/evaluate.h"
#include "taglist/tag_list.h"
#include "texts/request.h"

namespace cx7::project {

// The row as the list gives it (its first `columns` cells) and the setting
// its evaluation found; the position and source are the caller's.
TagData TagDataOf(const taglist::TagList& list, const taglist::TagRow& row, const taglist::TagResult& result,
                  std::size_t columns);

// What a check is made for: the four entries as numbers in their units
// (shortest decimal form), the units and the switch code, ';' between them
// (see schema.sql, tag.setting_key).
std::string SettingKey(const Request& request, const SwitchStates& switches);

// The 18 switches as '0'/'1', S1-1 first; and back (nothing unless 18 of them).
std::string SwitchCodeText(const SwitchStates& switches);
std::optional<SwitchStates> SwitchesOf(std::string_view code);

// The request of a stored tag (or record) in the project's language and
// separator; the bandwidth of the tag, else the project's.
Request RequestOf(const TagData& tag, const ProjectHeader& header);
Request RequestOf(const StoredRecord& record, const ProjectHeader& header);

}  // namespace cx7::project
