// The GNAT project tools' real output, read back: a project with two source
// folders, an object and an exec folder, two mains, one renamed, and an
// executable suffix.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "gnat/output_filter.h"
#include "gnat/project_listing.h"
#include "gnat/project_output.h"
#include "run_process.h"

namespace {

namespace fs = std::filesystem;

class ProjectToolsTest : public testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("kestrix-gpr-" + std::to_string(::getpid()));
        // Only the source folders are made here; obj and bin are left to the first build. The
        // blank in "sub dir" shows whether a listing's paths are read whole.
        fs::create_directories(dir_ / "src/sub dir");
        // other.adb builds bin/other_prog.run, which its own name does not tell, and main.adb
        // builds bin/main.run through the suffix alone. The names therefore have to be read from
        // the tools' output.
        Write("demo.gpr",
              "project Demo is\n"
              "   for Source_Dirs use (\"src\", \"src/sub dir\");\n"
              "   for Object_Dir use \"obj\";\n"
              "   for Exec_Dir use \"bin\";\n"
              "   for Main use (\"main.adb\", \"other.adb\");\n"
              "   package Builder is\n"
              "      for Executable (\"other.adb\") use \"other_prog\";\n"
              "      for Executable_Suffix use \".run\";\n"
              "   end Builder;\n"
              "end Demo;\n");
        Write("src/sub dir/helper.ads", "package Helper is\n   procedure Hi;\nend Helper;\n");
        Write("src/sub dir/helper.adb", "package body Helper is\n   procedure Hi is null;\nend Helper;\n");
        Write("src/main.adb", "with Helper;\nprocedure Main is\nbegin\n   Helper.Hi;\nend Main;\n");
        Write("src/other.adb", "procedure Other is\nbegin\n   null;\nend Other;\n");
    }
    void TearDown() override { fs::remove_all(dir_); }

    void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
    std::string Project() const { return (dir_ / "demo.gpr").string(); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // A failed ASSERT leaves only this helper, not the test that called it, so the callers wrap it
    // in ASSERT_NO_FATAL_FAILURE.
    void Build()
    {
        // With -p gprbuild makes the missing object and exec folders.
        const testsupport::ProcessResult build = testsupport::RunProcess("gprbuild", {"-q", "-p", "-P", Project()});
        ASSERT_EQ(build.exitCode, 0) << build.out << build.err;
    }

    fs::path dir_;
};

TEST_F(ProjectToolsTest, GprlsNamesTheProjectsFoldersFirst)
{
    // gprls refuses a project whose object folder is not made yet.
    EXPECT_EQ(gnat::FoldersOfListing(testsupport::RunProcess("gprls", {"-v", "-P", Project()}).out),
              gnat::ProjectFolders{});
    ASSERT_NO_FATAL_FAILURE(Build());
    const gnat::ProjectFolders folders =
        gnat::FoldersOfListing(testsupport::RunProcess("gprls", {"-v", "-P", Project()}).out);
    // The project's two source folders come first, then the run-time library's. That path depends
    // on the installation, so only its ending is checked.
    ASSERT_GE(folders.sources.size(), 3u);
    EXPECT_EQ(folders.sources[0], Path("src"));
    EXPECT_EQ(folders.sources[1], Path("src/sub dir"));
    EXPECT_TRUE(folders.sources[2].ends_with("adainclude")) << folders.sources[2];
    ASSERT_GE(folders.objects.size(), 2u);
    EXPECT_EQ(folders.objects[0], Path("obj"));
    EXPECT_TRUE(folders.objects[1].ends_with("adalib")) << folders.objects[1];
}

TEST_F(ProjectToolsTest, GprcleanNamesEachBuiltMainsExecutable)
{
    // With -n gprclean lists what it would delete and deletes nothing, so the executables are
    // still there for the access check below. Before a build there is nothing to delete and the
    // list is empty.
    EXPECT_TRUE(gnat::ExecutablesOfListing(testsupport::RunProcess("gprclean", {"-n", "-P", Project()}).out).empty());
    ASSERT_NO_FATAL_FAILURE(Build());
    const std::vector<gnat::MainExecutable> executables =
        gnat::ExecutablesOfListing(testsupport::RunProcess("gprclean", {"-n", "-P", Project()}).out);
    // The first part is the main's name and the second its file, and the two differ for other.
    EXPECT_EQ(executables, (std::vector<gnat::MainExecutable>{{"main", Path("bin/main.run")},
                                                              {"other", Path("bin/other_prog.run")}}));
    for (const gnat::MainExecutable& executable : executables)
        EXPECT_EQ(::access(executable.path.c_str(), X_OK), 0) << executable.path;
}

TEST_F(ProjectToolsTest, AFailedBuildKeepsOnlyItsMessagesAndFailureLines)
{
    // Replaces the good body from SetUp. X is not declared; "   procedure Hi is begin " takes 25
    // characters, hence the 2:26 expected below.
    Write("src/sub dir/helper.adb", "package body Helper is\n   procedure Hi is begin X := 1; end Hi;\nend Helper;\n");
    // Without -q the progress lines are in the output for the filter to drop. -gnatef makes the
    // compiler name the source by its full path.
    const testsupport::ProcessResult build =
        testsupport::RunProcess("gprbuild", {"-p", "-j0", "-P", Project(), "-cargs:Ada", "-gnatef"});
    // Standard output is put whole before standard error, so the order of the lines kept need not
    // be the order in which they were written.
    const std::string output = build.out + build.err;
    std::vector<std::string> kept;
    std::size_t start = 0;
    // NextLine moves start forward and ends the loop when the output is used up. line is only a
    // view into output, so the lines kept are copied into strings.
    for (std::string_view line; gnat::NextLine(output, start, line);)
        if (!gnat::IsProjectProgressLine(line))
            kept.emplace_back(line);
    EXPECT_EQ(kept, (std::vector<std::string>{"   compilation of helper.adb failed",
                                              "gprbuild: *** compilation phase failed",
                                              Path("src/sub dir/helper.adb") + ":2:26: error: \"X\" is undefined"}));
}

}  // namespace
