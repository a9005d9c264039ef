#include <gtest/gtest.h>

#include "gnat/caret_walk.h"
#include "gnat/message_place.h"

namespace {

using gnat::MessagePlace;
using gnat::NoPlace;
using gnat::NotAnInteger;
using gnat::PlaceParse;

struct PlaceCase {
    const char* name;
    const char* line;
    PlaceParse expected;
};

class MessagePlaceTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(MessagePlaceTest, ReadsThePlace)
{
    const PlaceParse got = gnat::ParseMessagePlace(GetParam().line);
    EXPECT_EQ(got, GetParam().expected) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MessagePlaceTest,
    testing::Values(
        PlaceCase{"ColonForm", "hello.adb:12:5: missing semicolon", MessagePlace{"hello.adb", 12, 5}},
        PlaceCase{"ColonFormOfGnat", "hello.adb:3:20: error: missing \";\"", MessagePlace{"hello.adb", 3, 20}},
        PlaceCase{"LeadingZeroIsDecimal", "p.ads:09:08: warning: x", MessagePlace{"p.ads", 9, 8}},
        PlaceCase{"NameWithABlank", "my hello.adb:1:11: warning: name", MessagePlace{"my hello.adb", 1, 11}},
        PlaceCase{"AbsoluteName", "/src/a.adb:2:3: error", MessagePlace{"/src/a.adb", 2, 3}},
        PlaceCase{"ParenthesisedForm", "hello.adb(12) : 5 missing semicolon", MessagePlace{"hello.adb", 12, 5}},
        PlaceCase{"ParenthesisedFormWinsOverColons", "a.adb:1:1 x(7) : 3 y", MessagePlace{"a.adb:1:1 x", 7, 3}},
        PlaceCase{"ParenthesisedLeadingBlanksSkipped", "b.adb(4) :    6 z", MessagePlace{"b.adb", 4, 6}},
        PlaceCase{"DriveLetterIsNoPlace", "C:\\work\\hello.adb:3:4: error", NoPlace{}},
        PlaceCase{"ToolNameIsNoPlace", "gnatmake: \"hello.adb\" compilation error", NoPlace{}},
        PlaceCase{"NoColonIsNoPlace", "compilation abandoned", NoPlace{}},
        PlaceCase{"ColonAtTheEndIsNoPlace", "hello.adb:", NoPlace{}},
        PlaceCase{"EmptyLineField", "hello.adb(): 5 ) : x", NotAnInteger{""}},
        PlaceCase{"EmptyColumnField", "hello.adb:3::x", NotAnInteger{""}},
        PlaceCase{"ColumnWithoutThirdColon", "hello.adb:3:4", NotAnInteger{""}},
        PlaceCase{"ColumnWithoutBlankInFormA", "hello.adb(3) : 4", NotAnInteger{""}},
        PlaceCase{"LineThatIsNotANumberIsNamed", "hello.adb:3x:4: e", NotAnInteger{"3x"}},
        PlaceCase{"ColumnThatIsNotANumberIsNamed", "hello.adb(3) : 4a b", NotAnInteger{"4a"}},
        PlaceCase{"LineTooLargeForAnInteger", "a.adb:99999999999:1: e", NotAnInteger{"99999999999"}}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

TEST(MessagePlaceTest, ConversionErrorNamesTheText)
{
    EXPECT_EQ(gnat::NotAnIntegerMessage({"3x"}), "'3x' is not a valid integer value");
    EXPECT_EQ(gnat::NotAnIntegerMessage({""}), "'' is not a valid integer value");
}

TEST(MessagePlaceTest, ReportedFileIsInTheBuildDirectoryUnlessAbsolute)
{
    EXPECT_EQ(gnat::ReportedFile("/src/", "Hello.adb"), "/src/Hello.adb");
    EXPECT_EQ(gnat::ReportedFile("/src/", "/lib/p.ads"), "/lib/p.ads");
}

struct WalkCase {
    const char16_t* text;
    int column;
    int offset;
};

class CaretWalkTest : public testing::TestWithParam<WalkCase> {};

TEST_P(CaretWalkTest, CountsTabsToEveryEighthColumn)
{
    EXPECT_EQ(gnat::CaretColumnOffset(GetParam().text, GetParam().column), GetParam().offset);
}

INSTANTIATE_TEST_SUITE_P(Columns, CaretWalkTest,
                         testing::Values(WalkCase{u"   null", 5, 4},      // before the 5th character
                                         WalkCase{u"\tnull;", 9, 1},      // right after the TAB
                                         WalkCase{u"\tnull;", 5, 1},      // the TAB covers columns 1 to 8
                                         WalkCase{u"\tnull;", 10, 2},     //
                                         WalkCase{u"ab\tc", 9, 3},        // a TAB after 2 columns ends at 8
                                         WalkCase{u"ab\t\tc", 17, 4},     //
                                         WalkCase{u"null;", 1, 0},        // column 1 or 0: no walk
                                         WalkCase{u"null;", 0, 0},        //
                                         WalkCase{u"null;", -3, 0},       //
                                         WalkCase{u"null;", 40, 5},       // beyond the end: the end
                                         WalkCase{u"", 7, 0}));

TEST(CaretLineTest, LinesOutsideTheTextGoToTheFirstOrLastLineStart)
{
    EXPECT_EQ(gnat::CaretLineFor(1, 5).index, 0);
    EXPECT_TRUE(gnat::CaretLineFor(5, 5).walkColumn);
    EXPECT_EQ(gnat::CaretLineFor(5, 5).index, 4);
    const gnat::CaretLine below = gnat::CaretLineFor(0, 5);
    EXPECT_EQ(below.index, 0);
    EXPECT_FALSE(below.walkColumn);
    const gnat::CaretLine above = gnat::CaretLineFor(6, 5);
    EXPECT_EQ(above.index, 4);
    EXPECT_FALSE(above.walkColumn);
}

}  // namespace
