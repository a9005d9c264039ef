// The editor and the Tools commands in the real windows, on the offscreen
// platform: opening a 10 MB Ada file, Reformat from the menu on 1 MB, and
// one keystroke in a small and in a 10 MB text (the two must cost alike),
// and the caret moved on a short and on a 64 KB line.
#include <benchmark/benchmark.h>


#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>

#include "IDEmain/child_windows.h"
#include "Editor/edit_child.h"
#include "IDEmain/main_form.h"
#include "bench/ada_text.h"
#include "bench/main_window_bench.h"

namespace {

using bench::AdaText;

using bench::CloseWithoutQuestions;
using bench::TheWindows;
using bench::Windows;

void BM_OpenTenMegabyteFile(benchmark::State& state)
{
    Windows& windows = TheWindows();
    const QString path = windows.WriteFile("big.adb", AdaText(10 << 20));
    for (auto _ : state) {
        editor::TEditChild* child = windows.Form().Children().OpenChild(path);
        QApplication::processEvents();  // the first layout and paint
        state.PauseTiming();
        CloseWithoutQuestions(child);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * (10 << 20));
}
BENCHMARK(BM_OpenTenMegabyteFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// Argument: 1 when the text is already formatted (reformatted once, untimed).
void BM_ReformatOneMegabyteFromTheMenu(benchmark::State& state)
{
    Windows& windows = TheWindows();
    editor::TEditChild* child = windows.Form().Children().OpenChild(windows.WriteFile("one.adb", AdaText(1 << 20)));
    if (state.range(0)) {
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
    state.SetBytesProcessed(state.iterations() * (1 << 20));
    state.SetLabel(state.range(0) ? "already formatted" : "as written");
}
BENCHMARK(BM_ReformatOneMegabyteFromTheMenu)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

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
