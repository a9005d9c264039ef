// The editor and the Tools commands in the real windows, on the offscreen
// platform: opening a 10 MB Ada file, Reformat from the menu on 1 MB, and
// one keystroke in a small and in a 10 MB text (the two must cost alike),
// and the caret moved on a short and on a 64 KB line.
#include <benchmark/benchmark.h>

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
