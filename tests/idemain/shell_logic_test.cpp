// The main window's plain logic: recent files, the Window list, the tool
// bar's geometry, the command line and window arrangement.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "IDEmain/command_line.h"
#include "IDEmain/recent_files.h"
#include "IDEmain/toolbar_geometry.h"
#include "IDEmain/window_arrangement.h"
#include "IDEmain/window_list.h"

namespace idemain {
namespace {

// Reads every slot, the empty ones too, so that comparing the result also shows that nothing is
// left behind at the end of the list.
std::vector<std::string> Entries(const RecentFiles& files)
{
    std::vector<std::string> entries;
    for (int k = 0; k < RecentFiles::kSize; ++k)
        entries.push_back(files.At(k));
    return entries;
}

// Empty values leave no gaps: the second and fourth stored names take slots 0 and 1, and their
// captions are numbered by the new slots.
TEST(RecentFiles, StoredValuesCloseUpInTheirOrder)
{
    RecentFiles files;
    files.Load({"", "/b.adb", "", "/d.adb"});
    EXPECT_EQ(Entries(files), (std::vector<std::string>{"/b.adb", "/d.adb", "", ""}));
    EXPECT_EQ(files.Caption(0), "&1 /b.adb");
    EXPECT_EQ(files.Caption(1), "&2 /d.adb");
}

// A close writes the closed-up list over the first keys and leaves the old
// keys beyond it, so the stored values can name one file twice.
TEST(RecentFiles, StoredNamesOfAFileListedAlreadyAreSkipped)
{
    RecentFiles files;
    files.Load({"/b.adb", "/d.adb", "", "/d.adb"});
    EXPECT_EQ(Entries(files), (std::vector<std::string>{"/b.adb", "/d.adb", "", ""}));
    // The second name leads to the same file through its dot-dot, so it is skipped although the
    // spelling differs, and the first spelling stays.
    files.Load({"/t/b.adb", "/t/x/../b.adb", "/t/c.adb"});
    EXPECT_EQ(Entries(files), (std::vector<std::string>{"/t/b.adb", "/t/c.adb", "", ""}));
}

// The stored list, the name added to it, and all four slots afterwards.
struct AddCase {
    const char* name;
    std::vector<std::string> before;
    std::string added;
    std::vector<std::string> after;
    friend void PrintTo(const AddCase& c, std::ostream* out) { *out << c.name; }
};

class RecentFilesAdd : public ::testing::TestWithParam<AddCase> {};

TEST_P(RecentFilesAdd, MovesOrEntersAtTheHead)
{
    RecentFiles files;
    files.Load(GetParam().before);
    files.Add(GetParam().added);
    EXPECT_EQ(Entries(files), GetParam().after);
}

// A name already listed is moved, not added: /d added to a full list ending in /d loses nothing,
// while /e added to the same list pushes /d out. A file found again under another spelling takes
// the new one.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecentFilesAdd,
    ::testing::Values(
        AddCase{"into_an_empty_list", {}, "/a", {"/a", "", "", ""}},
        AddCase{"new_name_pushes_the_others_down", {"/a", "/b"}, "/c", {"/c", "/a", "/b", ""}},
        AddCase{"fifth_name_drops_the_last", {"/a", "/b", "/c", "/d"}, "/e", {"/e", "/a", "/b", "/c"}},
        AddCase{"name_differing_in_case_is_another_file",
                {"/t/A.ADB", "/t/B.ADB", "/t/X.ADB"}, "/t/x.adb", {"/t/x.adb", "/t/A.ADB", "/t/B.ADB", "/t/X.ADB"}},
        AddCase{"name_with_dot_dot_moves_up_in_the_new_spelling",
                {"/t/a.adb", "/t/b.adb"}, "/t/src/.././b.adb", {"/t/src/.././b.adb", "/t/a.adb", "", ""}},
        AddCase{"head_stays_the_head", {"/a", "/b"}, "/a", {"/a", "/b", "", ""}},
        AddCase{"fourth_moves_up_without_loss", {"/a", "/b", "/c", "/d"}, "/d", {"/d", "/a", "/b", "/c"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Real files in a fresh directory: links are followed, case is kept.
TEST(SameFile, FollowsLinksAndDotDotAndKeepsCase)
{
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time apart, and the directory is removed first in
    // case an earlier run with the same id left one behind.
    const fs::path dir = fs::temp_directory_path() / ("kestrix-same-file-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "src");
    // The two names differ only in case, so the test needs a file system that tells them apart.
    for (const char* name : {"src/hello.adb", "src/Hello.adb"})
        std::ofstream(dir / name) << "null;\n";
    fs::create_symlink(dir / "src", dir / "link");
    // The target is relative, so it is looked up from the link's own folder, src.
    fs::create_symlink("hello.adb", dir / "src/alias.adb");
    const std::string hello = (dir / "src/hello.adb").string();

    EXPECT_TRUE(SameFile(hello, (dir / "link/hello.adb").string())) << "a linked directory";
    EXPECT_TRUE(SameFile(hello, (dir / "src/alias.adb").string())) << "a linked file";
    EXPECT_TRUE(SameFile(hello, (dir / "link/../src/./hello.adb").string())) << "dot and dot-dot";
    EXPECT_FALSE(SameFile(hello, (dir / "src/Hello.adb").string())) << "two files differing in case";
    // Neither file exists, so there is nothing on disk to compare and the names decide.
    EXPECT_FALSE(SameFile((dir / "src/gone.adb").string(), (dir / "src/Gone.adb").string())) << "missing files";
    fs::remove_all(dir);
}

// In menu text a single ampersand marks the shortcut key and a doubled one shows as itself. So the
// one before the number stays single and the one in the name is doubled.
TEST(RecentFiles, CaptionsShowAmpersandsInNames)
{
    RecentFiles files;
    files.Add("/src/R&D/x.adb");
    EXPECT_EQ(files.Caption(0), "&1 /src/R&&D/x.adb");
}

// An entry is told by an ampersand followed by a number and a blank. The fixed commands and the
// empty separator keep their text and places, while 2, 3 and 10 become 1, 2 and 3. A number of two
// digits has to be taken off whole.
TEST(WindowList, RenumbersOnlyTheEntries)
{
    const std::vector<std::string> menu = {"&Tile", "&Cascade", "&Arrange All", "", "&Error Messages",
                                           "&2 New Ada Unit 2", "&3 /src/a b.adb", "&10 /x"};
    EXPECT_EQ(RenumberWindowList(menu),
              (std::vector<std::string>{"&Tile", "&Cascade", "&Arrange All", "", "&Error Messages",
                                        "&1 New Ada Unit 2", "&2 /src/a b.adb", "&3 /x"}));
    EXPECT_EQ(EntryNumber("&12 /src/a b.adb"), "12");
    EXPECT_EQ(WindowEntryCaption(2, "/a&b"), "&2 /a&&b");
}

TEST(ToolBarGeometry, FollowsTheScreensDpi)
{
    // The second argument is where the first button starts. At 96 dpi a step of 28 is the unit of
    // 26 plus 2, and the steps of 43 leave a gap between groups. The bar is the unit plus 4 high.
    const ToolBarGeometry at96 = ComputeToolBarGeometry(96, 10);
    EXPECT_EQ(at96.unit, 26);
    EXPECT_EQ(at96.barHeight, 30);
    const std::array<int, kToolButtonCount> offsets = {0, 28, 71, 99, 142, 170, 198, 241, 269, 312, 340, 368, 396, 439};
    for (int i = 0; i < kToolButtonCount; ++i)
        EXPECT_EQ(at96.lefts[i], 10 + offsets[i]) << "button " << i;
    EXPECT_EQ(ComputeToolBarGeometry(120, 0).unit, 33);
    const ToolBarGeometry at144 = ComputeToolBarGeometry(144, 0);
    // The unit does not simply grow in proportion: 26 * 144 / 96 would be 39.
    EXPECT_EQ(at144.unit, 40);
    EXPECT_EQ(at144.barHeight, 44);
}

TEST(CommandLine, ReadsOptionsAndFiles)
{
    EXPECT_TRUE(ParseCommandLine({"--help"}).help);
    EXPECT_TRUE(ParseCommandLine({"-h"}).help);
    EXPECT_TRUE(ParseCommandLine({"--version"}).version);
    // A lone dash is a file name. The double dash ends the options and is dropped itself, so the
    // --help after it is a file and help stays false.
    const CommandLine files = ParseCommandLine({"a.adb", "-", "--", "--help", "-x"});
    EXPECT_FALSE(files.help);
    EXPECT_EQ(files.files, (std::vector<std::string>{"a.adb", "-", "--help", "-x"}));
    EXPECT_EQ(ParseCommandLine({"--frobnicate"}).error, "unknown option '--frobnicate' (try 'kestrix --help')");
}

// The folder is put before a relative name and the dots are then resolved, so ../src from /work/x
// ends in /work/src. An absolute name takes nothing from the folder.
TEST(CommandLine, FileNamesAreMadeAbsolute)
{
    EXPECT_EQ(AbsoluteFileName("prog.adb", "/work"), "/work/prog.adb");
    EXPECT_EQ(AbsoluteFileName("../src/./a.adb", "/work/x"), "/work/src/a.adb");
    EXPECT_EQ(AbsoluteFileName("/abs/b.ads", "/work"), "/abs/b.ads");
}

// A folder counts as a project whatever it holds: opening it says what it lacks.
TEST(CommandLine, ProjectsAreSortedFromTheFilesByNameOrAsFolders)
{
    const std::string folder = std::filesystem::temp_directory_path().string();
    // The suffix .gpr counts in either case, while of the .toml files only alire.toml is a
    // project. The bare name gpr has no suffix and stays a file. Both lists keep the order given.
    const StartNames sorted = SortStartNames({"src/main.adb", "demo.gpr", "Lib.GPR", "alire.toml", folder, "x.toml",
                                              "gpr", "main.ads"});
    EXPECT_EQ(sorted.projects, (std::vector<std::string>{"demo.gpr", "Lib.GPR", "alire.toml", folder}));
    EXPECT_EQ(sorted.files, (std::vector<std::string>{"src/main.adb", "x.toml", "gpr", "main.ads"}));
}

TEST(WindowArrangement, TileStacksFullWidthWindows)
{
    // The height is shared in whole pixels and the last window takes the rest: 301 / 3 gives 100,
    // 100 and 101. No windows give an empty list.
    EXPECT_EQ(TileOneAboveAnother({0, 0, 600, 301}, 3),
              (std::vector<Box>{{0, 0, 600, 100}, {0, 100, 600, 100}, {0, 200, 600, 101}}));
    EXPECT_TRUE(TileOneAboveAnother({0, 0, 600, 300}, 0).empty());
}

// The windows take what the cascade leaves of the area, never less than a
// new window's size and never more than the area; a window that would reach
// past the area starts again at the corner.
TEST(WindowArrangement, CascadeKeepsTheWindowsAtLeastTheSizeOfANewOne)
{
    // Two steps of 20 are left free for three windows, so each is 800 - 40 = 760 wide and 600 - 40
    // = 560 high.
    EXPECT_EQ(CascadeWindows({0, 0, 800, 600}, 3, 20, 435, 300),
              (std::vector<Box>{{0, 0, 760, 560}, {20, 20, 760, 560}, {40, 40, 760, 560}}));
    // Three steps leave 500 - 60 = 440 for the width but only 340 - 60 = 280 for the height, which
    // is raised to 300. The third window then ends at 45 + 300 = 345, exactly the area's lower
    // edge; the fourth would end at 365 and goes back to the corner.
    EXPECT_EQ(CascadeWindows({10, 5, 500, 340}, 4, 20, 435, 300),
              (std::vector<Box>{{10, 5, 440, 300}, {30, 25, 440, 300}, {50, 45, 440, 300}, {10, 5, 440, 300}}));
    EXPECT_EQ(CascadeWindows({0, 0, 300, 200}, 2, 20, 435, 300),
              (std::vector<Box>{{0, 0, 300, 200}, {0, 0, 300, 200}}))
        << "an area smaller than a new window: each fills it";
    EXPECT_EQ(CascadeWindows({0, 0, 800, 600}, 1, 20, 435, 300), (std::vector<Box>{{0, 0, 800, 600}}));
    EXPECT_TRUE(CascadeWindows({0, 0, 800, 600}, 0, 20, 435, 300).empty());
}

TEST(WindowArrangement, IconsFillRowsFromTheBottomLeft)
{
    // Two icons of 100 fit into a width of 250. The lowest row starts at 300 - 30 = 270, and the
    // third icon opens a new row above it at 240.
    EXPECT_EQ(ArrangeIcons({0, 0, 250, 300}, 3, 100, 30),
              (std::vector<Box>{{0, 270, 100, 30}, {100, 270, 100, 30}, {0, 240, 100, 30}}));
}

// The rows are counted as in ArrangeIcons: two icons take one row and leave 270, three take two
// and leave 240. Five icons need three rows, 90 pixels, which is more than the 50 there are, so
// the height stops at 0 instead of going negative.
TEST(WindowArrangement, TheAreaAboveTheIconsLeavesEveryIconRowFree)
{
    EXPECT_EQ(AreaAboveIcons({0, 0, 250, 300}, 0, 100, 30), (Box{0, 0, 250, 300}));
    EXPECT_EQ(AreaAboveIcons({0, 0, 250, 300}, 2, 100, 30), (Box{0, 0, 250, 270}));
    EXPECT_EQ(AreaAboveIcons({0, 0, 250, 300}, 3, 100, 30), (Box{0, 0, 250, 240}));
    EXPECT_EQ(AreaAboveIcons({0, 0, 250, 50}, 5, 100, 30), (Box{0, 0, 250, 0}));
}

}  // namespace
}  // namespace idemain
