// One whole request as cx7 and the batch run it (no service tables, so only
// the pairs of the entries' quantities), against the bare arithmetic of all
// 96 pairs of the same request. Repetitions come from the command line
// (bench/figures.sh asks for 15).
#include <benchmark/benchmark.h>

#include "support/requests.h"
#include "texts/request.h"

using namespace cx7;

namespace {

using Example = test::Typed;

// 4…20 mA onto 0…10 V needs no adjustment; 20…80 mV onto 0…10 V formats
// both adjustment steps; 9…10 V onto 0…10 V finds no range pair.
constexpr Example kExamples[] = {
    {"4", "20", InputUnit::mA, "0", "10", OutputUnit::V},
    {"20", "80", InputUnit::mV, "0", "10", OutputUnit::V},
    {"9", "10", InputUnit::V, "0", "10", OutputUnit::V},
};

void FullRequest(benchmark::State& state)
{
    Request request = test::MakeRequest(kExamples[state.range(0)]);
    request.scope = PairScope::MatchingQuantities;
    for (auto _ : state) {
        RequestResult result = Calculate(request);
        benchmark::DoNotOptimize(result);
    }
}

void MatrixOnly(benchmark::State& state)
{
    const Example& e = kExamples[state.range(0)];
    Entries entries;
    ReadEntries({e.inMin, e.inMax, e.outMin, e.outMax}, e.inUnit, e.outUnit, U',', entries);
    MatrixEvaluation matrix;
    for (auto _ : state) {
        BuildSettingMatrix(entries, matrix);
        benchmark::DoNotOptimize(matrix);
    }
}

// What showing the service pages adds; cx7 never builds them.
void ServiceTables(benchmark::State& state)
{
    const RequestResult result = Calculate(test::MakeRequest(kExamples[state.range(0)]));
    for (auto _ : state) {
        auto texts = BuildServiceTexts(result, U',');
        benchmark::DoNotOptimize(texts);
    }
}

void Configure(benchmark::internal::Benchmark* b)
{
    b->DenseRange(0, std::size(kExamples) - 1);
}

}  // namespace

BENCHMARK(FullRequest)->Apply(Configure);
BENCHMARK(MatrixOnly)->Apply(Configure);
BENCHMARK(ServiceTables)->Apply(Configure);

BENCHMARK_MAIN();
