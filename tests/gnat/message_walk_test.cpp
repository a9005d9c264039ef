// The kind of a message line, and the walk over the messages of an output,
// with the lines GNAT 12 writes.
#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <vector>

#include "gnat/message_kind.h"
#include "gnat/message_walk.h"

namespace {

using gnat::MessageKind;

struct KindCase {
    const char* line;
    MessageKind kind;
};

TEST(KindOfLineTest, ReadsGnatsTagAfterThePlace)
{
    // Without a place the kind is None, whatever tag follows: hello.adb:x:1: error has no line
    // number and so isn't a message. With a place the kind is Error unless another tag stands
    // right after it, which covers both the untagged lines and the one whose text merely begins
    // with warning.
    const KindCase cases[] = {
        {"hello.adb:6:31: error: missing \";\"", MessageKind::Error},
        {"hello.adb:8:04: warning: if statement has no effect [-gnatwr]", MessageKind::Warning},
        {"hello.adb:4:08: (style) bad casing of \"Integer\" declared in Standard", MessageKind::Style},
        {"s.adb:3:04: info: instantiation of \"Vectors\" during elaboration", MessageKind::Info},
        {"hello.adb:6:31: missing \";\"", MessageKind::Error},  // GNAT before 12: errors have no tag
        {"hello.adb(6) : 31 warning: old form", MessageKind::Warning},
        {"hello.adb(6) : 31 missing", MessageKind::Error},
        {"p.adb:3:13: error: warning: is the text, not the tag", MessageKind::Error},
        {"x.adb:1:1:warning: no blank", MessageKind::Warning},
        {"gnatmake: \"hello.adb\" compilation error", MessageKind::None},
        {"hello.adb:x:1: error: not a place", MessageKind::None},
        {"   continuation of a message", MessageKind::None},
        {"", MessageKind::None},
    };
    for (const KindCase& c : cases)
        EXPECT_EQ(gnat::KindOfLine(c.line), c.kind) << c.line;
}

// Rows: 0 names no place, 1 and 2 one message (2 repeats the place), 3 an
// indented continuation of it, 4 another message, 5 no place, 6 an
// indented line under a line with no place, 7 a message at the same place
// as 4 but not right after it.
const gnat::OutputLines kOutput{
    "gnatmake: compiling",
    "r.adb:9:41: error: expected type \"Standard.Integer\"",
    "r.adb:9:41: error: found type \"T\" defined at line 3",
    "   possible missing instantiation",
    "r.adb:10:11: warning: \"C\" is never read",
    "gnatmake: \"r.adb\" compilation error",
    "   under nothing",
    "r.adb:10:11: (style) bad casing",
};

TEST(MessageWalkTest, AContinuationBelongsToTheMessageAboveIt)
{
    // Indexed by row, so it needs one entry for each line of kOutput. Row 3 is indented under row
    // 2, which repeats the place of row 1, so all three give 1. Rows 0, 5 and 6 belong to no
    // message and give themselves.
    const std::size_t firstLines[] = {0, 1, 1, 1, 4, 5, 6, 7};
    for (std::size_t row = 0; row < kOutput.size(); ++row)
        EXPECT_EQ(gnat::FirstLineOf(kOutput, row), firstLines[row]) << "row " << row;
}

// As a project build lists them: gprbuild's indented report of the failed
// compilation stands on its own, after the compiler's two messages.
TEST(MessageWalkTest, GprbuildsFailedCompilationLineContinuesNoMessage)
{
    const gnat::OutputLines output{
        "/p/src/helper.adb:6:07: error: \"X\" is undefined",
        "/p/src/helper.adb:7:07: error: \"Y\" is undefined",
        "   compilation of helper.adb failed",
        "   under nothing",
        "gprbuild: *** compilation phase failed",
    };
    // Row 2 is indented right under a message, so indentation alone would make it part of row 1.
    // Row 3 then follows a line that belongs to no message, and it stands alone too.
    const std::size_t firstLines[] = {0, 1, 2, 3, 4};
    for (std::size_t row = 0; row < output.size(); ++row)
        EXPECT_EQ(gnat::FirstLineOf(output, row), firstLines[row]) << "row " << row;
    EXPECT_EQ(gnat::CountMessages(output), (gnat::MessageCounts{2, 0}));
    // Rows 2 to 4 name no place, so nothing is left to step to after the second error.
    EXPECT_EQ(gnat::NextMessage(output, 1, gnat::Direction::Forward), std::nullopt);
}

TEST(MessageWalkTest, NextAndPreviousPassOverLinesWithoutAPlaceAndContinuations)
{
    using gnat::Direction;
    using Row = std::optional<std::size_t>;
    // An empty from means no row is current: forward then starts at the first message and back at
    // the last. An empty to means there is no further message, as the walk doesn't wrap round.
    struct Step {
        Row from;
        Direction direction;
        Row to;
    };
    // Forward from row 2 gives 4, because row 2 is still part of the message that starts at 1.
    // Back from row 3 gives 1, the start of the message it lies in, not of an earlier one. Row 99
    // is past the end, and going back from it finds the last message.
    const Step steps[] = {
        {std::nullopt, Direction::Forward, 1}, {1, Direction::Forward, 4},  {2, Direction::Forward, 4},
        {4, Direction::Forward, 7},            {6, Direction::Forward, 7},  {7, Direction::Forward, {}},
        {std::nullopt, Direction::Back, 7},    {7, Direction::Back, 4},     {4, Direction::Back, 1},
        {3, Direction::Back, 1},               {1, Direction::Back, {}},    {99, Direction::Back, 7},
    };
    for (const Step& s : steps) {
        // Rows are never negative, so -1 in the failure text stands for no current row.
        EXPECT_EQ(gnat::NextMessage(kOutput, s.from, s.direction), s.to)
            << "from " << (s.from ? int(*s.from) : -1) << (s.direction == Direction::Forward ? " forward" : " back");
    }
    EXPECT_EQ(gnat::NextMessage(gnat::OutputLines(), std::nullopt, Direction::Forward), std::nullopt);
    EXPECT_EQ(gnat::NextMessage(gnat::OutputLines(), std::nullopt, Direction::Back), std::nullopt);
}

TEST(MessageWalkTest, EachMessageComesOnceWithItsPlaceAndRows)
{
    std::vector<std::tuple<std::size_t, int, std::size_t, MessageKind>> seen;
    gnat::ForEachMessage(kOutput, [&seen](const gnat::Message& m) {
        seen.emplace_back(m.firstRow, m.place.line, m.rows, m.kind);
    });
    EXPECT_EQ(seen, (std::vector<std::tuple<std::size_t, int, std::size_t, MessageKind>>{
                        {1, 9, 3, MessageKind::Error}, {4, 10, 1, MessageKind::Warning}, {7, 10, 1, MessageKind::Style}}));
}

TEST(MessageWalkTest, CountsEachMessageOnceByItsKind)
{
    // The counts are errors, then warnings. The error over rows 1 to 3 counts once, and the style
    // message of row 7 counts as a warning beside row 4, which gives {1, 2}.
    EXPECT_EQ(gnat::CountMessages(kOutput), (gnat::MessageCounts{1, 2}));
    // An info message has a place and a kind but adds to neither count.
    EXPECT_EQ(gnat::CountMessages(gnat::OutputLines{"s.adb:3:04: info: instantiation", "s.adb:6:14: error: x"}),
              (gnat::MessageCounts{1, 0}));
    // Only a count of exactly 1 takes the singular, so zero reads as a plural.
    EXPECT_EQ(gnat::CountsText({3, 2}), "3 errors, 2 warnings");
    EXPECT_EQ(gnat::CountsText({1, 1}), "1 error, 1 warning");
    EXPECT_EQ(gnat::CountsText({0, 0}), "0 errors, 0 warnings");
}

}  // namespace
