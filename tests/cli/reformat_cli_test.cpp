// kestrix-tools reformat, run as a user runs it.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <gtest/gtest.h>

#include "tests/support/file_size_limit.h"
#include "tests/support/gnat_corpus.h"
#include "tests/support/run_process.h"

using testsupport::ReadFileBytes;
using testsupport::RunProcess;
namespace fs = std::filesystem;

namespace {

// Runs the reformat command of the built program on files in a directory made for each test, and
// checks the result from outside: exit code, both output streams, file bytes and what is left in
// the directory. Most of the tests concern -i, which has to leave a file either fully reformatted
// or exactly as it was. A file with one link is replaced by a new one, while a hard-linked file is
// written in place with a backup beside it, so failures are tried on both paths. Listing the
// directory afterwards shows a forgotten temporary file or backup. Failures are expected to give
// exit code 2 and one line on standard error.
const std::string kTools = KESTRIX_TOOLS_PATH;
// Differs from kFormatted in capitals as well as in indentation, so comparing a file with one of
// the two tells whether it was rewritten.
const std::string kSource = "procedure p is\nbegin\nif A then\nnull;\nend if;\nend p;\n";
const std::string kFormatted = "procedure P is\nbegin\n\tif A then\n\t\tnull;\n\tend if;\nend P;\n";

class ReformatCli : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time apart, and the test name
        // does so for tests within one process.
        dir_ = fs::temp_directory_path() / ("kestrix-reformat-cli-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        // A test may have taken the write permission from the directory, and without it the
        // entries could not be removed.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }

    // Creates or overwrites a file in the test's directory and returns its full path. The stream
    // is closed before the return, so a child process sees the complete bytes.
    std::string Write(const std::string& name, const std::string& bytes)
    {
        const auto path = dir_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    std::vector<std::string> DirectoryEntries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        // A directory iterator gives entries in no fixed order; sorting lets the tests compare
        // with a literal list.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
};

TEST_F(ReformatCli, WritesEachFileOnStandardOutputWithTheOptionsGiven)
{
    const auto a = Write("a.adb", kSource);
    // Has no final line end, while the expected output does: the command adds it, and the results
    // of both files follow each other without a separator.
    const auto b = Write("b.adb", "X_y := 1;");
    auto result = RunProcess(kTools, {"reformat", a, b});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, kFormatted + "X_Y := 1;\n");
    EXPECT_EQ(result.err, "");
    // Without -i the input files are only read.
    EXPECT_EQ(ReadFileBytes(a), kSource);

    // Uses both spellings of an option with a value, a separate word and "=", in one call.
    result = RunProcess(kTools, {"reformat", "--indent", "2", "--style=lower", "-"}, kSource);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "procedure p is\nbegin\n  if a then\n    null;\n  end if;\nend p;\n");

    // The blanks after "BEGIN" and after the semicolon stay in front of the inserted line breaks,
    // which is why the expected lines end in a blank.
    result = RunProcess(kTools, {"reformat", "--indent=0", "--no-keep-capitals", "-"}, "BEGIN MY_NAME; END;");
    EXPECT_EQ(result.out, "begin \nMy_Name; \nend;\n");
}

TEST_F(ReformatCli, InPlaceReplacesTheFileKeepingItsPermissionsAndLinks)
{
    const auto file = Write("p.adb", kSource);
    // Mode 0640 differs from the 0600 or 0644 that a newly made file commonly gets, so a
    // replacement that forgets to copy the mode is noticed.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The target is relative to the link's own directory. The command is given the link and has to
    // replace p.adb behind it; renaming a new file over the link would turn the link into a
    // regular file.
    fs::create_symlink("p.adb", dir_ / "link.adb");
    const auto result = RunProcess(kTools, {"reformat", "-i", (dir_ / "link.adb").string()});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(ReadFileBytes(file), kFormatted);
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.adb"));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(DirectoryEntries(), (std::vector<std::string>{"link.adb", "p.adb"}));
}

