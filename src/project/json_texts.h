// A list of texts as a JSON array of strings, as the project file keeps a
// header's names and a row's cells: readable by any JSON reader (SQLite's
// json functions, the browser, a server), and by ours.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cx7::project {

// Invalid UTF-8 becomes U+FFFD, so the array is always valid JSON.
std::string JsonTexts(const std::vector<std::string>& texts);

// The texts of an array of strings; nothing when the text is anything else.
std::optional<std::vector<std::string>> ParseJsonTexts(std::string_view json);

}  // namespace cx7::project
