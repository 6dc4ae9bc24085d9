/*
 * Turns the local time read through fileio into a RecordTime, behind one shared clock that holds
 * no state and is built on first use.
 */
#include "record/clock.h"

#include "fileio/local_time.h"

namespace cx7 {

namespace {

class LocalClock final : public Clock {
public:
    RecordTime Now() const override
    {
        const std::optional<fileio::LocalTime> t = fileio::LocalTimeNow();
        if (!t) return {};
        return {{t->year, t->month, t->day}, t->hour, t->minute};
    }
};

}  // namespace

const Clock& SystemClock()
{
    static const LocalClock clock;
    return clock;
}

}  // namespace cx7
