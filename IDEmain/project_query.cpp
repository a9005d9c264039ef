/*
 * Runs a project tool and turns its standard output into folders or executables. Start and
 * AnswerOf serve both ways of running: Wait blocks on a local process, while Ask leaves a
 * heap-made one to the event loop and passes the result to a callback. In both, a failed start, a
 * crash, a non-zero exit code or a timeout ends as an empty optional.
 */
#include "IDEmain/project_query.h"

#include <QProcess>
#include <QStringList>
#include <QTimer>

namespace idemain {
namespace {

constexpr int kAnswerTimeoutMs = 10000;

using Answer = std::optional<std::string>;

// Starts tool in project's folder; process is not yet started.
void Start(QProcess& process, const gnat::ProjectBuild& project, std::vector<std::string> tool)
{
    const std::vector<std::string> command = gnat::ProjectToolCommand(project, std::move(tool));
    QStringList arguments;
    // The first word is the program and the rest go as separate arguments, so a space in a path
    // needs no quoting.
    for (auto word = command.begin() + 1; word != command.end(); ++word)
        arguments << QString::fromStdString(*word);
    process.setWorkingDirectory(QString::fromStdString(project.location.folder.string()));
    process.start(QString::fromStdString(command.front()), arguments);
}

Answer AnswerOf(QProcess& process)
{
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput().toStdString();
}

// The standard output of tool once it has ended, or nothing.
Answer Wait(const gnat::ProjectBuild& project, std::vector<std::string> tool)
{
    QProcess process;
    Start(process, project, std::move(tool));
    if (!process.waitForFinished(kAnswerTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    return AnswerOf(process);
}

// Runs tool and gives done its answer from the event loop; the process
// belongs to owner, so that it ends with it, and done is then not called.
void Ask(QObject& owner, const gnat::ProjectBuild& project, std::vector<std::string> tool,
         std::function<void(Answer)> done)
{
    auto* process = new QProcess(&owner);
    auto* limit = new QTimer(process);
    limit->setSingleShot(true);
    // The timeout only kills; the killed process then reports a crash exit through finished, which
    // AnswerOf turns into no answer.
    QObject::connect(limit, &QTimer::timeout, process, &QProcess::kill);
    const auto finish = [process, done = std::move(done)](Answer answer) {
        // Disconnecting first keeps a later signal from calling done twice. deleteLater is needed
        // because this runs inside one of the process's own signals.
        process->disconnect();
        process->deleteLater();
        done(std::move(answer));
    };
    QObject::connect(process, &QProcess::finished, process, [process, finish] { finish(AnswerOf(*process)); });
    QObject::connect(process, &QProcess::errorOccurred, process, [finish](QProcess::ProcessError error) {
        // Other errors are left alone: a crash also emits finished, but a failed start never does.
        if (error == QProcess::FailedToStart)
            finish(std::nullopt);
    });
    Start(*process, project, std::move(tool));
    limit->start(kAnswerTimeoutMs);
}

std::vector<std::string> GprlsCommand(const gnat::ProjectBuild& project) { return {"gprls", "-v", "-P", project.projectFile}; }

gnat::ProjectFolders FoldersOf(const Answer& listing)
{
    return listing ? gnat::FoldersOfListing(*listing) : gnat::ProjectFolders{};
}

}  // namespace

gnat::ProjectFolders WaitForProjectFolders(const gnat::ProjectBuild& project)
{
    return FoldersOf(Wait(project, GprlsCommand(project)));
}

void AskMainExecutables(QObject& owner, const gnat::ProjectBuild& project,
                        std::function<void(std::optional<Executables>)> done)
{
    Ask(owner, project, {"gprclean", "-n", "-P", project.projectFile}, [done = std::move(done)](Answer listing) {
        // Unlike FoldersOf, this keeps no answer apart from an empty list.
        done(listing ? std::optional(gnat::ExecutablesOfListing(*listing)) : std::nullopt);
    });
}

}  // namespace idemain
