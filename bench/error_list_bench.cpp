// Listing a tool's output in the Error messages window, offscreen: the
// filter's pass, the model and the first paint of the list, for a million
// message lines, for one line of 50 MB, and for 100,000 messages; the
// counts and the marks in an open editor of 100,000 messages; a keystroke
// in a 10 MB text with and without 10,000 marks; F8 over 10,000 messages.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QListView>
#include <QTemporaryDir>

#include "Editor/edit_child.h"
#include "ErrList/errors_window.h"
#include "IDEmain/child_windows.h"
#include "IDEmain/frame_menus.h"
#include "IDEmain/main_form.h"
#include "IDEmain/message_places.h"
#include "IDEmain/program.h"
#include "gnat/message_walk.h"
#include "gnat/output_filter.h"

namespace {

class Windows {
public:
    Windows()
    {
        program_.MainForm().show();
        QApplication::processEvents();
    }
    idemain::TMainForm& Form() { return program_.MainForm(); }
    errlist::TErrors& Errors() { return *program_.MainForm().ErrorsWindow(); }
    QString Dir() const { return dir_.path() + QLatin1Char('/'); }
    // An editor on the file name in the windows' folder, holding text.
    editor::TEditChild* Open(const QString& name, const QByteArray& text)
    {
        QFile file(Dir() + name);
        file.open(QIODevice::WriteOnly);
        file.write(text);
        file.close();
        return Form().Children().OpenChild(Dir() + name);
    }

private:
    QTemporaryDir dir_;
    idemain::Program program_;
};

void CloseWithoutQuestions(editor::TEditChild* child)
{
    child->Edit->document()->setModified(false);
    child->close();
    QApplication::processEvents();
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

// The windows live until main ends them, before the application goes.
std::unique_ptr<Windows>& WindowsHolder()
{
    static std::unique_ptr<Windows> windows;
    return windows;
}

Windows& TheWindows()
{
    if (!WindowsHolder())
        WindowsHolder() = std::make_unique<Windows>();
    return *WindowsHolder();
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
    errlist::TErrors& errors = TheWindows().Errors();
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

// What follows a build of count messages on the lines of an open editor:
// the list, the counts and the marks.
void BM_ListCountAndMarkMessages(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Windows& windows = TheWindows();
    editor::TEditChild* child = windows.Open(QStringLiteral("x.adb"), LinesOfText(count));
    const gnat::OutputLines lines = gnat::KeptOutputLines(MessagesOnLines(count, count));
    idemain::MessagePlaces places;
    for (auto _ : state) {
        windows.Errors().SetLines(lines, windows.Dir());
        benchmark::DoNotOptimize(gnat::CountMessages(lines));
        places.SetLines(lines, windows.Dir(), {child});
    }
    places.SetLines({}, windows.Dir(), {child});
    CloseWithoutQuestions(child);
}
BENCHMARK(BM_ListCountAndMarkMessages)->Arg(100'000)->Unit(benchmark::kMillisecond);

// One key typed in the middle of a 10 MB text holding state.range(0)
// marks, with the events it causes processed.
void BM_KeystrokeWithMarks(benchmark::State& state)
{
    constexpr int kLines = (10 << 20) / 38;
    Windows& windows = TheWindows();
    editor::TEditChild* child = windows.Open(QStringLiteral("x.adb"), LinesOfText(kLines));
    idemain::MessagePlaces places;
    if (state.range(0) > 0)
        places.SetLines(gnat::KeptOutputLines(MessagesOnLines(static_cast<int>(state.range(0)), kLines)), windows.Dir(), {child});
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
    places.SetLines({}, windows.Dir(), {child});
    CloseWithoutQuestions(child);
}
BENCHMARK(BM_KeystrokeWithMarks)->Arg(0)->Arg(10'000)->Unit(benchmark::kMicrosecond);

// One F8 over 10,000 listed messages of an open, marked editor: the walk,
// the selection and the jump; past the last message the walk starts again.
void BM_NextMessage(benchmark::State& state)
{
    constexpr int kMessages = 10'000;
    Windows& windows = TheWindows();
    editor::TEditChild* child = windows.Open(QStringLiteral("x.adb"), LinesOfText(kMessages));
    const gnat::OutputLines lines = gnat::KeptOutputLines(MessagesOnLines(kMessages, kMessages));
    idemain::MessagePlaces places;
    places.SetLines(lines, windows.Dir(), {child});
    windows.Errors().SetLines(lines, windows.Dir());
    int walked = 0;
    for (auto _ : state) {
        windows.Form().Frame().NextMessageMenu->trigger();
        if (++walked == kMessages) {
            state.PauseTiming();
            windows.Errors().ListBox->clearSelection();
            walked = 0;
            state.ResumeTiming();
        }
    }
    places.SetLines({}, windows.Dir(), {child});
    CloseWithoutQuestions(child);
}
BENCHMARK(BM_NextMessage)->Unit(benchmark::kMicrosecond);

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
