// Reading and saving a 10 MB Ada file: format detection, decoding, encoding
// and the atomic write, as opening and saving a large file in an editor do;
// the save in place of a hard-linked file, with the span in which that
// file is neither old nor new; and telling whether a file is still the
// version read.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

#include "fileio/file_replace.h"

#include "tests/support/gnat_corpus.h"
#include "textfile/text_file.h"

namespace {

constexpr qsizetype kFileBytes = 10 * 1024 * 1024;

// About 10 MB of real Ada text from the GNAT run-time library, its lines
// ending in CR LF when crlf is set.
QByteArray LargeAdaText(bool crlf)
{
    QByteArray text;
    text.reserve(kFileBytes + kFileBytes / 10);
    while (text.size() < kFileBytes) {
        for (const auto& file : testsupport::GnatRuntimeSources()) {
            text.append(file.text.data(), static_cast<qsizetype>(file.text.size()));
            if (text.size() >= kFileBytes)
                break;
        }
        if (testsupport::GnatRuntimeSources().empty())
            text.append("procedure P is begin null; end P;\n");
    }
    return crlf ? text.replace("\n", "\r\n") : text;
}

void BM_DetectAndDecode(benchmark::State& state)
{
    const QByteArray bytes = LargeAdaText(state.range(0) != 0);
    for (auto _ : state) {
        const auto format = platform::TextFileFormat::Detect(bytes);
        benchmark::DoNotOptimize(format.Decode(bytes).constData());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DetectAndDecode)->Arg(0)->Arg(1)->ArgName("crlf")->Unit(benchmark::kMillisecond);

void BM_Encode(benchmark::State& state)
{
    const QByteArray bytes = LargeAdaText(state.range(0) != 0);
    const auto format = platform::TextFileFormat::Detect(bytes);
    const QString text = format.Decode(bytes);
    for (auto _ : state)
        benchmark::DoNotOptimize(format.Encode(text).constData());
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_Encode)->Arg(0)->Arg(1)->ArgName("crlf")->Unit(benchmark::kMillisecond);

void BM_ReadTextFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("large.adb");
    const QByteArray bytes = LargeAdaText(false);
    platform::WriteFileAtomically(path, bytes);
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::ReadTextFile(path, nullptr));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ReadTextFile)->Unit(benchmark::kMillisecond);

void BM_WriteFileAtomically(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("large.adb");
    const QByteArray bytes = LargeAdaText(false);
    for (auto _ : state) {
        const QString error = platform::WriteFileAtomically(path, bytes);
        if (!error.isEmpty())
            state.SkipWithError(error.toStdString().c_str());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_WriteFileAtomically)->Unit(benchmark::kMillisecond);

// A file with a second hard link is saved in place after a backup copy.
void BM_SaveInPlace(benchmark::State& state)
{
    QTemporaryDir dir;
    const std::string path = QFile::encodeName(dir.filePath("large.adb")).toStdString();
    const QByteArray bytes = LargeAdaText(false);
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    fileio::ReplaceFile(path, text);
    ::link(path.c_str(), (path + ".link").c_str());
    for (auto _ : state) {
        const std::string error = fileio::ReplaceFile(path, text);
        if (!error.empty())
            state.SkipWithError(error.c_str());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_SaveInPlace)->Unit(benchmark::kMillisecond);

// The span of a save in place in which the file is neither old nor new, to
// a process that is killed: from the first byte of the new text written over
// the old to its cut to length, as the replace routine writes it.
void BM_InPlaceMixedSpan(benchmark::State& state)
{
    QTemporaryDir dir;
    const std::string path = QFile::encodeName(dir.filePath("large.adb")).toStdString();
    const QByteArray bytes = LargeAdaText(false);
    fileio::ReplaceFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    for (auto _ : state) {
        for (qsizetype at = 0; at < bytes.size();) {
            const ssize_t put = ::pwrite(fd, bytes.constData() + at, static_cast<std::size_t>(bytes.size() - at), at);
            if (put <= 0) {
                state.SkipWithError("write failed");
                break;
            }
            at += put;
        }
        benchmark::DoNotOptimize(::ftruncate(fd, bytes.size()));
    }
    ::close(fd);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_InPlaceMixedSpan)->Unit(benchmark::kMillisecond);

// The check an editor makes at each activation and Save: by the stamps
// alone (compare=0), or, within the stamps' resolution of the last write,
// by reading the file and comparing it with the bytes held (compare=1).
void BM_CheckDiskVersion(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("large.adb");
    const QByteArray bytes = LargeAdaText(false);
    platform::WriteFileAtomically(path, bytes);
    const std::string name = QFile::encodeName(path).toStdString();
    std::optional<fileio::FileStamp> known = fileio::StampFile(name);
    if (state.range(0) == 0)
        known->taken = {known->changed.seconds + fileio::kStampUncertaintySeconds + 1, 0};
    else
        known->taken = known->changed;
    const std::string_view held(bytes.constData(), std::size_t(bytes.size()));
    for (auto _ : state) {
        if (fileio::CheckDiskVersion(name, known, held).version != fileio::DiskVersion::Same)
            state.SkipWithError("the file was taken for another version");
    }
    if (state.range(0) != 0)
        state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_CheckDiskVersion)->Arg(0)->Arg(1)->ArgName("compare")->Unit(benchmark::kMicrosecond);

}  // namespace