TEST_F(ReformatCli, InPlaceLeavesAFileThatDoesNotChangeUntouched)
{
    const auto file = Write("p.adb", kFormatted);
    // A year back, so that any write shows as a clearly newer time, whatever the resolution of the
    // file system's clock.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
    fs::last_write_time(file, old);
    struct stat before {};
    ::stat(file.c_str(), &before);
    const auto result = RunProcess(kTools, {"reformat", "-i", file});
    EXPECT_EQ(result.exitCode, 0);
    struct stat after {};
    ::stat(file.c_str(), &after);
    // Two checks for two ways of writing: a new file renamed over the old one has another inode
    // number, and a write in place keeps the inode but changes the modification time.
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was rewritten";
    EXPECT_EQ(fs::last_write_time(file), old);
}

using testsupport::FileSizeLimit;

TEST_F(ReformatCli, AFailedWriteLeavesTheFileWholeAndSaysWhy)
{
    const auto file = Write("p.adb", kSource);
    testsupport::ProcessResult result;
    {
        // The limit covers the run only; the block ends it before the checks. The first line of
        // the result alone takes 15 bytes, so 8 bytes stop the write part way.
        const FileSizeLimit limit(8);
        result = RunProcess(kTools, {"reformat", "-i", file});
    }
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, "kestrix-tools: " + file + ": File too large\n");
    // The failure must hit the new file, never the old one: the source is still complete.
    EXPECT_EQ(ReadFileBytes(file), kSource);
    EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{"p.adb"}) << "the temporary file was left behind";
}

// The write fails at sizes around the write buffer's; the text is over
// 1 MiB, so that every limit cuts it.
TEST_F(ReformatCli, AFullDiskAtAnySizeLeavesTheFileWhole)
{
    std::string source = "procedure p is\nbegin\n";
    // At least 100 bytes above the largest limit below, 1 << 20. Formatting only adds to this
    // text, a tab before each "null;", so the result is over the limit as well.
    while (source.size() < (1 << 20) + 100)
        source += "null;\n";
    source += "end p;\n";
    const auto file = Write("p.adb", source);
    // The type is spelled out on each value because a braced list in a range-for needs elements of
    // one type.
    for (const rlim_t bytes : {rlim_t{1}, rlim_t{4096}, rlim_t{16384}, rlim_t{16385}, rlim_t{1 << 20}}) {
        testsupport::ProcessResult result;
        {
            const FileSizeLimit limit(bytes);
            result = RunProcess(kTools, {"reformat", "-i", file});
        }
        EXPECT_EQ(result.exitCode, 2) << bytes;
        EXPECT_EQ(result.err, "kestrix-tools: " + file + ": File too large\n") << bytes;
        EXPECT_EQ(ReadFileBytes(file), source) << bytes;
        EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{"p.adb"}) << bytes << ": a temporary file was left";
    }
}

// As a user's `ulimit -f` sets it: kestrix-tools itself, with SIGXFSZ at
// its default, meets the limit. The text grows past the limit while the
// old one fits, so a hard-linked file (written in place) is cut at the
// limit before the old contents go back.
TEST_F(ReformatCli, UnderAFileSizeLimitTheWriteFailsAndTheOldContentsStay)
{
    std::string source = "procedure p is\nbegin\n";
    // Ends at 20008 bytes: 21 for the first two lines, 3330 lines of 6 and 7 for the last. With
    // four blanks before each "null;" the result has 33328 bytes, so a limit of 31000 stops the
    // new text but lets the old one be written back.
    while (source.size() < 20000)
        source += "null;\n";
    source += "end p;\n";
    const struct {
        bool linked;
        std::string reason;
    } cases[] = {
        {false, "File too large"},
        {true, "File too large; the old contents were put back"},
    };
    for (const auto& c : cases) {
        const auto file = Write("p.adb", source);
        // A second link rules out replacement by a new file, since the other name would keep the
        // old contents. That sends the command down the path that writes in place.
        if (c.linked)
            fs::create_hard_link(file, dir_ / "q.adb");
        // prlimit sets the limit on itself and then becomes kestrix-tools, so the test process
        // keeps its own limits.
        const auto result =
            RunProcess("prlimit", {"--fsize=31000", "--", kTools, "reformat", "-i", "--indent=4", file});
        EXPECT_EQ(result.exitCode, 2) << c.linked;
        EXPECT_EQ(result.err, "kestrix-tools: " + file + ": " + c.reason + "\n");
        EXPECT_EQ(ReadFileBytes(file), source) << c.linked;
        const std::vector<std::string> left = DirectoryEntries();
        // The linked case leaves p.adb and q.adb, the other only p.adb; one entry more would be a
        // leftover.
        EXPECT_EQ(left.size(), c.linked ? 2u : 1u) << "a temporary file or the backup was left";
        // Makes the next round start with a single link; removing a name that does not exist is no
        // error.
        fs::remove(dir_ / "q.adb");
    }
}

