// The editor and the Tools commands in the real windows, on the offscreen
// platform: opening an Ada file of 2.5 to 40 MB, Reformat from the menu on 1 to 16 MB, and
// one keystroke in a small and in a 10 MB text (the two must cost alike).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextCursor>

#include "IDEmain/child_windows.h"
#include "Editor/edit_child.h"
#include "IDEmain/main_form.h"
#include "IDEmain/program.h"
#include "bench/ada_text.h"
#include "bench/resident_memory.h"

namespace {

using bench::AdaText;

class Windows {
public:
    Windows() : program_()
    {
        program_.MainForm().show();
        QApplication::processEvents();
    }
    idemain::TMainForm& Form() { return program_.MainForm(); }
    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir_.path() + QLatin1Char('/') + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

private:
    QTemporaryDir dir_;
    idemain::Program program_;
};

// The windows live until main ends them, before the application goes: a
// static one would be destroyed after it, and crash on the way out.
std::unique_ptr<Windows>& WindowsHolder()
{
    static std::unique_ptr<Windows> windows;
    return windows;
}

Windows& TheWindows()
{
    std::unique_ptr<Windows>& windows = WindowsHolder();
    if (!windows)
        windows = std::make_unique<Windows>();
    return *windows;
}

void CloseWithoutQuestions(editor::TEditChild* child)
{
    child->Edit->document()->setModified(false);
    child->close();
    QApplication::processEvents();
}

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
    QTextCursor cursor = child->Edit->textCursor();
    cursor.setPosition(child->Edit->document()->characterCount() / 2);
    child->Edit->setTextCursor(cursor);
    child->Edit->setFocus();
    QApplication::processEvents();
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(child->Edit, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(child->Edit, &release);
        QApplication::processEvents();
    }
    CloseWithoutQuestions(child);
}
BENCHMARK(BM_KeystrokeInText)->Arg(10 << 10)->Arg(10 << 20)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    idemain::SetUpApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    WindowsHolder().reset();
    return 0;
}
