/*
 * Checks how a compiler message leads to a place in the editor's text, and back. ParseMessagePlace
 * turns a line of output into a file, line and column, or says why it can't. CaretLineFor then
 * brings the line into the text and CaretColumnOffset walks the column, counting TABs, to a
 * character offset. ReportedColumn goes the other way, from an offset to a column, and a round
 * trip holds the two walks together.
 */
#include <gtest/gtest.h>

#include <climits>

#include "gnat/caret_walk.h"
#include "gnat/message_place.h"

namespace {

using gnat::MessagePlace;
using gnat::NoPlace;
using gnat::NotAnInteger;
using gnat::PlaceParse;

// The expected result is one of three kinds: a place, NoPlace for a line that doesn't name one, or
// NotAnInteger carrying the field that failed to convert.
struct PlaceCase {
    const char* name;
    const char* line;
    PlaceParse expected;
    friend void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }
};

class MessagePlaceTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(MessagePlaceTest, ReadsThePlace)
{
    const PlaceParse got = gnat::ParseMessagePlace(GetParam().line);
    // The line itself is added to a failure, since PrintTo gives only the name of the case.
    EXPECT_EQ(got, GetParam().expected) << GetParam().line;
}

// In the colon form, a first colon followed by a backslash, a blank or nothing gives NoPlace,
// while 3x between two colons gives NotAnInteger with that text. A column needs its terminator:
// hello.adb:3:4 has no third colon, so the column reads as empty and not as 4, and hello.adb(3) :
// 4 fails likewise for want of a blank. Numbers that fit an int are held within kFarthestPlace on
// either side, but 99999999999 doesn't fit and is an error.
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
        PlaceCase{"LineTooLargeForAnInteger", "a.adb:99999999999:1: e", NotAnInteger{"99999999999"}},
        // The fuzzer's case, and the other ends of int, held to the range.
        PlaceCase{"LeastColumnIsBounded", "a.adb:1:-2147483648: e", MessagePlace{"a.adb", 1, -gnat::kFarthestPlace}},
        PlaceCase{"LargestLineIsBounded", "a.adb(2147483647) : 2147483647 e",
                  MessagePlace{"a.adb", gnat::kFarthestPlace, gnat::kFarthestPlace}}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

TEST(MessagePlaceTest, ConversionErrorNamesTheText)
{
    EXPECT_EQ(gnat::NotAnIntegerMessage({"3x"}), "'3x' is not a valid integer value");
    EXPECT_EQ(gnat::NotAnIntegerMessage({""}), "'' is not a valid integer value");
    // A field of megabytes is named by its start, no character split.
    EXPECT_EQ(gnat::NotAnIntegerMessage({std::string(59, '7') + "\xc3\xa9" + std::string(1 << 20, 'x')}),
              std::string("'") + std::string(59, '7') + "...' is not a valid integer value");
    // Sixty bytes are still quoted whole. In the case above, the two-byte character would take
    // bytes 60 and 61, so the cut falls back to 59 and the dots follow the digits.
    EXPECT_EQ(gnat::NotAnIntegerMessage({std::string(60, '7')}), "'" + std::string(60, '7') + "' is not a valid integer value");
}

TEST(MessagePlaceTest, ReportedFileIsInTheBuildDirectoryUnlessAbsolute)
{
    // The directory is passed with its closing slash. A name that begins with a slash comes back
    // as it is, not joined to it.
    EXPECT_EQ(gnat::ReportedFile("/src/", "Hello.adb"), "/src/Hello.adb");
    EXPECT_EQ(gnat::ReportedFile("/src/", "/lib/p.ads"), "/lib/p.ads");
}

// The column counts from 1, as the compiler does, while the offset counts char16_t units from 0,
// so on a line without TABs the offset is one less than the column.
struct WalkCase {
    const char16_t* text;
    int column;
    int offset;
    // The text with its TABs as \t and anything beyond ASCII as \u{N}.
    friend void PrintTo(const WalkCase& c, std::ostream* out)
    {
        *out << '"';
        // The walk stops at the first zero, so the text has to be a terminated literal. Each hex
        // number is followed by std::dec, or the column printed after the loop would come out in
        // hex too.
        for (const char16_t* at = c.text; *at; ++at) {
            if (*at == u'\t')
                *out << "\\t";
            else if (*at >= 0x20 && *at < 0x7f)
                *out << static_cast<char>(*at);
            else
                *out << "\\u{" << std::hex << static_cast<unsigned>(*at) << std::dec << '}';
        }
        *out << "\" column " << c.column;
    }
};

class CaretWalkTest : public testing::TestWithParam<WalkCase> {};

TEST_P(CaretWalkTest, CountsTabsToEveryEighthColumn)
{
    EXPECT_EQ(gnat::CaretColumnOffset(GetParam().text, GetParam().column), GetParam().offset);
}

// For ab, TAB, c and column 9, the letters take columns 1 and 2, the TAB fills 3 to 8 and c stands
// at 9, which is offset 3. With two TABs the second fills 9 to 16, so column 17 is offset 4. A
// column inside a TAB gives the offset just after it, as column 5 of the third row does.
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
                                         WalkCase{u"", 7, 0},
                                         WalkCase{u"null;", INT_MIN, 0},  // no overflow at either end
                                         WalkCase{u"\t\t", INT_MAX, 2}));

// The column the status bar shows is the one the compiler would report for
// the caret's place, so a message's column walks back to the same place.
TEST(ReportedColumnTest, CountsTabsAsTheCompilerDoesAndWalksBackToThePlace)
{
    EXPECT_EQ(gnat::ReportedColumn(u"\tnull;", 1), 9);
    EXPECT_EQ(gnat::ReportedColumn(u"\tnull;", 3), 11);
    EXPECT_EQ(gnat::ReportedColumn(u"ab\tc", 3), 9);
    EXPECT_EQ(gnat::ReportedColumn(u"1234567\tx", 8), 9) << "a TAB at column 8 reaches 9";
    // One character more than the case above puts the TAB at column 9, so it fills 9 to 16 and x
    // lands on 17 instead of 9.
    EXPECT_EQ(gnat::ReportedColumn(u"12345678\tx", 9), 17);
    EXPECT_EQ(gnat::ReportedColumn(u"null;", 0), 1);
    EXPECT_EQ(gnat::ReportedColumn(u"ab", 9), 3) << "beyond the end counts from the end";
    // The round trip is exact only when it starts from an offset. Starting from a column inside a
    // TAB it isn't: column 5 of a TAB and null walks to offset 1, which reports 9.
    for (const std::u16string_view text : {u"ab\t\tc", u"\t \t x\t", u"   null;"}) {
        // The bound includes the size itself, because the caret can also stand after the last
        // character.
        for (int offset = 0; offset <= int(text.size()); ++offset)
            EXPECT_EQ(gnat::CaretColumnOffset(text, gnat::ReportedColumn(text, offset)), offset);
    }
}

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
