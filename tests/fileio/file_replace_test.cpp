// The replace routine on real files: full disks, owners, modes, attributes,
// links, special files and long names.
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <gtest/gtest.h>

#include "fileio/file_replace.h"

namespace fs = std::filesystem;
using fileio::ReplaceFile;

namespace {

const std::string kOld = "package Old is\nend Old;\n";

struct stat StatOf(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
}

std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : "<unreadable>";
}

// The user and group "nobody" runs as, for the cases that need a second user.
struct Nobody {
    uid_t uid;
    gid_t gid;
};

Nobody NobodyIds()
{
    const passwd* user = ::getpwnam("nobody");
    return user ? Nobody{user->pw_uid, user->pw_gid} : Nobody{65534, 65534};
}

// Runs work in a child process and returns the text it gave.
std::string InChild(const std::function<std::string()>& work)
{
    int pipeEnds[2];
    EXPECT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        const std::string text = work();
        const bool sent = ::write(pipeEnds[1], text.data(), text.size()) == ssize_t(text.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::string text;
    char buffer[512];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, std::size_t(got));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child did not finish";
    return text;
}

// Runs ReplaceFile(path, bytes) in a child process after prepare (limits,
// another user) has run there, and returns the reason the child got.
std::string ReplaceInChild(const std::string& path, const std::string& bytes, const std::function<bool()>& prepare)
{
    return InChild([&] { return prepare() ? ReplaceFile(path, bytes) : "<child set-up failed>"; });
}

// A full disk for one process: it may write no file beyond bytes, and is
// told EFBIG instead of being killed by SIGXFSZ.
std::function<bool()> FileSizeLimit(rlim_t bytes)
{
    return [bytes] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, bytes};
        return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    };
}

std::function<bool()> BecomeNobody()
{
    return [] {
        const Nobody nobody = NobodyIds();
        return ::setgroups(0, nullptr) == 0 && ::setgid(nobody.gid) == 0 && ::setuid(nobody.uid) == 0;
    };
}

class FileReplace : public testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("kestrix-fileio-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        if (!mounted_.empty())
            ::umount2(mounted_.c_str(), MNT_DETACH);
        fs::remove_all(dir_);
    }

    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

    std::string Make(const std::string& name, const std::string& bytes = kOld) const
    {
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
        return PathOf(name);
    }

    std::vector<std::string> Entries(const fs::path& dir) const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> Entries() const { return Entries(dir_); }

    // Mounts a tmpfs of size bytes at name; false when that is not allowed.
    bool MountTinyFileSystem(const std::string& name, std::size_t bytes)
    {
        fs::create_directory(PathOf(name));
        const std::string options = "size=" + std::to_string(bytes);
        if (::mount("tmpfs", PathOf(name).c_str(), "tmpfs", 0, options.c_str()) != 0)
            return false;
        mounted_ = PathOf(name);
        return true;
    }

    fs::path dir_;
    std::string mounted_;
};

// A write that fails at any point around the write buffer's size, through
// a new file and in place, leaves the old file as it was.
TEST_F(FileReplace, AFullDiskLeavesTheOldFileWholeAndNoTemporaryFile)
{
    for (const bool linked : {false, true}) {
        for (const rlim_t limit : {rlim_t{1}, rlim_t{4096}, rlim_t{16384}, rlim_t{16385}, rlim_t{1 << 20}}) {
            const std::string label = (linked ? "hard-linked, limit " : "limit ") + std::to_string(limit);
            fs::remove_all(dir_);
            fs::create_directories(dir_);
            const std::string path = Make("full.adb");
            if (linked)
                fs::create_hard_link(path, PathOf("other.adb"));
            const std::string reason = ReplaceInChild(path, std::string(limit + 1, 'x'), FileSizeLimit(limit));
            // In place, the write fails after the backup was made, and so
            // the old contents are copied back.
            const bool rolledBack = linked && limit > kOld.size();
            EXPECT_EQ(reason, rolledBack ? "File too large; the old contents were put back" : "File too large")
                << label;
            EXPECT_EQ(Contents(path), kOld) << label;
            EXPECT_EQ(Entries().size(), linked ? 2u : 1u) << label << ": a temporary or backup file was left";
        }
    }
}

