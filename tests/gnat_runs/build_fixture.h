// A tool runner in a private directory, with a host that records what the
// run asked of the window, scripted message boxes, and stand-in tools that
// a test writes into a directory put first on PATH.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "IDEmain/tool_runner.h"
#include "tests/support/scripted_dialogs.h"

namespace buildtest {

// The lines decoded as the Error messages window decodes them, one string each.
QStringList Texts(const gnat::OutputLines& lines);

class RecordingHost : public idemain::ToolRunHost {
public:
    void ShowErrorLines(const gnat::OutputLines& lines, const QString& buildDir) override
    {
        events << QStringLiteral("lines %1 in %2").arg(lines.size()).arg(buildDir);
        shownLines = Texts(lines);
    }
    void CompileStarted() override { events << QStringLiteral("started"); }
    void CompileEnded(bool showErrors) override
    {
        events << (showErrors ? QStringLiteral("ended, errors shown") : QStringLiteral("ended"));
    }

    QStringList events;
    QStringList shownLines;
};

class BuildTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A file in the test's directory (or below it), with the given text.
    QString WriteFile(const QString& name, const QByteArray& text);
    QString FilePath(const QString& name) const { return dir_.filePath(name); }
    QString Dir() const { return dir_.path() + "/"; }
    // Puts a shell script named name first on PATH, executable unless told.
    void WriteStandIn(const QString& name, const QByteArray& script, bool executable = true);
    QString StandInPath(const QString& name) const { return standIns_.filePath(name); }
    // The last run's kept lines.
    QStringList ErrorLines() const { return Texts(build->ErrorLines); }
    // Runs a built program and returns what it printed.
    static std::string RunProgram(const QString& path);
    // The plan of the tool and switches of command, split on blanks, on
    // source (a full name), in its folder, as a single-file plan is made.
    static gnat::BuildPlan PlanOf(const QString& command, const QString& source);
    // Runs plan and waits until the runner has called what follows the run,
    // which it must do once; a run that could not begin calls nothing.
    void Compile(const gnat::BuildPlan& plan);

    RecordingHost host;
    guitest::ScriptedDialogs dialogs;
    std::unique_ptr<idemain::ToolRunner> build;
    int runsOver = 0;  // the calls of what follows a run

private:
    QTemporaryDir dir_;
    QTemporaryDir standIns_;
    QByteArray oldPath_;
};

}  // namespace buildtest
