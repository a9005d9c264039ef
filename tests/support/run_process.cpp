/*
 * Starts a child program with its three standard streams on pipes, feeds it the input while
 * collecting both outputs, and returns its exit code with what it wrote. After the spawn the
 * parent closes its copies of the child's ends, since a write end left open here would hold back
 * end of file. One poll loop then serves the three pipes, and the child is reaped once both
 * outputs have closed.
 */
#include "tests/support/run_process.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testsupport {
namespace {

struct Pipe {
    int fd[2] = {-1, -1};
    Pipe()
    {
        // O_CLOEXEC keeps the original descriptors out of the child; the copies that adddup2 makes
        // lack the flag and stay open there.
        if (::pipe2(fd, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe failed");
    }
    ~Pipe()
    {
        for (int f : fd)
            if (f >= 0)
                ::close(f);
    }
    void Close(int end)
    {
        ::close(fd[end]);
        fd[end] = -1;
    }
};

// Moves bytes between the test and the child until both outputs close.
void Exchange(Pipe& in, Pipe& out, Pipe& err, const std::string& input, ProcessResult& result)
{
    std::size_t written = 0;
    if (input.empty())
        in.Close(1);
    ::fcntl(in.fd[1], F_SETFL, O_NONBLOCK);
    char buffer[65536];
    while (out.fd[0] >= 0 || err.fd[0] >= 0) {
        // A closed end is -1, which poll skips with revents 0, so finished streams drop out of the
        // loop by themselves.
        pollfd fds[3] = {{out.fd[0], POLLIN, 0}, {err.fd[0], POLLIN, 0}, {in.fd[1], POLLOUT, 0}};
        if (::poll(fds, 3, -1) < 0 && errno != EINTR)
            throw std::runtime_error("poll failed");
        for (int i = 0; i < 2; ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            Pipe& pipe = i == 0 ? out : err;
            const ssize_t got = ::read(pipe.fd[0], buffer, sizeof buffer);
            if (got <= 0)
                pipe.Close(0);
            else
                (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(got));
        }
        if (fds[2].revents & (POLLOUT | POLLERR | POLLHUP)) {
            // The end is non-blocking, so a large input goes out in parts between reads; with a
            // blocking write, parent and child could each wait on a full pipe.
            const ssize_t put = ::write(in.fd[1], input.data() + written, input.size() - written);
            if (put > 0)
                written += static_cast<std::size_t>(put);
            // A child that stops reading makes write fail with EPIPE, as SIGPIPE is ignored; the
            // rest of the input is dropped while its output is still collected.
            if (put < 0 || written == input.size())
                in.Close(1);
        }
    }
}

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input)
{
    ::signal(SIGPIPE, SIG_IGN);
    Pipe in, out, err;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.fd[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out.fd[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err.fd[1], 2);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::runtime_error("cannot start " + program);
    in.Close(0);
    out.Close(1);
    err.Close(1);
    ProcessResult result;
    Exchange(in, out, err, input, result);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace testsupport
