// Body generation over every package specification of the GNAT run-time
// library, in memory.
#include <benchmark/benchmark.h>

#include "adatools/body_generator.h"
#include "tests/support/gnat_corpus.h"

namespace {

// The .ads files of the run-time library.
std::vector<const testsupport::SourceFile*> Specifications()
{
    // The pointers refer to elements of the corpus collection, so they hold only while it lives
    // unchanged.
    std::vector<const testsupport::SourceFile*> specs;
    for (const auto& file : testsupport::GnatRuntimeSources())
        if (file.path.extension() == ".ads")
            specs.push_back(&file);
    return specs;
}

void BM_GenerateBodyOverRuntimeSpecifications(benchmark::State& state)
{
    const auto specs = Specifications();
    std::size_t bytes = 0;
    for (const auto* file : specs)
        bytes += file->text.size();
    std::size_t bodyBytes = 0;
    for (auto _ : state) {
        for (const auto* file : specs) {
            // A new lexer for each file keeps state such as PrevWasName from carrying over into
            // the next; making it is timed too.
            adatools::Lexer lexer;
            const adatools::GeneratedBody result = adatools::GenerateBodyText(lexer, file->text, "   ");
            bodyBytes += result.body.size();
            benchmark::DoNotOptimize(result.body.data());
        }
    }
    // bytes and specs.size() cover one pass, hence the factor: 10 iterations over 3 files of 2,000
    // bytes together report 20,000 bytes and 30 items.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * specs.size()));
    // bodyBytes already sums over all iterations, so it is not multiplied; kIsRate divides it by
    // the measured time.
    state.counters["body bytes/s"] = benchmark::Counter(static_cast<double>(bodyBytes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GenerateBodyOverRuntimeSpecifications)->Unit(benchmark::kMillisecond);

}  // namespace