// A backup left beside a file by an in-place write cut short: the file may
// be a mix of old and new, so nothing is reformatted and the backup is named.
TEST_F(ReformatCli, InPlaceRefusesAFileWhoseEarlierSaveWasInterrupted)
{
    // Named first on the command line, so a command that checked and wrote file by file would
    // already have changed it when it came to p.adb.
    const auto good = Write("good.adb", kSource);
    const auto file = Write("p.adb", kSource);
    // The name is what ties a backup to its file: a dot, the file's name, ".kestrix-old-" and an
    // ending of six characters, in the same directory.
    const auto backup = Write(".p.adb.kestrix-old-Ab12Cd", "the old text");
    const auto result = RunProcess(kTools, {"reformat", "-i", good, file});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, "kestrix-tools: " + file + ": a save of it was interrupted; its earlier contents are in " +
                              backup + " (put them back or remove that file, then run again)\n");
    EXPECT_EQ(ReadFileBytes(good), kSource) << "a file was written before every file was checked";
    EXPECT_EQ(ReadFileBytes(file), kSource);
    EXPECT_EQ(ReadFileBytes(backup), "the old text");
}

TEST_F(ReformatCli, InPlaceKeepsModeOwnerAttributesAndHardLinks)
{
    const auto file = Write("p.adb", kSource);
    const bool asRoot = ::geteuid() == 0;
    if (asRoot) {
        // Only root can give a file away. With a foreign owner, a file made anew by the command
        // would show up as owned by root.
        ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    }
    // Includes the set-user-ID and set-group-ID bits. On Linux a write by an unprivileged process
    // clears them, so the mode check below holds only if they are put back after the last write.
    ASSERT_EQ(::chmod(file.c_str(), 06755), 0);  // after chown, which clears set-id bits
    const std::string note = "kept";
    // Not every file system takes user attributes, so a refusal is remembered here and the check
    // is left out instead of failing.
    const bool attributes = ::setxattr(file.c_str(), "user.kestrix.note", note.data(), note.size(), 0) == 0;
    fs::create_hard_link(file, dir_ / "q.adb");
    struct stat before {};
    ::stat(file.c_str(), &before);
    // Reformats through one name and reads through the other, which shows that both still lead to
    // the same file.
    const auto result = RunProcess(kTools, {"reformat", "-i", (dir_ / "q.adb").string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ReadFileBytes(file), kFormatted);
    struct stat after {};
    ::stat(file.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 07777, 06755u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    if (attributes) {
        // getxattr adds no terminator. The value has 4 bytes, and the zeros in the rest of the
        // array end the string.
        char got[8] = {};
        EXPECT_EQ(::getxattr(file.c_str(), "user.kestrix.note", got, sizeof got), ssize_t(note.size()));
        EXPECT_EQ(std::string(got), note);
    }
    EXPECT_EQ(DirectoryEntries(), (std::vector<std::string>{"p.adb", "q.adb"})) << "the backup was left";
    // Comes last because GTEST_SKIP leaves the test: what could be checked has been checked, and
    // the skip reports the part that could not.
    if (!asRoot || !attributes)
        GTEST_SKIP() << "checked without " << (asRoot ? "attributes (not supported here)" : "another owner (needs root)");
}

// Each is refused before any file is read, so a FIFO cannot block the
// command, and stays what it was.
// Both names reach one file with two links, which is written in place: the
// second name's text is the one read before anything was written, though
// the file has since become shorter (its leading empty lines dropped).
TEST_F(ReformatCli, InPlaceOnOneFileNamedTwiceThroughItsLinks)
{
    // The file shrinks from 5052 to 56 bytes when it is written under its first name. Writing it
    // again under the second name must give the same 56 bytes, with nothing left of the longer
    // text.
    const auto file = Write("p.adb", std::string(5000, '\n') + kSource);
    fs::create_hard_link(file, dir_ / "q.adb");
    const auto result = RunProcess(kTools, {"reformat", "-i", file, (dir_ / "q.adb").string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(ReadFileBytes(file), kFormatted);
}

TEST_F(ReformatCli, InPlaceRefusesWhatIsNotARegularFile)
{
    const auto good = Write("good.adb", kSource);
    // Nothing ever writes to this FIFO, so a plain open for reading would wait forever; the
    // command has to look at the file type first.
    ASSERT_EQ(::mkfifo((dir_ / "fifo.adb").c_str(), 0644), 0);
    // A link is judged by what it leads to, hence the same reason as for the FIFO itself.
    fs::create_symlink("fifo.adb", dir_ / "link.adb");
    fs::create_directory(dir_ / "dir.adb");
    const struct {
        std::string name;
        std::string reason;
    } cases[] = {
        {"fifo.adb", "Not a regular file"},
        {"link.adb", "Not a regular file"},
        {"dir.adb", "Is a directory"},
    };
    for (const auto& c : cases) {
        const std::string path = (dir_ / c.name).string();
        // The good file comes first and must still hold its source after the loop: one refused
        // name stops the whole call before anything is written.
        const auto result = RunProcess(kTools, {"reformat", "-i", good, path});
        EXPECT_EQ(result.exitCode, 2) << c.name;
        EXPECT_EQ(result.err, "kestrix-tools: " + path + ": " + c.reason + "\n");
    }
    EXPECT_TRUE(fs::is_fifo(dir_ / "fifo.adb"));
    EXPECT_TRUE(fs::is_directory(dir_ / "dir.adb"));
    EXPECT_EQ(ReadFileBytes(good), kSource);
}

// Refused whoever owns the directory: as root, the command runs as nobody
// in a directory everyone may write.
TEST_F(ReformatCli, InPlaceRefusesAFileTheUserMayNotWrite)
{
    const auto file = Write("p.adb", kSource);
    testsupport::ProcessResult result;
    if (::geteuid() == 0) {
        // Lets nobody create and rename files here, so that a refusal can only come from the
        // permissions of the file itself.
        fs::permissions(dir_, fs::perms::all);
        const std::vector<std::string> asNobody = {"--reuid=nobody", "--regid=nogroup", "--clear-groups", kTools};
        std::vector<std::string> check = asNobody;
        check.insert(check.end(), {"tokens", file});
        // A trial with a command that only reads. If nobody cannot reach the program or the file,
        // the real run would fail for a reason that has nothing to do with this test.
        if (RunProcess("setpriv", check).exitCode != 0)
            GTEST_SKIP() << "nobody cannot run " << kTools << " on " << file << " here";
        std::vector<std::string> args = asNobody;
        args.insert(args.end(), {"reformat", "-i", file});
        result = RunProcess("setpriv", args);
    } else {
        // The directory stays writable, and renaming over a file needs permission on the directory
        // only. Replacement would therefore succeed if the command did not check the file's own
        // mode.
        ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
        result = RunProcess(kTools, {"reformat", "-i", file});
    }
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, "kestrix-tools: " + file + ": Permission denied\n");
    EXPECT_EQ(ReadFileBytes(file), kSource);
    EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{"p.adb"});
}

TEST_F(ReformatCli, InPlaceReplacesAFileWithTheLongestName)
{
    // 251 + 4 = 255 bytes, the usual limit for one name on Linux file systems. A temporary name
    // formed by adding to the whole file name would be too long.
    const std::string name = std::string(251, 'p') + ".adb";
    const auto file = Write(name, kSource);
    const auto result = RunProcess(kTools, {"reformat", "-i", file});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ReadFileBytes(file), kFormatted);
    EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{name});
}

