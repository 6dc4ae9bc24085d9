// The computer's clock in local time: the one place that asks the system
// what time it is. Everything else asks a cx7::Clock (record/clock.h).
#pragma once

#include <optional>

namespace cx7::fileio {

struct LocalTime {
    int year = 0;
    int month = 0;  // 1 ... 12
    int day = 0;    // 1 ... 31
    int hour = 0;   // 0 ... 23
    int minute = 0;
    long long unixMillis = 0;  // the same moment in UTC, milliseconds since 1970
};

// Now, in the local time zone; nothing when the system cannot convert it.
std::optional<LocalTime> LocalTimeNow();

}  // namespace cx7::fileio
