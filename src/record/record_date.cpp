/*
 * Checks, reads and writes calendar dates and clock times by plain arithmetic on their fields.
 * Parsing goes from fixed positions to numbers and then through IsValidDate, so a date it returns
 * exists; the writers format whatever fields they are given without checking them.
 */
#include "record/record_date.h"

namespace cx7 {

namespace {

// 2000 is a leap year, 1900 is not.
bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// month must be 1 ... 12, as it indexes the table.
int DaysInMonth(int year, int month)
{
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The digits of text[from, from + count) as a number; nothing when any is not a digit.
std::optional<int> Digits(std::string_view text, std::size_t from, std::size_t count)
{
    int n = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

// A longer number is kept whole, never cut.
std::string Padded(int value, std::size_t width)
{
    std::string digits = std::to_string(value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

}  // namespace

bool IsValidDate(const CalendarDate& date)
{
    // The month is tested before DaysInMonth is called, which relies on it.
    return date.year >= 1 && date.year <= 9999 && date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= DaysInMonth(date.year, date.month);
}

std::optional<CalendarDate> ParseIsoDate(std::string_view text)
{
    // The length test comes first because the indexing here and in Digits has no bounds check of
    // its own.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto year = Digits(text, 0, 4);
    const auto month = Digits(text, 5, 2);
    const auto day = Digits(text, 8, 2);
    if (!year || !month || !day) return std::nullopt;
    const CalendarDate date{*year, *month, *day};
    if (!IsValidDate(date)) return std::nullopt;
    return date;
}

std::string IsoDate(const CalendarDate& date)
{
    return Padded(date.year, 4) + '-' + Padded(date.month, 2) + '-' + Padded(date.day, 2);
}

std::string DateText(const CalendarDate& date, TSprache language)
{
    if (language == DEUTSCH) return Padded(date.day, 2) + '.' + Padded(date.month, 2) + '.' + Padded(date.year, 4);
    return IsoDate(date);
}

std::string TimeText(const RecordTime& time)
{
    return Padded(time.hour, 2) + ':' + Padded(time.minute, 2);
}

}  // namespace cx7
