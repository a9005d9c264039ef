/*
 * Checks how an Ada identifier is recased in one of four styles, and that the functions doing so
 * agree with one another. FormatName is pinned by literal results, and the tests of
 * AppendFormattedName and IsInStyle then use it as their reference, so an error in it can surface
 * in several tests at once. IdentifierStyleAt turns a list index into a style, with no change as
 * the answer to an index outside the list.
 */
#include "adatools/identifier_style.h"

#include <gtest/gtest.h>

using namespace adatools;

namespace {

// The last three fields hold the results for my_PROC, data_IO and IO_port_2x under the row's style
// and flag.
struct StyleRow {
    IdentifierStyle style;
    bool keepCapitals;
    const char* myProc;
    const char* dataIo;
    const char* ioPort2x;
};

TEST(FormatName, FollowsTheExampleTable)
{
    // keepCapitals matters only in mixed case, where it spares capitals after the first letter of
    // a part: my_PROC gives My_PROC with it and My_Proc without.
    const StyleRow rows[] = {
        {styleMixedCase, true, "My_PROC", "Data_IO", "IO_Port_2x"},
        {styleMixedCase, false, "My_Proc", "Data_Io", "Io_Port_2x"},
        {styleUpperCase, true, "MY_PROC", "DATA_IO", "IO_PORT_2X"},
        {styleUpperCase, false, "MY_PROC", "DATA_IO", "IO_PORT_2X"},
        {styleLowerCase, true, "my_proc", "data_io", "io_port_2x"},
        {styleLowerCase, false, "my_proc", "data_io", "io_port_2x"},
        {styleNoChange, true, "my_PROC", "data_IO", "IO_port_2x"},
        {styleNoChange, false, "my_PROC", "data_IO", "IO_port_2x"},
        {IdentifierStyleAt(-1), false, "my_PROC", "data_IO", "IO_port_2x"},  // no entry selected
    };
    for (const StyleRow& row : rows) {
        SCOPED_TRACE(testing::Message() << "style " << row.style << " keep " << row.keepCapitals);
        EXPECT_EQ(FormatName("my_PROC", row.style, row.keepCapitals), row.myProc);
        EXPECT_EQ(FormatName("data_IO", row.style, row.keepCapitals), row.dataIo);
        EXPECT_EQ(FormatName("IO_port_2x", row.style, row.keepCapitals), row.ioPort2x);
    }
}

TEST(FormatName, MixedCaseEdgeCases)
{
    // A part begins after an underscore, even a doubled one, but not after a digit: x2y becomes
    // X2y.
    EXPECT_EQ(FormatName("x", styleMixedCase, true), "X");
    EXPECT_EQ(FormatName("x", styleMixedCase, false), "X");
    EXPECT_EQ(FormatName("INTEGER", styleMixedCase, true), "INTEGER");
    EXPECT_EQ(FormatName("INTEGER", styleMixedCase, false), "Integer");
    EXPECT_EQ(FormatName("a__b", styleMixedCase, false), "A__B");
    EXPECT_EQ(FormatName("x2y", styleMixedCase, false), "X2y");
}

TEST(FormatName, OnlyAsciiLettersChangeAndLengthIsKept)
{
    // The bytes C3 A9 are one accented letter in UTF-8. It passes unchanged but still counts as
    // the start of its part, so the t after it stays small in mixed case.
    EXPECT_EQ(FormatName("caf\xC3\xA9_\xC3\xA9t\xC3\xA9", styleUpperCase, true), "CAF\xC3\xA9_\xC3\xA9T\xC3\xA9");
    EXPECT_EQ(FormatName("caf\xC3\xA9_\xC3\xA9t\xC3\xA9", styleMixedCase, false), "Caf\xC3\xA9_\xC3\xA9t\xC3\xA9");
    // An identifier that does not start with an ASCII letter is left alone.
    EXPECT_EQ(FormatName("\xC3\xA9t\xC3\xA9", styleUpperCase, true), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(FormatName("_abc", styleUpperCase, true), "_abc");
    EXPECT_EQ(FormatName("", styleUpperCase, true), "");
}

// The reformatter styles each word onto the end of its line: what the line
// held stays, and what is appended is FormatName's result.
TEST(AppendFormattedName, AddsFormatNamesResultAfterWhatTheStringHeld)
{
    for (const IdentifierStyle style : {styleMixedCase, styleUpperCase, styleLowerCase, styleNoChange}) {
        for (const char* name : {"my_PROC", "_abc", ""}) {
            // The line is not empty, so overwriting it instead of appending would show.
            std::string line = "x := ";
            AppendFormattedName(line, name, style, false);
            EXPECT_EQ(line, "x := " + FormatName(name, style, false)) << style << " " << name;
        }
    }
}

// The reformatter rewrites only the words that are not in their style yet.
TEST(IsInStyle, AgreesWithFormatNameLeavingTheNameAsItIs)
{
    for (const IdentifierStyle style : {styleMixedCase, styleUpperCase, styleLowerCase, styleNoChange}) {
        for (const bool keepCapitals : {true, false}) {
            for (const char* name : {"My_Proc", "My_PROC", "my_Proc", "MY_PROC", "my_proc", "X", "x", "A__B", "A__b",
                                     "X2y", "_abc", "2x", "", "Caf\xC3\xA9"}) {
                // My_PROC, for example, is in mixed case when capitals are kept and is not when
                // they are dropped.
                EXPECT_EQ(IsInStyle(name, style, keepCapitals), FormatName(name, style, keepCapitals) == name)
                    << style << " " << keepCapitals << " " << name;
            }
        }
    }
}

// The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
TEST(IdentifierStyleAt, FollowsTheListOrderAndKeepsNamesForNoEntry)
{
    EXPECT_EQ(IdentifierStyleAt(0), styleMixedCase);
    EXPECT_EQ(IdentifierStyleAt(1), styleUpperCase);
    EXPECT_EQ(IdentifierStyleAt(2), styleLowerCase);
    EXPECT_EQ(IdentifierStyleAt(3), styleNoChange);
    // No selection (typed text that is no entry) and out-of-range indexes.
    for (const int index : {-1, 4, 7, -2147483647 - 1, 2147483647})
        EXPECT_EQ(IdentifierStyleAt(index), styleNoChange) << index;
}

}  // namespace
