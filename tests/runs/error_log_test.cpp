// The error log: made in a folder of the user's own, found where the
// environment says, never reached through a link, and removed with its
// folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "runs/temp_file.h"
#include "runs/tool_run.h"
#include "tests/support/gnat_corpus.h"

namespace {

namespace fs = std::filesystem;

// Sets (or, for nullopt, unsets) an environment variable for the life of
// the object.
class EnvironmentSetting {
public:
    // The old value is read in the initializer list, before the body changes the variable. The
    // name is kept as a pointer, so it must outlive the object; the tests pass string literals.
    EnvironmentSetting(const char* name, std::optional<QByteArray> value) : name_(name), saved_(qgetenv(name))
    {
        // qgetenv gives an empty array both for an unset and for an empty variable, so this flag
        // is what lets the destructor tell them apart.
        had_ = qEnvironmentVariableIsSet(name);
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~EnvironmentSetting()
    {
        if (had_)
            qputenv(name_, saved_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    QByteArray saved_;
    bool had_ = false;
};

TEST(ErrorLog, IsMadeInAPrivateFolderWhereTheEnvironmentSaysAndRemovedWithIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* sub : {"runtime", "tmp"})
        ASSERT_TRUE(QDir(dir.path()).mkdir(sub));
    const QString oldCurrent = QDir::currentPath();
    // The relative folders in the cases below are resolved against the current directory, so it
    // has to be the one holding "runtime" and "tmp".
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    // The cases step through the order of choice: XDG_RUNTIME_DIR comes first, then TMPDIR, then
    // /tmp. The last case sets both variables to empty, which counts the same as unset.
    const struct {
        std::optional<QByteArray> runtime, tmpdir;
        QString folder;
    } cases[] = {
        {QByteArray("runtime"), QByteArray("tmp"), dir.path() + "/runtime"},
        {std::nullopt, QByteArray("tmp"), dir.path() + "/tmp"},  // relative, made absolute
        {QByteArray(), QByteArray(), "/tmp"},
    };
    for (const auto& c : cases) {
        // Both settings last for one round and are undone at its end, so no case sees the values
        // of the one before.
        const EnvironmentSetting runtime("XDG_RUNTIME_DIR", c.runtime);
        const EnvironmentSetting tmpdir("TMPDIR", c.tmpdir);
        const platform::ErrorLog log = platform::CreateErrorLog();
        ASSERT_EQ(log.problem, QString());
        const QFileInfo file(log.fileName);
        EXPECT_TRUE(file.isAbsolute()) << log.fileName.toStdString();
        const QString folder = file.path();
        EXPECT_EQ(QFileInfo(folder).path(), c.folder);
        EXPECT_TRUE(QFileInfo(folder).fileName().startsWith("Ada"));
        struct stat info {};
        // lstat does not follow links, so a link standing in for the folder would fail the
        // directory check.
        ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 07777, 0700u) << "another user could reach the log";
        EXPECT_EQ(info.st_uid, ::geteuid());
        ASSERT_EQ(::lstat(QFile::encodeName(log.fileName).constData(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(info.st_mode & 07777, 0600u);

        // Given only the file's name, this removes the private folder as well.
        platform::RemoveErrorLog(log.fileName);
        EXPECT_FALSE(QFileInfo::exists(folder));
    }
    QDir::setCurrent(oldCurrent);
}

TEST(ErrorLog, AFolderWhereNoneCanBeMadeIsNamedWithTheReason)
{
    const EnvironmentSetting runtime("XDG_RUNTIME_DIR", std::nullopt);
    // A folder that is named but missing is reported as it is; there is no falling back to /tmp.
    const EnvironmentSetting tmpdir("TMPDIR", QByteArray("/nonexistent"));
    const platform::ErrorLog log = platform::CreateErrorLog();
    EXPECT_EQ(log.fileName, QString());
    EXPECT_EQ(log.problem, "Couldn't open error log in /nonexistent: No such file or directory");
}

// Should the log be swapped for a link all the same (only its owner or
// root can, in its folder), a run opens nothing through it.
TEST(ErrorLog, ARunDoesNotOpenTheLogThroughALink)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const EnvironmentSetting runtime("XDG_RUNTIME_DIR", QFile::encodeName(dir.path()));
    const platform::ErrorLog log = platform::CreateErrorLog();
    ASSERT_FALSE(log.fileName.isEmpty()) << log.problem.toStdString();
    const std::string victim = (dir.path() + "/victim").toStdString();
    std::ofstream(victim) << "precious";
    // The log has to go first, since create_symlink fails when the name is taken.
    fs::remove(log.fileName.toStdString());
    fs::create_symlink(victim, log.fileName.toStdString());

    platform::ToolRun run;
    EXPECT_FALSE(run.OpenLog(log.fileName));
    // Opening the log for writing through the link could have emptied or extended the target, so
    // its text is compared too.
    EXPECT_EQ(testsupport::ReadFileBytes(victim), "precious");
    platform::RemoveErrorLog(log.fileName);
}

}  // namespace
