// Reformatting speed: over the whole GNAT run-time library in memory, and on
// one large text repeated 1, 4 and 16 times to show the time grows linearly.
#include <algorithm>
#include <benchmark/benchmark.h>

#include "adatools/reformatter.h"
#include "tests/support/gnat_corpus.h"

namespace {

void BM_ReformatRuntimeLibrary(benchmark::State& state)
{
    const auto& sources = testsupport::GnatRuntimeSources();
    std::size_t bytes = 0;
    for (const auto& file : sources)
        bytes += file.text.size();
    for (auto _ : state) {
        for (const auto& file : sources) {
            adatools::Lexer lexer;
            benchmark::DoNotOptimize(adatools::ReformatText(lexer, file.text, adatools::ReformatOptions()));
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["files"] = static_cast<double>(sources.size());
}
BENCHMARK(BM_ReformatRuntimeLibrary)->Unit(benchmark::kMillisecond);

// The largest file of the run-time library, repeated state.range(0) times.
// Note: a copy that leaves a construct open would make every later copy
// deeper; the largest file (s-utf_32.adb) closes everything it opens, so
// each copy costs the same.
std::string LargeText(int copies)
{
    const auto& sources = testsupport::GnatRuntimeSources();
    if (sources.empty())
        return {};
    const auto largest = std::max_element(sources.begin(), sources.end(), [](const auto& a, const auto& b) {
        return a.text.size() < b.text.size();
    });
    std::string text;
    for (int i = 0; i < copies; ++i)
        text += largest->text;
    return text;
}

void BM_ReformatLargeText(benchmark::State& state)
{
    const std::string text = LargeText(static_cast<int>(state.range(0)));
    std::size_t outputBytes = 0;
    for (auto _ : state) {
        adatools::Lexer lexer;
        const std::string result = adatools::ReformatText(lexer, text, adatools::ReformatOptions());
        outputBytes = result.size();
        benchmark::DoNotOptimize(result.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.SetComplexityN(static_cast<int64_t>(text.size()));
    state.counters["input_bytes"] = static_cast<double>(text.size());
    state.counters["output_bytes"] = static_cast<double>(outputBytes);
}
BENCHMARK(BM_ReformatLargeText)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
