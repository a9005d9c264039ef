/*
 * Checks how line numbers of an old text translate to a new text and back. Each case gives the two
 * texts and the pairs of lines expected to match; one parameterised test builds the map from the
 * texts and reads it both ways. Lines count from 1, and the old lines that are gone are asked from
 * old to new only.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Editor/line_map.h"

namespace {

struct MapCase {
    const char* name;
    const char16_t* oldText;
    const char16_t* newText;
    std::vector<std::pair<int, int>> oldToNew;  // each also read back, unless the old line was removed
    std::vector<std::pair<int, int>> removed;   // old lines gone: where they land
};

class LineMapTest : public testing::TestWithParam<MapCase> {};

TEST_P(LineMapTest, LinesFollowTheEdits)
{
    const editor::LineMap map(GetParam().oldText, GetParam().newText);
    for (const auto& [oldLine, newLine] : GetParam().oldToNew) {
        EXPECT_EQ(map.NewLine(oldLine), newLine) << "old line " << oldLine;
        EXPECT_EQ(map.OldLine(newLine), oldLine) << "new line " << newLine;
    }
    for (const auto& [oldLine, newLine] : GetParam().removed)
        EXPECT_EQ(map.NewLine(oldLine), newLine) << "removed line " << oldLine;
}

INSTANTIATE_TEST_SUITE_P(
    Edits, LineMapTest,
    testing::Values(
        MapCase{"Unchanged", u"a\nb\n", u"a\nb\n", {{1, 1}, {2, 2}, {9, 9}}, {}},
        MapCase{"LinesInsertedAbove", u"a\nb\nc\n", u"x\ny\na\nb\nc\n", {{1, 3}, {3, 5}}, {}},
        MapCase{"LineRemoved", u"a\nb\nc\n", u"a\nc\n", {{1, 1}, {3, 2}}, {{2, 2}}},
        MapCase{"LineChangedInPlace", u"a\nb\nc\n", u"a\nB b\nc\n", {{1, 1}, {2, 2}, {3, 3}}, {}},
        MapCase{
            "EditsInTwoPlaces", u"1\n2\n3\n4\n5\n", u"0\n1\n2\n4\n5\nx\n", {{1, 2}, {2, 3}, {4, 4}, {5, 5}}, {{3, 4}}},
        MapCase{"NoFinalLineEnd", u"a\nb", u"a\nz\nb", {{1, 1}, {2, 3}}, {}},
        MapCase{"AllRemoved", u"a\nb\n", u"", {}, {{1, 1}, {2, 1}}}),
    [](const testing::TestParamInfo<MapCase>& info) { return info.param.name; });

}  // namespace
