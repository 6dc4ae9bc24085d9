// The program's one clock. Whatever dates what it makes (the check record,
// the pages of a report, the tag-list report) is handed a Clock, reads it
// once per document and passes that moment on, so the pages of a document
// never carry two moments. Tests and screenshots set a FixedClock.
#pragma once

#include "record/record_date.h"

namespace cx7 {

class Clock {
public:
    virtual ~Clock() = default;
    // Now, local time.
    virtual RecordTime Now() const = 0;
};

// The computer's clock; 2000-01-01 00:00 if the system cannot tell the time.
const Clock& SystemClock();

// A clock that shows the moment it was set to.
class FixedClock final : public Clock {
public:
    explicit FixedClock(const RecordTime& moment) : moment_(moment) {}
    RecordTime Now() const override { return moment_; }
    void Set(const RecordTime& moment) { moment_ = moment; }

private:
    RecordTime moment_;
};

}  // namespace cx7
