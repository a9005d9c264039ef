#include "tests/gui/main_form_fixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

#include "Editor/editor_text.h"
#include "IDEmain/window_list.h"

namespace guitest {

void MainFormTest::SetUp()
{
    ASSERT_TRUE(dir_.isValid());
    QDir(dir_.path()).mkpath(QStringLiteral("config/Kestrix"));
    QDir(dir_.path()).mkpath(QStringLiteral("files"));
    qputenv("XDG_CONFIG_HOME", (dir_.path() + QStringLiteral("/config")).toLocal8Bit());
}

void MainFormTest::TearDown()
{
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
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

void MainFormTest::AwaitToolRun()
{
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Form().ToolRunner().Compiling; }, 120000)) << "the tool run did not end";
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
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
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
