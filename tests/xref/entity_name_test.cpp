/*
 * Checks two conversions of GNAT spellings: an entity name into its width in source columns and
 * its displayed form, and a 14-digit time stamp into seconds since 1970. The functions are called
 * directly with literals and the tests share no state.
 */
#include <gtest/gtest.h>

#include "xref/entity_name.h"
#include "xref/time_stamp.h"

namespace {

struct NameCase {
    const char* name;
    // Columns taken in the source, which can differ from the characters shown: ["03C0"]x takes 9
    // columns and is shown as two characters.
    std::uint32_t width;
    const char* shown;
};

class EntityNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(EntityNameTest, WidthAndDisplay)
{
    EXPECT_EQ(xref::NameWidth(GetParam().name), GetParam().width) << GetParam().name;
    EXPECT_EQ(xref::DisplayName(GetParam().name), GetParam().shown) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Names, EntityNameTest,
    testing::Values(NameCase{"Put_Line", 8, "Put_Line"},
                    // An operator's references stand at the symbol, inside its quotes.
                    NameCase{"\"+\"", 1, "\"+\""}, NameCase{"\"and\"", 3, "\"and\""}, NameCase{"'a'", 3, "'a'"},
                    NameCase{"\xcf\x80_R\xc3\xa9", 4, "\xcf\x80_R\xc3\xa9"},  // UTF-8: one column each
                    NameCase{"[\"03C0\"]x", 9, "\xcf\x80x"},                  // brackets as spelled in the source
                    NameCase{"[\"1F600\"]", 9, "\xf0\x9f\x98\x80"},
                    NameCase{"[\"D800\"]", 8, "[\"D800\"]"},       // a surrogate stays as written
                    NameCase{"[\"110000\"]", 10, "[\"110000\"]"},  // beyond Unicode
                    NameCase{"[\"\"]", 4, "[\"\"]"}, NameCase{"Caf\xe9", 4, "Caf\xc3\xa9"},  // Latin-1, not UTF-8
                    NameCase{"\xe0\x80\xaf", 3, "\xc3\xa0\xc2\x80\xc2\xaf"}),  // overlong UTF-8 is three bytes
    [](const testing::TestParamInfo<NameCase>& info) { return "Case" + std::to_string(info.index); });

// Each part is held to its range: 2024 has a 29 February and 2023 has not, and month 13, day 0,
// hour 24 and minute 60 are refused, as are 13 or 15 digits, a letter and the empty text.
TEST(TimeStampTest, ReadsGnatStampsAndRefusesOthers)
{
    EXPECT_EQ(xref::StampTime("19700101000000"), 0);
    EXPECT_EQ(xref::StampTime("20220819080952"), 1660896592);
    EXPECT_EQ(xref::StampTime("20240229235959"), 1709251199);
    for (const char* bad : {"20230229000000", "20221301000000", "20220800000000", "20220819240000", "20220819086000",
                            "2022081908095", "202208190809521", "2022081908095x", ""})
        EXPECT_FALSE(xref::StampTime(bad)) << bad;
}

// A file time of 1660896593, one second past the stamp, still counts as unchanged, and 1660896594
// as changed. An empty stamp gives nothing to compare with, so the answer is unchanged.
TEST(TimeStampTest, ChangedOnlyBeyondTheTwoSecondsOfAStamp)
{
    const std::int64_t stamp = 1660896592;  // 20220819080952
    EXPECT_FALSE(xref::ChangedSinceStamp(stamp, "20220819080952"));
    EXPECT_FALSE(xref::ChangedSinceStamp(stamp + 1, "20220819080952"));
    EXPECT_TRUE(xref::ChangedSinceStamp(stamp + 2, "20220819080952"));
    EXPECT_FALSE(xref::ChangedSinceStamp(stamp + 100, ""));
}

}  // namespace