TEST_F(FileReplace, ANoSpaceFileSystemLeavesTheOldFileWhole)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a tiny tmpfs needs root";
    if (!MountTinyFileSystem("tiny", 64 * 1024))
        GTEST_SKIP() << "tmpfs could not be mounted here: " << std::strerror(errno);
    // p.adb has a second link, so it is written in place; big.adb has one.
    const std::string linked = Make("tiny/p.adb", std::string(8192, 'o'));
    fs::create_hard_link(linked, PathOf("tiny/q.adb"));
    Make("tiny/big.adb", "small");
    {
        std::ofstream filler(PathOf("tiny/filler"), std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), block.size()) && filler.flush()) {
        }
    }
    for (const std::string name : {"tiny/p.adb", "tiny/big.adb"}) {
        const std::string before = Contents(PathOf(name));
        const std::string reason = ReplaceFile(PathOf(name), std::string(40000, 'n'));
        EXPECT_EQ(reason.rfind("No space left on device", 0), 0u) << name << ": " << reason;
        EXPECT_EQ(Contents(PathOf(name)), before) << name;
    }
    EXPECT_EQ(Entries(PathOf("tiny")), (std::vector<std::string>{"big.adb", "filler", "p.adb", "q.adb"}));
}

TEST_F(FileReplace, TheOwnerGroupAndPermissionBitsAreKeptExactly)
{
    const Nobody nobody = NobodyIds();
    const struct {
        const char* name;
        mode_t mode;
        bool givenToNobody;  // needs root
        bool linked;         // written in place
    } cases[] = {
        {"a read-only file of root's", 0444, false, false},
        {"a file of nobody's, group readable", 0640, true, false},
        {"a set-user-id and set-group-id program", 06755, false, false},
        {"a hard-linked set-user-id and set-group-id program", 06755, false, true},
        {"a set-user-id program of nobody's", 06755, true, false},
    };
    for (const auto& c : cases) {
        if (::geteuid() != 0 && (c.givenToNobody || !(c.mode & 0200)))
            continue;  // said below
        const std::string path = Make("p.adb");
        if (c.givenToNobody) {
            ASSERT_EQ(::chown(path.c_str(), nobody.uid, nobody.gid), 0);
        }
        if (c.linked)
            fs::create_hard_link(path, PathOf("q.adb"));
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        const struct stat before = StatOf(path);
        EXPECT_EQ(ReplaceFile(path, "new"), "") << c.name;
        const struct stat after = StatOf(path);
        EXPECT_EQ(Contents(path), "new") << c.name;
        EXPECT_EQ(after.st_mode & 07777, c.mode) << c.name;
        EXPECT_EQ(after.st_uid, before.st_uid) << c.name;
        EXPECT_EQ(after.st_gid, before.st_gid) << c.name;
        EXPECT_EQ(Entries().size(), c.linked ? 2u : 1u) << c.name << ": a temporary or backup file was left";
        fs::remove(path);
        fs::remove(PathOf("q.adb"));
    }
    if (::geteuid() != 0)
        GTEST_SKIP() << "the rows that give a file away or save a read-only file need root";
}

TEST_F(FileReplace, ExtendedAttributesAreCopied)
{
    const std::string path = Make("p.adb");
    const std::string value = "kept";
    if (::setxattr(path.c_str(), "user.kestrix.note", value.data(), value.size(), 0) != 0)
        GTEST_SKIP() << "this file system takes no user attributes: " << std::strerror(errno);
    ASSERT_EQ(ReplaceFile(path, "new"), "");
    char got[16] = {};
    EXPECT_EQ(::getxattr(path.c_str(), "user.kestrix.note", got, sizeof got), ssize_t(value.size()));
    EXPECT_EQ(std::string(got), value);
    EXPECT_EQ(Contents(path), "new");
}

TEST_F(FileReplace, AHardLinkedFileIsWrittenInPlaceSoEveryNameSeesIt)
{
    const std::string first = Make("first.adb", std::string(100000, 'o'));
    fs::create_hard_link(first, PathOf("second.adb"));
    const ino_t inode = StatOf(first).st_ino;
    for (const std::string& bytes : {std::string("short"), std::string(300000, 'l')}) {
        ASSERT_EQ(ReplaceFile(first, bytes), "");
        EXPECT_EQ(StatOf(first).st_ino, inode);
        EXPECT_EQ(Contents(PathOf("second.adb")), bytes);
        EXPECT_EQ(Entries(), (std::vector<std::string>{"first.adb", "second.adb"})) << "the backup was left";
    }
}

