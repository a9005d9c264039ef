#include "IDEmain/project_query.h"

#include <QProcess>
#include <QStringList>

namespace idemain {
namespace {

constexpr int kAnswerTimeoutMs = 10000;

// The standard output of tool, run in project's folder; nothing when it
// could not start, did not end in time or did not exit with 0.
std::optional<std::string> Ask(const gnat::ProjectBuild& project, std::vector<std::string> tool)
{
    const std::vector<std::string> command = gnat::ProjectToolCommand(project, std::move(tool));
    QStringList arguments;
    for (auto word = command.begin() + 1; word != command.end(); ++word)
        arguments << QString::fromStdString(*word);
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(project.location.folder.string()));
    process.start(QString::fromStdString(command.front()), arguments);
    if (!process.waitForFinished(kAnswerTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput().toStdString();
}

}  // namespace

gnat::ProjectFolders AskProjectFolders(const gnat::ProjectBuild& project)
{
    const std::optional<std::string> listing = Ask(project, {"gprls", "-v", "-P", project.projectFile});
    return listing ? gnat::FoldersOfListing(*listing) : gnat::ProjectFolders{};
}

std::optional<std::vector<gnat::MainExecutable>> AskMainExecutables(const gnat::ProjectBuild& project)
{
    const std::optional<std::string> listing = Ask(project, {"gprclean", "-n", "-P", project.projectFile});
    if (!listing)
        return std::nullopt;
    return gnat::ExecutablesOfListing(*listing);
}

}  // namespace idemain
