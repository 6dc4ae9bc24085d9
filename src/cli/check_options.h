// The options of --check: readings, tolerance and traceability of the check
// record that follows the request.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "record/check_record.h"

namespace cx7::cli {

struct Options;

struct CheckOptions {
    bool enabled = false;
    // As given; Finish turns them into the record's input.
    std::string tolerance{kDefaultTolerance};
    bool toleranceGiven = false;
    std::optional<std::string> asFound;
    std::optional<std::string> asLeft;
    std::optional<std::string> reference;
    bool anyGiven = false;  // any option of the check, --check itself aside
    CheckInput input;       // everything but the time, once finished
};

using CheckApply = std::string (*)(Options&, std::string_view value);

struct CheckOptionSpec {
    std::string_view name;
    bool takesValue;
    CheckApply apply;  // returns the reason when the value is unusable
};

// The option of --check with this name, or nullptr.
const CheckOptionSpec* FindCheckOption(std::string_view name);

// After all arguments: readings split and read, tolerance and reference
// checked. Returns the reason of a usage error, or "".
std::string FinishCheckOptions(Options& o);

// The values alone, for another command that makes a record (--project
// --record): readings, tolerance and reference into o.check.input.
std::string ReadCheckValues(Options& o);

}  // namespace cx7::cli
