/*
 * Checks the removal of ALI and object files that GNAT's coarse time stamps would let pass as up
 * to date. The tests write sources, set their times with Stamp and imitate a build's products with
 * Unit. RemoveStaleProducts is then given the start of the previous run directly, or a
 * RebuildGuard remembers it from one BeforeRun to the next. The fixture makes its directory before
 * a test and removes it afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "gnat/rebuild_guard.h"

namespace {

namespace fs = std::filesystem;
// Times are in nanoseconds since the epoch. The 1'800'000'000 seconds used below give 1.8e18,
// within the 9.2e18 that std::int64_t holds.
constexpr std::int64_t kSecond = 1'000'000'000;

class RemoveStaleProductsTest : public testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("kestrix-stale-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    void Write(const std::string& name, const std::string& text)
    {
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    // Sets the access and the modification time alike, split into seconds and the rest: since +
    // kSecond / 2 gives 1'800'000'000 s and 500'000'000 ns. It has to come after Write, which sets
    // the time to the present.
    void Stamp(const std::string& name, std::int64_t time)
    {
        const timespec times[2] = {{time / kSecond, time % kSecond}, {time / kSecond, time % kSecond}};
        ASSERT_EQ(::utimensat(AT_FDCWD, (dir_ / name).c_str(), times, 0), 0);
    }
    // A unit "name" whose ALI names the sources given.
    void Unit(const std::string& name, const std::vector<std::string>& sources)
    {
        // The D lines carry the same time and checksum whatever the source, so units differ only
        // in the names they list and in those files' own times.
        std::string ali = "V \"GNAT Lib v12\"\n";
        for (const std::string& source : sources)
            ali += "D " + source + "\t\t20261222093134 01234567 x%s\n";
        Write(name + ".ali", ali);
        Write(name + ".o", "object");
    }
    std::string Dir() const { return dir_.string() + "/"; }
    bool Exists(const std::string& name) const { return fs::exists(dir_ / name); }

    fs::path dir_;
};

TEST_F(RemoveStaleProductsTest, RemovesTheUnitsThatDependOnASourceChangedTooSoon)
{
    const std::int64_t since = 1'800'000'000 * kSecond;
    Write("pkg.ads", "package Pkg is end Pkg;");
    Write("hello.adb", "procedure Hello is begin null; end;");
    Write("old.adb", "procedure Old is begin null; end;");
    Write("late.adb", "procedure Late is begin null; end;");
    Stamp("pkg.ads", since + kSecond / 2);   // changed within the stamp's resolution
    Stamp("hello.adb", since - kSecond);     // read by the previous run
    Stamp("old.adb", since - 10 * kSecond);  //
    Stamp("late.adb", since + 5 * kSecond);  // its stamp tells by itself
    Unit("pkg", {"pkg.ads", "system.ads"});
    Unit("hello", {"hello.adb", "pkg.ads", "a-textio.ads"});
    Unit("old", {"old.adb"});
    Unit("late", {"late.adb"});

    // hello.adb is older than the run, but hello goes with pkg because it depends on pkg.ads.
    // late.adb is 5 seconds newer, more than GNAT's rounding can hide, so its products are left
    // for GNAT to judge.
    std::vector<std::string> removed = gnat::RemoveStaleProducts(Dir(), since);
    // Sorted, so that the check does not rest on the order of removal.
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, (std::vector<std::string>{Dir() + "hello.ali", Dir() + "hello.o", Dir() + "pkg.ali",
                                                 Dir() + "pkg.o"}));
    for (const char* kept : {"old.ali", "old.o", "late.ali", "late.o", "pkg.ads", "hello.adb"})
        EXPECT_TRUE(Exists(kept)) << kept;
}

TEST_F(RemoveStaleProductsTest, TheFirstRunInADirectoryRemovesNothingAndAMissingDirectoryIsHarmless)
{
    Write("a.adb", "procedure A is begin null; end;");
    Unit("a", {"a.adb"});
    gnat::RebuildGuard guard;
    // A new guard knows no earlier run of this directory and has no time to compare with. The call
    // still records when this run starts, which the next call needs.
    EXPECT_TRUE(guard.BeforeRun(Dir()).empty());
    EXPECT_TRUE(Exists("a.ali"));
    // The source changes after that run began: the next run sees it.
    Stamp("a.adb", gnat::RunStartNow() + kSecond / 10);
    // A tenth of a second after the recorded start is newer than the run, yet too close for the
    // stamp to tell, so a.ali and a.o both go.
    EXPECT_EQ(guard.BeforeRun(Dir()).size(), 2u);
    EXPECT_FALSE(Exists("a.ali"));
    EXPECT_TRUE(gnat::RemoveStaleProducts(Dir() + "missing/", 0).empty());
}

// A project's object folder: the sources are in its source folders, the
// first that holds a name wins, and a run is known by its folder.
TEST_F(RemoveStaleProductsTest, AProjectsProductsAreCheckedAgainstTheSourceFoldersInOrder)
{
    for (const char* folder : {"obj", "src", "src/sub", "lib"})
        fs::create_directories(dir_ / folder);
    const std::int64_t since = 1'800'000'000 * kSecond;
    Write("src/sub/helper.adb", "package body Helper is end Helper;");
    Write("lib/helper.adb", "package body Helper is end Helper;");
    Write("src/main.adb", "procedure Main is begin null; end;");
    Stamp("src/sub/helper.adb", since - 10 * kSecond);
    Stamp("lib/helper.adb", since + kSecond / 2);  // hidden by the one in src/sub
    Stamp("src/main.adb", since + kSecond / 2);
    // The path puts the products into obj, while their D lines name the sources without a folder;
    // finding those is left to the source folders.
    Unit("obj/helper", {"helper.adb"});
    Unit("obj/main", {"main.adb", "helper.ads"});
    const std::vector<std::string> sources = {Dir() + "src/", Dir() + "src/sub/", Dir() + "lib/"};
    // The two files are main's. helper.adb is found first in src/sub, ten seconds older than the
    // run, so the newer copy in lib does not count and helper's products stay.
    EXPECT_EQ(gnat::RemoveStaleProducts(Dir() + "obj/", since, sources).size(), 2u);
    EXPECT_FALSE(Exists("obj/main.ali"));
    EXPECT_TRUE(Exists("obj/helper.ali"));

    gnat::RebuildGuard guard;
    // The call above removed main's products, so they are made again for the guard to judge.
    Unit("obj/main", {"main.adb"});
    // The start is recorded under Dir() even though no object folder is given. The second call
    // finds it there and applies it to obj.
    EXPECT_TRUE(guard.BeforeRun(Dir(), {}, sources).empty()) << "a first run with no object folder known yet";
    Stamp("src/main.adb", gnat::RunStartNow() + kSecond / 10);
    EXPECT_EQ(guard.BeforeRun(Dir(), {Dir() + "obj/"}, sources).size(), 2u) << "the previous run of that folder counts";
    EXPECT_FALSE(Exists("obj/main.ali"));
}

}  // namespace
