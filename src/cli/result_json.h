// A request's result as JSON: the full object of --json and the compact
// line of --batch.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/text_buffer.h"
#include "record/check_record.h"
#include "texts/request.h"

namespace cx7::cli {

// Everything, including the 96 pairs and the candidate list. With --check
// also "check": the record, or null when the request has none.
void AppendRequestJson(TextBuffer& out, const Request& request, const RequestResult& result,
                       const std::optional<CheckRecord>* check = nullptr);

// One line without "matrix" and "candidates"; the chosen candidate instead.
void AppendBatchLineJson(TextBuffer& out, std::int64_t line, const Request& request, const RequestResult& result);

void AppendBadLineJson(TextBuffer& out, std::int64_t line, std::string_view reason);

// One row of a tag list: its line, tag, status and message, its columns as
// [{"name", "value"}] in their order, then the batch line's fields ("input"
// ... "chosen"), all null when the row was not calculated.
struct TagRowJson {
    std::int64_t line = 0;
    std::string_view tag;
    std::string_view status;
    std::string_view message;
    std::span<const std::string> names;  // the list's column names
    std::span<const std::string> cells;  // the row's cells, one per name
    const Request* request = nullptr;    // both set when the row was calculated
    const RequestResult* result = nullptr;
};

void AppendTagRowJson(TextBuffer& out, const TagRowJson& row);

}  // namespace cx7::cli
