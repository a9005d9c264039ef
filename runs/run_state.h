// A run of the user's program: the console launcher conpause, started from
// kestrix's own directory, watched through its process handle, and halted
// on demand. The main window owns one, wires Run Program and Halt Program
// to it and restores its commands and caption when it signals the end.
#pragma once

#include <memory>
#include <string>
#include <sys/types.h>

#include <QCoreApplication>
#include <QObject>
#include <QString>

#include "runs/handover_file.h"

namespace platform {

class ProcessEnd;

class RunState : public QObject {
    Q_OBJECT

public:
    // launcherDir holds conpause; handoverPath is the file it writes the
    // program's pid to.
    explicit RunState(QString launcherDir = QCoreApplication::applicationDirPath(),
                      QString handoverPath = HandoverFilePath(), QObject* parent = nullptr);
    // Ends a run still going, so that no program outlives kestrix, and waits
    // for the launchers to end; emits nothing, as the receivers may be gone.
    ~RunState() override;

    // Starts conpause with program (a full path), in the program's folder,
    // in a session of its own; its end is then watched. Returns an empty
    // string when the run has begun, else the message to show ("Invalid
    // filename" for an empty program, "Couldn't find conpause", "Couldn't
    // start conpause (error N)") and nothing has changed. A run still going
    // is halted first: a launcher is never left unwatched.
    QString Run(const QString& program);

    bool IsRunning() const { return launcher_ != nullptr; }
    pid_t LauncherPid() const;

    // Ends the run: reads the hand-over pid and puts "0" back; terminates
    // that process's group only when it is the program this run started;
    // then terminates the launcher, whose end takes the program and its
    // console with it. The launcher is reaped once it has ended, and killed
    // when it has not after a grace time; nothing waits for it here. Emits
    // Ended(). Does nothing without a run.
    void Halt();

signals:
    // The run is over: halted, or the launcher ended by itself.
    void Ended();

private:
    void EndRun();
    void EndLauncher();

    QString launcherDir_;
    QString handoverPath_;
    ProcessEnd* launcher_ = nullptr;  // the run's real handle: our unreaped child, a child object of this
    std::string marker_;              // what the program's environment carries
};

}  // namespace platform
