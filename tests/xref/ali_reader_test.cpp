/*
 * Checks that ReadAli turns the text of a GNAT library file into sources, entities and references,
 * and that damage costs little more than the text it touches. Two tables drive the parameterized
 * tests: one compares a whole entity, built by small helper functions, with the one read; the
 * other compares entity names, reference counts and the number of damaged lines. Entity lines
 * usually go through InSection, which gives the file numbers 1 and 2 their meaning. The texts are
 * held in memory, so the tests here need no files.
 */
#include <gtest/gtest.h>

#include <string>

#include "xref/ali_reader.h"

namespace {

using xref::AliEntity;
using xref::AliInstance;
using xref::AliLink;
using xref::AliPlace;
using xref::AliReference;
using xref::ReadAli;

// Two sources, a.ads (1) and b.adb (2), and the section of a.ads.
std::string InSection(const std::string& lines)
{
    // A file's number is the position of its "D" line, counted from 1, and "X 1" opens the section
    // whose entities are declared in a.ads. Entity lines need both: a ref into a file number that
    // has no "D" line is dropped as damage.
    return "V \"GNAT Lib v12\"\n"
           "D a.ads\t\t20240101120000 0279de3b a%s\n"
           "D b.adb\t\t20240101120000 0f2aa9c6 b%b\n"
           "X 1 a.ads\n" +
           lines;
}

// Builds the expected entity for a line in the section that InSection opens, which is why the
// declaration's file is fixed at 1. Links, renaming and generic keep their defaults here; a case
// that wants them set wraps the result in WithLinks or WithRenaming.
AliEntity Entity(std::uint32_t line, char kind, std::uint32_t column, char level, std::string name,
                 std::vector<AliReference> refs)
{
    AliEntity entity;
    entity.declaration = {1, line, column};
    entity.kind = kind;
    entity.level = level;
    entity.name = std::move(name);
    entity.references = std::move(refs);
    return entity;
}

// Instances are listed from the outer bracket inwards: "[2|10[1|7]]" is expected as {2, 10} and
// then {1, 7}.
AliReference Ref(std::uint32_t file, std::uint32_t line, char kind, std::uint32_t column,
                 std::vector<AliInstance> instances = {})
{
    return {{file, line, column}, kind, std::move(instances)};
}

struct EntityCase {
    // Becomes the last part of the test's name, so it must be unique in its table and hold only
    // letters, digits and underscores.
    const char* name;
    // Must describe exactly one entity, continuation lines included, since the test asserts a
    // single one.
    std::string lines;
    AliEntity expected;
};

class AliEntityLineTest : public testing::TestWithParam<EntityCase> {};

TEST_P(AliEntityLineTest, ReadsTheWholeEntity)
{
    const xref::AliFile ali = ReadAli(InSection(GetParam().lines));
    // An entity can come out right while part of its line was skipped, so the count is checked as
    // well.
    EXPECT_EQ(ali.damagedLines, 0u);
    // Fatal, because the next line indexes the first entity.
    ASSERT_EQ(ali.entities.size(), 1u);
    EXPECT_EQ(ali.entities[0], GetParam().expected);
}

// Takes the entity by value and returns the changed copy, so that calls can be nested inside a
// table row.
AliEntity WithRenaming(AliEntity entity, AliPlace renamed)
{
    entity.renames = renamed;
    return entity;
}

// Links are expected in the order of their brackets on the line. instanceOf holds the places in
// the square brackets that directly follow the entity's name, such as "[2|9]" in "Double[2|9]".
AliEntity WithLinks(AliEntity entity, std::vector<AliLink> links, std::vector<AliInstance> instanceOf = {})
{
    entity.links = std::move(links);
    entity.instanceOf = std::move(instanceOf);
    return entity;
}

// In "5U14*Run" 5 is the line, U the kind, 14 the column and * the level, which is a blank in
// "5K12 IO". A file number inside brackets does not leak out: after "2|3s4[2|10[1|7]]" the ref 9r2
// is still in file 2, and in "(2|2I5)<3R7>" the second link is back in file 1. A type of Standard
// has no place, so its link carries zeros and a name. The import text in "3i<c,usleep>14" is
// skipped between kind and column.
INSTANTIATE_TEST_SUITE_P(
    Lines, AliEntityLineTest,
    testing::Values(
        // A ref without "file|" lies in the file of the ref before it, on
        // the continuation line too.
        EntityCase{"ContinuationLinesKeepTheFile", "5U14*Run 2|3s4 6b1\n. 7r2 1|8r9\n",
                   Entity(5, 'U', 14, '*', "Run",
                          {Ref(2, 3, 's', 4), Ref(2, 6, 'b', 1), Ref(2, 7, 'r', 2), Ref(1, 8, 'r', 9)})},
        EntityCase{"InstanceChainOfARef", "5U14*Run 2|3s4[2|10[1|7]] 9r2[4]\n",
                   Entity(5, 'U', 14, '*', "Run", {Ref(2, 3, 's', 4, {{2, 10}, {1, 7}}), Ref(2, 9, 'r', 2, {{2, 4}})})},
        EntityCase{"ImportedEntityName", "3U14*Sleep 3i<c,usleep>14\n",
                   Entity(3, 'U', 14, '*', "Sleep", {Ref(1, 3, 'i', 14)})},
        EntityCase{"RenamingInItsOwnFile", "5K12 IO=5:27 12r4\n",
                   WithRenaming(Entity(5, 'K', 12, ' ', "IO", {Ref(1, 12, 'r', 4)}), {1, 5, 27})},
        EntityCase{"RenamingInAnotherFile", "5K12 IO=2|5:27\n",
                   WithRenaming(Entity(5, 'K', 12, ' ', "IO", {}), {2, 5, 27})},
        EntityCase{"InstanceWithATypeOfStandard", "4V13 Double[2|9]{integer} 12s50\n",
                   WithLinks(Entity(4, 'V', 13, ' ', "Double", {Ref(1, 12, 's', 50)}),
                             {AliLink{'{', {0, 0, 0}, ' ', "integer", {}}}, {{2, 9}})},
        EntityCase{"LinksOfEachBracket", "3a4 T(2|2I5)<3R7>{4e9[2|1]}\n",
                   WithLinks(Entity(3, 'a', 4, ' ', "T", {}),
                             {AliLink{'(', {2, 2, 5}, 'I', "", {}}, AliLink{'<', {1, 3, 7}, 'R', "", {}},
                              AliLink{'{', {1, 4, 9}, 'e', "", {{2, 1}}}})},
        EntityCase{
            "OperatorSymbol", "5V14*\"+\"{2R9} 2|10s11\n",
            WithLinks(Entity(5, 'V', 14, '*', "\"+\"", {Ref(2, 10, 's', 11)}), {AliLink{'{', {1, 2, 9}, 'R', "", {}}})},
        EntityCase{"WideCharacterInBrackets", "7i4 [\"03C0\"]x 12r45\n",
                   Entity(7, 'i', 4, ' ', "[\"03C0\"]x", {Ref(1, 12, 'r', 45)})},
        EntityCase{"WideCharacterInUtf8", "7i4 \xcf\x80 12r45\n",
                   Entity(7, 'i', 4, ' ', "\xcf\x80", {Ref(1, 12, 'r', 45)})},
        EntityCase{"CharacterLiteral", "2n7 'a' 3r5\n", Entity(2, 'n', 7, ' ', "'a'", {Ref(1, 3, 'r', 5)})},
        EntityCase{"GenericFormalKinds", "8+12 Item 9r24\n", Entity(8, '+', 12, ' ', "Item", {Ref(1, 9, 'r', 24)})},
        EntityCase{"LineEndsInCrLf", "5U14*Run 2|3s4\r\n. 7r2\r\n",
                   Entity(5, 'U', 14, '*', "Run", {Ref(2, 3, 's', 4), Ref(2, 7, 'r', 2)})}),
    [](const testing::TestParamInfo<EntityCase>& info) { return info.param.name; });

TEST(AliReaderTest, ReadsTheDLinesInOrder)
{
    // Three forms: a quoted name that contains a blank, a stamp too short to be one, and a line
    // with nothing after the "D".
    const xref::AliFile ali = ReadAli("D \"my file.adb\"\t20240101120000 1 my%b\nD a.ads 2024 1 a%s\nD\n");
    ASSERT_EQ(ali.sources.size(), 3u);
    EXPECT_EQ(ali.sources[0], (xref::AliSource{"my file.adb", "20240101120000", "my%b"}));
    // A damaged "D" line keeps its number, so that the next ones keep theirs.
    EXPECT_EQ(ali.sources[1], (xref::AliSource{"a.ads", "", "a%s"}));
    EXPECT_EQ(ali.sources[2], xref::AliSource{});
    // The second line loses only its stamp, yet it counts as damaged, as does the bare "D".
    EXPECT_EQ(ali.damagedLines, 2u);
}

// What is left of damaged text: the names of the entities read with the
// number of their refs, and the count of damaged lines.
struct DamageCase {
    const char* name;
    std::string text;
    std::vector<std::pair<std::string, std::size_t>> entities;
    // Counts lines, not faults: several unreadable refs on one line add one, while a continuation
    // line that has lost its entity adds one of its own.
    std::size_t damagedLines;
};

class AliDamageTest : public testing::TestWithParam<DamageCase> {};

TEST_P(AliDamageTest, SkipsTheDamageAndReadsTheRest)
{
    const xref::AliFile ali = ReadAli(GetParam().text);
    std::vector<std::pair<std::string, std::size_t>> read;
    for (const AliEntity& entity : ali.entities)
        read.emplace_back(entity.name, entity.references.size());
    // Comparing the whole list also catches an entity that should have been dropped along with its
    // header.
    EXPECT_EQ(read, GetParam().entities);
    EXPECT_EQ(ali.damagedLines, GetParam().damagedLines);
}

// Two MiB without a blank or a line end. The cases that use it expect the line holding it to be
// given up as a whole and counted once.
const std::string kLongLine(std::size_t(2) << 20, 'x');

// In "2|3s4 xx 9r1 2|5r6 7r1" xx and 9r1 are lost and three refs remain, for one damaged line. A
// header that cannot be read, such as "5U*Run" without its column, takes its continuation line
// with it, which makes two. 4294967296 is 2 to the power 32, one more than 32 bits hold. The
// binary case passes its length, 34, because the text contains a zero byte that would otherwise
// end it.
INSTANTIATE_TEST_SUITE_P(
    Texts, AliDamageTest,
    testing::Values(
        DamageCase{"GarbageLineEndsTheEntityAbove",
                   InSection("5U14*Run 2|3s4\n@@@\n. 4r4\n6U14*Stop 7r2\n. 8r3\n"),
                   {{"Run", 1}, {"Stop", 2}},
                   2},
        // After a ref that cannot be read, the file of the next refs is not
        // known until one names it.
        DamageCase{"DamagedRefDropsRefsOfUnknownFile", InSection("5U14*Run 2|3s4 xx 9r1 2|5r6 7r1\n"), {{"Run", 3}}, 1},
        DamageCase{"RefToAFileWithoutDLine", InSection("5U14*Run 9|3s4 4r4 1|2r2\n"), {{"Run", 1}}, 1},
        DamageCase{"DamagedHeaderDropsContinuations", InSection("5U*Run 2|3s4\n. 4r4\n6U14*Stop\n"), {{"Stop", 0}}, 2},
        DamageCase{"SectionOfAnUnknownFile",
                   InSection("X 7 zz.ads\n5U14*Run 2|3s4\nX 1 a.ads\n6U14*Stop 2r2\n"),
                   {{"Stop", 1}},
                   2},
        DamageCase{"TruncatedInARef", InSection("5U14*Run 2|3s4 7r"), {{"Run", 1}}, 1},
        DamageCase{"NumberBeyond32Bits", InSection("5U14*Run 99999999999r4 2|3r4\n4294967296U1 X\n"), {{"Run", 1}}, 2},
        DamageCase{"ZeroIsNoNumber", InSection("0U14*Zero 1r1\n5U14*Run 0r4\n"), {{"Run", 0}}, 2},
        DamageCase{"BinaryBytes",
                   InSection(std::string("5U14*Run 2|3s4\n\x00\xff\x01\n6U14*Stop\x7f 2r2\n", 34)),
                   {{"Run", 1}, {"Stop", 1}},
                   2},
        DamageCase{"DeepInstanceChain",
                   InSection("5U14*Run 2|3s4" + std::string(65, '[') + "1" + std::string(65, ']') + " 2|4r4\n"),
                   {{"Run", 1}},
                   1},
        DamageCase{"UnclosedName", InSection("5U14*[\"03C0 2|3s4\n6U14*\"+ 2r2\n7U14*Stop 2r2\n"), {{"Stop", 1}}, 2},
        // A line longer than GNAT writes keeps its place: the "D" line its
        // number, so that X 2 is still b.adb.
        DamageCase{
            "OverlongDLineKeepsItsNumber",
            "D a.ads 20240101120000 1 a%s\nD " + kLongLine + "\nD b.adb 20240101120000 1 b%b\nX 3 b.adb\n1K9*B 2r2\n",
            {{"B", 1}},
            1},
        DamageCase{"OverlongEntityLineDropsItsContinuations",
                   InSection("5U14*Run 2|3s4 " + kLongLine + "\n. 4r4\n6U14*Stop 2r2\n"),
                   {{"Stop", 1}},
                   2},
        DamageCase{"EmptyText", "", {}, 0}),
    [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

}  // namespace
