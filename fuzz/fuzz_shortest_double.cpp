// Every finite double through the shortest-double writer (the JSON numbers
// of the WebAssembly build) and through the JSON writer itself: each text
// reads back as the identical double, is exactly the text std::to_chars
// gives (the shortest digits, the closest of them, fixed or scientific by
// length; the JSON writer's whole numbers below 2^53 excepted, which it
// writes as integers), and stays within the writer's buffer.
//
// Input: records of 8 bytes, each the bits of a double (this machine's byte
// order), the first kMaxRecords of them; each value is written with its two
// neighbours, where the gaps to the next doubles differ at powers of two.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "cli/json_writer.h"
#include "cli/shortest_double.h"
#include "cli/text_buffer.h"

namespace {

// Few values per run keep the runs short and the mutations on each one.
constexpr std::size_t kMaxRecords = 16;

void Require(bool condition, const char* what, double value, std::string_view text)
{
    if (condition) return;
    std::fprintf(stderr, "fuzz_shortest_double: %s: %a written \"%.*s\"\n", what, value, static_cast<int>(text.size()),
                 text.data());
    std::abort();
}

bool ReadsBackAs(std::string_view text, double value)
{
    double back = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), back);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() &&
           std::memcmp(&back, &value, sizeof value) == 0;
}

void Check(double value)
{
    if (!std::isfinite(value)) return;
    char expected[64];
    const std::string_view reference(expected, std::to_chars(expected, expected + sizeof expected, value).ptr);

    char text[cx7::cli::kShortestDoubleSize];
    const std::size_t n = cx7::cli::WriteShortestDouble(value, text);
    const std::string_view written(text, n);
    Require(n <= sizeof text, "longer than its buffer", value, written);
    Require(ReadsBackAs(written, value), "does not read back", value, written);
    Require(written == reference, "not to_chars's text", value, written);

    cx7::cli::TextBuffer out;
    cx7::cli::JsonWriter(out).Number(value);
    Require(ReadsBackAs(out.View(), value), "JSON does not read back", value, out.View());
    // Whole numbers below 2^53 are written as integers, with every digit.
    const bool integer = value == std::trunc(value) && std::abs(value) < 0x1p53;
    Require(out.View() == reference || integer, "JSON not to_chars's text", value, out.View());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kMaxRecords * sizeof(double)) size = kMaxRecords * sizeof(double);
    for (; size >= sizeof(double); data += sizeof(double), size -= sizeof(double)) {
        double value = 0;
        std::memcpy(&value, data, sizeof value);
        Check(value);
        Check(std::nextafter(value, -INFINITY));
        Check(std::nextafter(value, INFINITY));
    }
    return 0;
}
