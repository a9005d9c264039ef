// The plans of a GNAT project and of an Alire crate, the main a run
// starts, the file a message names, and a missing tool's message.
#include <gtest/gtest.h>

#include <set>

#include "gnat/project_plan.h"

namespace {

using gnat::BuildCommand;
using Words = std::vector<std::string>;

// The project's folder has a blank in its name, so a plan that split a path at blanks would not
// match the word lists below. With no folders given, the project stands for one whose source
// folders are not known.
gnat::ProjectBuild Demo(gnat::ProjectFolders folders = {})
{
    return {{gnat::ProjectKind::GnatProject, "/w/my demo/demo.gpr", "/w/my demo"}, "/w/my demo/demo.gpr", folders};
}

gnat::ProjectBuild Crate()
{
    return {{gnat::ProjectKind::AlireCrate, "/w/hello/alire.toml", "/w/hello"}, "/w/hello/hello.gpr", {}};
}

// Takes the plan out of ProjectPlan's result, which can hold something else instead. In that case
// the check fails with the file's name and an empty plan is returned, where std::get would throw.
gnat::BuildPlan PlanOf(BuildCommand command, const gnat::ProjectBuild& project, const std::string& file)
{
    const gnat::PlanResult result = gnat::ProjectPlan(command, project, file, adatools::UnitKind::None, {});
    EXPECT_TRUE(std::holds_alternative<gnat::BuildPlan>(result)) << file;
    return std::holds_alternative<gnat::BuildPlan>(result) ? std::get<gnat::BuildPlan>(result) : gnat::BuildPlan{};
}

TEST(ProjectPlan, EachCommandRunsTheProjectsToolInItsFolder)
{
    const gnat::ProjectFolders folders{{"/w/my demo/src", "/w/my demo/src/sub"}, {"/w/my demo/obj"}};
    struct Case {
        BuildCommand command;
        gnat::ProjectBuild project;
        std::string file;
        Words expected;
    };
    // Words are compared exactly, so the spelling counts: -cargs:ada through alr build, -cargs:Ada
    // for gprbuild. A crate's Compile runs gprbuild inside alr exec. Of the Compile cases, the
    // .ads one also gets -gnatc, and it stays with the project although it lies elsewhere, because
    // that project has no known source folders to compare with.
    const Case cases[] = {
        {BuildCommand::Build, Demo(), "/w/my demo/src/spec.ads",
         {"gprbuild", "-P", "/w/my demo/demo.gpr", "-p", "-j0", "-cargs:Ada", "-gnatef"}},
        {BuildCommand::Rebuild, Demo(), "/w/my demo/src/main.adb",
         {"gprbuild", "-P", "/w/my demo/demo.gpr", "-p", "-j0", "-f", "-cargs:Ada", "-gnatef"}},
        {BuildCommand::Compile, Demo(folders), "/w/my demo/src/sub/helper.adb",
         {"gprbuild", "-P", "/w/my demo/demo.gpr", "-p", "-c", "-u", "-f", "/w/my demo/src/sub/helper.adb", "-cargs:Ada", "-gnatef"}},
        {BuildCommand::Compile, Demo(), "/w/elsewhere/helper.ads",
         {"gprbuild", "-P", "/w/my demo/demo.gpr", "-p", "-c", "-u", "-f", "/w/elsewhere/helper.ads", "-cargs:Ada",
          "-gnatef", "-gnatc"}},
        {BuildCommand::Build, Crate(), "/w/hello/src/hello.adb", {"alr", "-n", "build", "--", "-cargs:ada", "-gnatef"}},
        {BuildCommand::Rebuild, Crate(), "/w/hello/src/hello.adb",
         {"alr", "-n", "build", "--", "-f", "-cargs:ada", "-gnatef"}},
        {BuildCommand::Compile, Crate(), "/w/hello/src/hello.adb",
         {"alr", "-n", "exec", "--", "gprbuild", "-P", "/w/hello/hello.gpr", "-p", "-c", "-u", "-f",
          "/w/hello/src/hello.adb", "-cargs:Ada", "-gnatef"}},
    };
    for (const Case& c : cases) {
        const gnat::BuildPlan plan = PlanOf(c.command, c.project, c.file);
        EXPECT_EQ(plan.command, c.expected) << c.file;
        // The location's folder has no slash at its end and the plan's has one: "/w/hello" gives
        // "/w/hello/".
        EXPECT_EQ(plan.workingDir, c.project.location.folder.string() + "/") << c.file;
        EXPECT_EQ(plan.filter, gnat::OutputFilter::Project) << c.file;
        EXPECT_EQ(plan.program, "") << "asked of gprclean after the build";
        EXPECT_EQ(plan.messageDirs.front(), plan.workingDir) << c.file;
    }
    // With folders known, the working folder is followed by the source folders in their given
    // order, each ended with a slash. The object folder is not among them.
    EXPECT_EQ(PlanOf(BuildCommand::Build, Demo(folders), "/w/my demo/src/main.adb").messageDirs,
              (Words{"/w/my demo/", "/w/my demo/src/", "/w/my demo/src/sub/"}));
}

TEST(ProjectPlan, AFileOutsideTheKnownSourceFoldersIsCompiledOnItsOwn)
{
    // Here src is the one source folder, so outside.adb counts as outside although it lies in the
    // project's own folder.
    const gnat::ProjectBuild project = Demo({{"/w/my demo/src"}, {"/w/my demo/obj"}});
    const gnat::PlanResult outside =
        gnat::ProjectPlan(BuildCommand::Compile, project, "/w/my demo/outside.adb", adatools::UnitKind::None, {});
    // The whole result is compared with SingleFilePlan's for the same arguments, so nothing of the
    // project may show in it.
    EXPECT_EQ(outside, gnat::SingleFilePlan(BuildCommand::Compile, "/w/my demo/outside.adb", adatools::UnitKind::None, {}));
    // "src/../src" becomes "src" before the comparison. Compared as written it would match no
    // source folder, and the file would get the single-file plan.
    EXPECT_EQ(PlanOf(BuildCommand::Compile, project, "/w/my demo/src/../src/a.adb").command.front(), "gprbuild")
        << "the folder is compared once normal";
}

TEST(MainToRun, TheActiveFilesMainElseTheFirst)
{
    // The second executable is not named after its unit, so a match on the executable's path
    // instead of the main's name would miss it.
    const std::vector<gnat::MainExecutable> mains = {{"main", "/p/bin/main"}, {"other", "/p/bin/other_prog.run"}};
    struct Case {
        const char* active;
        const char* expected;
    };
    // Other.ADB finds "other", so case does not count. other.ads has the right name but is no
    // body, and helper.adb and the empty name match no main; these three fall back to the first.
    for (const Case& c : {Case{"/p/src/other.adb", "/p/bin/other_prog.run"}, Case{"/p/src/Other.ADB", "/p/bin/other_prog.run"},
                          Case{"/p/src/other.ads", "/p/bin/main"}, Case{"/p/src/helper.adb", "/p/bin/main"},
                          Case{"", "/p/bin/main"}}) {
        const auto main = gnat::MainToRun(mains, c.active);
        ASSERT_TRUE(main) << c.active;
        EXPECT_EQ(main->path, c.expected) << c.active;
    }
    EXPECT_FALSE(gnat::MainToRun({}, "/p/src/main.adb"));
}

TEST(FindInFolders, AMissingFileIsLookedUpByNameInTheFoldersInOrder)
{
    // b.adb lies in two of the folders below, which is what makes their order matter.
    const std::set<std::string> files = {"/p/demo.gpr", "/p/src/a.adb", "/p/src/sub/b.adb", "/p/lib/b.adb"};
    const auto exists = [&](const std::string& path) { return files.count(path) > 0; };
    // One folder ends with a slash and the others do not; either form has to join with a name into
    // a path that exists.
    const std::vector<std::string> folders = {"/p/src", "/p/src/sub/", "/p/lib"};
    struct Case {
        const char* reported;
        const char* expected;
    };
    // /p/demo.gpr exists and is kept. /p/b.adb does not, so its bare name is tried: /p/src has
    // none, /p/src/sub has it, and /p/lib is not reached. c.adb is found nowhere and comes back as
    // reported.
    for (const Case& c : {Case{"/p/demo.gpr", "/p/demo.gpr"}, Case{"/p/a.adb", "/p/src/a.adb"},
                          Case{"/p/b.adb", "/p/src/sub/b.adb"}, Case{"/p/x/c.adb", "/p/x/c.adb"}})
        EXPECT_EQ(gnat::FindInFolders(c.reported, folders, exists), c.expected) << c.reported;
}

TEST(ToolNotFoundMessage, AProjectToolNamesItsPackage)
{
    EXPECT_EQ(gnat::ToolNotFoundMessage("gprbuild"),
              "gprbuild not found: install the package gprbuild (apt-get install gprbuild)");
    // The tool is alr but its package is alire, so the package cannot be derived from the tool's
    // name.
    EXPECT_EQ(gnat::ToolNotFoundMessage("alr"), "alr not found: install the package alire (apt-get install alire)");
    EXPECT_EQ(gnat::ToolNotFoundMessage("gnatmake"), "Compiler not found");
}

}  // namespace
