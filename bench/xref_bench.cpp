// GNAT's cross-references of the whole run-time library: every ALI file of
// adalib read into one index, one lookup in it, and the memory it takes.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <random>

#include "tests/support/gnat_corpus.h"
#include "xref/ali_load.h"
#include "xref/ali_reader.h"

namespace {

std::string AdaLib() { return (testsupport::GnatAdaincludeDir().parent_path() / "adalib").string(); }

xref::Index RuntimeIndex()
{
    std::vector<std::string> problems;
    return xref::LoadIndex(xref::AliFilesIn(AdaLib()), {testsupport::GnatAdaincludeDir().string()}, problems);
}

// Reading from disk, sources looked up, the index built: what the first
// Go to Declaration into the run-time library waits for.
void BM_LoadRuntimeIndex(benchmark::State& state)
{
    const std::vector<std::string> alis = xref::AliFilesIn(AdaLib());
    if (alis.empty())
        state.SkipWithError("no ALI files in adalib");
    for (auto _ : state)
        benchmark::DoNotOptimize(RuntimeIndex().EntityCount());
    state.counters["ali_files"] = static_cast<double>(alis.size());
}
BENCHMARK(BM_LoadRuntimeIndex)->Unit(benchmark::kMillisecond);

// The ALI texts alone, already in memory, read into AliFiles.
void BM_ReadRuntimeAliTexts(benchmark::State& state)
{
    std::vector<std::string> texts;
    std::size_t bytes = 0;
    for (const std::string& path : xref::AliFilesIn(AdaLib())) {
        texts.push_back(testsupport::ReadFileBytes(path));
        bytes += texts.back().size();
    }
    for (auto _ : state)
        for (const std::string& text : texts)
            benchmark::DoNotOptimize(xref::ReadAli(text).entities.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ReadRuntimeAliTexts)->Unit(benchmark::kMillisecond);

// The entity at a place and all that is known of it, as Go to Declaration
// and Find References ask, at places where names stand.
void BM_LookupInRuntimeIndex(benchmark::State& state)
{
    const xref::Index index = RuntimeIndex();
    std::vector<xref::Place> places;
    for (xref::EntityId id = 0; id < index.EntityCount(); ++id)
        for (const xref::Reference& ref : index.Facts(id).references)
            places.push_back(ref.place);
    if (places.empty()) {
        state.SkipWithError("no references in adalib");
        return;
    }
    std::shuffle(places.begin(), places.end(), std::mt19937(24));
    std::size_t next = 0;
    for (auto _ : state) {
        const auto entity = index.EntityAt(places[next++ % places.size()]);
        if (entity)
            benchmark::DoNotOptimize(index.Facts(*entity).references.size());
    }
    state.counters["entities"] = static_cast<double>(index.EntityCount());
    state.counters["references"] = static_cast<double>(places.size());
}
BENCHMARK(BM_LookupInRuntimeIndex)->Unit(benchmark::kMicrosecond);

// The heap the index of the run-time library keeps once built.
void BM_RuntimeIndexMemory(benchmark::State& state)
{
    double megabytes = 0;
    for (auto _ : state) {
        const std::size_t before = ::mallinfo2().uordblks;
        const xref::Index index = RuntimeIndex();
        megabytes = static_cast<double>(::mallinfo2().uordblks - before) / (1024.0 * 1024.0);
        benchmark::DoNotOptimize(index.EntityCount());
    }
    state.counters["heap_MB"] = megabytes;
}
BENCHMARK(BM_RuntimeIndexMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
