// Which value of a tag, the project's header and an import or merge goes
// into which column of the project file (schema.sql), by name and in order:
// the desktop's store binds them in this order and builds its statements
// from the names; the page writes the same rows by name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "project/model.h"

namespace cx7::project {

using ColumnValue = std::variant<std::nullptr_t, std::int64_t, std::string>;

struct StoredColumn {
    std::string_view name;
    ColumnValue value;
};

using Row = std::vector<StoredColumn>;

// Table tag, without header_id and cells (the store keeps each header once).
Row TagRow(const TagData& tag, const std::string& utc);
// Table project: the columns the header edits.
Row HeaderRow(const ProjectHeader& header);
// Table project as a new project starts it (the id aside).
Row NewProjectRow(const ProjectHeader& header, const std::string& createdUtc, const std::string& createdBy);
// Table project_event.
Row EventRow(const ProjectEvent& event);

// "a, b, c" of the row's names.
std::string ColumnNames(const Row& row);

}  // namespace cx7::project
