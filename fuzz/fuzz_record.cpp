// Arbitrary entries, readings and tolerance through the check record.
// Besides crashes it checks what the dialog, the report and cx7 rely on.
//
// Input: the request as fuzz_request reads it (choice 0x40: the falling
// points), then lines: the tolerance, then readings as found and as left,
// nine each.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz_input.h"
#include "record/check_record.h"

namespace {

void Require(bool condition)
{
    if (!condition) std::abort();
}

void CheckColumn(const cx7::CheckRecord& r, cx7::Column column)
{
    using namespace cx7;
    const ColumnResult& c = r.At(column);
    int read = 0;
    int failed = 0;
    for (const CheckPoint& p : r.points) {
        const Reading& reading = p.At(column);
        if (reading.state != ReadingState::Read) {
            Require(!reading.pass && reading.errorText.empty());
            continue;
        }
        ++read;
        failed += r.toleranceAccepted && !reading.pass;
        Require(!reading.errorText.empty() && !reading.valueText.empty());
        // The shown error decides; its nearest double can only agree.
        if (r.toleranceAccepted)
            Require(reading.pass ? std::abs(reading.error) <= r.tolerance : std::abs(reading.error) >= r.tolerance);
    }
    Require(c.readCount == read && c.failedCount == failed);
    Require((c.verdict == Verdict::Failed) == (failed > 0));
    Require((c.verdict == Verdict::Passed) ==
            (r.toleranceAccepted && failed == 0 && read == static_cast<int>(r.points.size())));
    Require((c.worst >= 0) == (failed > 0));
    if (c.worst >= 0) Require(!r.points[static_cast<std::size_t>(c.worst)].At(column).pass);
    for (const char* placeholder : {"%E", "%P", "%N", "%T"}) Require(c.text.find(placeholder) == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace cx7;
    if (size < 1) return 0;
    const std::uint8_t choice = data[0];
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const Request request = fuzz::ReadRequest(choice, rest);
    CheckInput input;
    input.falling = (choice & 0x40) != 0;
    input.tolerance = fuzz::NextLine(rest);
    for (const Column column : {Column::AsFound, Column::AsLeft})
        for (int i = 0; i < kAllPoints; ++i) input.Reading(column, i) = fuzz::NextLine(rest);
    input.trace.referenceDue = CalendarDate{2026, 1, 31};
    input.time = {{2026, 2, 1}, 12, 0};

    const RequestResult result = Calculate(request);
    const CheckRecord r = BuildCheckRecord(input, request, result);
    Require(r.available == (result.entryStatus == EntryStatus::Accepted));
    if (!r.available) return 0;
    Require(r.points.size() == static_cast<std::size_t>(PointCount(input.falling)));
    Require(r.span > 0);
    Require(r.toleranceAccepted != r.toleranceError.has_value());
    for (const CheckPoint& p : r.points) Require(!p.applyText.empty() && !p.expectText.empty());
    CheckColumn(r, Column::AsFound);
    CheckColumn(r, Column::AsLeft);
    Require(r.verdict == r.At(r.deciding).verdict && !r.verdictText.empty());
    Require(r.warnings.size() == 1);
    return 0;
}
