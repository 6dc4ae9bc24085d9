// Many requests, one per line, each answered by one line of JSON.
#pragma once

#include <cstdint>

#include "cli/options.h"
#include "cli/output.h"

namespace cx7::cli {

struct BatchOutcome {
    std::int64_t lines = 0;
    std::int64_t badLines = 0;
    int readError = 0;  // errno of a failed read; 0 when the input was read to its end
};

// Reads requests from fd until its end (or until the output fails) and
// answers each in input order. With jobs above 1 the lines are answered on
// that many threads; the output is the same bytes.
BatchOutcome RunBatch(fileio::Handle fd, const Settings& settings, Output& out, int jobs = 1);

}  // namespace cx7::cli
