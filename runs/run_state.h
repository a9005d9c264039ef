// A run of the user's program: the console launcher conpause, started from
// kestrix's own directory, watched by a 100 ms timer, and halted on demand.
// The main window owns one, wires Run Program and Halt Program to it and
// restores its commands and caption when it signals the end.
#pragma once

#include <string>
#include <sys/types.h>

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QTimer>

#include "runs/handover_file.h"

namespace platform {

// The program built from a source: its path without the extension, which
// must stand in the file's own name (hello.adb gives hello). Empty when the
// name has no extension.
QString ProgramPathOf(const QString& sourceFile);

class RunState : public QObject {
    Q_OBJECT

public:
    // launcherDir holds conpause; handoverPath is the file it writes the
    // program's pid to.
    explicit RunState(QString launcherDir = QCoreApplication::applicationDirPath(),
                      QString handoverPath = HandoverFilePath(), QObject* parent = nullptr);
    // Ends a run still going, so that no program outlives kestrix; emits
    // nothing, as the receivers may be gone.
    ~RunState() override;

    // Starts conpause with the program built from sourceFile, in the
    // source's directory, in a session of its own; the timer then watches
    // it. Returns an empty string when the run has begun, else the message
    // to show ("Invalid filename", "Couldn't find conpause", "Couldn't
    // start conpause (error N)") and nothing has changed. A run still going
    // is halted first: a launcher is never left unwatched.
    QString Run(const QString& sourceFile);

    bool IsRunning() const { return launcher_ > 0; }
    pid_t LauncherPid() const { return launcher_; }

    // Ends the run: reads the hand-over pid and puts "0" back; terminates
    // that process's group only when it is the program this run started;
    // then terminates the launcher, whose end takes the program and its
    // console with it, and reaps it. Emits Ended(). Does nothing without a
    // run.
    void Halt();

signals:
    // The run is over: halted, or the launcher ended (found by the timer).
    void Ended();

private:
    void OnTimer();
    void EndRun();
    void EndLauncher();

    QString launcherDir_;
    QString handoverPath_;
    QTimer timer_;
    pid_t launcher_ = 0;          // the run's real handle: our unreaped child
    bool launcherReaped_ = false;
    std::string marker_;          // what the program's environment carries
};

}  // namespace platform
