// Calendar dates and clock times of a check record. The caller says what
// today is, so the record is the same whenever it is rebuilt.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

#include "device/globals.h"

namespace cx7 {

struct CalendarDate {
    int year = 2000;
    int month = 1;  // 1 ... 12
    int day = 1;    // 1 ... days of the month

    auto operator<=>(const CalendarDate&) const = default;
};

// The moment the record is made, local time.
struct RecordTime {
    CalendarDate date;
    int hour = 0;    // 0 ... 23
    int minute = 0;  // 0 ... 59
};

// True for a day that exists, years 1 ... 9999.
bool IsValidDate(const CalendarDate& date);

// Reads exactly "YYYY-MM-DD" naming a day that exists.
std::optional<CalendarDate> ParseIsoDate(std::string_view text);

// "2026-05-04"
std::string IsoDate(const CalendarDate& date);

// As a technician of the language writes it: "04.05.2026" or "2026-05-04".
std::string DateText(const CalendarDate& date, TSprache language);

// "09:05"
std::string TimeText(const RecordTime& time);

}  // namespace cx7
