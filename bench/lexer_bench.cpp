// Lexer throughput and unit-name inference over the GNAT run-time library.
#include <benchmark/benchmark.h>

#include "adatools/lexer.h"
#include "adatools/unit_filename.h"
#include "tests/support/gnat_corpus.h"

namespace {

// Bytes in one pass over the corpus; callers multiply it by the iteration count.
std::size_t CorpusBytes()
{
    std::size_t bytes = 0;
    for (const auto& file : testsupport::GnatRuntimeSources())
        bytes += file.text.size();
    return bytes;
}

void BM_GetTokenOverRuntimeLibrary(benchmark::State& state)
{
    const auto& sources = testsupport::GnatRuntimeSources();
    std::size_t tokens = 0;
    for (auto _ : state) {
        for (const auto& file : sources) {
            // A new lexer for each file, so no state is carried from one source into the next.
            adatools::Lexer lexer;
            std::size_t pos = 1;
            adatools::TTokenKind kind;
            std::string_view token;
            do {
                // The loop itself never moves pos, so it relies on this call to advance and to
                // give tkEndOfText in the end.
                lexer.GetToken(file.text, pos, kind, token);
                // The end-of-text token is counted too: a file of 5 tokens adds 6.
                ++tokens;
            } while (kind != adatools::tkEndOfText);
            benchmark::DoNotOptimize(token.data());
        }
    }
    // Worked out after the timed loop, so summing the corpus costs the result nothing.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * CorpusBytes()));
    state.counters["tokens/s"] = benchmark::Counter(static_cast<double>(tokens), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GetTokenOverRuntimeLibrary)->Unit(benchmark::kMillisecond);

void BM_GetFilenamePerFile(benchmark::State& state)
{
    const auto& sources = testsupport::GnatRuntimeSources();
    for (auto _ : state) {
        for (const auto& file : sources) {
            adatools::Lexer lexer;
            benchmark::DoNotOptimize(adatools::GetFilename(lexer, file.text));
        }
    }
    // An item here is one file, so the rate reads as files per second.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * sources.size()));
}
BENCHMARK(BM_GetFilenamePerFile)->Unit(benchmark::kMillisecond);

}  // namespace