TEST_F(ReformatCli, AResultTooLargeForMemorySaysSoInOneLine)
{
    // Every unmatched "begin" indents the rest one level deeper, up to 64
    // levels of 16 blanks, so this small text asks for far more memory than
    // the limit allows. Replacing the file in place needs the whole result
    // at once (on standard output it goes out a piece at a time).
    std::string text;
    // Gives 2.4 MB of input. Once 64 levels are reached a line takes 1024 blanks and 6 bytes, so
    // 400000 lines need about 412 million bytes, more than the address space of 400 million
    // allowed below.
    for (int i = 0; i < 400000; ++i)
        text += "begin\n";
    const auto file = Write("deep.adb", text);
    const auto result = RunProcess("prlimit", {"--as=400000000", kTools, "reformat", "--indent=16", "-i", file});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, "kestrix-tools: not enough memory for the result\n");
    EXPECT_EQ(ReadFileBytes(file), text);
}

TEST_F(ReformatCli, InPlaceInADirectoryThatCannotBeWrittenFails)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into any directory; the file size limit test covers root";
    const auto file = Write("p.adb", kSource);
    // Reading and entering remain allowed, creating entries does not. The file itself is still
    // writable, which is why the message speaks of the folder; TearDown gives the permission back.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    const auto result = RunProcess(kTools, {"reformat", "-i", file});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, "kestrix-tools: " + file +
                              ": Permission denied to make a file in its folder (the new contents are written to a "
                              "new file there first)\n");
    EXPECT_EQ(ReadFileBytes(file), kSource);
}

