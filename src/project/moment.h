// Now, as a project records it, and the ids of what it records.
#pragma once

#include <functional>
#include <string>

#include "project/model.h"

namespace cx7::project {

// Tells the moment of a change; tests set it.
using Clock = std::function<Moment()>;

// The computer's clock (the one fileio reads): local time for what a record
// shows, UTC for its order.
Moment SystemMoment();

// The moment of a UTC time in milliseconds since 1970, with the local time
// given (tests and other clocks).
Moment MomentAt(std::int64_t unixMillis, const RecordTime& local);

// A new UUID, version 7 (RFC 9562): the time in milliseconds, then 74
// random bits, so ids made on several laptops never meet and sort by time.
std::string NewId(std::int64_t unixMillis);

}  // namespace cx7::project
