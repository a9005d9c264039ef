/*
 * Checks how a path chosen by the user is resolved to a GNAT project or an Alire crate.
 * FindProject answers with a location, a choice between several project files, or a message saying
 * why there is none, and the tests compare the whole answer. They run on real files in a temporary
 * folder that the fixture makes before each test and removes after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "gnat/project_location.h"

namespace {

namespace fs = std::filesystem;

class FindProjectTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs that run at the same time out of each other's folder.
        // Tests within one process reuse the same name, so they depend on TearDown having emptied
        // it.
        dir_ = fs::temp_directory_path() / ("kestrix-project-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path Write(const std::string& name)
    {
        // Makes the folders in between, so that a name such as crate/alire.toml can be written
        // directly.
        fs::create_directories((dir_ / name).parent_path());
        // The stream is a temporary, so the file is closed by the end of this statement, before a
        // test looks for it. Manifests get this same project text, so the expected results rest on
        // file names and not on contents.
        std::ofstream(dir_ / name) << "project X is end X;\n";
        return dir_ / name;
    }

    fs::path dir_;
};

TEST_F(FindProjectTest, AProjectFileOrAManifestIsTakenAsNamedWithItsFolder)
{
    const fs::path gpr = Write("Demo.GPR");
    const fs::path manifest = Write("crate/alire.toml");
    EXPECT_EQ(gnat::FindProject(gpr), gnat::ProjectLookup(gnat::ProjectLocation{gnat::ProjectKind::GnatProject, gpr, dir_}));
    EXPECT_EQ(gnat::FindProject(manifest),
              gnat::ProjectLookup(gnat::ProjectLocation{gnat::ProjectKind::AlireCrate, manifest, dir_ / "crate"}));
}

TEST_F(FindProjectTest, AFolderGivesItsCrateBeforeItsProjectFilesAndOtherwiseItsOneProject)
{
    // The crate folder holds both a project file and a manifest, and the manifest has to win.
    Write("crate/crate.gpr");
    const fs::path manifest = Write("crate/alire.toml");
    const fs::path gpr = Write("plain/demo.gpr");
    Write("plain/demo.adb");
    EXPECT_EQ(gnat::FindProject(dir_ / "crate"),
              gnat::ProjectLookup(gnat::ProjectLocation{gnat::ProjectKind::AlireCrate, manifest, dir_ / "crate"}));
    // The path is passed with a closing slash, but the folder is expected without one; as paths
    // the two compare unequal.
    EXPECT_EQ(gnat::FindProject(dir_ / "plain/"),
              gnat::ProjectLookup(gnat::ProjectLocation{gnat::ProjectKind::GnatProject, gpr, dir_ / "plain"}));
}

TEST_F(FindProjectTest, AFolderWithSeveralProjectsAsksWhichOne)
{
    // Written in reverse order, because a directory is read in no fixed order and the choice must
    // come out sorted by name.
    const fs::path second = Write("b.gpr");
    const fs::path first = Write("a.gpr");
    EXPECT_EQ(gnat::FindProject(dir_), gnat::ProjectLookup(gnat::ProjectChoice{{first, second}}));
}

TEST_F(FindProjectTest, WhatHoldsNoProjectSaysWhy)
{
    Write("main.adb");
    fs::create_directory(dir_ / "empty");
    fs::create_directory(dir_ / "folder.gpr");
    // Each way to fail has its own wording: a folder with nothing in it, a well-named file that
    // doesn't exist, and a file that exists but is of the wrong kind.
    const struct {
        fs::path path;
        std::string message;
    } cases[] = {
        {dir_ / "empty", "No GNAT project or Alire crate in " + (dir_ / "empty").string()},
        {dir_ / "gone.gpr", "Cannot find project " + (dir_ / "gone.gpr").string()},
        {dir_ / "main.adb", (dir_ / "main.adb").string() + " is not a GNAT project file (.gpr) or an Alire crate (alire.toml)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gnat::FindProject(c.path), gnat::ProjectLookup(gnat::ProjectNotFound{c.message})) << c.path;
    // A folder named like a project file is looked into, not opened.
    EXPECT_TRUE(std::holds_alternative<gnat::ProjectNotFound>(gnat::FindProject(dir_ / "folder.gpr")));
}

// Only the last extension counts, in either case, so demo.gpr.txt is refused. The name alone
// decides, and none of these files is created here.
TEST(ProjectFileNameTest, KnowsProjectFilesAndManifests)
{
    EXPECT_TRUE(gnat::IsProjectFileName("demo.gpr"));
    EXPECT_TRUE(gnat::IsProjectFileName("/x/Demo.Gpr"));
    EXPECT_TRUE(gnat::IsProjectFileName("/x/alire.toml"));
    EXPECT_FALSE(gnat::IsProjectFileName("demo.gpr.txt"));
    EXPECT_FALSE(gnat::IsProjectFileName("other.toml"));
    EXPECT_FALSE(gnat::IsProjectFileName("main.adb"));
}

TEST(ProjectTitle, NamesTheProjectFileOrTheCrateByItsFolder)
{
    EXPECT_EQ(gnat::ProjectTitle({gnat::ProjectKind::GnatProject, "/w/my demo/demo.gpr", "/w/my demo"}), "demo.gpr");
    // Every crate's manifest has the same file name, so the folder's name goes in front to tell
    // crates apart.
    EXPECT_EQ(gnat::ProjectTitle({gnat::ProjectKind::AlireCrate, "/w/hello/alire.toml", "/w/hello"}),
              "hello/alire.toml");
}

}  // namespace
