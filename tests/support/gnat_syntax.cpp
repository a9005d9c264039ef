/*
 * Runs gcc on many small texts in parallel and gathers the verdict and messages for each. Every
 * job gets a fresh directory and a child process, and a map from pid to job index lets children
 * end in any order while results keep the order of the jobs.
 */
#include "tests/support/gnat_syntax.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "tests/support/gnat_corpus.h"

extern char** environ;

namespace testsupport {
namespace {

struct Running {
    std::size_t job;
    std::filesystem::path dir;
};

std::filesystem::path MakeTempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrix-gnats-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    return pattern;
}

pid_t StartCheck(const SyntaxJob& job, const std::vector<std::string>& switches, const std::filesystem::path& dir)
{
    // The temporary stream closes at the end of the statement, so the text is written out before
    // gcc starts.
    std::ofstream(dir / job.fileName, std::ios::binary) << job.text;
    for (const auto& [name, text] : job.beside)
        std::ofstream(dir / name, std::ios::binary) << text;
    const std::string log = (dir / "gcc.log").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // gcc finds the job by its bare name and leaves its output here, to be removed with the
    // directory. A relative -I switch is resolved from here too.
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<std::string> args{"gcc", "-c"};
    args.insert(args.end(), switches.begin(), switches.end());
    args.push_back(job.fileName);
    std::vector<char*> argv;
    // These pointers lead into args, which must stay unchanged until the spawn.
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int error = ::posix_spawnp(&pid, "gcc", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        throw std::runtime_error("cannot start gcc");
    return pid;
}

}  // namespace

std::vector<SyntaxResult> GnatSyntaxCheck(const std::vector<SyntaxJob>& jobs, unsigned parallel)
{
    return GnatCheck(jobs, {"-gnats"}, parallel);
}

std::vector<SyntaxResult> GnatCheck(const std::vector<SyntaxJob>& jobs, const std::vector<std::string>& switches,
                                    unsigned parallel)
{
    // hardware_concurrency may return 0; with that limit no child would start and waitpid would
    // fail.
    if (parallel == 0)
        parallel = std::max(1u, std::thread::hardware_concurrency());
    std::vector<SyntaxResult> results(jobs.size());
    std::map<pid_t, Running> running;
    std::size_t next = 0;
    while (next < jobs.size() || !running.empty()) {
        // With three jobs and a limit of 2, the third starts once one of the first two is reaped.
        while (next < jobs.size() && running.size() < parallel) {
            const auto dir = MakeTempDir();
            running[StartCheck(jobs[next], switches, dir)] = {next, dir};
            ++next;
        }
        int status = 0;
        // This reaps any child of the process, so callers must not await others meanwhile.
        const pid_t pid = ::waitpid(-1, &status, 0);
        if (pid < 0) {
            if (errno == EINTR)
                continue;
            throw std::runtime_error("waitpid failed");
        }
        const auto found = running.find(pid);
        if (found == running.end())
            continue;
        SyntaxResult& result = results[found->second.job];
        result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!result.ok)
            result.messages = ReadFileBytes(found->second.dir / "gcc.log");
        // The log lies in this directory, so it is read first.
        std::filesystem::remove_all(found->second.dir);
        running.erase(found);
    }
    return results;
}

}  // namespace testsupport
