/*
 * Starts programs by fork and exec and turns the way they ended into an exit code or a text. A
 * close-on-exec pipe tells Spawn whether the exec worked: a failing child writes its errno there,
 * while a successful exec closes the pipe with nothing written. The caller then owns the returned
 * pid: HasEnded looks without collecting it, ReapIfEnded and Reap collect it, and their wait
 * status feeds ExitCodeOf and EndingText.
 */
#include "conpause/child_process.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace conpause {
namespace {

// The pointers borrow the strings' buffers, so strings must outlive them unchanged. The closing
// null ends the list for exec.
std::vector<char*> PointersTo(const std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (const std::string& s : strings)
        pointers.push_back(const_cast<char*>(s.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// In the child between fork and exec: only async-signal-safe calls.
[[noreturn]] void BecomeChild(char* const* argv, char* const* envp, const SpawnOptions& options, int errorFd)
{
    // An ignored signal stays ignored across exec, so the program would otherwise inherit that
    // from its parent.
    for (int signal : {SIGCHLD, SIGTERM, SIGHUP, SIGINT, SIGTTOU, SIGTTIN, SIGTSTP, SIGPIPE, SIGXFSZ})
        ::signal(signal, SIG_DFL);
    if (options.ownProcessGroup) {
        ::setpgid(0, 0);
        // Taking the terminal's foreground lets the program read from it;
        // a group in the background would be stopped by SIGTTIN.
        ::signal(SIGTTOU, SIG_IGN);
        ::tcsetpgrp(STDIN_FILENO, ::getpid());
        ::signal(SIGTTOU, SIG_DFL);
    }
    int error = 0;
    // Done before exec, so a relative program path is resolved in the new directory.
    if (!options.directory.empty() && ::chdir(options.directory.c_str()) != 0)
        error = errno;
    if (error == 0) {
        // execv and execvp both use environ, so a PATH in the given environment also steers the
        // search. Only the child's copy changes.
        environ = const_cast<char**>(envp);
        if (options.searchPath)
            ::execvp(argv[0], argv);
        else
            ::execv(argv[0], argv);
        error = errno;
    }
    [[maybe_unused]] const ssize_t put = ::write(errorFd, &error, sizeof error);
    ::_exit(127);
}

}  // namespace

SpawnResult Spawn(const std::vector<std::string>& argv, const SpawnOptions& options)
{
    // Built before the fork, because the child may not allocate memory.
    std::vector<char*> args = PointersTo(argv);
    std::vector<char*> env = options.environment ? PointersTo(*options.environment) : std::vector<char*>{};
    char* const* envp = options.environment ? env.data() : environ;
    int errorPipe[2];
    if (::pipe2(errorPipe, O_CLOEXEC) != 0)
        return {-1, errno};
    const pid_t pid = ::fork();
    if (pid < 0) {
        // Saved first, since close may overwrite errno.
        const int error = errno;
        ::close(errorPipe[0]);
        ::close(errorPipe[1]);
        return {-1, error};
    }
    if (pid == 0)
        BecomeChild(args.data(), envp, options, errorPipe[1]);
    ::close(errorPipe[1]);
    if (options.ownProcessGroup)
        ::setpgid(pid, pid);  // also here, so the group exists before the parent signals it
    int error = 0;
    ssize_t got;
    do
        got = ::read(errorPipe[0], &error, sizeof error);
    while (got < 0 && errno == EINTR);
    ::close(errorPipe[0]);
    // A whole int means that chdir or exec failed; end of file, with got at 0, means the program
    // is running.
    if (got != static_cast<ssize_t>(sizeof error))
        return {pid, 0};
    // The failed child exits at once and is collected here, so no zombie remains.
    Reap(pid);
    return {-1, error};
}

int ExitCodeOf(int waitStatus)
{
    if (WIFEXITED(waitStatus))
        return WEXITSTATUS(waitStatus);
    // The shell's convention: SIGKILL, signal 9, gives 137.
    if (WIFSIGNALED(waitStatus))
        return 128 + WTERMSIG(waitStatus);
    return 1;
}

std::string EndingText(int waitStatus)
{
    if (WIFEXITED(waitStatus))
        return WEXITSTATUS(waitStatus) == 0 ? std::string()
                                            : "Program exited with code " + std::to_string(WEXITSTATUS(waitStatus));
    if (!WIFSIGNALED(waitStatus))
        return {};
    const int signal = WTERMSIG(waitStatus);
    // The description in English whatever the locale, as every other text
    // of the launcher is.
    const char* description = ::sigdescr_np(signal);
    return "Program ended by signal " + std::to_string(signal) +
           (description ? " (" + std::string(description) + ")" : std::string());
}

bool ReapIfEnded(pid_t pid, int* waitStatus)
{
    pid_t got;
    do
        got = ::waitpid(pid, waitStatus, WNOHANG);
    while (got < 0 && errno == EINTR);
    // The zero status reads as an exit with code 0.
    if (got < 0) {  // not ours to wait for any more: count it as ended
        *waitStatus = 0;
        return true;
    }
    return got == pid;
}

// WNOWAIT leaves the child to be collected later with its status intact. While it still runs,
// si_pid stays 0 and the result is false.
bool HasEnded(pid_t pid)
{
    siginfo_t info{};
    int result;
    do
        result = ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
    while (result < 0 && errno == EINTR);
    return result < 0 || info.si_pid == pid;
}

// Blocks until the child ends. If waitpid fails for a reason other than EINTR, the status stays 0.
int Reap(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

}  // namespace conpause
