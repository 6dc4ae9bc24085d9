/*
 * Takes one reading of the system clock and derives both the local calendar fields and the UTC
 * milliseconds from it, so the two describe the same moment.
 */
#include "fileio/local_time.h"

#include <chrono>
#include <ctime>

namespace cx7::fileio {

std::optional<LocalTime> LocalTimeNow()
{
    const auto moment = std::chrono::system_clock::now();
    const std::time_t now = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return std::nullopt;
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count();
    // tm counts years from 1900 and months from 0, so 126 and 0 become 2026 and 1.
    return LocalTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                     local.tm_hour,        local.tm_min,     static_cast<long long>(millis)};
}

}  // namespace cx7::fileio
