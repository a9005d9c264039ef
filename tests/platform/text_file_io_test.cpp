// Reading and saving real files: links, permissions and failures.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "qt_printers.h"
#include "text_file.h"

namespace {

using platform::ReadTextFile;
using platform::WriteFileAtomically;

class TextFileIo : public testing::Test {
protected:
    QString PathOf(const QString& name) const { return dir_.filePath(name); }

    // Creates or overwrites the file and returns its full path. It uses EXPECT because ASSERT
    // cannot be used in a function that returns a value. The file is closed on return, so its
    // bytes are on hand for the code under test.
    QString Make(const QString& name, const QByteArray& bytes) const
    {
        const QString path = PathOf(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // The marker text keeps a file that cannot be opened apart from an empty one.
    static QByteArray Contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    QStringList Entries() const
    {
        // Hidden and System bring in dot files and broken links, so a leftover temporary file
        // shows up whichever way it is named.
        return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
    }

private:
    QTemporaryDir dir_;
};

TEST_F(TextFileIo, ReadsBytesFormatAndText)
{
    const QByteArray bytes("with Ada.Text_IO;\r\nprocedure P is begin null; end P;\r\n");
    // A null error pointer is accepted when the caller does not want the reason.
    const auto contents = ReadTextFile(Make("p.adb", bytes), nullptr);
    ASSERT_TRUE(contents.has_value());
    EXPECT_EQ(contents->originalBytes, bytes);
    EXPECT_EQ(contents->format, platform::TextFileFormat::Detect(bytes));
    // Each CR LF pair becomes a single line feed in the text, while originalBytes above keeps the
    // pairs.
    EXPECT_EQ(contents->text, "with Ada.Text_IO;\nprocedure P is begin null; end P;\n");
}

TEST_F(TextFileIo, ReadFailuresGiveTheReason)
{
    QString error;
    EXPECT_FALSE(ReadTextFile(PathOf("missing.adb"), &error).has_value());
    EXPECT_EQ(error, "No such file or directory");
    ASSERT_TRUE(QDir(PathOf("")).mkdir("sub.adb"));
    // The same string is used for all three failures without being cleared, so each call has to
    // replace the reason left by the one before.
    EXPECT_FALSE(ReadTextFile(PathOf("sub.adb"), &error).has_value());
    EXPECT_EQ(error, "Is a directory");
    // /dev/null opens and reads like an empty file, so only a look at the file type can refuse it.
    EXPECT_FALSE(ReadTextFile("/dev/null", &error).has_value());
    EXPECT_EQ(error, "Not a regular file");
}

TEST_F(TextFileIo, UnreadableFileGivesPermissionDenied)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permission bits do not stop root from reading";
    const QString path = Make("secret.adb", "x");
    // Mode 0 takes read permission from the owner as well, who is the user running the test.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);
    QString error;
    EXPECT_FALSE(ReadTextFile(path, &error).has_value());
    EXPECT_EQ(error, "Permission denied");
}

TEST_F(TextFileIo, WriteCreatesAndReplacesLeavingNoTemporaryFile)
{
    const QString path = PathOf("new.ads");
    // An empty result means success; on failure the result is the reason.
    EXPECT_EQ(WriteFileAtomically(path, "package New_Unit is\n"), "");
    EXPECT_EQ(Contents(path), "package New_Unit is\n");
    // The second write replaces an existing file, and its CR LF must arrive unchanged: the writer
    // takes bytes and converts no line ends.
    EXPECT_EQ(WriteFileAtomically(path, "package New_Unit is end;\r\n"), "");
    EXPECT_EQ(Contents(path), "package New_Unit is end;\r\n");
    EXPECT_EQ(Entries(), QStringList{"new.ads"});
}

TEST_F(TextFileIo, WriteKeepsPermissions)
{
    const QString path = Make("p.adb", "old");
    // 0640 differs from both 0600, usual for temporary files, and 0644, usual for new ones, so a
    // mode that was not carried over is noticed.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_EQ(WriteFileAtomically(path, "new"), "");
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // The mask drops the file type and keeps the permission, set-id and sticky bits: 0100640
    // becomes 0640.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(TextFileIo, WriteRefusesAReadOnlyFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permission bits do not stop root from writing";
    const QString path = Make("locked.adb", "old");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    // Renaming a new file over an old one needs write permission on the directory only, so the
    // file's own read-only mode has to be respected separately.
    EXPECT_EQ(WriteFileAtomically(path, "new"), "Permission denied");
    EXPECT_EQ(Contents(path), "old");
}

TEST_F(TextFileIo, WriteThroughSymbolicLinkWritesTargetAndKeepsLink)
{
    const QString target = Make("target.adb", "old");
    const QString link = PathOf("link.adb");
    // The link holds the bare name "target.adb", which is resolved from the link's own folder and
    // not from the current directory.
    ASSERT_TRUE(QFile::link("target.adb", link));
    ASSERT_EQ(WriteFileAtomically(link, "new"), "");
    // A rename onto the link's path would put a regular file in its place and leave the target
    // with the old text.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), QFileInfo(target).absoluteFilePath());
    EXPECT_EQ(Contents(target), "new");
}

TEST_F(TextFileIo, WriteToHardLinkedFileReachesEveryLink)
{
    // The old text is longer on purpose: written over without truncation, it would leave "new
    // contents, longer than the new".
    const QString first = Make("first.adb", "old contents, longer than the new");
    const QString second = PathOf("second.adb");
    ASSERT_EQ(::link(QFile::encodeName(first).constData(), QFile::encodeName(second).constData()), 0);
    // A rename would give this name a new inode and leave the other name with the old contents, so
    // both names must still share one file afterwards.
    ASSERT_EQ(WriteFileAtomically(first, "new"), "");
    EXPECT_EQ(Contents(first), "new");
    EXPECT_EQ(Contents(second), "new");
    // The second write goes through the other name and makes the file grow, where the first made
    // it shrink.
    ASSERT_EQ(WriteFileAtomically(second, "newer and longer than before"), "");
    EXPECT_EQ(Contents(first), "newer and longer than before");
}

TEST_F(TextFileIo, WriteToDirectoryFails)
{
    ASSERT_TRUE(QDir(PathOf("")).mkdir("sub.adb"));
    EXPECT_EQ(WriteFileAtomically(PathOf("sub.adb"), "x"), "Is a directory");
    EXPECT_TRUE(QFileInfo(PathOf("sub.adb")).isDir());
}

TEST_F(TextFileIo, WriteBelowARegularFileFails)
{
    const QString notADirectory = Make("plain", "keep");
    // A path component that exists but is no directory gives a different reason from one that is
    // missing.
    EXPECT_EQ(WriteFileAtomically(notADirectory + "/p.adb", "x"), "Not a directory");
    EXPECT_EQ(Contents(notADirectory), "keep");
}

TEST_F(TextFileIo, WriteInAReadOnlyDirectoryFailsAndKeepsTheOldFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permission bits do not stop root from writing";
    ASSERT_TRUE(QDir(PathOf("")).mkdir("ro"));
    const QString path = Make("ro/p.adb", "old");
    const QByteArray dir = QFile::encodeName(PathOf("ro"));
    // Without write permission on the directory no entry can be made or renamed in it, although
    // p.adb itself stays writable.
    ASSERT_EQ(::chmod(dir.constData(), 0555), 0);
    // The result is kept and the mode restored before anything is checked, so that the temporary
    // directory can be removed even when an expectation fails.
    const QString reason = WriteFileAtomically(path, "new");
    ::chmod(dir.constData(), 0755);
    EXPECT_EQ(reason, "Permission denied");
    EXPECT_EQ(Contents(path), "old");
}

// The temporary name beside a file whose own name is near the file
// system's limit is shortened to fit.
TEST_F(TextFileIo, WriteToAFileWithALongNameSucceeds)
{
    // The name has 250 + 4 = 254 bytes, one below the usual limit of 255, so a suffix of two
    // characters would already be too long.
    const QString path = Make(QString(250, 'a') + ".adb", "old contents");
    EXPECT_EQ(WriteFileAtomically(path, "new contents"), "");
    EXPECT_EQ(Contents(path), "new contents");
    EXPECT_EQ(Entries().size(), 1);
}

}  // namespace