// A user who may write a file but cannot give a new file its owner gets it
// written in place; a user who may not write it is refused, whoever owns
// the directory.
TEST_F(FileReplace, AnotherUsersFileIsWrittenInPlaceOrRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as a second user needs root";
    fs::permissions(dir_, fs::perms::all);
    const std::string reach =
        InChild([this] { return BecomeNobody()() && ::access(dir_.c_str(), W_OK | X_OK) == 0 ? "yes" : "no"; });
    if (reach != "yes")
        GTEST_SKIP() << "nobody cannot reach " << dir_ << " here";
    const std::string shared = Make("shared.adb");
    ASSERT_EQ(::chmod(shared.c_str(), 0666), 0);
    const ino_t inode = StatOf(shared).st_ino;
    EXPECT_EQ(ReplaceInChild(shared, "new", BecomeNobody()), "");
    EXPECT_EQ(Contents(shared), "new");
    EXPECT_EQ(StatOf(shared).st_uid, 0u);
    EXPECT_EQ(StatOf(shared).st_ino, inode);

    const std::string locked = Make("locked.adb");
    EXPECT_EQ(ReplaceInChild(locked, "new", BecomeNobody()), "Permission denied");
    EXPECT_EQ(Contents(locked), kOld);
    EXPECT_EQ(StatOf(locked).st_uid, 0u);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"locked.adb", "shared.adb"}));
}

// A file the user may write, in a folder the user may not write, cannot be
// replaced through a new file or a backup beside it: the reason names the
// folder, not the file, whose own bits allow the write.
TEST_F(FileReplace, AFolderThatCannotBeWrittenIsNamedAsTheReason)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as a second user needs root";
    const Nobody nobody = NobodyIds();
    ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
    const std::string reach =
        InChild([this] { return BecomeNobody()() && ::access(dir_.c_str(), X_OK) == 0 ? "yes" : "no"; });
    if (reach != "yes")
        GTEST_SKIP() << "nobody cannot reach " << dir_ << " here";
    const std::string own = Make("own.adb");
    const std::string linked = Make("linked.adb");
    fs::create_hard_link(linked, PathOf("link.adb"));
    for (const std::string& path : {own, linked})
        ASSERT_EQ(::chown(path.c_str(), nobody.uid, nobody.gid), 0);
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {own,
         "Permission denied to make a file in its folder (the new contents are written to a new file there first)"},
        {linked,
         "Permission denied to make a file in its folder (the old contents are first copied to a backup file "
         "there)"},
        {PathOf("new.adb"), "Permission denied to make a file in its folder"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReplaceInChild(c.path, "new", BecomeNobody()), c.reason) << c.path;
        if (c.path != PathOf("new.adb")) {
            EXPECT_EQ(Contents(c.path), kOld) << c.path;
        }
    }
    EXPECT_EQ(Entries(), (std::vector<std::string>{"link.adb", "linked.adb", "own.adb"}));
}

TEST_F(FileReplace, ANotWritableFileOfOnesOwnIsRefused)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write any file; the second-user test covers refusal";
    const std::string path = Make("p.adb");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_EQ(ReplaceFile(path, "new"), "Permission denied");
    EXPECT_EQ(Contents(path), kOld);
}

