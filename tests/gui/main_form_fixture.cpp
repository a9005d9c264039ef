/*
 * Drives the real program for the window tests: each test gets its own directory for settings and
 * sources, and Start builds the program on top of it, so a settings file must be written before
 * Start. The helpers act through the same menu items and events a user would, then serve the event
 * loop until the effects have arrived. Compiler runs are real processes too, with a shell script
 * found first on PATH in place of gnatmake. PATH and XDG_CONFIG_HOME belong to the whole process,
 * so these tests cannot share it in parallel.
 */
#include "tests/gui/main_form_fixture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMdiArea>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include "Editor/editor_text.h"
#include "IDEmain/frame_menus.h"
#include "IDEmain/disk_watch.h"
#include "IDEmain/window_list.h"

namespace guitest {

void MainFormTest::SetUp()
{
    ASSERT_TRUE(dir_.isValid());
    // Made in advance because QFile creates no missing folders: WriteSettingsFile could not open
    // its file otherwise.
    QDir(dir_.path()).mkpath(QStringLiteral("config/Kestrix"));
    QDir(dir_.path()).mkpath(QStringLiteral("files"));
    qputenv("XDG_CONFIG_HOME", (dir_.path() + QStringLiteral("/config")).toLocal8Bit());
}

void MainFormTest::TearDown()
{
    // Destroyed before the check, so that a box shown while the windows go down is counted as
    // well.
    program_.reset();
    dialogs.VerifyAllSeen();
}

void MainFormTest::Start(const QStringList& commandLineFiles)
{
    program_ = std::make_unique<idemain::Program>(commandLineFiles);
    Form().show();
    Form().activateWindow();
    Settle();
    ASSERT_NE(Form().ErrorsWindow(), nullptr) << "start-up actions did not run";
}

bool MainFormTest::CloseMainForm()
{
    Form().ExitMenuClick();
    Settle();
    return !Form().isVisible();
}

void MainFormTest::Settle()
{
    // Handling one event can post further ones, so a single pass may stop short of the end of a
    // chain.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

void MainFormTest::AwaitToolRun()
{
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Form().ToolRunner().Compiling; }, 120000)) << "the tool run did not end";
}

QStringList MainFormTest::WatchedFiles()
{
    QStringList files = Form().FileWatch().Watched();
    // Sorted so that a test can compare the list whatever order the watch reports.
    files.sort();
    return files;
}

QString MainFormTest::FilePath(const QString& name) const { return dir_.path() + QStringLiteral("/files/") + name; }

QString MainFormTest::WriteFile(const QString& name, const QByteArray& bytes)
{
    const QString path = FilePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QByteArray MainFormTest::ReadBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads the same as an empty one.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void MainFormTest::WriteStandInGnatmake(const QString& folder, const QByteArray& body)
{
    QDir().mkpath(folder);
    QFile script(folder + QStringLiteral("/gnatmake"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n" + body);
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void MainFormTest::RebuildWithStandIn(editor::TEditChild* child, const QByteArray& script,
                                      const std::function<void()>& during)
{
    const QString folder = dir_.path() + QStringLiteral("/stand-in");
    WriteStandInGnatmake(folder, script);
    const QByteArray path = qgetenv("PATH");
    // With PATH "/usr/bin" this gives "<folder>:/usr/bin": the script hides the real gnatmake,
    // while other programs are still found.
    qputenv("PATH", QFile::encodeName(folder) + ":" + path);
    Form().MdiArea()->setActiveSubWindow(child);
    // Queued before the trigger, it runs as soon as events are served, at the latest in the wait
    // below if the run is still going.
    if (during)
        QTimer::singleShot(0, during);
    Form().Frame().FullRebuildMenu->trigger();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Form().ToolRunner().Compiling; }, 10000));
    // Restored only after the wait, once the run has ended.
    qputenv("PATH", path);
}

void MainFormTest::MarkBuilt(editor::TEditChild* child)
{
    RebuildWithStandIn(child, "exit 0\n", {});
    EXPECT_EQ(Form().ToolRunner().LastBuiltId, child->ChildId());
}

void MainFormTest::DuringACompilerRun(editor::TEditChild* child, const std::function<void()>& body)
{
    // Opened for reading and writing, the FIFO neither waits for the
    // stand-in nor ends its input before the line that lets it go on.
    const QString fifo = dir_.path() + QStringLiteral("/go");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const int go = ::open(QFile::encodeName(fifo).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(go, 0);
    bool ran = false;
    // The script's last command is this read, so a line received makes it exit with 0, a
    // successful build.
    RebuildWithStandIn(child, "read line < '" + QFile::encodeName(fifo) + "'\n", [&] {
        EXPECT_TRUE(Form().ToolRunner().Compiling);
        body();
        ran = true;
        EXPECT_EQ(::write(go, "\n", 1), 1);
    });
    EXPECT_TRUE(ran) << "the run was over before body";
    ::close(go);
    // A second call in the same test makes the FIFO under the same name, which mkfifo refuses
    // while one exists.
    QFile::remove(fifo);
}

editor::TEditChild* MainFormTest::OpenBuiltEditor()
{
    editor::TEditChild* built =
        Form().Children().OpenChild(WriteFile(QStringLiteral("built.adb"), "procedure Built is begin null; end Built;\n"));
    MarkBuilt(built);
    return built;
}

QString MainFormTest::SettingsPath() const { return dir_.path() + QStringLiteral("/config/Kestrix/Kestrix.conf"); }

void MainFormTest::WriteSettingsFile(const QByteArray& ini)
{
    QFile file(SettingsPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ini);
}

void MainFormTest::TypeText(editor::TEditChild* child, const QString& text)
{
    // Inserting over the selection keeps the undo history and marks the document modified;
    // setPlainText would reset both.
    child->Edit->selectAll();
    child->Edit->insertPlainText(text);
}

QString MainFormTest::TextOf(editor::TEditChild* child) { return editor::EditorText(*child->Edit); }

QStringList MainFormTest::WindowEntries()
{
    QStringList entries;
    for (const QAction* item : Form().Frame().WindowMenu->actions()) {
        if (idemain::IsWindowEntry(item->text().toStdString()))
            entries.append(item->text());
    }
    return entries;
}

QStringList MainFormTest::MenuBarTitles()
{
    QStringList titles;
    for (const QAction* item : Form().menuBar()->actions())
        titles.append(item->text());
    return titles;
}

}  // namespace guitest
