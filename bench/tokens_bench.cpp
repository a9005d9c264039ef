// The token dump of `kestrix-tools tokens` in memory beside a byte loop and
// the bare lexer, over the first 2 MB of whole files of the run-time library
// repeated 1, 4 and 16 times, so that the cost of formatting the lines shows
// apart from that of reading the text.
#include <benchmark/benchmark.h>

#include <streambuf>
#include <string>

#include "cli/token_dump.h"
#include "tests/support/gnat_corpus.h"

namespace {

// The first whole files of the run-time library that reach 2 MB, copies
// times over.
std::string Corpus(int copies)
{
    std::string once;
    for (const auto& file : testsupport::GnatRuntimeSources()) {
        if (once.size() >= (std::size_t{2} << 20))
            break;
        once += file.text;
    }
    std::string text;
    for (int i = 0; i < copies; ++i)
        text += once;
    return text;
}

// Takes what is written and counts it, as /dev/null would.
class CountingBuffer : public std::streambuf {
public:
    std::size_t bytes = 0;

protected:
    std::streamsize xsputn(const char*, std::streamsize n) override
    {
        bytes += static_cast<std::size_t>(n);
        return n;
    }
};

void SetSize(benchmark::State& state, const std::string& text)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["MB"] = double(text.size()) / 1e6;
}

void BM_TokenDump(benchmark::State& state)
{
    const std::string text = Corpus(static_cast<int>(state.range(0)));
    CountingBuffer sink;
    std::ostream out(&sink);
    for (auto _ : state) {
        adatools::Lexer lexer;
        cli::DumpTokens(lexer, text, out);
    }
    SetSize(state, text);
    state.counters["out_MB"] = double(sink.bytes) / double(state.iterations()) / 1e6;
}
BENCHMARK(BM_TokenDump)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

// The lexer alone: what the dump costs before it writes anything.
void BM_TokensOnly(benchmark::State& state)
{
    const std::string text = Corpus(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        adatools::Lexer lexer;
        std::size_t pos = 1;
        adatools::TTokenKind kind;
        std::string_view token;
        do
            lexer.GetToken(text, pos, kind, token);
        while (kind != adatools::tkEndOfText);
        benchmark::DoNotOptimize(token.data());
    }
    SetSize(state, text);
}
BENCHMARK(BM_TokensOnly)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

// The peer: one pass that reads every byte and carries a value from each to
// the next, so that no byte can be skipped.
void BM_ByteLoop(benchmark::State& state)
{
    const std::string text = Corpus(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        unsigned hash = 0;
        for (const char c : text)
            hash = hash * 31 + static_cast<unsigned char>(c);
        benchmark::DoNotOptimize(hash);
    }
    SetSize(state, text);
}
BENCHMARK(BM_ByteLoop)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace
