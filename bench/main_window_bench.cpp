/*
 * Runs benchmarks against the program's real windows, giving them files and key events.
 * RunBenchmarks sets the environment, creates the application and then runs the benchmarks; the
 * first TheWindows call among them builds the windows, which later calls share through one static
 * holder. That holder is emptied while the application still exists.
 */
#include "bench/main_window_bench.h"

#include <benchmark/benchmark.h>

#include <memory>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextCursor>

#include "Editor/edit_child.h"
#include "IDEmain/main_form.h"
#include "IDEmain/program.h"

namespace bench {
namespace {

class ProgramWindows : public Windows {
public:
    ProgramWindows()
    {
        program_.MainForm().show();
        QApplication::processEvents();
    }
    idemain::TMainForm& Form() override { return program_.MainForm(); }
    QString Folder() const override { return dir_.path() + QLatin1Char('/'); }
    QString WriteFile(const QString& name, const QByteArray& bytes) override
    {
        const QString path = Folder() + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

private:
    // Declared before program_, so the folder is removed only after the windows are gone.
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

}  // namespace

Windows& TheWindows()
{
    std::unique_ptr<Windows>& windows = WindowsHolder();
    if (!windows)
        windows = std::make_unique<ProgramWindows>();
    return *windows;
}

void CloseWithoutQuestions(editor::TEditChild* child)
{
    // Cleared before close, so that the text no longer counts as changed when the window is asked
    // to close.
    child->Edit->document()->setModified(false);
    child->close();
    QApplication::processEvents();
}

void CaretToTheMiddle(editor::TEditChild* child)
{
    QTextCursor cursor = child->Edit->textCursor();
    // characterCount includes the final paragraph separator, so an empty text gives 1 / 2 = 0,
    // still a valid position.
    cursor.setPosition(child->Edit->document()->characterCount() / 2);
    child->Edit->setTextCursor(cursor);
    child->Edit->setFocus();
    QApplication::processEvents();
}

void TypeKey(QWidget* widget)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(widget, &release);
    QApplication::processEvents();
}

int RunBenchmarks(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settings;
    // Must come before the application and SetUpApplication, so that settings are looked up in the
    // temporary folder.
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication app(argc, argv);
    // Benchmarks close windows between runs; that must not make the application quit.
    QApplication::setQuitOnLastWindowClosed(false);
    idemain::SetUpApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    WindowsHolder().reset();
    return 0;
}

}  // namespace bench
