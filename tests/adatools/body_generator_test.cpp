// The body generator: the Stacks example to the character, the declarations
// it must and must not give bodies, and texts cut off or malformed.
#include <gtest/gtest.h>

#include "adatools/body_generator.h"
#include "adatools/unit_filename.h"
#include "tests/support/gnat_syntax.h"

using namespace adatools;

namespace {

// Runs the generator on text and returns outcome and body together, for tests that expect no body
// as well as those that do. The default unit of three spaces is the one the expected bodies in
// this file are written with, so changing it breaks their comparisons.
GeneratedBody Generate(const std::string& text, const std::string& indentUnit = "   ")
{
    // A new lexer for each call keeps a text that ends in the middle of a construct from
    // influencing the next one, which matters in the loops over prefixes and malformed texts.
    Lexer lexer;
    return GenerateBodyText(lexer, text, indentUnit);
}

// The body of text; fails the test when no body is generated.
std::string BodyOf(const std::string& text, const std::string& indentUnit = "   ")
{
    // The check is an EXPECT because GoogleTest's ASSERT macros return without a value and so
    // cannot stand in a function that returns a string. After a failure the caller still gets
    // result.body and goes on to compare it.
    const GeneratedBody result = Generate(text, indentUnit);
    EXPECT_EQ(result.outcome, BodyOutcome::Generated) << text;
    return result.body;
}

// One declaration of each kind that gets a body, mixed with parts that must leave no trace in it:
// the context clause, the component Held, the object Count and the task's entry Start. The prefix
// test searches this text for "package Stacks" and "Push", so the first occurrence of each must
// stay where it is.
const std::string kStacks =
    "with Ada.Text_IO;\n"
    "package Stacks is\n"
    "   procedure Push (X : in Integer);\n"
    "   function Pop return Integer;\n"
    "   protected type Lock is\n"
    "      entry Seize;\n"
    "      procedure Release;\n"
    "   private\n"
    "      Held : Boolean := False;\n"
    "   end Lock;\n"
    "   task type Worker is\n"
    "      entry Start (N : Integer);\n"
    "   end Worker;\n"
    "private\n"
    "   Count : Natural := 0;\n"
    "end Stacks;\n";

// The two blanks in "Push  (X" are intended: the generator puts one after the name, and the copied
// profile begins with the blank that the source has there. Release has no profile and so shows
// one. An empty line separates neighbouring bodies but does not precede an "end", and no line
// break follows the last "end Stacks;". The entry gets "when True" because Ada requires a barrier
// in an entry body.
const std::string kStacksBody =
    "package body Stacks is\n"
    "   procedure Push  (X : in Integer) is\n"
    "   begin\n"
    "      null;\n"
    "   end Push;\n"
    "\n"
    "   function Pop  return Integer is\n"
    "   begin\n"
    "      null;\n"
    "   end Pop;\n"
    "\n"
    "   protected body Lock is\n"
    "      entry Seize when True is\n"
    "      begin\n"
    "         null;\n"
    "      end Seize;\n"
    "\n"
    "      procedure Release is\n"
    "      begin\n"
    "         null;\n"
    "      end Release;\n"
    "   end Lock;\n"
    "\n"
    "   task body Worker is\n"
    "   begin\n"
    "      null;\n"
    "   end Worker;\n"
    "end Stacks;";

TEST(BodyGenerator, StacksExampleIsExactToTheCharacter)
{
    // Comparing whole strings also pins blanks, empty lines and the order of the bodies, which
    // follows the order of the declarations.
    EXPECT_EQ(BodyOf(kStacks), kStacksBody);
}

TEST(BodyGenerator, UpperCaseKeywordsAndCrLfLinesGiveTheSameBody)
{
    // Only the keywords differ in case from kStacks; the names are the same, because the body
    // repeats them as the source spells them.
    const std::string upper =
        "WITH Ada.Text_IO;\n"
        "PACKAGE Stacks IS\n"
        "   PROCEDURE Push (X : IN Integer);\n"
        "   Function Pop RETURN Integer;\n"
        "   PROTECTED TYPE Lock IS\n"
        "      ENTRY Seize;\n"
        "      PROCEDURE Release;\n"
        "   PRIVATE\n"
        "      Held : Boolean := False;\n"
        "   END Lock;\n"
        "   TASK TYPE Worker IS\n"
        "      ENTRY Start (N : Integer);\n"
        "   END Worker;\n"
        "PRIVATE\n"
        "   Count : Natural := 0;\n"
        "END Stacks;\n";
    // The copied profiles keep the source's letter case.
    std::string expected = kStacksBody;
    // The generator writes its own keywords, such as "procedure" and "is", in lower case, so only
    // words inside copied profiles differ from kStacksBody. The first "in Integer" is in Push and
    // the first "return Integer" in Pop. Each replacement is as long as what it replaces, 2 and 6
    // characters, so the rest of the text does not move.
    expected.replace(expected.find("in Integer"), 2, "IN");
    expected.replace(expected.find("return Integer"), 6, "RETURN");
    EXPECT_EQ(BodyOf(upper), expected);

    // Each line feed becomes a carriage return and a line feed. No profile in kStacks runs over a
    // line end, so no carriage return may reach the body, which has to equal the one with plain
    // line feeds.
    std::string crlf;
    for (char c : kStacks)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(BodyOf(crlf), kStacksBody);
}

TEST(BodyGenerator, IndentUnitIsRepeatedPerLevel)
{
    // Three levels are in play: Q is indented by one unit, R by two and the statement in R by
    // three. The source's own indentation of three spaces must not show through when the unit is a
    // tab, and with an empty unit only the indentation disappears, not the line structure.
    const std::string text = "package P is\n   package Q is\n      procedure R;\n   end Q;\nend P;";
    EXPECT_EQ(BodyOf(text, "\t"),
              "package body P is\n\tpackage body Q is\n\t\tprocedure R is\n\t\tbegin\n\t\t\tnull;\n"
              "\t\tend R;\n\tend Q;\nend P;");
    EXPECT_EQ(BodyOf(text, ""),
              "package body P is\npackage body Q is\nprocedure R is\nbegin\nnull;\nend R;\nend Q;\nend P;");
}

// A specification and the exact body expected for it. Besides the two parameterized tables, the
// malformed texts use this type, so spec need not be legal Ada.
struct BodyCase {
    const char* behaviour;
    std::string spec;
    std::string body;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of BodyCase. Without it a failing case would be shown as a dump of the struct's bytes instead of
// its behaviour.
void PrintTo(const BodyCase& c, std::ostream* out) { *out << c.behaviour; }

// The fixture has no state of its own. It lets one test body serve several tables, each of which
// is attached by its own INSTANTIATE_TEST_SUITE_P with a distinct prefix.
class BodyCases : public testing::TestWithParam<BodyCase> {};

TEST_P(BodyCases, GiveTheBody)
{
    // BodyOf also checks the outcome, so a case for which nothing should be generated cannot be
    // put in these tables; those belong to TextsWithoutABodyToGenerate.
    EXPECT_EQ(BodyOf(GetParam().spec), GetParam().body);
}

// What the declarations of a specification give. Each case ends with a
// declaration after the construct under test, so that a scan that stops
// or goes astray there shows.
const BodyCase kDeclarationCases[] = {
    {"a record type with components does not end the unit",
     "package P is\n   type R is record\n      A : Integer;\n   end record;\n   procedure Q;\nend P;",
     "package body P is\n   procedure Q is\n   begin\n      null;\n   end Q;\nend P;"},
    {"a variant part's end case does not end the unit",
     "package P is\n   type V (D : Boolean) is record\n      case D is\n         when True => X : Integer;\n"
     "         when False => null;\n      end case;\n   end record;\n   procedure Q;\nend P;",
     "package body P is\n   procedure Q is\n   begin\n      null;\n   end Q;\nend P;"},
    {"a record representation clause does not end the unit",
     "package P is\n   for R use record\n      A at 0 range 0 .. 7;\n   end record;\n   procedure Q;\nend P;",
     "package body P is\n   procedure Q is\n   begin\n      null;\n   end Q;\nend P;"},
    {"an overriding indicator begins the body's header",
     "package P is\n   overriding procedure Finalize (Object : in out T);\n"
     "   NOT OVERRIDING function F return T;\nend P;",
     "package body P is\n   overriding procedure Finalize  (Object : in out T) is\n   begin\n      null;\n"
     "   end Finalize;\n\n   not overriding function F  return T is\n   begin\n      null;\n   end F;\nend P;"},
    {"not null in a type is no overriding indicator",
     "package P is\n   type A is not null access procedure;\n   procedure Q;\nend P;",
     "package body P is\n   procedure Q is\n   begin\n      null;\n   end Q;\nend P;"},
    {"declarations that are complete or must not have a body get none",
     "package P is\n   procedure N is null;\n   function E (X : T) return T is (X);\n"
     "   procedure I is new G (T);\n   function M return T with Import, Convention => C;\n"
     "   procedure R renames S;\n   function A return T is abstract;\n   procedure Q;\nend P;",
     "package body P is\n   procedure Q is\n   begin\n      null;\n   end Q;\nend P;"},
    {"an aspect specification is not copied into the header",
     "package P is\n   procedure Q (X : T) with Pre => X > 0;\n"
     "   function F (X : T)  -- why\n     return T\n     with Inline, Post => F'Result = X;\nend P;",
     "package body P is\n   procedure Q  (X : T) is\n   begin\n      null;\n   end Q;\n\n"
     "   function F  (X : T)  -- why\n     return T is\n   begin\n      null;\n   end F;\nend P;"},
    {"an aspect that mentions Import without naming it keeps the body",
     "package P is\n   procedure Q (X : T) with Pre => Import (X);\nend P;",
     "package body P is\n   procedure Q  (X : T) is\n   begin\n      null;\n   end Q;\nend P;"},
    {"an entry family gets an index, with and without parameters",
     "package P is\n   protected type L is\n      entry Seize (Index) (X : T);\n      entry Take (1 .. 3);\n"
     "      entry Put (X : T);\n   end L;\nend P;",
     "package body P is\n   protected body L is\n      entry Seize  (for I in Index) (X : T) when True is\n"
     "      begin\n         null;\n      end Seize;\n\n      entry Take  (for I in 1 .. 3) when True is\n"
     "      begin\n         null;\n      end Take;\n\n      entry Put  (X : T) when True is\n      begin\n"
     "         null;\n      end Put;\n   end L;\nend P;"},
    {"a package with one aspect and with several aspects",
     "package P with Pure is\n   package Q with Preelaborate, SPARK_Mode => (Off) is\n      procedure R;\n"
     "   end Q;\nend P;",
     "package body P is\n   package body Q is\n      procedure R is\n      begin\n         null;\n"
     "      end R;\n   end Q;\nend P;"},
    {"a protected type with discriminants and an aspect",
     "package P is\n   protected type Queue (Ceiling : Any_Priority) with Priority => Ceiling is\n"
     "      entry Get;\n   end Queue;\n   procedure Q;\nend P;",
     "package body P is\n   protected body Queue is\n      entry Get when True is\n      begin\n"
     "         null;\n      end Get;\n   end Queue;\n\n   procedure Q is\n   begin\n      null;\n"
     "   end Q;\nend P;"},
    {"a protected type with interfaces; its bodies take no overriding indicator",
     "package P is\n   protected type T is new I1 and I2 with\n      overriding procedure Op;\n"
     "      overriding entry E;\n   end T;\n   procedure Q;\nend P;",
     "package body P is\n   protected body T is\n      procedure Op is\n      begin\n"
     "         null;\n      end Op;\n\n      entry E when True is\n      begin\n         null;\n"
     "      end E;\n   end T;\n\n   procedure Q is\n   begin\n      null;\n   end Q;\nend P;"},
    {"a nested instance is followed by a procedure and by the unit's end",
     "package P is\n   package N is\n      package Sets is new G (X);\n      procedure A;\n"
     "      package Maps is new G (Y);\n   end N;\n   procedure B;\nend P;",
     "package body P is\n   package body N is\n      procedure A is\n      begin\n         null;\n"
     "      end A;\n   end N;\n\n   procedure B is\n   begin\n      null;\n   end B;\nend P;"},
    {"a generic package's formal part gives no bodies",
     "generic\n   type T is private;\n   with procedure Show (X : T);\n   with function Less (L, R : T) "
     "return Boolean is <>;\n   with package Q is new G (<>);\npackage P is\n   procedure R (X : T);\nend P;",
     "package body P is\n   procedure R  (X : T) is\n   begin\n      null;\n   end R;\nend P;"},
    {"a nested generic package gets its body, its formals none",
     "package P is\n   generic\n      type T is private;\n      with procedure Show (X : T);\n"
     "   package G is\n      procedure R;\n   end G;\nend P;",
     "package body P is\n   package body G is\n      procedure R is\n      begin\n         null;\n"
     "      end R;\n   end G;\nend P;"},
    {"a generic formal part without formals before a nested package",
     "package P is\n   generic\n   package G is\n      procedure R;\n   end G;\n   procedure Q;\nend P;",
     "package body P is\n   package body G is\n      procedure R is\n      begin\n         null;\n"
     "      end R;\n   end G;\n\n   procedure Q is\n   begin\n      null;\n   end Q;\nend P;"},
    {"a subprogram in the private part gets a body",
     "package P is\n   type T is private;\nprivate\n   type T is null record;\n   procedure Q;\nend P;",
     "package body P is\n   procedure Q is\n   begin\n      null;\n   end Q;\nend P;"},
    {"an operator symbol ends its body with its quotes",
     "package P is\n   function \"+\" (L, R : T) return T;\nend P;",
     "package body P is\n   function \"+\"  (L, R : T) return T is\n   begin\n      null;\n   end \"+\";\nend P;"},
    {"a parameter list over several lines is copied as written",
     "package P is\n   procedure Q\n     (A : T;  -- first\n      B : T);\nend P;",
     "package body P is\n   procedure Q \n     (A : T;  -- first\n      B : T) is\n   begin\n      null;\n"
     "   end Q;\nend P;"},
    {"a child package, a single protected object and a task with discriminants",
     "private package A.B is\n   protected Guard is\n      procedure Q;\n   end Guard;\n"
     "   task type W (N : Integer) is\n      entry E;\n   end W;\n   task T;\nend A.B;",
     "package body A.B is\n   protected body Guard is\n      procedure Q is\n      begin\n         null;\n"
     "      end Q;\n   end Guard;\n\n   task body W is\n   begin\n      null;\n   end W;\n\n"
     "   task body T is\n   begin\n      null;\n   end T;\nend A.B;"},
};
INSTANTIATE_TEST_SUITE_P(Declarations, BodyCases, testing::ValuesIn(kDeclarationCases));

// The expected bodies above are Ada that GNAT's parser accepts.
TEST(BodyGenerator, DeclarationTableBodiesPassGnatSyntaxCheck)
{
    // Only syntax can be checked here: the specifications use names such as T, Index and
    // Any_Priority that are declared nowhere, so a semantic check would reject bodies that are
    // built correctly.
    std::vector<testsupport::SyntaxJob> jobs;
    for (const BodyCase& c : kDeclarationCases) {
        Lexer lexer;
        // The file name is derived from the unit name in the body itself, because the table holds
        // a child package, A.B, beside the many cases named P.
        jobs.push_back({GetFilename(lexer, c.body), c.body});
    }
    const auto results = testsupport::GnatSyntaxCheck(jobs);
    // Results are matched to cases by position, so jobs must get exactly one entry per case, in
    // table order.
    for (std::size_t i = 0; i < jobs.size(); ++i)
        EXPECT_TRUE(results[i].ok) << kDeclarationCases[i].behaviour << ":\n" << results[i].messages;
}

// Subprograms that the specification itself completes or imports, which
// must not get a body. Each specification is legal Ada, so that its body
// can be compiled beside it.
const BodyCase kCompletedInSpecificationCases[] = {
    {"an expression function, a renaming and a null procedure in the private part complete the declarations",
     "package P is\n   function Twice (X : Integer) return Integer;\n   procedure Show (X : Integer);\n"
     "   procedure Reset;\n   procedure Keep (X : Integer);\nprivate\n"
     "   procedure Show_Value (X : Integer) is null;\n"
     "   function Twice (X : Integer) return Integer is (2 * X);\n"
     "   procedure Show (X : Integer) renames Show_Value;\n   procedure Reset is null;\nend P;",
     "package body P is\n   procedure Keep  (X : Integer) is\n   begin\n      null;\n   end Keep;\nend P;"},
    {"a completion in other layout and letter case completes the overload of its profile only",
     "package P is\n   procedure Put (X : Integer);\n   procedure Put (X : Boolean);\nprivate\n"
     "   PROCEDURE put\n     (X : INTEGER) is null;  -- the first Put\nend P;",
     "package body P is\n   procedure Put  (X : Boolean) is\n   begin\n      null;\n   end Put;\nend P;"},
    {"pragma Import and Interface, positional or named, in either part, take out every overload before them",
     "package P is\n   type T is new Integer;\n   procedure Open (Name : String);\n"
     "   procedure Open (Fd : Integer);\n   pragma Import (C, Open, \"open\");\n"
     "   function \"<\" (L, R : T) return Boolean;\n   procedure Close (Fd : Integer);\n"
     "   procedure Flush (Fd : Integer);\n   procedure Keep;\nprivate\n   pragma Import (Intrinsic, \"<\");\n"
     "   pragma Interface (C, Close);\n"
     "   pragma Import (Convention => C, Entity => Flush, External_Name => \"fflush\");\nend P;",
     "package body P is\n   procedure Keep is\n   begin\n      null;\n   end Keep;\nend P;"},
    {"an import applies to its own package, and not to an overload declared after it",
     "package P is\n   procedure Log (X : Integer);\n   package Inner is\n      procedure Log (X : Integer);\n"
     "      pragma Import (C, Log, \"inner_log\");\n   end Inner;\n   procedure Stop;\n"
     "   pragma Import (C, Stop, \"stop\");\n   procedure Stop (Code : Integer);\nend P;",
     "package body P is\n   procedure Log  (X : Integer) is\n   begin\n      null;\n   end Log;\n\n"
     "   procedure Stop  (Code : Integer) is\n   begin\n      null;\n   end Stop;\nend P;"},
    {"pragmas that import nothing keep the body",
     "package P is\n   procedure Q (X : Integer);\n   pragma Convention (C, Q);\n   pragma Inline (Q);\nend P;",
     "package body P is\n   procedure Q  (X : Integer) is\n   begin\n      null;\n   end Q;\nend P;"},
};
INSTANTIATE_TEST_SUITE_P(CompletedInSpecification, BodyCases, testing::ValuesIn(kCompletedInSpecificationCases));

// GNAT accepts each body above beside its specification: none of the
// bodies left out is missing, none of those written is one too many.
TEST(BodyGenerator, BodiesOfCompletedSubprogramsCompileBesideTheirSpecifications)
{
    // Unlike the syntax check above, this one needs whole legal units, since only semantic
    // analysis can tell that a body is missing or superfluous. The bodies in this table are all
    // procedures: a generated function has no return statement, which GNAT reports as an error
    // until the user writes one.
    std::vector<testsupport::SyntaxJob> jobs;
    // The names are fixed because each case declares package P, and GNAT looks for the
    // specification of P in p.ads. A case with another unit name would need other file names here.
    for (const BodyCase& c : kCompletedInSpecificationCases)
        jobs.push_back({"p.adb", c.body, {{"p.ads", c.spec}}});
    // With -gnatc GNAT analyses the meaning of the units but generates no code, so the imported C
    // functions need not exist.
    const auto results = testsupport::GnatCheck(jobs, {"-gnatc"});
    for (std::size_t i = 0; i < jobs.size(); ++i)
        EXPECT_TRUE(results[i].ok) << kCompletedInSpecificationCases[i].behaviour << ":\n" << results[i].messages;
}

// Has no expected body, since an outcome other than Generated must come with an empty one.
struct OutcomeCase {
    const char* behaviour;
    std::string text;
    BodyOutcome outcome;
};

TEST(BodyGenerator, TextsWithoutABodyToGenerate)
{
    // The rows draw the line between the two refusals. A text whose unit is not a package
    // specification, or that has no unit, is NotASpecification. A package renaming or instance is
    // accepted as a specification but has nothing to complete, as is a package whose subprograms
    // are all null, renamed, abstract, imported or completed in its private part.
    const OutcomeCase cases[] = {
        {"a package body", "package body P is\n   procedure Q is begin null; end Q;\nend P;",
         BodyOutcome::NotASpecification},
        {"a subprogram declaration", "procedure Main;", BodyOutcome::NotASpecification},
        {"no unit at all", "with Ada.Text_IO; use Ada.Text_IO;", BodyOutcome::NotASpecification},
        {"an empty text", "", BodyOutcome::NotASpecification},
        {"types and objects only", "package P is\n   type T is range 1 .. 9;\n   X : T;\nend P;",
         BodyOutcome::NoBodyNeeded},
        {"a package renaming", "package P renames Q;", BodyOutcome::NoBodyNeeded},
        {"a package instance", "package P is new Q (X => 1);", BodyOutcome::NoBodyNeeded},
        {"a generic subprogram", "generic\n   type T is private;\nprocedure Swap (A, B : in out T);",
         BodyOutcome::NoBodyNeeded},
        {"only renamed and abstract subprograms",
         "package P is\n   procedure Q renames R;\n   function F return T is abstract;\nend P;",
         BodyOutcome::NoBodyNeeded},
        {"an aspect-marked package of null procedures",
         "package P with Pure is\n   procedure Q is null;\nend P;", BodyOutcome::NoBodyNeeded},
        {"only subprograms that the specification imports or completes",
         "package P is\n   procedure Q;\n   pragma Import (C, Q);\n   function F return Integer;\nprivate\n"
         "   function F return Integer is (0);\nend P;",
         BodyOutcome::NoBodyNeeded},
    };
    for (const auto& c : cases) {
        const GeneratedBody result = Generate(c.text);
        EXPECT_EQ(result.outcome, c.outcome) << c.behaviour;
        // The body must be empty and not merely ignored, so that even a package header written
        // before the scan found nothing to complete would fail here.
        EXPECT_EQ(result.body, "") << c.behaviour;
    }
}

TEST(BodyGenerator, MessagesAreTheCommandsTexts)
{
    // The wording is compared in full, so changing either text means changing it here too.
    EXPECT_EQ(kNotASpecificationMessage, "Package bodies can only be generated from package specifications");
    EXPECT_EQ(kNoBodyNeededMessage, "This package does not require a body");
}

// Every prefix of the Stacks example: the scan ends, never reads past the
// text, and builds from what it read a body that ends with the unit's end.
TEST(BodyGenerator, EveryPrefixOfStacksEnds)
{
    // "package " has 8 characters, so adding 9 takes in the first letter of the name. The context
    // clause fills 18 bytes and header is 27: a prefix of 26 bytes ends before the name and is no
    // specification, one of 27 ends in "package S" and is no longer required to be refused.
    const std::size_t header = kStacks.find("package Stacks") + 9;
    // The search starts at "Push" because the context clause has a semicolon as well. Adding 1
    // includes the semicolon that ends the declaration, so from this length on, 71 bytes, a body
    // is certain.
    const std::size_t firstDeclaration = kStacks.find(';', kStacks.find("Push")) + 1;
    // The bound is inclusive, so the empty text and the whole example are both among the prefixes.
    for (std::size_t length = 0; length <= kStacks.size(); ++length) {
        SCOPED_TRACE(testing::Message() << "prefix of " << length << " bytes");
        const GeneratedBody result = Generate(kStacks.substr(0, length));
        if (length < header) {
            EXPECT_EQ(result.outcome, BodyOutcome::NotASpecification);
            continue;
        }
        // Between header and firstDeclaration the outcome is left open, because the text may stop
        // before or inside the declaration of Push. From there on each longer prefix contains that
        // declaration whole, so Generated is required.
        if (length >= firstDeclaration) {
            ASSERT_EQ(result.outcome, BodyOutcome::Generated);
        }
        if (result.outcome == BodyOutcome::Generated) {
            // With position 0 rfind can match only at the very start, so this tests for a
            // beginning. The full name can be demanded although prefixes may cut it short: a text
            // that ends inside "Stacks" holds no declaration, so no body may come from it.
            EXPECT_EQ(result.body.rfind("package body Stacks is\n", 0), 0u);
            EXPECT_TRUE(result.body.ends_with("\nend Stacks;"));
        }
    }
    // An exact sample of what the loop checks only at its two ends: the text stops right after
    // Push, and the generator supplies the missing "end Stacks;" itself.
    EXPECT_EQ(Generate(kStacks.substr(0, firstDeclaration)).body,
              "package body Stacks is\n   procedure Push  (X : in Integer) is\n   begin\n      null;\n"
              "   end Push;\nend Stacks;");
}

TEST(BodyGenerator, MalformedTextsEndWithWhatWasRead)
{
    const BodyCase cases[] = {
        {"a declaration cut off in its parameters", "package P is\n   procedure Q (X : T",
         "package body P is\n   procedure Q  (X : T is\n   begin\n      null;\n   end Q;\nend P;"},
        {"a keyword with nothing after it", "package P is procedure",
         "package body P is\n   procedure  is\n   begin\n      null;\n   end ;\nend P;"},
        {"a task cut off in its entries", "package P is task type W is entry E;",
         "package body P is\n   task body W is\n   begin\n      null;\n   end W;\nend P;"},
        {"a stray closing parenthesis", "package P is\n   procedure Q );\nprocedure R;",
         "package body P is\n   procedure Q  );\nprocedure R; is\n   begin\n      null;\n   end Q;\nend P;"},
        {"a stray closing parenthesis in a pragma", "package P is\n   pragma Inline (Q));\n   procedure R;\nend P;",
         "package body P is\n   procedure R is\n   begin\n      null;\n   end R;\nend P;"},
        {"an entry family cut off", "package P is protected L is entry E (1 ..",
         "package body P is\n   protected body L is\n      entry E  (1 .. when True is\n      begin\n"
         "         null;\n      end E;\n   end L;\nend P;"},
    };
    // A plain loop is enough here, and it keeps these cases out of the tables that are passed to
    // GNAT.
    for (const auto& c : cases)
        EXPECT_EQ(BodyOf(c.spec), c.body) << c.behaviour;
}

// Nesting beyond any real specification ends the scan instead of the stack.
TEST(BodyGenerator, DeepNestingEndsTheScan)
{
    // Each level adds 13 bytes, about 1.3 million in all, and no package is ever closed. A scan
    // that descended once per level could exhaust the call stack.
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += "package P is ";
    // The only subprogram stands at the innermost level. NoBodyNeeded therefore shows that the
    // scan gave up before reaching Q and that the packages it did enter produced no empty bodies.
    EXPECT_EQ(Generate(text + "procedure Q;").outcome, BodyOutcome::NoBodyNeeded);

    // The counterpart to the deep text: 50 levels must still be scanned to the bottom, so a depth
    // limit has to lie above that and below 100000.
    std::string shallow;
    for (int i = 0; i < 50; ++i)
        shallow += "package P is ";
    const std::string body = BodyOf(shallow + "procedure Q;", "");
    EXPECT_NE(body.find("procedure Q is"), std::string::npos);
}

}  // namespace
