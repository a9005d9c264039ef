// Telling whether a file is still the version last read or written: the
// stamp rules alone, and real files changed in the ways other programs
// change them.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "fileio/file_stamp.h"

namespace fs = std::filesystem;
using fileio::CheckDiskVersion;
using fileio::DiskVersion;
using fileio::FileStamp;
using fileio::StampVerdict;

namespace {

// Every check passes this text, or one deliberately unlike it, as the contents last known. At 24
// bytes it has the length of the replacement text used further down, so a swap of the two cannot
// show in the size.
const std::string kOld = "package Old is\nend Old;\n";

// Rewrites in place: an existing file is truncated and keeps its inode, unlike with
// ReplaceByRename. The temporary stream closes at the end of the statement, so the bytes are
// written out before a caller takes a stamp.
void Write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Writes bytes to a file beside path and renames it over path, as git and
// most editors write.
void ReplaceByRename(const std::string& path, const std::string& bytes)
{
    Write(path + ".new", bytes);
    // The new file exists beside the old one until this call, so the two cannot share an inode
    // number, and path changes inode even when the bytes are equal.
    ASSERT_EQ(::rename((path + ".new").c_str(), path.c_str()), 0);
}

struct timespec ModificationTime(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return info.st_mtim;
}

void SetModificationTime(const std::string& path, const struct timespec& time)
{
    // The first entry is the access time, left alone by UTIME_OMIT. The second may carry UTIME_NOW
    // in place of nanoseconds, as the "touched" case does.
    const struct timespec times[2] = {{0, UTIME_OMIT}, time};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

class FileStampTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the name it chose over the X's, so this must be a writable array and not
        // a pointer to a literal.
        char name[] = "/tmp/kestrix-stamp-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        dir_ = name;
        path_ = dir_ + "/old.ads";
        Write(path_, kOld);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string dir_;
    std::string path_;
};

// Builds a stamp from whole seconds. Device is fixed and the change time follows the modification
// time, so two stamps differ only in what a case names.
FileStamp Stamp(std::int64_t size, std::uint64_t inode, std::int64_t modified, std::int64_t taken)
{
    FileStamp stamp;
    stamp.device = 1;
    stamp.inode = inode;
    stamp.size = size;
    stamp.modified = {modified, 500};
    stamp.changed = {modified, 500};
    stamp.taken = {taken, 0};
    return stamp;
}

TEST(FileStampRules, TheStampsTellOnlyWhatNoCoarseClockCanHide)
{
    // The first two cases differ only in when the known stamp was taken: 100 seconds after the
    // write at 1000 the equal stamps settle it, 1 second after they do not, as a later write could
    // still carry the same time. Only another size proves a difference without reading.
    const struct {
        const char* what;
        FileStamp known;
        FileStamp now;
        StampVerdict verdict;
    } cases[] = {
        {"equal, read long after the last write", Stamp(10, 7, 1000, 1100), Stamp(10, 7, 1000, 1200),
         StampVerdict::Same},
        {"equal, read within the stamps' resolution of the last write", Stamp(10, 7, 1000, 1001),
         Stamp(10, 7, 1000, 1200), StampVerdict::CompareContents},
        {"another size", Stamp(10, 7, 1000, 1100), Stamp(11, 7, 1000, 1200), StampVerdict::Differs},
        {"another inode, as after a rename", Stamp(10, 7, 1000, 1100), Stamp(10, 8, 1000, 1200),
         StampVerdict::CompareContents},
        {"another modification time", Stamp(10, 7, 1000, 1100), Stamp(10, 7, 1150, 1200),
         StampVerdict::CompareContents},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fileio::CompareStamps(c.known, c.now), c.verdict) << c.what;
}

TEST_F(FileStampTest, EqualStampsTakenLongAfterTheWriteNeedNoReading)
{
    std::optional<FileStamp> known = fileio::StampFile(path_);
    ASSERT_TRUE(known);
    // One second beyond the uncertainty, counted from the file's real change time, so the test
    // need not wait for the clock.
    known->taken = {known->changed.seconds + fileio::kStampUncertaintySeconds + 1, 0};
    // Bytes other than the file's: a Same can only come from the stamps.
    EXPECT_EQ(CheckDiskVersion(path_, known, "not the file").version, DiskVersion::Same);
    // Within the stamps' resolution the contents are read, and tell.
    known->taken = known->changed;
    EXPECT_EQ(CheckDiskVersion(path_, known, "not the file").version, DiskVersion::Changed);
}

TEST_F(FileStampTest, EveryWayAnotherProgramChangesTheFileIsSeen)
{
    const std::string same = "package New is\nend New;\n";
    // Were the lengths to differ, the size alone would give the change away and the same-size
    // cases would prove nothing.
    ASSERT_EQ(same.size(), kOld.size());
    const struct {
        const char* what;
        std::function<void(const std::string&)> change;
        DiskVersion version;
    } cases[] = {
        {"untouched", [](const std::string&) {}, DiskVersion::Same},
        {"touched", [](const std::string& p) { SetModificationTime(p, {0, UTIME_NOW}); }, DiskVersion::Same},
        {"the same bytes put by rename", [](const std::string& p) { ReplaceByRename(p, kOld); }, DiskVersion::Same},
        {"other bytes of the same size put by rename", [&](const std::string& p) { ReplaceByRename(p, same); },
         DiskVersion::Changed},
        {"rewritten in place, the same size and modification time",
         [&](const std::string& p) {
             // Taken before the write and put back after it, so that neither size, inode nor
             // modification time tells. Setting times moves the change time, which cannot be put
             // back this way.
             const struct timespec before = ModificationTime(p);
             Write(p, same);
             SetModificationTime(p, before);
         },
         DiskVersion::Changed},
        {"grown", [](const std::string& p) { Write(p, kOld + "\n"); }, DiskVersion::Changed},
        {"deleted", [](const std::string& p) { fs::remove(p); }, DiskVersion::Missing},
        {"a link to nothing",
         [](const std::string& p) {
             fs::remove(p);
             // The link's target is never created, so following the link finds no file although
             // the name itself exists.
             fs::create_symlink(p + ".gone", p);
         },
         DiskVersion::Missing},
        {"a named pipe",
         [](const std::string& p) {
             // mkfifo fails on a name that exists. With no writer, an ordinary blocking open of
             // the pipe for reading would hang, so the check must answer without one.
             fs::remove(p);
             ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
         },
         DiskVersion::NotAFile},
        {"a directory",
         [](const std::string& p) {
             fs::remove(p);
             fs::create_directory(p);
         },
         DiskVersion::NotAFile},
    };
    for (const auto& c : cases) {
        // Clears what the last case left, be it a link, a pipe or a directory; Write needs a plain
        // file's name to start from.
        fs::remove_all(path_);
        Write(path_, kOld);
        const std::optional<FileStamp> known = fileio::StampFile(path_);
        ASSERT_TRUE(known) << c.what;
        c.change(path_);
        const fileio::DiskCheck check = CheckDiskVersion(path_, known, kOld);
        EXPECT_EQ(check.version, c.version) << c.what;
        // NotAFile still comes with a stamp, as something is there to be stamped; a missing or
        // unreadable file has none.
        const bool told = c.version != DiskVersion::Missing && c.version != DiskVersion::Unreadable;
        EXPECT_EQ(check.stamp.has_value(), told) << c.what;
    }
}

// A Same found by reading gives the stamp of the file as it is now, so that
// the next check can tell by the stamps alone.
TEST_F(FileStampTest, ASameFoundByReadingKeepsTheNewStamp)
{
    // Holds the inode from before the rename. The changed inode is what makes the check read the
    // contents instead of trusting the stamps.
    const std::optional<FileStamp> known = fileio::StampFile(path_);
    ReplaceByRename(path_, kOld);
    const fileio::DiskCheck check = CheckDiskVersion(path_, known, kOld);
    ASSERT_EQ(check.version, DiskVersion::Same);
    ASSERT_TRUE(check.stamp);
    EXPECT_NE(check.stamp->inode, known->inode);
    // Compared with a stamp taken afresh, which shows that the check handed back the present
    // file's stamp and not the known one.
    EXPECT_TRUE(check.stamp->SameAs(*fileio::StampFile(path_)));
}

}  // namespace
