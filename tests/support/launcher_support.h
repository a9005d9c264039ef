// What the tests of the console launcher and of the run state share:
// watching processes, a private directory, and a stand-in terminal command.
#pragma once

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testsupport {

// True when no process has the pid, or only a zombie waiting to be reaped.
bool ProcessGone(pid_t pid);

// Polls condition every few milliseconds until it holds or timeoutMs has
// passed; returns its last value.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 5000);

// A file's text; empty when it cannot be read.
std::string ReadText(const std::string& path);
void WriteText(const std::string& path, const std::string& text);

// The value of the first line "key=value" in text, without its line end;
// empty when there is none.
std::string Field(const std::string& text, const std::string& key);

// A new directory under /tmp whose name holds a blank (a shell would split
// it), removed with everything in it at the end.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Starts program with args, its environment the test's with the changes
// given ("NAME=VALUE" sets, "NAME" removes), standard input /dev/null and
// standard output and error into outputFile. Returns the pid.
pid_t StartWithEnvironment(const std::string& program, const std::vector<std::string>& args,
                           const std::vector<std::string>& changes, const std::string& outputFile);

// Starts "sleep 30" in a process group of its own, as a run's program
// would be, but belonging to no run. Returns its pid, or -1.
pid_t StartUnrelatedSleeper();

// The stand-in terminal (standin_terminal.sh): its files live in a scratch
// directory, and Type() feeds the input of the command it runs.
class StandinTerminal {
public:
    explicit StandinTerminal(std::string script);
    ~StandinTerminal();
    std::vector<std::string> EnvironmentChanges() const;
    // Makes this process's environment hold the changes, so that the
    // launchers it starts use the stand-in.
    void SetEnvironment() const;
    std::string Output() const;
    std::string Title() const;
    pid_t InnerPid() const;  // 0 until the command was started
    void Type(const std::string& text) const;
    void Forget() const;  // removes what the last command left (output, title, pid)

private:
    std::string script_;
    ScratchDir dir_;
    int inputFd_ = -1;
};

// The full name of an executable found on PATH; empty when there is none.
std::string FindOnPath(const std::string& name);

// Waits for the child pid to end and returns its exit code (128 + the
// signal's number when a signal ended it); after timeoutMs kills it and
// returns -1.
int WaitForExit(pid_t pid, int timeoutMs);

// Asks the child pid to end (SIGTERM) and reaps it, killing it when it has
// not ended after timeoutMs. Does nothing for a pid of 0 or less.
void Stop(pid_t pid, int timeoutMs = 10000);

// True once the process has a handler of its own for signal: the program
// is ready to be asked by it to end.
bool CatchesSignal(pid_t pid, int signal);

// Xvfb on a display number no server holds, chosen under a lock the test
// programs share; it tells through a pipe when it is ready, and a client
// is seen to connect (a server that takes none is replaced, twice at most).
// Ended at the end.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::string& xvfb);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    // ":N"; empty when Xvfb did not start.
    const std::string& Name() const { return name_; }

private:
    bool Start(const std::string& xvfb);
    void End();

    pid_t pid_ = -1;
    std::string name_;
};

}  // namespace testsupport
