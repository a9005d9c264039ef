// Listing a tool's output in the Error messages window, offscreen: the
// filter's pass, the model and the first paint of the list, for a million
// message lines, for one line of 50 MB (and the jump from it), and for
// 100,000 messages; the counts and the marks in an open editor of 100,000
// messages; a keystroke in a 10 MB text with and without 10,000 marks; F8
// over 10,000 messages.
#include <benchmark/benchmark.h>

#include <string>

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QListView>

#include "Editor/edit_child.h"
#include "ErrList/errors_window.h"
#include "IDEmain/child_windows.h"
#include "IDEmain/frame_menus.h"
#include "IDEmain/main_form.h"
#include "IDEmain/message_places.h"
#include "gnat/message_walk.h"
#include "gnat/output_filter.h"
#include "bench/main_window_bench.h"

namespace {

using bench::CloseWithoutQuestions;

QString Dir() { return bench::TheWindows().Folder(); }

errlist::TErrors& Errors() { return *bench::TheWindows().Form().ErrorsWindow(); }

// An editor on the file name in the windows' folder, holding text.
editor::TEditChild* Open(const QString& name, const QByteArray& text)
{
    return bench::TheWindows().Form().Children().OpenChild(bench::TheWindows().WriteFile(name, text));
}

// A text of lines lines, each about 40 characters.
QByteArray LinesOfText(int lines) { return QByteArray("   X := X + 1;  -- a line of the text\n").repeated(lines); }

// count messages naming x.adb, spread evenly over its first lines lines.
std::string MessagesOnLines(int count, int lines)
{
    std::string output;
    for (int k = 0; k < count; ++k)
        output += "x.adb:" + std::to_string(1 + static_cast<long long>(k) * lines / count) + ":4: warning: message\n";
    return output;
}

std::string MessageLines(int count)
{
    std::string output;
    for (int k = 1; k <= count; ++k)
        output += "x.adb:" + std::to_string(k) + ":1: warning: message number " + std::to_string(k) + "\n";
    return output;
}

std::string OneLongLine(std::size_t bytes) { return "x.adb:1:1: warning: " + std::string(bytes, 'a') + "\n"; }

// Lists output and paints the list once, as after a run.
void ListOutput(benchmark::State& state, const std::string& output)
{
    errlist::TErrors& errors = Errors();
    errors.show();
    for (auto _ : state) {
        errors.SetLines(gnat::KeptOutputLines(output), QStringLiteral("/src/"));
        errors.ListBox->viewport()->repaint();
        state.PauseTiming();
        errors.SetLines({}, QStringLiteral("/src/"));
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(output.size()));
}

void BM_ListMessageLines(benchmark::State& state) { ListOutput(state, MessageLines(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_ListMessageLines)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_ListOneLongLine(benchmark::State& state) { ListOutput(state, OneLongLine(50u << 20)); }
BENCHMARK(BM_ListOneLongLine)->Unit(benchmark::kMillisecond);

// Enter on the listed line of 50 MB: its place read and the editor's caret put there.
void BM_JumpFromOneLongLine(benchmark::State& state)
{
    editor::TEditChild* child = Open(QStringLiteral("x.adb"), LinesOfText(10));
    errlist::TErrors& errors = Errors();
    errors.SetLines(gnat::KeptOutputLines(OneLongLine(50u << 20)), Dir());
    errors.ListBox->setCurrentIndex(errors.ListBox->model()->index(0, 0));
    for (auto _ : state)
        errors.OnDoubleClick();
    errors.SetLines({}, Dir());
    CloseWithoutQuestions(child);
}
BENCHMARK(BM_JumpFromOneLongLine)->Unit(benchmark::kMillisecond);

// What follows a build of count messages on the lines of an open editor:
// the list, the counts and the marks.
void BM_ListCountAndMarkMessages(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    editor::TEditChild* child = Open(QStringLiteral("x.adb"), LinesOfText(count));
    const gnat::OutputLines lines = gnat::KeptOutputLines(MessagesOnLines(count, count));
    idemain::MessagePlaces places;
    for (auto _ : state) {
        Errors().SetLines(lines, Dir());
        benchmark::DoNotOptimize(gnat::CountMessages(lines));
        places.SetLines(lines, Dir(), {child});
    }
    places.SetLines({}, Dir(), {child});
    CloseWithoutQuestions(child);
}
BENCHMARK(BM_ListCountAndMarkMessages)->Arg(100'000)->Unit(benchmark::kMillisecond);

// One key typed in the middle of a 10 MB text holding state.range(0)
// marks, with the events it causes processed.
void BM_KeystrokeWithMarks(benchmark::State& state)
{
    constexpr int kLines = (10 << 20) / 38;
    editor::TEditChild* child = Open(QStringLiteral("x.adb"), LinesOfText(kLines));
    idemain::MessagePlaces places;
    if (state.range(0) > 0)
        places.SetLines(gnat::KeptOutputLines(MessagesOnLines(static_cast<int>(state.range(0)), kLines)), Dir(), {child});
    bench::CaretToTheMiddle(child);
    for (auto _ : state)
        bench::TypeKey(child->Edit);
    places.SetLines({}, Dir(), {child});
    CloseWithoutQuestions(child);
}
BENCHMARK(BM_KeystrokeWithMarks)->Arg(0)->Arg(10'000)->Unit(benchmark::kMicrosecond);

// One F8 over 10,000 listed messages of an open, marked editor: the walk,
// the selection and the jump; past the last message the walk starts again.
void BM_NextMessage(benchmark::State& state)
{
    constexpr int kMessages = 10'000;
    editor::TEditChild* child = Open(QStringLiteral("x.adb"), LinesOfText(kMessages));
    const gnat::OutputLines lines = gnat::KeptOutputLines(MessagesOnLines(kMessages, kMessages));
    idemain::MessagePlaces places;
    places.SetLines(lines, Dir(), {child});
    Errors().SetLines(lines, Dir());
    int walked = 0;
    for (auto _ : state) {
        bench::TheWindows().Form().Frame().NextMessageMenu->trigger();
        if (++walked == kMessages) {
            state.PauseTiming();
            Errors().ListBox->clearSelection();
            walked = 0;
            state.ResumeTiming();
        }
    }
    places.SetLines({}, Dir(), {child});
    CloseWithoutQuestions(child);
}
BENCHMARK(BM_NextMessage)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
