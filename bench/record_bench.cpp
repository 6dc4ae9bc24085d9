// The check record as the dialog rebuilds it on every keystroke: all nine
// points read in both columns, in exact decimal arithmetic. Ordinary
// readings, and the largest numbers the strict reading takes (40 characters,
// exponents at the bounds), which make the longest integers.
#include <benchmark/benchmark.h>

#include <array>

#include "record/check_record.h"
#include "support/requests.h"

using namespace cx7;

namespace {

struct Example {
    test::Typed page;
    std::array<const char*, kAllPoints> readings;
};

const Example kExamples[] = {
    {{"4", "20", InputUnit::mA, "0", "10", OutputUnit::V},
     {"0.001", "2.5012", "5.003", "7.49", "10.02", "7.5", "4.998", "2.5", "-0.004"}},
    {{"0.0000000000000000000000000000000000004", "20", InputUnit::mA, "1E-300", "10", OutputUnit::V},
     {"1.00000000000000000000000000000000000001", "9.99999999999999999999999999999999999e299", "-1E-300",
      "7.49999999999999999999999999999999999999", "1e299", "0", "-9.99999999999999999999999999999999999e299",
      "2.50000000000000000000000000000000000001", "1E-300"}},
};

void BuildRecord(benchmark::State& state)
{
    const Example& e = kExamples[state.range(0)];
    const Request request = test::MakeRequest(e.page);
    const RequestResult result = Calculate(request);
    CheckInput input;
    input.falling = true;
    for (int i = 0; i < kAllPoints; ++i)
        for (const Column c : {Column::AsFound, Column::AsLeft})
            input.Reading(c, i) = e.readings[static_cast<std::size_t>(i)];
    for (auto _ : state) {
        CheckRecord record = BuildCheckRecord(input, request, result);
        benchmark::DoNotOptimize(record);
    }
}

}  // namespace

BENCHMARK(BuildRecord)->DenseRange(0, 1);

BENCHMARK_MAIN();
