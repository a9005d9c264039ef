// Reading and saving real files: links, permissions and failures.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "tests/support/qt_printers.h"
#include "textfile/text_file.h"

namespace {

using platform::ReadTextFile;
using platform::WriteFileAtomically;

// GoogleTest makes a new fixture for each test, so each has its own folder, removed with the
// fixture.
class TextFileIo : public testing::Test {
protected:
    QString PathOf(const QString& name) const { return dir_.filePath(name); }

    // The file is closed when the function returns, so the bytes are written out before the caller
    // uses the path. The check is an EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    QString Make(const QString& name, const QByteArray& bytes) const
    {
        const QString path = PathOf(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    static QByteArray Contents(const QString& path)
    {
        QFile file(path);
        // The marker keeps a file that cannot be opened from passing for an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    QStringList Entries() const
    {
        // Hidden and System bring in dot files and special entries, so a leftover temporary file
        // shows up whatever its name.
        return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
    }

private:
    QTemporaryDir dir_;
};

TEST_F(TextFileIo, ReadsBytesFormatAndText)
{
    const QByteArray bytes("with Ada.Text_IO;\r\nprocedure P is begin null; end P;\r\n");
    const auto contents = ReadTextFile(Make("p.adb", bytes), nullptr);
    ASSERT_TRUE(contents.has_value());
    EXPECT_EQ(contents->originalBytes, bytes);
    // Detect serves as the reference here; its own results are pinned down by the format tests.
    EXPECT_EQ(contents->format, platform::TextFileFormat::Detect(bytes));
    EXPECT_EQ(contents->text, "with Ada.Text_IO;\nprocedure P is begin null; end P;\n");
}

TEST_F(TextFileIo, ReadFailuresSayWhatIsTrue)
{
    using Kind = platform::ReadError::Kind;
    ASSERT_TRUE(QDir(PathOf("")).mkdir("sub.adb"));
    const QString plain = Make("plain.adb", "x");
    // A symbolic link can be made without its target existing; reading through it must report the
    // link's own path as missing.
    ASSERT_TRUE(QFile::link(PathOf("gone.adb"), PathOf("dangling.adb")));
    // A plain open of a FIFO for reading waits for a writer, and none comes here, so a reader that
    // did this would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(PathOf("fifo.adb")).constData(), 0600), 0);
    // A path that goes through a regular file counts as CannotOpen with "Not a directory", unlike
    // a name that is simply absent, which is Missing.
    const struct {
        QString path;
        Kind kind;
        QString reason;
        QString message;
    } cases[] = {
        {PathOf("missing.adb"), Kind::Missing, "No such file or directory",
         "File \"" + PathOf("missing.adb") + "\" does not exist"},
        {PathOf("dangling.adb"), Kind::Missing, "No such file or directory",
         "File \"" + PathOf("dangling.adb") + "\" does not exist"},
        {PathOf("sub.adb"), Kind::Directory, "Is a directory", "\"" + PathOf("sub.adb") + "\" is a directory"},
        {"/dev/null", Kind::CannotOpen, "Not a regular file", "Cannot open file \"/dev/null\": Not a regular file"},
        {PathOf("fifo.adb"), Kind::CannotOpen, "Not a regular file",
         "Cannot open file \"" + PathOf("fifo.adb") + "\": Not a regular file"},
        {plain + "/x.adb", Kind::CannotOpen, "Not a directory",
         "Cannot open file \"" + plain + "/x.adb\": Not a directory"},
    };
    for (const auto& c : cases) {
        platform::ReadError error;
        EXPECT_FALSE(ReadTextFile(c.path, &error).has_value()) << c.path.toStdString();
        EXPECT_EQ(error.kind, c.kind) << c.path.toStdString();
        EXPECT_EQ(error.reason, c.reason) << c.path.toStdString();
        EXPECT_EQ(platform::ReadErrorMessage(c.path, error), c.message);
    }
}

// Root reads whatever the permission bits say; for the length of one
// check it acts as nobody (the saved set-user-id brings root back).
class ActingAsNobodyWhenRoot {
public:
    // Acting is true without any change for an ordinary user, and false only when root could not
    // switch.
    ActingAsNobodyWhenRoot() : wasRoot_(::geteuid() == 0) { acting_ = !wasRoot_ || ::seteuid(65534) == 0; }
    ~ActingAsNobodyWhenRoot()
    {
        // Switches back only if the constructor really switched; for an ordinary user there is
        // nothing to restore.
        if (wasRoot_ && acting_) {
            EXPECT_EQ(::seteuid(0), 0);
        }
    }
    bool Acting() const { return acting_; }

private:
    bool wasRoot_;
    bool acting_;
};

TEST_F(TextFileIo, UnreadableFileGivesPermissionDenied)
{
    const QString path = Make("secret.adb", "x");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);
    platform::ReadError error;
    // Made after the file and its mode are set up, which root does. It is destroyed at the end of
    // the test body, before the fixture removes the folder, so that removal runs as root again.
    const ActingAsNobodyWhenRoot nobody;
    ASSERT_TRUE(nobody.Acting());
    EXPECT_FALSE(ReadTextFile(path, &error).has_value());
    EXPECT_EQ(error.kind, platform::ReadError::Kind::CannotOpen);
    EXPECT_EQ(platform::ReadErrorMessage(path, error), "Cannot open file \"" + path + "\": Permission denied");
}

TEST_F(TextFileIo, WriteCreatesAndReplacesLeavingNoTemporaryFile)
{
    const QString path = PathOf("new.ads");
    EXPECT_EQ(WriteFileAtomically(path, "package New_Unit is\n"), "");
    EXPECT_EQ(Contents(path), "package New_Unit is\n");
    EXPECT_EQ(WriteFileAtomically(path, "package New_Unit is end;\r\n"), "");
    EXPECT_EQ(Contents(path), "package New_Unit is end;\r\n");
    // The folder must hold just the one name after both creating and replacing, so a temporary
    // file left by either write fails here.
    EXPECT_EQ(Entries(), QStringList{"new.ads"});
}

TEST_F(TextFileIo, WriteKeepsPermissions)
{
    const QString path = Make("p.adb", "old");
    // 0640 differs from the 0644 that a new file gets under the common umask 022, so a replacement
    // that took default permissions would be noticed.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_EQ(WriteFileAtomically(path, "new"), "");
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // The mask drops the file type bits of st_mode and keeps the permission, set-id and sticky
    // bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(TextFileIo, WriteRefusesAReadOnlyFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permission bits do not stop root from writing";
    const QString path = Make("locked.adb", "old");
    // Renaming a new file over this one needs write permission on the folder only, so the refusal
    // has to come from a check of the file's own permission.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    EXPECT_EQ(WriteFileAtomically(path, "new"), "Permission denied");
    EXPECT_EQ(Contents(path), "old");
}

TEST_F(TextFileIo, WriteThroughSymbolicLinkWritesTargetAndKeepsLink)
{
    const QString target = Make("target.adb", "old");
    const QString link = PathOf("link.adb");
    // The link holds a relative target, while symLinkTarget returns an absolute path, hence the
    // comparison with absoluteFilePath below.
    ASSERT_TRUE(QFile::link("target.adb", link));
    ASSERT_EQ(WriteFileAtomically(link, "new"), "");
    // Renaming a new file onto the link's path would turn the link into a regular file and leave
    // the target old.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), QFileInfo(target).absoluteFilePath());
    EXPECT_EQ(Contents(target), "new");
}

TEST_F(TextFileIo, WriteToHardLinkedFileReachesEveryLink)
{
    // The first write puts 3 bytes over 33, so a missing truncation would leave old text behind;
    // the second puts 28 over 3 and goes through the other name.
    const QString first = Make("first.adb", "old contents, longer than the new");
    const QString second = PathOf("second.adb");
    ASSERT_EQ(::link(QFile::encodeName(first).constData(), QFile::encodeName(second).constData()), 0);
    ASSERT_EQ(WriteFileAtomically(first, "new"), "");
    EXPECT_EQ(Contents(first), "new");
    // Both names share one inode. Replacing the first by a rename would give it a new inode and
    // leave the old contents under the second.
    EXPECT_EQ(Contents(second), "new");
    ASSERT_EQ(WriteFileAtomically(second, "newer and longer than before"), "");
    EXPECT_EQ(Contents(first), "newer and longer than before");
}

TEST_F(TextFileIo, WriteToDirectoryFails)
{
    ASSERT_TRUE(QDir(PathOf("")).mkdir("sub.adb"));
    EXPECT_EQ(WriteFileAtomically(PathOf("sub.adb"), "x"), "Is a directory");
    // The refused write must leave the directory in place, not put a file there.
    EXPECT_TRUE(QFileInfo(PathOf("sub.adb")).isDir());
}

TEST_F(TextFileIo, WriteBelowARegularFileFails)
{
    const QString notADirectory = Make("plain", "keep");
    EXPECT_EQ(WriteFileAtomically(notADirectory + "/p.adb", "x"), "Not a directory");
    // The file standing where a folder is needed must keep its contents.
    EXPECT_EQ(Contents(notADirectory), "keep");
}

TEST_F(TextFileIo, WriteInAReadOnlyDirectoryFailsAndKeepsTheOldFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permission bits do not stop root from writing";
    ASSERT_TRUE(QDir(PathOf("")).mkdir("ro"));
    const QString path = Make("ro/p.adb", "old");
    const QByteArray dir = QFile::encodeName(PathOf("ro"));
    // Mode 0555 blocks new entries in the folder while p.adb itself stays writable, so the failure
    // comes from making the new file beside it.
    ASSERT_EQ(::chmod(dir.constData(), 0555), 0);
    const QString reason = WriteFileAtomically(path, "new");
    ::chmod(dir.constData(), 0755);
    // The checks wait until the folder is writable again, so the fixture can remove it whatever
    // they find.
    EXPECT_EQ(reason,
              "Permission denied to make a file in its folder (the new contents are written to a new file there first)");
    EXPECT_EQ(Contents(path), "old");
}

// The temporary name beside a file whose own name is near the file
// system's limit is shortened to fit.
TEST_F(TextFileIo, WriteToAFileWithALongNameSucceeds)
{
    // The name is 250 + 4 = 254 bytes long, one short of the usual limit of 255, so a temporary
    // name made by adding two or more characters would be refused.
    const QString path = Make(QString(250, 'a') + ".adb", "old contents");
    EXPECT_EQ(WriteFileAtomically(path, "new contents"), "");
    EXPECT_EQ(Contents(path), "new contents");
    // The single entry shows that the temporary file is gone.
    EXPECT_EQ(Entries().size(), 1);
}

}  // namespace
