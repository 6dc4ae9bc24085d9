// A request's result as JSON: the full object of --json and the compact
// line of --batch.
#pragma once

#include <cstdint>
#include <optional>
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

}  // namespace cx7::cli