TEST_F(ReformatCli, WrongCallsGiveOneLineAndExitTwoAndChangeNothing)
{
    const auto good = Write("good.adb", kSource);
    // Never created; in the last row it follows the good file, which must not be written before
    // the missing one is noticed.
    const std::string missing = (dir_ / "missing.adb").string();
    const std::string blanks = "--indent takes 'tab' or a number of blanks from 0 to 16, not ";
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"reformat"}, "kestrix-tools: missing FILE argument\n"},
        {{"reformat", "--indent", "x", good}, "kestrix-tools: " + blanks + "'x'\n"},
        {{"reformat", "--indent=17", good}, "kestrix-tools: " + blanks + "'17'\n"},
        {{"reformat", good, "--indent"}, "kestrix-tools: --indent needs a value\n"},
        {{"reformat", "--style", "camel", good},
         "kestrix-tools: unknown style 'camel' (mixed, upper, lower or none)\n"},
        {{"reformat", "--bogus", good}, "kestrix-tools: unknown option '--bogus'\n"},
        {{"reformat", "-i", "-"}, "kestrix-tools: -i cannot replace standard input\n"},
        {{"reformat", "-i", good, missing}, "kestrix-tools: " + missing + ": No such file or directory\n"},
    };
    for (const auto& c : cases) {
        const auto result = RunProcess(kTools, c.args);
        EXPECT_EQ(result.exitCode, 2) << c.err;
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.out, "");
    }
    // Checked once after the loop, as no row may change the file.
    EXPECT_EQ(ReadFileBytes(good), kSource);
}

TEST_F(ReformatCli, HelpShowsTheOptions)
{
    const auto result = RunProcess(kTools, {"reformat", "--help"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out.rfind("Usage: kestrix-tools reformat [--indent tab|N] [--style mixed|upper|lower|none] "
                               "[--no-keep-capitals] [-i] FILE...\n",
                               0),
              0u);
}

}  // namespace
