/*
 * Checks the cross-reference index on the ALI files of a small Ada program, from the lookup of a
 * place up to the answer and status line that Navigate returns. A shared fixture loads one index
 * per test suite; its helper At turns a place named in a table into an entity, and Named turns the
 * index's places back for comparison. Other tests load an index of their own, from damaged copies
 * of an ALI file or from units they compile on the spot. The lines and columns in the tables
 * follow the text of the program's sources, so an edit there moves them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "tests/support/gnat_corpus.h"
#include "tests/support/run_process.h"
#include "tests/support/xref_program.h"
#include "xref/ali_load.h"
#include "xref/ali_reader.h"
#include "xref/entity_name.h"
#include "xref/navigation.h"
#include "xref/source_locator.h"

namespace {

namespace fs = std::filesystem;
using testsupport::SharedXrefProgram;

// A place named by its file's simple name, as the tables write it.
struct NamedPlace {
    std::string file;
    std::uint32_t line = 0;
    std::uint32_t column = 0;
    bool operator==(const NamedPlace&) const = default;
};

// GoogleTest prints values through this operator, so a failed comparison shows "main.adb:12:39"
// and not the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const NamedPlace& place)
{
    return out << place.file << ':' << place.line << ':' << place.column;
}

// Relies on GNAT's layout, where adalib lies beside adainclude in the same parent folder.
fs::path AdaLib() { return testsupport::GnatAdaincludeDir().parent_path() / "adalib"; }

// The index of the program's ALI files and of the run-time's Ada.Text_IO.
class ProgramIndexTest : public testing::Test {
protected:
    // GoogleTest calls this once for each suite, and the suites derived from this fixture count as
    // suites of their own. Each therefore loads the index anew into the same static pointer, which
    // TearDownTestSuite has set back to null.
    static void SetUpTestSuite()
    {
        const auto& program = SharedXrefProgram();
        // Leaves index_ null. No test body gets to use it, since SetUp then fails every test with
        // the problem's text.
        if (!program.problem.empty())
            return;
        std::vector<std::string> alis = xref::AliFilesIn(program.dir.string());
        // The run-time's ALI file is added by hand because it lies outside the program's folder;
        // the cases that lead into Ada.Text_IO depend on it.
        alis.push_back((AdaLib() / "a-textio.ali").string());
        std::vector<std::string> problems;
        // Kept on the heap because the index can be loaded only once the program is there, long
        // after static objects are initialized.
        index_ = new xref::Index(xref::LoadIndex(alis, {testsupport::GnatAdaincludeDir().string()}, problems));
        EXPECT_EQ(problems, std::vector<std::string>{});
    }
    static void TearDownTestSuite()
    {
        delete index_;
        index_ = nullptr;
    }
    // A fatal failure in SetUp keeps the test body from running, so the bodies may use index_
    // without testing it for null.
    void SetUp() override { ASSERT_TRUE(SharedXrefProgram().problem.empty()) << SharedXrefProgram().problem; }

    // Gives no entity both when the index does not know the file and when nothing is recorded at
    // the place. The index is a parameter because the damage tests pass one of their own.
    static std::optional<xref::EntityId> At(const xref::Index& index, const NamedPlace& place)
    {
        // The tables carry simple names only, so the folder is chosen by prefix: names that start
        // with "a-textio" belong to the run-time, the others to the program.
        const std::string dir = place.file.starts_with("a-textio") ? testsupport::GnatAdaincludeDir().string()
                                                                   : SharedXrefProgram().dir.string();
        const auto file = index.FindFile(dir + "/" + place.file);
        if (!file)
            return std::nullopt;
        return index.EntityAt({*file, place.line, place.column});
    }
    // Drops the folder, so expectations do not depend on where the program was built. Two files
    // with the same simple name become equal here, so a test that must tell them apart has to
    // compare xref::Place values.
    static NamedPlace Named(const xref::Index& index, const xref::Place& place)
    {
        return {fs::path(index.FilePath(place.file)).filename().string(), place.line, place.column};
    }

    static xref::Index* index_;
};

// A static data member that is not inline needs this one definition outside its class.
xref::Index* ProgramIndexTest::index_ = nullptr;

struct LookupCase {
    const char* name;
    NamedPlace at;
    std::string entity;  // "" for no entity at that place
    NamedPlace declaration;
    // Empty when the index should know no body, as for an object or a renaming.
    std::optional<NamedPlace> body;
};

// Takes the loaded index from the fixture and the table row from WithParamInterface; TestWithParam
// would bring in testing::Test a second time.
class ProgramLookupTest : public ProgramIndexTest, public testing::WithParamInterface<LookupCase> {};

TEST_P(ProgramLookupTest, FindsTheEntityItsDeclarationAndBody)
{
    const LookupCase& c = GetParam();
    const auto entity = At(*index_, c.at);
    // A missing entity is compared as the empty name, so one check serves both kinds of row. It is
    // fatal, because comparing the places of a wrong entity would only add noise.
    ASSERT_EQ(entity ? std::string(index_->Facts(*entity).name) : std::string(), c.entity);
    if (!entity)
        return;
    const xref::EntityFacts facts = index_->Facts(*entity);
    EXPECT_EQ(facts.name, c.entity);
    EXPECT_EQ(Named(*index_, facts.declaration), c.declaration);
    EXPECT_EQ(facts.body ? std::optional(Named(*index_, *facts.body)) : std::nullopt, c.body);
}

// The declarations that several rows share. The two functions named Area differ only in their
// line, so a lookup that mixes up overloads is caught by the declaration and not by the name.
const NamedPlace kAreaOfShape{"shapes.ads", 3, 13};
const NamedPlace kAreaOfInteger{"shapes.ads", 4, 13};
const NamedPlace kPlus{"shapes.ads", 5, 14};
const NamedPlace kReport{"shapes.ads", 6, 14};

// A name covers its own columns and no more: Area at 39 takes 39 to 42, so 42 finds it and 43 does
// not. Columns after a TAB count from 9, as GNAT writes them. A body is where the entity is
// completed, which for a private type is its full declaration and for an instance the body of the
// generic.
INSTANTIATE_TEST_SUITE_P(
    Places, ProgramLookupTest,
    testing::Values(
        // The overloads of Area are told apart by their declarations.
        LookupCase{"CallOfOneOverload", {"main.adb", 12, 39}, "Area", kAreaOfInteger, NamedPlace{"shapes.adb", 7, 13}},
        LookupCase{
            "LastColumnOfTheName", {"main.adb", 12, 42}, "Area", kAreaOfInteger, NamedPlace{"shapes.adb", 7, 13}},
        LookupCase{"BlankAfterTheName", {"main.adb", 12, 43}, "", {}, {}},
        LookupCase{
            "AfterATabGnatCountsTo9", {"main.adb", 13, 44}, "Area", kAreaOfShape, NamedPlace{"shapes.adb", 2, 13}},
        LookupCase{"DotBetweenNames", {"main.adb", 13, 43}, "", {}, {}},
        LookupCase{"CallFromASeparateBody",
                   {"shapes-report.adb", 5, 46},
                   "Area",
                   kAreaOfShape,
                   NamedPlace{"shapes.adb", 2, 13}},
        LookupCase{"BodyNamesItsEntity", {"shapes.adb", 2, 13}, "Area", kAreaOfShape, NamedPlace{"shapes.adb", 2, 13}},
        // A subprogram whose body is separate: the proper body, not the stub.
        LookupCase{"SeparateBody", {"main.adb", 11, 14}, "Report", kReport, NamedPlace{"shapes-report.adb", 3, 11}},
        LookupCase{
            "StubOfTheSeparateBody", {"shapes.adb", 17, 14}, "Report", kReport, NamedPlace{"shapes-report.adb", 3, 11}},
        LookupCase{"OperatorCallAtItsSymbol", {"main.adb", 10, 11}, "\"+\"", kPlus, NamedPlace{"shapes.adb", 12, 14}},
        LookupCase{"OperatorDeclarationInsideTheQuotes",
                   {"shapes.ads", 5, 16},
                   "\"+\"",
                   kPlus,
                   NamedPlace{"shapes.adb", 12, 14}},
        LookupCase{"OperatorEndLabel", {"shapes.adb", 15, 9}, "\"+\"", kPlus, NamedPlace{"shapes.adb", 12, 14}},
        LookupCase{"OperatorOfStandardIsUnknown", {"main.adb", 12, 48}, "", {}, {}},
        LookupCase{"PrivateTypeBodyIsItsCompletion",
                   {"main.adb", 8, 15},
                   "Shape",
                   NamedPlace{"shapes.ads", 2, 9},
                   NamedPlace{"shapes.ads", 11, 9}},
        LookupCase{"InstanceBodyIsTheGenericBody",
                   {"main.adb", 12, 50},
                   "Double",
                   NamedPlace{"main.adb", 4, 13},
                   NamedPlace{"shapes.adb", 19, 13}},
        LookupCase{
            "WideCharacterIsOneColumn", {"main.adb", 12, 45}, "\xcf\x80", NamedPlace{"main.adb", 7, 4}, std::nullopt},
        LookupCase{"ObjectModified", {"main.adb", 10, 4}, "S", NamedPlace{"main.adb", 8, 4}, std::nullopt},
        LookupCase{"IntoTheRunTimeLibrary",
                   {"shapes-report.adb", 5, 21},
                   "Put_Line",
                   NamedPlace{"a-textio.ads", 507, 14},
                   NamedPlace{"a-textio.adb", 1439, 14}},
        LookupCase{"RenamingAfterATab", {"main.adb", 13, 10}, "IO", NamedPlace{"main.adb", 5, 12}, std::nullopt},
        LookupCase{"LineWithoutNames", {"main.adb", 9, 1}, "", {}, {}}),
    [](const testing::TestParamInfo<LookupCase>& info) { return info.param.name; });

TEST_F(ProgramIndexTest, ReferencesComeFromEveryUnitSortedByFile)
{
    const auto entity = At(*index_, {"main.adb", 13, 44});
    ASSERT_TRUE(entity);
    std::vector<std::pair<NamedPlace, char>> refs;
    for (const xref::Reference& ref : index_->Facts(*entity).references)
        refs.emplace_back(Named(*index_, ref.place), ref.kind);
    // The kinds are GNAT's letters: s for a call, b for the body, l for the label after "end", t
    // for the end of the body and > for an "in" parameter.
    const std::vector<std::pair<NamedPlace, char>> expected = {
        {{"main.adb", 13, 44}, 's'}, {{"shapes-report.adb", 5, 46}, 's'}, {{"shapes.adb", 2, 13}, 'b'},
        {{"shapes.adb", 5, 8}, 'l'}, {{"shapes.adb", 5, 12}, 't'},        {{"shapes.ads", 3, 19}, '>'}};
    EXPECT_EQ(refs, expected);
}

TEST_F(ProgramIndexTest, RenamingKnowsTheRenamedName)
{
    const auto entity = At(*index_, {"main.adb", 12, 4});
    ASSERT_TRUE(entity);
    const auto renames = index_->Facts(*entity).renames;
    ASSERT_TRUE(renames);
    EXPECT_EQ(Named(*index_, *renames), (NamedPlace{"main.adb", 5, 27}));
}

// Damaged copies of main.ali beside the good shapes.ali: what the damage
// does not touch is still found.
struct DamageCase {
    const char* name;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    std::string (*damage)(std::string);
    NamedPlace at;
    std::string entity;  // "" when the damage hides it
};

// Replaces the first line that begins with the given text and keeps its line end. The search
// includes the preceding line feed, so a match in the middle of a line is passed over, and so is
// the very first line of the text. Without a match the text comes back unchanged.
std::string ReplaceLine(std::string text, const std::string& start, const std::string& with)
{
    const std::size_t at = text.find("\n" + start);
    if (at == std::string::npos)
        return text;
    // For a last line without a line feed this is npos; the length computed from it is then huge,
    // and replace cuts it down to the end of the text.
    const std::size_t end = text.find('\n', at + 1);
    return text.replace(at + 1, end - at - 1, with);
}

class DamagedAliTest : public ProgramIndexTest, public testing::WithParamInterface<DamageCase> {};

// Writes the damaged main.ali and a good shapes.ali into a folder of their own, loads an index
// from just these two and looks up one place. The fixture's shared index is not touched.
TEST_P(DamagedAliTest, FindsWhatTheDamageLeaves)
{
    const auto& program = SharedXrefProgram();
    const fs::path copy = program.dir / "damaged";
    fs::create_directories(copy);
    // The copies name sources that are not beside them: they are looked up
    // in the program's folder.
    std::ofstream(copy / "main.ali", std::ios::binary)
        << GetParam().damage(testsupport::ReadFileBytes(program.dir / "main.ali"));
    // Each case uses the same folder, so the copy left by the case before must be overwritten;
    // without the option copy_file would fail on it.
    fs::copy_file(program.dir / "shapes.ali", copy / "shapes.ali", fs::copy_options::overwrite_existing);
    std::vector<std::string> problems;
    const xref::Index index = xref::LoadIndex(xref::AliFilesIn(copy.string()), {program.dir.string()}, problems);
    // Damage inside an ALI file is no loading problem: the file is read as far as it goes and
    // nothing is reported.
    EXPECT_TRUE(problems.empty());
    const auto entity = At(index, GetParam().at);
    EXPECT_EQ(entity ? std::string(index.Facts(*entity).name) : std::string(), GetParam().entity);
}

INSTANTIATE_TEST_SUITE_P(Copies, DamagedAliTest,
                         testing::Values(
                             // Cut in the last ref of the last entity, "6U14*Report 13|11s11".
                             DamageCase{"TruncatedKeepsTheLinesBefore",
                                        [](std::string s) { return s.substr(0, s.find("6U14*Report") + 15); },
                                        {"main.adb", 12, 39},
                                        "Area"},
                             DamageCase{"TruncatedLosesTheCutRef",
                                        [](std::string s) { return s.substr(0, s.find("6U14*Report") + 15); },
                                        {"main.adb", 11, 11},
                                        ""},
                             DamageCase{"DamagedDLineHidesItsSection",
                                        [](std::string s) { return ReplaceLine(s, "D shapes.ads", "D \"shapes.ads"); },
                                        {"main.adb", 11, 11},
                                        ""},
                             DamageCase{"DamagedDLineKeepsTheOthers",
                                        [](std::string s) { return ReplaceLine(s, "D shapes.ads", "D \"shapes.ads"); },
                                        {"main.adb", 13, 9},
                                        "IO"},
                             DamageCase{"BinaryLinesAmongTheSections",
                                        [](std::string s) {
                                            // The length, 12, is passed because the text starts
                                            // with a zero byte and would otherwise be empty. The
                                            // lines go in just before the section of main.adb, so
                                            // the reader has to recover in time for its "X" line.
                                            return s.insert(s.find("X 13 main.adb"),
                                                            std::string("\x00\xfe\xff\x01\n@@ 12|\n", 12));
                                        },
                                        {"main.adb", 12, 50},
                                        "Double"},
                             DamageCase{"DamagedEntityLine",
                                        [](std::string s) { return ReplaceLine(s, "5K12 IO", "5K IO=5:27 12r4 13r9"); },
                                        {"main.adb", 13, 9},
                                        ""},
                             DamageCase{"NeighbourOfADamagedEntityLine",
                                        [](std::string s) { return ReplaceLine(s, "5K12 IO", "5K IO=5:27 12r4 13r9"); },
                                        {"main.adb", 10, 4},
                                        "S"},
                             DamageCase{"NotAnAliFile",
                                        [](std::string) {
                                            // The literal is split because "E" is a hexadecimal
                                            // digit and would be read as part of the "\x7f"
                                            // escape. Nothing of main.ali is left, so the call in
                                            // shapes-report.adb has to be found through shapes.ali
                                            // alone.
                                            return std::string(
                                                "\x7f"
                                                "ELF\x02\x01\x01",
                                                7);
                                        },
                                        {"shapes-report.adb", 5, 46},
                                        "Area"}),
                         [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

// A wide character spelled in brackets in the source is spelled so in the
// ALI file, and takes its eight columns.
TEST(XrefIndexTest, BracketedWideCharactersTakeTheirColumns)
{
    const fs::path dir = SharedXrefProgram().dir / "brackets";
    fs::create_directories(dir);
    std::ofstream(dir / "wb.adb") << "procedure Wb is\n   [\"03C0\"] : constant Float := 3.14;\n"
                                     "   X : Float := 2.0 * [\"03C0\"];\nbegin\n   null;\nend Wb;\n";
    // The -D option puts the ALI file into this folder, where the next step loads it; -c stops
    // gnatmake after compiling, so nothing is linked.
    ASSERT_EQ(testsupport::RunProcess("gnatmake", {"-q", "-c", "-D", dir.string(), (dir / "wb.adb").string()}).exitCode,
              0);
    std::vector<std::string> problems;
    // No source folders are given, so wb.adb has to be found beside its ALI file.
    const xref::Index index = xref::LoadIndex({(dir / "wb.ali").string()}, {}, problems);
    const auto file = index.FindFile((dir / "wb.adb").string());
    ASSERT_TRUE(file);
    for (const std::uint32_t column : {23u, 30u}) {
        const auto entity = index.EntityAt({*file, 3, column});
        ASSERT_TRUE(entity) << column;
        // The index keeps the name as the ALI file spells it, in brackets; DisplayName turns it
        // into the character.
        EXPECT_EQ(xref::DisplayName(index.Facts(*entity).name), "\xcf\x80");
        EXPECT_EQ(index.Facts(*entity).declaration, (xref::Place{*file, 2, 4}));
    }
    EXPECT_FALSE(index.EntityAt({*file, 3, 31}));
}

// Two units of the same name in two folders each keep their own source.
TEST(XrefIndexTest, UnitsOfOneNameInTwoFoldersStayApart)
{
    const fs::path root = SharedXrefProgram().dir / "twins";
    const std::pair<const char*, const char*> twins[] = {
        {"one", "procedure P is\n   X : Integer := 1;\nbegin\n   X := X + 1;\nend P;\n"},
        {"two", "procedure P is\n   Y : Integer := 1;\n   X : Integer := 2;\nbegin\n   X := X + Y;\nend P;\n"}};
    std::vector<std::string> alis;
    for (const auto& [dir, text] : twins) {
        fs::create_directories(root / dir);
        std::ofstream(root / dir / "p.adb") << text;
        const std::string d = (root / dir).string();
        // Both units produce a file called p.ali, so each needs its own output folder or the
        // second would overwrite the first.
        ASSERT_EQ(testsupport::RunProcess("gnatmake", {"-q", "-c", "-D", d, d + "/p.adb"}).exitCode, 0);
        alis.push_back(d + "/p.ali");
    }
    std::vector<std::string> problems;
    const xref::Index index = xref::LoadIndex(alis, {}, problems);
    const auto declarationOfXAt = [&](const char* dir, std::uint32_t line) {
        const auto file = index.FindFile((root / dir / "p.adb").string());
        // Not fatal, because the ASSERT macros return without a value and this lambda has to
        // return one; a missing file goes on as no entity.
        EXPECT_TRUE(file);
        const auto entity = file ? index.EntityAt({*file, line, 4}) : std::nullopt;
        return entity ? std::optional(index.Facts(*entity).declaration) : std::nullopt;
    };
    const auto one = index.FindFile((root / "one" / "p.adb").string());
    const auto two = index.FindFile((root / "two" / "p.adb").string());
    ASSERT_TRUE(one && two);
    // Compares xref::Place with its file number and not a NamedPlace, in which both files would be
    // plain "p.adb".
    EXPECT_EQ(declarationOfXAt("one", 4), (xref::Place{*one, 2, 4}));
    EXPECT_EQ(declarationOfXAt("two", 5), (xref::Place{*two, 3, 4}));
}

}  // namespace

namespace {

struct NavigateCase {
    const char* name;
    xref::Goal goal;
    NamedPlace at;
    // The name under the cursor as the caller read it from the source line, passed beside the
    // column. The status texts quote it.
    const char* word;
    // Stays empty for the References goal, which answers with a list and no place to jump to.
    std::optional<NamedPlace> target;
    std::size_t references;
    // Empty when the goal is met as asked; otherwise the whole sentence shown to the user,
    // compared word for word.
    std::string status;
};

class NavigateTest : public ProgramIndexTest, public testing::WithParamInterface<NavigateCase> {};

// Checks target, references and status together, because they can be combined: a missing body
// gives the declaration as the target and a status that says so.
TEST_P(NavigateTest, AnswersOrSaysWhy)
{
    const NavigateCase& c = GetParam();
    // Navigate takes a path and not a file number, so a file unknown to the index, such as
    // hello.adb, can still be asked about and gets a status of its own.
    const std::string path = (SharedXrefProgram().dir / c.at.file).string();
    const xref::Answer answer = xref::Navigate(*index_, c.goal, path, c.at.line, c.at.column, c.word);
    EXPECT_EQ(answer.target ? std::optional(Named(*index_, *answer.target)) : std::nullopt, c.target);
    EXPECT_EQ(answer.references.size(), c.references);
    EXPECT_EQ(answer.status, c.status);
}

using xref::Goal;

// Report covers columns 11 to 16 of its line, yet 17 finds it too: Navigate accepts a caret just
// after the name, which EntityAt on its own refuses. The failing rows keep three reasons apart: no
// name under the cursor, a name that the index does not know at that place, and a file without
// cross-references.
INSTANTIATE_TEST_SUITE_P(
    Goals, NavigateTest,
    testing::Values(
        NavigateCase{"DeclarationInAnotherFile", Goal::Declaration, {"main.adb", 11, 11}, "Report", kReport, 0, ""},
        NavigateCase{"CaretJustAfterTheName", Goal::Declaration, {"main.adb", 11, 17}, "Report", kReport, 0, ""},
        NavigateCase{"BodyInTheSeparateFile",
                     Goal::Body,
                     {"main.adb", 11, 11},
                     "Report",
                     NamedPlace{"shapes-report.adb", 3, 11},
                     0,
                     ""},
        NavigateCase{"BodyFallsBackToTheDeclaration",
                     Goal::Body,
                     {"main.adb", 10, 4},
                     "S",
                     NamedPlace{"main.adb", 8, 4},
                     0,
                     "No body known for \"S\": its declaration is shown"},
        // The references of Report: its parameter, the stub, the proper
        // body, its end label and end, and the call.
        NavigateCase{"References", Goal::References, {"main.adb", 11, 11}, "Report", std::nullopt, 6, ""},
        NavigateCase{"ReferencesOfAWideName", Goal::References, {"main.adb", 7, 4}, "\xcf\x80", std::nullopt, 1, ""},
        NavigateCase{"NoEntityAtTheCursor",
                     Goal::Declaration,
                     {"main.adb", 12, 44},
                     "Put_Lin",
                     std::nullopt,
                     0,
                     "No declaration known for \"Put_Lin\""},
        NavigateCase{
            "NoNameAtTheCursor", Goal::Declaration, {"main.adb", 9, 1}, "", std::nullopt, 0, "No name at the cursor"},
        NavigateCase{"FileWithoutAli",
                     Goal::Declaration,
                     {"hello.adb", 1, 1},
                     "Hello",
                     std::nullopt,
                     0,
                     "No cross-references for hello.adb: build it first (F9)"}),
    [](const testing::TestParamInfo<NavigateCase>& info) { return info.param.name; });

}  // namespace