TEST_F(FileReplace, ATargetThatIsNotARegularFileIsRefusedAndLeftAlone)
{
    ASSERT_EQ(::mkfifo(PathOf("fifo.adb").c_str(), 0644), 0);
    fs::create_symlink("fifo.adb", PathOf("to-fifo.adb"));
    fs::create_directory(PathOf("dir.adb"));
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = PathOf("socket.adb");
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const bool device = ::geteuid() == 0 && ::mknod(PathOf("null.adb").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    const struct {
        std::string name;
        mode_t type;
        std::string reason;
    } cases[] = {
        {"fifo.adb", S_IFIFO, "Not a regular file"},
        {"to-fifo.adb", S_IFLNK, "Not a regular file"},
        {"dir.adb", S_IFDIR, "Is a directory"},
        {"socket.adb", S_IFSOCK, "Not a regular file"},
        {"null.adb", S_IFCHR, "Not a regular file"},
    };
    const auto before = Entries();
    for (const auto& c : cases) {
        if (c.type == S_IFCHR && !device)
            continue;
        EXPECT_EQ(ReplaceFile(PathOf(c.name), "new"), c.reason) << c.name;
        EXPECT_EQ(StatOf(PathOf(c.name)).st_mode & S_IFMT, c.type) << c.name;
    }
    EXPECT_EQ(Entries(), before);
    ::close(sock);
}

TEST_F(FileReplace, LinksAreFollowedAndStayLinks)
{
    const std::string target = Make("target.adb");
    fs::create_symlink("target.adb", PathOf("link.adb"));
    fs::create_symlink(PathOf("link.adb"), PathOf("link-to-link.adb"));
    fs::create_symlink("created.adb", PathOf("dangling.adb"));
    ASSERT_EQ(ReplaceFile(PathOf("link-to-link.adb"), "new"), "");
    EXPECT_EQ(Contents(target), "new");
    ASSERT_EQ(ReplaceFile(PathOf("dangling.adb"), "created"), "");
    EXPECT_EQ(Contents(PathOf("created.adb")), "created");
    for (const char* link : {"link.adb", "link-to-link.adb", "dangling.adb"})
        EXPECT_TRUE(fs::is_symlink(PathOf(link))) << link;
}

TEST_F(FileReplace, ANewFileGetsTheUsualModeLessTheUmask)
{
    const mode_t mask = ::umask(022);
    const std::string reason = ReplaceFile(PathOf("new.adb"), "new");
    ::umask(mask);
    ASSERT_EQ(reason, "");
    EXPECT_EQ(StatOf(PathOf("new.adb")).st_mode & 07777, 0644u);
    EXPECT_EQ(Contents(PathOf("new.adb")), "new");
}

// The temporary file and the backup get names within the file system's
// limit, also beside a file whose own name is as long as allowed.
TEST_F(FileReplace, AFileWithTheLongestNameIsReplaced)
{
    const std::string name = std::string(251, 'a') + ".adb";
    const std::string path = Make(name);
    ASSERT_EQ(ReplaceFile(path, "through a new file"), "");
    EXPECT_EQ(Contents(path), "through a new file");
    fs::create_hard_link(path, PathOf("b.adb"));
    ASSERT_EQ(ReplaceFile(path, "in place"), "");
    EXPECT_EQ(Contents(PathOf("b.adb")), "in place");
    EXPECT_EQ(Entries(), (std::vector<std::string>{name, "b.adb"}));
}

// A write in place cut short, as a crash would cut it: the writer is
// killed by SIGXFSZ part-way through the new text. The file is then partly
// new, and the backup beside it, found through the file's name or a link to
// it, puts the old contents back into every name of the file.
TEST_F(FileReplace, AnInPlaceWriteCutShortLeavesItsBackupToBeFoundAndPutBack)
{
    const std::string newText(4096, 'n');
    fs::create_directory(PathOf("elsewhere"));
    for (const std::string& name : {std::string("p.adb"), std::string(251, 'a') + ".adb"}) {
        const std::string path = Make(name);
        fs::create_hard_link(path, PathOf("b.adb"));
        fs::create_symlink(path, PathOf("elsewhere/link.adb"));
        const pid_t writer = ::fork();
        if (writer == 0) {
            const rlimit limit{100, 100};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ReplaceFile(path, newText);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the write was not cut short";
        EXPECT_EQ(Contents(path), newText.substr(0, 100));

        const std::vector<std::string> backups = fileio::LeftBackups(path);
        ASSERT_EQ(backups.size(), 1u) << name;
        EXPECT_EQ(Contents(backups[0]), kOld);
        EXPECT_EQ(fileio::LeftBackups(PathOf("elsewhere/link.adb")), backups);
        EXPECT_EQ(fileio::RestoreBackup(PathOf("elsewhere/link.adb"), backups[0]), "");
        EXPECT_EQ(Contents(PathOf("b.adb")), kOld);
        EXPECT_TRUE(fileio::LeftBackups(path).empty());
        std::vector<std::string> names = {"b.adb", "elsewhere", name};
        std::sort(names.begin(), names.end());
        EXPECT_EQ(Entries(), names);
        fs::remove(path);
        fs::remove(PathOf("b.adb"));
        fs::remove(PathOf("elsewhere/link.adb"));
    }
}

// Only backups of this file count, newest first; the temporary file of a
// replace, names of other lengths and other files' backups do not.
TEST_F(FileReplace, LeftBackupsAreThisFilesOwnNewestFirst)
{
    const std::string path = Make("p.adb");
    for (const char* other : {".p.adb.kestrix-Ab12Cd", ".p.adb.kestrix-old-Ab12C", ".p.adb.kestrix-old-Ab12Cde",
                              ".q.adb.kestrix-old-Ab12Cd", "p.adb.kestrix-old-Ab12Cd"})
        Make(other);
    const std::string older = Make(".p.adb.kestrix-old-OLDER1"), newer = Make(".p.adb.kestrix-old-newer2");
    const timespec times[2] = {{1000, 0}, {1000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, older.c_str(), times, 0), 0);
    EXPECT_EQ(fileio::LeftBackups(path), (std::vector<std::string>{newer, older}));
    EXPECT_TRUE(fileio::LeftBackups(PathOf("none.adb")).empty());
}

}  // namespace
