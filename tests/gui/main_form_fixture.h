// A fixture that starts the program's windows in a private settings
// directory, with every box and dialog scripted.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QStringList>
#include <QTemporaryDir>

#include "Editor/edit_child.h"
#include "IDEmain/child_windows.h"
#include "IDEmain/main_form.h"
#include "IDEmain/program.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/qt_printers.h"

namespace guitest {

class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the windows, shows the main window and waits for its start-up
    // actions (command-line files opened).
    void Start(const QStringList& commandLineFiles = {});
    idemain::TMainForm& Form() { return program_->MainForm(); }
    // Asks the main window to close as Exit does; true when it closed.
    bool CloseMainForm();

    // A file in the test's own directory, with the given bytes.
    QString WriteFile(const QString& name, const QByteArray& bytes);
    QString FilePath(const QString& name) const;
    static QByteArray ReadBytes(const QString& path);
    // The settings file, written before Start to set up a case.
    QString SettingsPath() const;
    void WriteSettingsFile(const QByteArray& ini);
    QByteArray SettingsFileText() const { return ReadBytes(SettingsPath()); }

    // Replaces the whole text as typing would: the editor becomes modified.
    static void TypeText(editor::TEditChild* child, const QString& text);
    // The editor's text and the captions of the Window list's entries.
    static QString TextOf(editor::TEditChild* child);
    QStringList WindowEntries();
    // Titles of the menus in the menu bar, and the File menu shown there.
    QStringList MenuBarTitles();
    static void Settle();
    // Serves events until no tool run is under way: a build command
    // returns as its tool starts, and what follows comes at its end.
    void AwaitToolRun();

    // States no command reaches yet: a compiler run under way, a program built.
    void SetCompiling(bool compiling) { Form().tools_->Compiling = compiling; }
    void SetLastBuiltId(int childId) { Form().tools_->LastBuiltId = childId; }

    ScriptedDialogs dialogs;

private:
    QTemporaryDir dir_;
    std::unique_ptr<idemain::Program> program_;
};

}  // namespace guitest
