/*
 * Checks the steps around a cross-reference lookup: finding the name at a cursor, formatting a
 * reference for display, reading the search paths that gnatls prints, choosing the folders to
 * search and noticing that ALI files have changed. The path tests use literal text and made-up
 * folders; one test runs the installed gnatls, and the snapshot test works in a temporary folder
 * that it removes again.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/gnat_corpus.h"
#include "tests/support/run_process.h"
#include "xref/ali_folders.h"
#include "xref/navigation.h"
#include "xref/source_locator.h"

namespace {

namespace fs = std::filesystem;

struct WordCase {
    const char* line;
    // Counts from 1 as GNAT does: a TAB runs to the next multiple of 8 and a UTF-8 character takes
    // one column. In "x\t\tY" the TABs fill 2 to 8 and 9 to 16, so Y stands at 17.
    std::uint32_t column;
    const char* word;
};

class WordAtTest : public testing::TestWithParam<WordCase> {};

TEST_P(WordAtTest, FindsTheNameAtAGnatColumn)
{
    EXPECT_EQ(xref::WordAt(GetParam().line, GetParam().column), GetParam().word)
        << GetParam().line << " @" << GetParam().column;
}

// A column just after a name still gives that name, so column 6, the dot, gives IO while 7 gives
// Put_Lin. An operator's quotes belong to its word: 13 is the opening quote of "+" and 17 the
// closing one of "and". A column past the end of the line gives the empty word.
INSTANTIATE_TEST_SUITE_P(
    Lines, WordAtTest,
    testing::Values(WordCase{"   IO.Put_Lin (X);", 7, "Put_Lin"}, WordCase{"   IO.Put_Lin (X);", 13, "Put_Lin"},
                    WordCase{"   IO.Put_Lin (X);", 6, "IO"},  // just after it
                    WordCase{"   IO.Put_Lin (X);", 3, ""}, WordCase{"   IO.Put_Lin (X);", 14, "Put_Lin"},
                    WordCase{"\tIO.Put_Line (X);", 9, "IO"},  // the TAB covers 1 to 8
                    WordCase{"\tIO.Put_Line (X);", 8, ""}, WordCase{"\tIO.Put_Line (X);", 20, "Put_Line"},
                    WordCase{"x\t\tY", 17, "Y"}, WordCase{"   \xcf\x80 := 3;", 4, "\xcf\x80"},
                    WordCase{"\xcf\x80\xcf\x80 + Ab", 4, ""},  // the "+", two columns on
                    WordCase{"\xcf\x80\xcf\x80 + Ab", 3, "\xcf\x80\xcf\x80"},
                    WordCase{"\xcf\x80\xcf\x80 + Ab", 6, "Ab"}, WordCase{"   function \"+\" (L", 13, "\"+\""},
                    WordCase{"   function \"and\" (L", 17, "\"and\""}, WordCase{"short", 40, ""}, WordCase{"", 1, ""}));

TEST(ReferenceLineTest, PlaceKindAndSourceText)
{
    // The path comes from the first argument, so the file number 0 in the place does not show. The
    // indentation of the source text is cut off.
    EXPECT_EQ(xref::ReferenceLine("/src/main.adb", {{0, 12, 39}, 's'}, "   IO.Put_Line (Area (3));"),
              "/src/main.adb:12:39: call  IO.Put_Line (Area (3));");
    // Source text that is all blanks leaves no spaces behind the kind.
    EXPECT_EQ(xref::ReferenceLine("/src/p.ads", {{0, 3, 1}, 'e'}, "  \t"), "/src/p.ads:3:1: end of specification");
}

TEST(GnatlsPathsTest, ReadsTheSearchPathsOfGnatlsVerbose)
{
    const std::string output =
        "\nGNATLS 12.2.0\nCopyright (C) 1997-2022\n\nSource Search Path:\n   <Current_Directory>\n   "
        "/gnat/adainclude\n\n\n"
        "Object Search Path:\n   <Current_Directory>\n   /gnat/adalib\n\n\nProject Search Path:\n   /usr/share/gpr\n";
    // <Current_Directory> is left out, and the project search path goes into neither list.
    EXPECT_EQ(xref::ReadGnatlsPaths(output), (xref::GnatPaths{{"/gnat/adainclude"}, {"/gnat/adalib"}}));
    EXPECT_EQ(xref::ReadGnatlsPaths("Source Search Path:\nnot indented\n"), xref::GnatPaths{});
    EXPECT_EQ(xref::ReadGnatlsPaths(""), xref::GnatPaths{});
}

// Runs the real tool, so gnatls must be installed. The fatal size checks guard the [0] in the
// lines that follow them.
TEST(GnatlsPathsTest, TheInstalledGnatNamesTheRuntimeFolders)
{
    const testsupport::ProcessResult gnatls = testsupport::RunProcess("gnatls", {"-v"});
    const xref::GnatPaths paths = xref::ReadGnatlsPaths(gnatls.out);
    ASSERT_EQ(paths.sourceDirs.size(), 1u) << gnatls.out;
    EXPECT_EQ(xref::ComparablePath(paths.sourceDirs[0]), testsupport::GnatAdaincludeDir().string());
    ASSERT_EQ(paths.objectDirs.size(), 1u);
    EXPECT_TRUE(fs::exists(fs::path(paths.objectDirs[0]) / "a-textio.ali"));
}

TEST(AliSearchTest, BesideTheSourcesOrInTheProjectsObjectFolders)
{
    const xref::GnatPaths runtime{{"/gnat/adainclude"}, {"/gnat/adalib"}};
    // Without a project, ALI files are sought beside the source and then in the run-time's object
    // folder.
    EXPECT_EQ(xref::AliSearchFor("/src", {}, runtime),
              (xref::AliSearch{{"/src", "/gnat/adalib"}, {"/src", "/gnat/adainclude"}}));
    // A project's object folders take the place of the source's own. "/src/obj" and "/src/obj/"
    // count as one folder, and the run-time's folder, named by both, appears once and last.
    EXPECT_EQ(xref::AliSearchFor("/src/", {{"/src/obj", "/src/obj/", "/gnat/adalib"}, {}}, runtime),
              (xref::AliSearch{{"/src/obj", "/gnat/adalib"}, {"/src", "/gnat/adainclude"}}));
    // A project's source folders come after the source's own, before the run-time's.
    EXPECT_EQ(xref::AliSearchFor("/p/src/sub", {{"/p/obj", "/gnat/adalib"}, {"/p/src", "/p/src/sub", "/gnat/adainclude"}},
                                 runtime),
              (xref::AliSearch{{"/p/obj", "/gnat/adalib"}, {"/p/src/sub", "/p/src", "/gnat/adainclude"}}));
}

TEST(AliSearchTest, RuntimeSourcesAreTheFilesOfItsSourceFolders)
{
    const xref::GnatPaths runtime{{"/gnat/adainclude"}, {"/gnat/adalib"}};
    EXPECT_TRUE(xref::IsRuntimeSource("/gnat/adainclude/a-textio.ads", runtime));
    // The ".." is resolved before the folders are compared.
    EXPECT_TRUE(xref::IsRuntimeSource("/gnat/x/../adainclude/a-textio.ads", runtime));
    // Folder names must match whole: "/gnat/adainclude" is only a prefix of this one.
    EXPECT_FALSE(xref::IsRuntimeSource("/gnat/adainclude2/a.ads", runtime));
    EXPECT_FALSE(xref::IsRuntimeSource("/gnat/adainclude", runtime));
    EXPECT_FALSE(xref::IsRuntimeSource("/src/main.adb", runtime));
}

TEST(AliSnapshotTest, ChangesWhenAnAliFileChangesComesOrGoes)
{
    // mkdtemp writes the final name over the X's in place, so it needs the string's own writable
    // buffer.
    std::string pattern = (fs::temp_directory_path() / "kestrix-snapshot-XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(pattern.data()));
    const fs::path dir = pattern;
    // The temporary stream closes at the end of the statement, so the text is on file before the
    // snapshot is taken.
    std::ofstream(dir / "a.ali") << "V\n";
    std::ofstream(dir / "a.adb") << "procedure A is begin null; end A;\n";
    const xref::AliSnapshot first = xref::TakeAliSnapshot({dir.string()});
    EXPECT_EQ(xref::SnapshotPaths(first), std::vector<std::string>{(dir / "a.ali").string()});
    EXPECT_EQ(xref::TakeAliSnapshot({dir.string()}), first);
    // Appending grows the file from 2 to 10 bytes, so its size changes even if both writes fall
    // within one tick of the file clock.
    std::ofstream(dir / "a.ali", std::ios::app) << "D a.adb\n";
    const xref::AliSnapshot grown = xref::TakeAliSnapshot({dir.string()});
    EXPECT_NE(grown, first);
    std::ofstream(dir / "b.ali") << "V\n";
    EXPECT_NE(xref::TakeAliSnapshot({dir.string()}), grown);
    fs::remove_all(dir);
    // A folder that no longer exists gives an empty snapshot, not an error.
    EXPECT_TRUE(xref::TakeAliSnapshot({dir.string()}).empty());
}

}  // namespace
