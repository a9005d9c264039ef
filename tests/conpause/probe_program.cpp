// A program for the launcher's tests to run. It first prints lines that
// tell where and how it runs, one "key=value" each:
//   pid=N, pgrp=N, cwd=DIR, run=MARKER, tty=TTY, xfsz=default|ignored|caught,
//   args=A|B|... (last, so that the prompt follows it)
// (also written to the file $PROBE_REPORT when that is set), then does
// what its first argument says ($PROBE_MODE when it has none, as when
// kestrix runs it):
//   exit N   ends with exit code N
//   read     reads one line, prints "got=LINE", ends with 0
//   signal N is ended by signal N (without leaving a core file)
//   wait     starts a child that waits too, prints "child=PID", waits for a signal
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

std::string FileSizeSignalAction()
{
    struct sigaction action {};
    ::sigaction(SIGXFSZ, nullptr, &action);
    return action.sa_handler == SIG_DFL ? "default" : action.sa_handler == SIG_IGN ? "ignored" : "caught";
}

std::string DescribeSelf(int argc, char** argv)
{
    std::string args;
    for (int i = 1; i < argc; ++i)
        args += (i > 1 ? "|" : "") + std::string(argv[i]);
    const char* marker = std::getenv("KESTRIX_RUN_ID");
    char* cwd = ::getcwd(nullptr, 0);
    const std::string line = "pid=" + std::to_string(::getpid()) + "\npgrp=" + std::to_string(::getpgrp()) +
                             "\ncwd=" + (cwd ? cwd : "?") + "\nrun=" + (marker ? marker : "") +
                             "\ntty=" + (::isatty(1) ? ::ttyname(1) : "none") + "\nxfsz=" + FileSizeSignalAction() +
                             "\nargs=" + args;
    std::free(cwd);
    return line;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string line = DescribeSelf(argc, argv);
    std::cout << line << std::endl;
    if (const char* report = std::getenv("PROBE_REPORT"))
        std::ofstream(report) << line << '\n';
    const char* modeVariable = std::getenv("PROBE_MODE");
    const std::string mode = argc > 1 ? argv[1] : modeVariable ? modeVariable : "exit";
    if (mode == "exit")
        return argc > 2 ? std::atoi(argv[2]) : 0;
    if (mode == "signal") {
        const rlimit noCore = {0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        const int signal = argc > 2 ? std::atoi(argv[2]) : SIGTERM;
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return 1;
    }
    if (mode == "read") {
        std::string got;
        std::getline(std::cin, got);
        std::cout << "got=" << got << std::endl;
        return 0;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::pause();
        return 0;
    }
    std::cout << "child=" << child << std::endl;
    ::pause();
    return 0;
}
