/*
 * Makes the moments and ids that a project's entries carry. SystemMoment takes local time and
 * milliseconds from one reading of the clock, and MomentAt adds the UTC text. NewId puts the
 * milliseconds it is given in front of random bits.
 */
#include "project/moment.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <random>

#include "fileio/local_time.h"

namespace cx7::project {

namespace {

// Fixed widths with leading zeros make the order of the texts the order in time. 1500 gives
// "1970-01-01T00:00:01.500Z".
std::string UtcText(std::int64_t unixMillis)
{
    const std::time_t seconds = static_cast<std::time_t>(unixMillis / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(unixMillis % 1000));
    return text.data();
}

}  // namespace

Moment MomentAt(std::int64_t unixMillis, const RecordTime& local)
{
    return {local, UtcText(unixMillis), unixMillis};
}

Moment SystemMoment()
{
    const std::optional<fileio::LocalTime> t = fileio::LocalTimeNow();
    // Without a readable clock the moment is 1970 with an empty local time, not an error.
    if (!t) return MomentAt(0, {});
    return MomentAt(t->unixMillis, {{t->year, t->month, t->day}, t->hour, t->minute});
}

std::string NewId(std::int64_t unixMillis)
{
    static thread_local std::random_device random;
    std::array<unsigned char, 16> bytes{};
    const auto ms = static_cast<std::uint64_t>(unixMillis);
    // The lower 48 bits of the time, highest byte first, so that ids compare by time.
    for (int i = 0; i < 6; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<unsigned char>(ms >> (40 - 8 * i));
    // Ten bytes remain: two draws fill four each, the third the last two.
    for (std::size_t i = 6; i < bytes.size(); i += 4) {
        const std::uint32_t r = random();
        for (std::size_t k = 0; k < 4 && i + k < bytes.size(); ++k)
            bytes[i + k] = static_cast<unsigned char>(r >> (8 * k));
    }
    // Version and variant take six of the 80 random bits, which leaves 74.
    bytes[6] = static_cast<unsigned char>(0x70 | (bytes[6] & 0x0F));  // version 7
    bytes[8] = static_cast<unsigned char>(0x80 | (bytes[8] & 0x3F));  // variant 10
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
        id += kHex[bytes[i] >> 4];
        id += kHex[bytes[i] & 0x0F];
    }
    return id;
}

}  // namespace cx7::project
