// A fixture that starts the program's windows in a private settings
// directory, with every box and dialog scripted.
#pragma once

#include <functional>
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

    // A shell script named gnatmake in folder, body after its first line.
    static void WriteStandInGnatmake(const QString& folder, const QByteArray& body);

    // The next two make their states by real compiler runs: a Full Rebuild
    // of child (a body) by a stand-in gnatmake, first on PATH for that run.
    // The stand-in succeeds, so child counts as the editor last built.
    void MarkBuilt(editor::TEditChild* child);
    // body runs while the run is under way: the stand-in waits until body
    // has returned.
    void DuringACompilerRun(editor::TEditChild* child, const std::function<void()>& body);
    // An editor of a body of its own (built.adb), which MarkBuilt can build
    // where the editor a test is about cannot be built.
    editor::TEditChild* OpenBuiltEditor();
    // The files the main window watches for changes by other programs.
    QStringList WatchedFiles();

    ScriptedDialogs dialogs;

private:
    // A Full Rebuild of child by a stand-in gnatmake with script; during, when
    // given, runs while the run is under way.
    void RebuildWithStandIn(editor::TEditChild* child, const QByteArray& script, const std::function<void()>& during);

    QTemporaryDir dir_;
    std::unique_ptr<idemain::Program> program_;
};

}  // namespace guitest
