// Reading stored settings and the editor's rules for saving.
#include <gtest/gtest.h>

#include "Editor/save_rules.h"
#include "settings/settings_values.h"

namespace {

// A stored text and the number it must give; nullopt means that the text is no number at all.
struct NumberCase {
    const char* text;
    std::optional<int> value;
    friend void PrintTo(const NumberCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }
};

class WholeNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(WholeNumber, ReadsAsTheStoreSays) { EXPECT_EQ(platform::ParseWholeNumber(GetParam().text), GetParam().value); }

// The whole text has to be the number, so "12a" and " 1" give nothing instead of 12 and 1. The
// hexadecimal prefix works in either case but needs a digit after it. 2147483648 is one more than
// an int holds and is refused instead of wrapping round, while the lowest int is still read. That
// value is written as a subtraction because 2147483648 is no int literal.
INSTANTIATE_TEST_SUITE_P(Texts, WholeNumber,
                         ::testing::Values(NumberCase{"10", 10}, NumberCase{"-3", -3}, NumberCase{"0x10", 16},
                                           NumberCase{"0XfF", 255}, NumberCase{"0x", std::nullopt},
                                           NumberCase{"0", 0}, NumberCase{"abc", std::nullopt},
                                           NumberCase{"", std::nullopt}, NumberCase{"12a", std::nullopt},
                                           NumberCase{" 1", std::nullopt}, NumberCase{"-", std::nullopt},
                                           NumberCase{"2147483647", 2147483647},
                                           NumberCase{"2147483648", std::nullopt},
                                           NumberCase{"-2147483648", -2147483647 - 1}));

// Junk is tried with both flag defaults, so a fixed answer could not pass. A readable number
// overrides the default: 0 is false although the default is true, and -1 is true although it is
// false.
TEST(Settings, MissingOrMalformedValuesGiveTheDefault)
{
    EXPECT_EQ(platform::ReadNumberSetting(std::nullopt, 2), 2);
    EXPECT_EQ(platform::ReadNumberSetting("abc", 2), 2);
    EXPECT_EQ(platform::ReadNumberSetting("0x10", 2), 16);
    EXPECT_TRUE(platform::ReadFlagSetting(std::nullopt, true));
    EXPECT_TRUE(platform::ReadFlagSetting("junk", true));
    EXPECT_FALSE(platform::ReadFlagSetting("junk", false));
    EXPECT_FALSE(platform::ReadFlagSetting("0", true));
    EXPECT_TRUE(platform::ReadFlagSetting("-1", false));
}

// With tabs the size plays no part. With blanks it is the length of the unit, so a size of 0 gives
// an empty one.
TEST(IndentUnit, IsATabOrTabSizeBlanks)
{
    EXPECT_EQ(platform::MakeIndentUnit(true, 3), "\t");
    EXPECT_EQ(platform::MakeIndentUnit(false, 3), "   ");
    EXPECT_EQ(platform::MakeIndentUnit(false, 0), "");
}

// Sizes from 0 to kWidestTabSize are kept. A negative size or one past the limit is replaced by 2,
// not cut down to the nearest allowed value.
TEST(IndentUnit, AStoredTabSizeBeyondUseGivesTheDefault)
{
    const struct {
        int stored;
        int used;
    } cases[] = {{0, 0}, {16, 16}, {platform::kWidestTabSize, platform::kWidestTabSize}, {platform::kWidestTabSize + 1, 2}, {0x7FFFFFFF, 2}, {-16, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(platform::UsableTabSize(c.stored), c.used) << c.stored;
}

// Here a size out of range moves to the nearest bound, unlike a tab size: 0 and -5 become 1, and
// 451 becomes the 450 passed as the largest.
TEST(FontSize, IsHeldToOnePointAndTheLargestSize)
{
    const struct {
        int stored;
        int used;
    } cases[] = {{10, 10}, {0, 1}, {-5, 1}, {450, 450}, {451, 450}, {0x7FFFFFFF, 450}, {-0x7FFFFFFF - 1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(platform::UsableFontSize(c.stored, 450), c.used) << c.stored;
}

// Each place is given as left, top, width and height.
struct PlaceCase {
    const char* name;
    platform::WindowPlace stored;
    platform::WindowPlace placed;
    friend void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }
};

class WindowPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

// The screens of every case: a main one of 1920 x 1050 pixels below a
// 30-pixel panel, and a second one of 1280 x 1024 to its left, its top at 0.
TEST_P(WindowPlaceTest, IsKeptUnlessItLiesOffEveryScreen)
{
    // In coordinates the main screen runs from 0 to 1920 across and 30 to 1080 down, the second
    // from -1280 to 0 across and 0 to 1024 down.
    const std::vector<platform::WindowPlace> screens = {{0, 30, 1920, 1050}, {-1280, 0, 1280, 1024}};
    const platform::WindowPlace placed = platform::PlaceOnScreens(GetParam().stored, screens);
    EXPECT_EQ(placed, GetParam().placed) << placed.left << "," << placed.top << " " << placed.width << "x"
                                         << placed.height;
}

// With these extremes a sum such as left + width does not fit in an int, so the placing has to
// cope with that too.
constexpr int kMax = 0x7FFFFFFF;
constexpr int kMin = -0x7FFFFFFF - 1;

// A window off the screens moves just far enough to lie wholly on the nearest one. From 5000 it
// goes to 1920 - 600 = 1320 and keeps its top of 40; from a top of 1030 below the second screen it
// goes to 1024 - 400 = 624. The zero size first becomes one pixel at 0, 0. That is 30 pixels above
// the main screen but right beside the second, whose last column is -1.
INSTANTIATE_TEST_SUITE_P(
    Places, WindowPlaceTest,
    ::testing::Values(
        PlaceCase{"a_place_on_one_screen_is_kept", {-1000, 100, 700, 500}, {-1000, 100, 700, 500}},
        PlaceCase{"a_place_across_both_screens_is_kept", {-300, 200, 700, 500}, {-300, 200, 700, 500}},
        PlaceCase{"a_place_partly_off_the_screens_is_kept", {1700, 900, 700, 500}, {1700, 900, 700, 500}},
        PlaceCase{"off_to_the_right_comes_back_onto_the_main_screen", {5000, 40, 600, 400}, {1320, 40, 600, 400}},
        PlaceCase{"off_to_the_left_comes_back_onto_the_second_screen", {-9000, 500, 600, 400}, {-1280, 500, 600, 400}},
        PlaceCase{"below_the_second_screen_comes_back_onto_it", {-1000, 1030, 600, 400}, {-1000, 624, 600, 400}},
        PlaceCase{"a_window_larger_than_its_nearest_screen_is_made_to_fit", {-9000, 0, 2000, 1100}, {-1280, 0, 1280, 1024}},
        PlaceCase{"the_lowest_numbers_give_one_pixel_in_a_corner", {kMin, kMin, kMin, kMin}, {-1280, 0, 1, 1}},
        PlaceCase{"the_highest_numbers_give_the_main_screen", {kMax, kMax, kMax, kMax}, {0, 30, 1920, 1050}},
        PlaceCase{"a_zero_size_becomes_one_pixel_on_the_screen_it_touches", {0, 0, 0, 0}, {-1, 0, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Halves are rounded down. On the main screen the width is 1920 * 3 / 4 = 1440 and the height 1050
// * 3 / 4 = 787, so the left is (1920 - 1440) / 2 = 240 and the top 30 + (1050 - 787) / 2 = 161.
// On a screen of one pixel the size is held at 1, where three quarters would round to 0.
TEST(WindowPlace, AFirstStartTakesThreeQuartersOfTheScreenCentred)
{
    const struct {
        platform::WindowPlace screen, placed;
    } cases[] = {
        {{0, 30, 1920, 1050}, {240, 161, 1440, 787}},
        {{-1280, 0, 1280, 1024}, {-1120, 128, 960, 768}},
        {{0, 0, 1, 1}, {0, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        const platform::WindowPlace placed = platform::FirstStartPlace(c.screen);
        EXPECT_EQ(placed, c.placed) << placed.left << "," << placed.top << " " << placed.width << "x" << placed.height;
        EXPECT_EQ(platform::PlaceOnScreens(placed, {c.screen}), placed) << "a first place is kept at the next start";
    }
}

// A file name, empty for a text without one, and the name inferred from the text, empty if none
// can be. A warning of nullopt means that nothing is said.
struct WarningCase {
    const char* fileName;
    const char* inferred;
    std::optional<std::string> warning;
    bool needsNewName;
    friend void PrintTo(const WarningCase& c, std::ostream* out) { *out << '"' << c.fileName << "\" " << c.inferred; }
};

class SaveWarningTest : public ::testing::TestWithParam<WarningCase> {};

TEST_P(SaveWarningTest, WarnsAndDecidesOnSaveAs)
{
    EXPECT_EQ(editor::SaveWarning(GetParam().fileName, GetParam().inferred), GetParam().warning);
    EXPECT_EQ(editor::SaveNeedsNewName(GetParam().fileName, GetParam().inferred), GetParam().needsNewName);
}

// Folder and case are left out of the comparison, so HELLO.ADB matches hello.adb, and the message
// shows Main.ADB in lower case. The last case shows that the two answers are separate: nothing is
// wrong with the unit, so there is no warning, but a text without a file name still needs one.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveWarningTest,
    ::testing::Values(
        WarningCase{"/work/Main.ADB", "hello.adb", "Filename \"main.adb\" does not match unit name (should be \"hello.adb\")", true},
        WarningCase{"/work/hello.adb", "hello.adb", std::nullopt, false},
        WarningCase{"/work/HELLO.ADB", "hello.adb", std::nullopt, false},
        WarningCase{"/work/notes.adb", "", "File \"notes.adb\" does not appear to be a valid Ada unit -- can't infer correct filename", true},
        WarningCase{"", "", "File does not appear to be a valid Ada unit -- can't infer correct filename", true},
        WarningCase{"", "stacks.ads", std::nullopt, true}));

// The suffix is matched with its case, so stacks.ADS gets the same filter as a body or an empty
// name.
TEST(SaveRules, FilterAndQuestion)
{
    EXPECT_EQ(editor::SaveFilterIndex("stacks.ads"), 1);
    EXPECT_EQ(editor::SaveFilterIndex("stacks.ADS"), 0);
    EXPECT_EQ(editor::SaveFilterIndex("hello.adb"), 0);
    EXPECT_EQ(editor::SaveFilterIndex(""), 0);
    EXPECT_EQ(editor::CloseQuestion("New Ada Unit 3"), "Save New Ada Unit 3 before closing?");
    EXPECT_EQ(editor::FileBaseNameLower("/a/B/C.Adb"), "c.adb");
}

// The first name that is not empty decides. For a file directly under the root the folder is "/",
// not the empty text before the last slash.
TEST(SaveRules, SaveAsStartsInTheFilesFolderThenTheLatestFilesThenTheCurrentOne)
{
    const struct {
        const char* fileName;
        const char* mostRecent;
        const char* folder;
    } cases[] = {
        {"/work/src/hello.adb", "/home/x/a.adb", "/work/src"},
        {"/hello.adb", "", "/"},
        {"", "/home/x/a.adb", "/home/x"},
        {"", "", "/current"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(editor::SaveAsFolder(c.fileName, c.mostRecent, "/current"), c.folder) << c.fileName;
}

}  // namespace
