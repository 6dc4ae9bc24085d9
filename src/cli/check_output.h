// The check record as a person reads it on a terminal, as JSON, and as the
// exit status of cx7 --check.
#pragma once

#include <string>

#include "cli/json_writer.h"
#include "record/check_record.h"

namespace cx7::cli {

// 0 passed, 5 failed, 6 incomplete.
int CheckExitCode(const CheckRecord& record);

// The table, the verdicts and the traceability lines, after the result.
std::string HumanCheck(const CheckRecord& record);

// The value of "check": the record, or null without one.
void WriteCheckJson(JsonWriter& w, const CheckRecord* record);

}  // namespace cx7::cli
