// The editor and the Tools commands in the real windows, on the offscreen
// platform: opening an Ada file of 2.5 to 40 MB, Reformat from the menu on 1 to
// 16 MB, one keystroke in a small and in a 10 MB text (the two must cost
// alike), and the caret moved on a short and on a 64 KB line.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>

#include "IDEmain/child_windows.h"
#include "Editor/edit_child.h"
#include "IDEmain/main_form.h"
#include "bench/ada_text.h"
#include "bench/main_window_bench.h"
#include "bench/resident_memory.h"

namespace {

using bench::AdaText;

using bench::CloseWithoutQuestions;
using bench::TheWindows;
using bench::Windows;

// Argument: the size in units of 2.5 MB (1, 4 and 16 give 2.5, 10 and 40
// MB). The counter is what the process grew by over the open, for each
// megabyte of text, in the iteration that grew it most (the later ones
// reuse the heap the first one left): the open editor, and whatever of the
// file's contents the heap keeps after they are given back.
void BM_OpenFile(benchmark::State& state)
{
    Windows& windows = TheWindows();
    const qsizetype size = qsizetype(state.range(0)) * (10 << 20) / 4;
    const QString path = windows.WriteFile("big.adb", AdaText(size));
    double held = 0;
    for (auto _ : state) {
        const double before = bench::ResidentBytes();
        editor::TEditChild* child = windows.Form().Children().OpenChild(path);
        QApplication::processEvents();  // the first layout and paint
        state.PauseTiming();
        held = std::max(held, bench::ResidentBytes() - before);
        CloseWithoutQuestions(child);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["held_MB_per_MB"] = held / double(size);
}
BENCHMARK(BM_OpenFile)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(3);

// Arguments: the size in megabytes, then 1 when the text is already
// formatted (reformatted once, untimed). The text as written changes the
// indentation of nearly every line and splits a few.
void BM_ReformatFromTheMenu(benchmark::State& state)
{
    Windows& windows = TheWindows();
    const qsizetype size = qsizetype(state.range(0)) << 20;
    editor::TEditChild* child = windows.Form().Children().OpenChild(windows.WriteFile("one.adb", AdaText(size)));
    if (state.range(1)) {
        windows.Form().Frame().ReformatMenu->trigger();
        child->Edit->document()->setModified(false);
    }
    for (auto _ : state) {
        windows.Form().Frame().ReformatMenu->trigger();
        QApplication::processEvents();
        state.PauseTiming();
        if (child->Edit->document()->isModified())
            child->UndoMenuClick();
        state.ResumeTiming();
    }
    CloseWithoutQuestions(child);
    state.SetBytesProcessed(state.iterations() * size);
    state.SetLabel(state.range(1) ? "already formatted" : "as written");
}
BENCHMARK(BM_ReformatFromTheMenu)
    ->Args({1, 0})
    ->Args({4, 0})
    ->Args({16, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// One key typed in the middle of a text of state.range(0) bytes, with the
// events it causes (layout, the modified flag, the menus) processed.
void BM_KeystrokeInText(benchmark::State& state)
{
    Windows& windows = TheWindows();
    editor::TEditChild* child = windows.Form().Children().OpenChild(
        windows.WriteFile(QStringLiteral("type%1.adb").arg(state.range(0)), AdaText(state.range(0))));
    bench::CaretToTheMiddle(child);
    for (auto _ : state)
        bench::TypeKey(child->Edit);
    CloseWithoutQuestions(child);
}
BENCHMARK(BM_KeystrokeInText)->Arg(10 << 10)->Arg(10 << 20)->Unit(benchmark::kMicrosecond);

// The caret moved by one character in the middle of one line of
// state.range(0) characters, TABs among them, with the status bar's line
// and column shown for it (the column counted as the compiler counts).
void BM_CaretMoveOnALongLine(benchmark::State& state)
{
    Windows& windows = TheWindows();
    QByteArray line = "   X := ";
    while (line.size() < state.range(0))
        line += "\tY := Y + 1;";
    editor::TEditChild* child = windows.Form().Children().OpenChild(
        windows.WriteFile(QStringLiteral("line%1.adb").arg(state.range(0)), line + "\n"));
    QTextCursor cursor = child->Edit->textCursor();
    cursor.setPosition(int(line.size() / 2));
    child->Edit->setTextCursor(cursor);
    child->Edit->setFocus();
    QApplication::processEvents();
    Qt::Key key = Qt::Key_Right;
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(child->Edit, &press);
        QApplication::processEvents();
        key = key == Qt::Key_Right ? Qt::Key_Left : Qt::Key_Right;
    }
    state.SetLabel(windows.Form().CaretPlaceText().toStdString());
    CloseWithoutQuestions(child);
}
BENCHMARK(BM_CaretMoveOnALongLine)->Arg(1 << 10)->Arg(1 << 16)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
