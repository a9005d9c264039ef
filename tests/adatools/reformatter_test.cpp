// The reformatter's layout rules, on the worked examples and on the cases
// where a rule is easy to get wrong.
#include "adatools/reformatter.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/significant_tokens.h"

using namespace adatools;

namespace {

// The expected texts below spell one level as three blanks, so tests that read levels use this
// instead of the default unit.
ReformatOptions ThreeBlanks()
{
    ReformatOptions options;
    options.indentUnit = "   ";
    return options;
}

// Each call takes a new Lexer, so a text never starts with the name flag that an earlier one left
// behind.
std::string Reformat(const std::string& text, const ReformatOptions& options = ThreeBlanks())
{
    Lexer lexer;
    return ReformatText(lexer, text, options);
}

// Checks that text reformats to expected, and that expected reformats to
// itself: the layout rules promise that their own output is stable for the
// texts given here. Where they do not, the test says so and checks the
// second pass on its own.
void verifyReformat(const std::string& text, const std::string& expected,
                    const ReformatOptions& options = ThreeBlanks())
{
    // EXPECT rather than ASSERT, so a wrong first pass does not hide the answer to the second
    // question.
    EXPECT_EQ(Reformat(text, options), expected) << "input:\n" << text;
    // Feeds in the expected text, not the result above, so stability is judged on its own even
    // when the first pass is wrong.
    EXPECT_EQ(Reformat(expected, options), expected) << "not stable";
}

// The last line gets a line end too, so the joined text never ends in the middle of a line.
std::string JoinLines(const std::vector<std::string>& lines, const std::string& lineEnd)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + lineEnd;
    return text;
}

// One line of an expected layout: its indent units, its text after them,
// and who ends it: the source's own line end, or the reformatter's LF.
enum EndedBy { source, reformatter };
// The end defaults to source, so a row names reformatter only where the layout rules break a line
// themselves. A line that keeps its source indentation is written with 0 units and its blanks
// inside text.
struct OutLine {
    int units;
    std::string text;
    EndedBy end = source;
};

// Builds the expected text for a given source line end. The three blanks written per unit must
// match ThreeBlanks.
std::string Layout(const std::vector<OutLine>& lines, const std::string& sourceLineEnd)
{
    std::string text;
    for (const OutLine& line : lines) {
        for (int i = 0; i < line.units; ++i)
            text += "   ";
        // A break made by the reformatter is LF even in a CR LF source, so one expected text can
        // hold both line ends.
        text += line.text + (line.end == source ? sourceLineEnd : "\n");
    }
    return text;
}

// The upper-case spelling of every reserved word of text; the rest is kept.
std::string UpperReservedWords(const std::string& text)
{
    // Works on the lexer's tokens and joins them all again, so blanks, comments and strings come
    // through unchanged.
    std::string upper;
    for (const auto& tok : testsupport::LexAll(text)) {
        std::string word = tok.text;
        // The kind is tested first because a comment or string could hold the spelling of a
        // reserved word. Identifiers stay as they are, so the only difference to the original is
        // the case of reserved words.
        if (tok.kind == tkWord && ReservedWord(word))
            for (char& c : word)
                c = static_cast<char>(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);
        upper += word;
    }
    return upper;
}

// Input lines come without line ends so that the same example can be run with LF and with CR LF.
struct WorkedExample {
    const char* name;
    std::vector<std::string> input;
    std::vector<OutLine> output;
    // False where a second pass changes the result; such an example needs a test of its own for
    // the later passes.
    bool stable;
};

// The levels can be followed in the second example: the package body is at 0, Draw and its begin
// at 1, case at 2, when at 3, and Put (S) at 4, pushed to its own line by a break after the arrow.
// "end case" returns to 2 and exception to 1, the level of its begin. After "or" the break is the
// reformatter's, and the delay line is expected at the left margin, not at the level of the
// accept.
const std::vector<WorkedExample>& WorkedExamples()
{
    // New examples belong at the end, since the record example is fetched elsewhere by its index,
    // 2.
    static const std::vector<WorkedExample> examples = {
        {"a procedure with a loop and an if statement",
         {"with Ada.Text_IO; use Ada.Text_IO;", "procedure Demo is", "X : integer := 0;", "", "begin",
          "-- count up", "for i in 1 .. 3 loop", "x := x + i;", "end loop;", "if x > 5 then put_line (Msg);",
          "else", "put_line (Msg2);", "end if;", "end Demo;"},
         {{0, "with Ada.Text_IO; ", reformatter},
          {0, "use Ada.Text_IO;"},
          {0, "procedure Demo is"},
          {1, "X : Integer := 0;"},
          {0, ""},
          {0, "begin"},
          {1, "-- count up"},
          {1, "for I in 1 .. 3 loop"},
          {2, "X := X + I;"},
          {1, "end loop;"},
          {1, "if X > 5 then ", reformatter},
          {2, "Put_Line (Msg);"},
          {1, "else"},
          {2, "Put_Line (Msg2);"},
          {1, "end if;"},
          {0, "end Demo;"}},
         true},
        {"case, exception and select nested in a package body",
         {"package body Shapes is", "procedure Draw (S : Shape) is", "begin", "case S.Kind is",
          "when Circle => Put (S);", "when others =>", "null;", "end case;", "exception",
          "when Constraint_Error =>", "raise;", "end Draw;", "task body Guard is", "begin", "select",
          "accept Open;", "or", "delay 1.0;", "end select;", "end Guard;", "end Shapes;"},
         {{0, "package body Shapes is"},
          {1, "procedure Draw (S : Shape) is"},
          {1, "begin"},
          {2, "case S.Kind is"},
          {3, "when Circle => ", reformatter},
          {4, "Put (S);"},
          {3, "when others =>"},
          {4, "null;"},
          {2, "end case;"},
          {1, "exception"},
          {2, "when Constraint_Error =>"},
          {3, "raise;"},
          {1, "end Draw;"},
          {1, "task body Guard is"},
          {1, "begin"},
          {2, "select"},
          {3, "accept Open;"},
          {2, "or", reformatter},
          {0, "delay 1.0;"},
          {2, "end select;"},
          {1, "end Guard;"},
          {0, "end Shapes;"}},
         true},
        {"a record, a continuation line and a line of blanks",
         {"package P is", "type Node is", "   record", "Next : Link;", "end record;", "procedure Put (Item : in T;",
          std::string(14, ' ') + "To   : in File);  -- two lines", "   ", "Overflow : exception;", "end P;"},
         {{0, "package P is"},
          {1, "type Node is"},
          {2, "record"},
          {3, "Next : Link;"},
          {2, "end record;"},
          {1, "procedure Put (Item : in T;"},
          {0, std::string(14, ' ') + "To   : in File);  -- two lines"},
          {0, "Overflow : exception;"},
          {0, "end P;"}},
         false},
        {"nested subprogram bodies",
         {"procedure Main is", "procedure Inner is", "begin", "null;", "end Inner;", "begin", "Inner;", "end Main;"},
         {{0, "procedure Main is"},
          {1, "procedure Inner is"},
          {1, "begin"},
          {2, "null;"},
          {1, "end Inner;"},
          {0, "begin"},
          {1, "Inner;"},
          {0, "end Main;"}},
         true},
    };
    return examples;
}

TEST(ReformatWorkedExamples, GiveTheirLayoutToTheCharacterWithLfOrCrLfSources)
{
    for (const WorkedExample& example : WorkedExamples()) {
        for (const std::string lineEnd : {"\n", "\r\n"}) {
            SCOPED_TRACE(testing::Message() << example.name << (lineEnd == "\n" ? ", LF" : ", CR LF"));
            const std::string expected = Layout(example.output, lineEnd);
            const std::string text = JoinLines(example.input, lineEnd);
            // verifyReformat would also demand that the expected text stays unchanged, which the
            // record example cannot meet.
            if (example.stable) {
                verifyReformat(text, expected);
            } else {
                EXPECT_EQ(Reformat(text), expected);
            }
        }
    }
}

// Compares two results with each other and not with the expected layout, which the test above
// already fixes. It fails if a rule looks at a word before its case is folded, or if a reserved
// word is written back in upper case.
TEST(ReformatWorkedExamples, UpperCaseReservedWordsGiveTheSameLayout)
{
    for (const WorkedExample& example : WorkedExamples()) {
        SCOPED_TRACE(example.name);
        const std::string text = JoinLines(example.input, "\n");
        EXPECT_EQ(Reformat(UpperReservedWords(text)), Reformat(text));
    }
}

TEST(ReformatWorkedExamples, TheRecordExampleSettlesOnTheSecondPass)
{
    // The line after the line of blanks kept its source indentation; once
    // the line of blanks is gone, the second pass indents it, and nothing
    // else changes then or later. The indented record line stays as it is.
    const std::string twice = Reformat(Reformat(JoinLines(WorkedExamples()[2].input, "\n")));
    // Overflow moves from the left margin to one unit, while the second line of Put's parameters
    // keeps its 14 blanks in both passes, since it continues a declaration and has no level of its
    // own.
    EXPECT_EQ(twice,
              "package P is\n   type Node is\n      record\n         Next : Link;\n"
              "      end record;\n   procedure Put (Item : in T;\n              To   : in File);  -- two lines\n"
              "   Overflow : exception;\nend P;\n");
    // A third pass has to change nothing, or the text would go on drifting each time it is
    // reformatted.
    EXPECT_EQ(Reformat(twice), twice);
}

// Line ends are part of both strings here, because several rows are about exactly those
// characters.
struct Case {
    const char* name;
    std::string input;
    std::string expected;
};

// Runs every row with the three-blank unit and checks its expected text for stability too. The
// trace gives the row's name, as one failing row does not stop the others.
void ExpectAllStable(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        verifyReformat(c.input, c.expected);
    }
}

// What is written before the first token and after the last one. Layout with no token ahead of it
// is dropped, so a text of nothing but layout becomes empty and gets no line end. Once there is a
// token the result always ends with a line end, and LF is added only if the source has none. Empty
// lines after the last token are kept.
TEST(Reformat, TextBoundaries)
{
    ExpectAllStable({
        {"an empty text", "", ""},
        {"only white space and line ends", "  \n \t\r\n\n", ""},
        {"layout at the head is dropped", "\n\n   X;\n", "X;\n"},
        {"a last line without line end gets LF", "X := 1", "X := 1\n"},
        {"empty lines at the end are kept", "X;\n\n\n", "X;\n\n\n"},
        {"a comment that ends the text gets LF", "X; -- done", "X; -- done\n"},
        {"a comment at the end after case X is occurs once", "case X is -- c", "case X is -- c\n"},
    });
}

// In the last row the two added breaks are LF, and the blank that stood at each break stays at the
// end of its line, as in "then " and "B; ". The CR LF that closes the source line is copied.
TEST(Reformat, LineEndsOfTheSourceKeepTheirCharacters)
{
    ExpectAllStable({
        {"CR alone", "X;\rY;\r", "X;\rY;\r"},
        {"CR LF with blank lines", "X;\r\n\r\nY;\r\n", "X;\r\n\r\nY;\r\n"},
        {"breaks of the reformatter's own are LF", "if A then B; end if;\r\n", "if A then \n   B; \nend if;\r\n"},
    });
}

// In the second row the label asks for one level out from 0 and is written at 0; the statement
// after it then stands one level in from there, at level 1.
TEST(Reformat, LevelsBelowZeroAreClampedWhenWritten)
{
    // The first "end" asks for level -1; the "begin" then opens level 1, not
    // 0, because the level in force was clamped at 0.
    ExpectAllStable({{"extra ends before a begin", "end;\nbegin\nX;\n", "end;\nbegin\n   X;\n"},
                     {"a label at level 0", "<<Top>> null;\n", "<<Top>> \n   null;\n"}});
}

// An "is" opens a level only when a body or a declarative part follows. Most texts here end with a
// further declaration or an end, which would be written too deep if a level had been opened by
// mistake.
TEST(Reformat, DeclarationsThatOpenNoLevel)
{
    // One "is" each before new, separate and abstract, with "X : T;" behind them as the probe: it
    // must still be at level 1.
    const std::string text =
        "package P is\npackage Int_Lists is new Lists (Integer);\nprocedure Sub is separate;\n"
        "function F return T is abstract;\nX : T;\nend P;\n";
    const std::string expected =
        "package P is\n   package Int_Lists is new Lists (Integer);\n   procedure Sub is separate;\n"
        "   function F return T is abstract;\n   X : T;\nend P;\n";
    verifyReformat(text, expected);
    // The same expected text for upper-case input, so "IS NEW" and "IS SEPARATE" have to be
    // recognised as well and come out in lower case.
    verifyReformat(UpperReservedWords(text), expected);
    // With formals, the package line goes back to the level of generic; without them it stays one
    // level in, and its end with it. A "with function" among the formals is a formal too and must
    // not be taken for the unit's header. The word private leaves one level only where it starts a
    // private part: after "type T is" it is part of the type and moves nothing.
    ExpectAllStable({
        {"generic formals one level in, the header back",
         "generic\ntype T is private;\nwith function Less (L, R : T) return Boolean is <>;\n"
         "package Sorting is\nend Sorting;\n",
         "generic\n   type T is private;\n   with function Less (L, R : T) return Boolean is <>;\n"
         "package Sorting is\nend Sorting;\n"},
        {"generic without formals keeps the header one level in", "generic\npackage Empty is\nend Empty;\n",
         "generic\n   package Empty is\n   end Empty;\n"},
        {"the unit header ends the formal part",
         "generic\ntype T is private;\npackage G is\nprocedure P;\nprocedure Q;\nend G;\n",
         "generic\n   type T is private;\npackage G is\n   procedure P;\n   procedure Q;\nend G;\n"},
        {"a subprogram declaration's ; ends its header, so a later is does not break",
         "package P is\nprocedure Q;\ntype T is range 1 .. 2;\nend P;\n",
         "package P is\n   procedure Q;\n   type T is range 1 .. 2;\nend P;\n"},
        {"entry and function bodies open a declarative part",
         "protected body Buffer is\nentry Put (X : T) when Count < Size is\nbegin\nnull;\nend Put;\n"
         "function Size return Natural is\nbegin\nreturn 0;\nend Size;\nend Buffer;\n",
         "protected body Buffer is\n   entry Put (X : T) when Count < Size is\n   begin\n      null;\n   end Put;\n"
         "   function Size return Natural is\n   begin\n      return 0;\n   end Size;\nend Buffer;\n"},
        {"private after ; at the package's level, is private not broken",
         "package P is\ntype T is private;\nprocedure Q;\nprivate\ntype T is new Integer;\nend P;\n",
         "package P is\n   type T is private;\n   procedure Q;\nprivate\n   type T is new Integer;\nend P;\n"},
    });
}

// Constructs with something in front of them on the line: a loop or block name, a label, or the
// "is" of a record type.
TEST(Reformat, RecordsAndNamedLoopsAndLabels)
{
    // "Outer : loop" is cut before loop, so the name line keeps the blank after its colon. The
    // label inside a body at level 1 is written at 0, and Y goes back to 1 on a line of its own.
    ExpectAllStable({
        {"a named loop: the name line keeps its trailing blank", "Outer : loop\nexit Outer;\nend loop Outer;\n",
         "Outer : \nloop\n   exit Outer;\nend loop Outer;\n"},
        {"a label goes one level out and breaks after", "begin\nX;\n<<Again>> Y;\nend;\n",
         "begin\n   X;\n<<Again>> \n   Y;\nend;\n"},
        {"null record opens no level", "type T is null record;\nY : T;\n", "type T is null record;\nY : T;\n"},
    });
    // Named loops and blocks inside a body stay at its level; a declare
    // block's begin goes one level out.
    verifyReformat("begin\nScan : for I in 1 .. 2 loop\nnull;\nend loop Scan;\nWait : while A loop\nnull;\n"
                       "end loop Wait;\nBlk : declare\nX : T;\nbegin\nnull;\nend Blk;\nInner : begin\nnull;\n"
                   "end Inner;\nend;\n",
                   "begin\n   Scan : \n   for I in 1 .. 2 loop\n      null;\n   end loop Scan;\n   Wait : \n"
                   "   while A loop\n      null;\n   end loop Wait;\n   Blk : \n   declare\n      X : T;\n   begin\n"
                   "      null;\n   end Blk;\n   Inner : \n   begin\n      null;\n   end Inner;\nend;\n");
    // «is record» on one line is broken before record, leaving the blank
    // after "is".
    verifyReformat("type R is record\nX : Integer;\nend record;\nY : T;\n",
                   "type R is \n   record\n      X : Integer;\n   end record;\nY : T;\n");
}

// The same word breaks or moves a line in one place and not in another: the arrow of an
// alternative against that of a named parameter, "then" after a condition against "and then", and
// "then abort" in a select against an abort statement that merely follows a then.
TEST(Reformat, CaseAlternativesAndConditions)
{
    // In "when A => P (Y => 1);" the first arrow ends its line and P goes one level deeper, to 2;
    // the second arrow is inside parentheses and is left alone. "then abort" must stay on one line
    // at the level of select, although a plain then followed by an abort on the next line gives
    // two lines.
    ExpectAllStable({
        {"=> inside parentheses never breaks",
         "case X is\nwhen A => P (Y => 1);\nwhen others => null;\nend case;\n",
         "case X is\n   when A => \n      P (Y => 1);\n   when others => \n      null;\nend case;\n"},
        {"and then is not broken", "if A and then B then\nX;\nend if;\n", "if A and then B then\n   X;\nend if;\n"},
        {"elsif and else go one level out", "if A then\nX;\nelsif B then\nY;\nelse\nZ;\nend if;\n",
         "if A then\n   X;\nelsif B then\n   Y;\nelse\n   Z;\nend if;\n"},
        {"an abort statement after a plain then is not broken", "if Stop then\nabort Worker;\nend if;\n",
         "if Stop then\n   abort Worker;\nend if;\n"},
        {"then abort on one line at the level of select",
         "select\ndelay 1.0;\nthen abort\nCompute;\nend select;\n",
         "select\n   delay 1.0;\nthen abort\n   Compute;\nend select;\n"},
        {"an abort statement inside the abortable part is not broken",
         "select\ndelay 1.0;\nthen abort\nCompute;\nabort Worker;\nend select;\n",
         "select\n   delay 1.0;\nthen abort\n   Compute;\n   abort Worker;\nend select;\n"},
        {"a comment after or moves to the alternative's level",
         "select\naccept A;\nor -- second\naccept B;\nend select;\n",
         "select\n   accept A;\nor\n   -- second\n   accept B;\nend select;\n"},
    });
}

// A select has its own levels, which must be fully undone at "end select" before the construct
// around it goes on.
TEST(Reformat, SelectNestedInACaseOrAHandlerLeavesTheRestAtItsLevel)
{
    // In the first row case is at 0, its when at 1, select at 2 and accept at 3. After "end
    // select" at 2 the next when must be back at 1 and "end case" at 0; the X at the end shows
    // that nothing is left over.
    ExpectAllStable({
        {"select in a case alternative",
         "case K is\nwhen 1 =>\nselect\naccept A;\nor\ndelay 1.0;\nend select;\nwhen others =>\nnull;\n"
         "end case;\nX;\n",
         "case K is\n   when 1 =>\n      select\n         accept A;\n      or\ndelay 1.0;\n      end select;\n"
         "   when others =>\n      null;\nend case;\nX;\n"},
        {"select in an exception handler",
         "begin\nnull;\nexception\nwhen others =>\nselect\naccept A;\nor\nterminate;\nend select;\nend;\nX;\n",
         "begin\n   null;\nexception\n   when others =>\n      select\n         accept A;\n      or\nterminate;\n"
         "      end select;\nend;\nX;\n"},
    });
}

// The first row goes five levels deep: begin at 0, case K at 1, when at 2, case J at 3, when at 4
// and null at 5, which is 15 blanks. The inner "end case" must bring the level back to 3, where
// the next begin stands, and must leave case K open, so that its second when is still written at
// 2.
TEST(Reformat, BlocksInsideANestedConstructDoNotEndIt)
{
    // A case alternative, an exception handler and a select alternative are
    // formatted on their own until the "end" that closes their construct;
    // every block inside them must count, or its own "end" closes it early.
    ExpectAllStable({
        {"if, loop, case, begin and declare blocks in case alternatives",
         "begin\ncase K is\nwhen 1 =>\nif A then\nX;\nend if;\nfor I in 1 .. 2 loop\nY;\nend loop;\n"
         "case J is\nwhen others =>\nnull;\nend case;\nbegin\nZ;\nend;\nwhen others =>\ndeclare\nX : T;\n"
         "begin\nW;\nend;\nend case;\nbegin\nV;\nend;\nend;\n",
         "begin\n   case K is\n      when 1 =>\n         if A then\n            X;\n         end if;\n"
         "         for I in 1 .. 2 loop\n            Y;\n         end loop;\n         case J is\n"
         "            when others =>\n               null;\n         end case;\n         begin\n            Z;\n"
         "         end;\n      when others =>\n         declare\n            X : T;\n         begin\n"
         "            W;\n         end;\n   end case;\n   begin\n      V;\n   end;\nend;\n"},
        {"accept with do in a select alternative",
         "select\naccept Put (X : T) do\nItem := X;\nend Put;\nor\nterminate;\nend select;\n",
         "select\n   accept Put (X : T) do\n      Item := X;\n   end Put;\nor\nterminate;\nend select;\n"},
    });
    // A record opens a block and a null record does not.
    verifyReformat("begin\nnull;\nexception\nwhen others =>\ndeclare\ntype R is\nrecord\nC : T;\n"
                   "end record;\ntype E is null record;\nbegin\nZ;\nend;\nend;\nX;\n",
                   "begin\n   null;\nexception\n   when others =>\n      declare\n         type R is\n"
                   "            record\n               C : T;\n            end record;\n         type E is null record;\n"
                   "      begin\n         Z;\n      end;\nend;\nX;\n");
}

// Newer Ada uses old words in new places. An arrow ends a line after a when but not in an aspect
// or inside parentheses, where if, case and for are expressions and open nothing. An "is" before
// null, a parenthesis, a string or a default name opens no level. "null loop" after a comparison
// is a real loop, unlike "null record". A private that stands before with, package or generic at
// the head of a unit is no private part. Some is lowered as a reserved word, but X'Some is an
// attribute and is styled as a name.
TEST(Reformat, TodaysAdaOpensNoRunawayLevels)
{
    // Each text ends with a declaration or statement that shows the level
    // came back after the construct.
    ExpectAllStable({
        {"an aspect's arrow does not break, and the next declaration is at the package's level",
         "package P is\nprocedure Q (X : T)\n   with Pre => X > 0,\n        Post => X < 10;\nY : T;\nend P;\n",
         "package P is\n   procedure Q (X : T)\n   with Pre => X > 0,\n        Post => X < 10;\n   Y : T;\nend P;\n"},
        {"a case alternative still breaks after its arrow, also with an if expression in it",
         "case K is\nwhen 1 => X := (if A then 1 else 2);\nwhen others => null;\nend case;\nY;\n",
         "case K is\n   when 1 => \n      X := (if A then 1 else 2);\n   when others => \n      null;\nend case;\nY;\n"},
        {"a select guard still breaks after its arrow",
         "task body T is\nbegin\nselect\nwhen Ready => accept A;\nor\nwhen not Ready =>\naccept B;\nend select;\n"
         "X;\nend T;\n",
         "task body T is\nbegin\n   select\n      when Ready => \n         accept A;\n   or\nwhen not Ready =>\n"
         "         accept B;\n   end select;\n   X;\nend T;\n"},
        {"if, case and quantified expressions in parentheses stay as they are",
         "procedure P is\nbegin\nX := (if A then B elsif C then D else E);\n"
         "Y := (case K is when 1 => A, when others => B);\npragma Assert (for all I in A'Range => A (I) > 0);\n"
         "Z := 0;\nend P;\n",
         "procedure P is\nbegin\n   X := (if A then B elsif C then D else E);\n"
         "   Y := (case K is when 1 => A, when others => B);\n   pragma Assert (for all I in A'Range => A (I) > 0);\n"
         "   Z := 0;\nend P;\n"},
        {"a null procedure and expression functions open no level",
         "package body P is\nprocedure N is null;\nfunction F return T is (X);\n"
         "function G (A : T) return Boolean is\n     (A > 0);\nY : T;\nend P;\n",
         "package body P is\n   procedure N is null;\n   function F return T is (X);\n"
         "   function G (A : T) return Boolean is\n     (A > 0);\n   Y : T;\nend P;\n"},
        {"an instance with new on the next line is a continuation line",
         "package P is\npackage I is\n  new G (T);\nprocedure Q is\nnew H;\nX : T;\nend P;\n",
         "package P is\n   package I is\n  new G (T);\n   procedure Q is\nnew H;\n   X : T;\nend P;\n"},
        {"a null procedure in a handler's block leaves the end of the handlers where it was",
         "begin\nnull;\nexception\nwhen others =>\ndeclare\nprocedure Log is null;\nbegin\nLog;\nend;\nend;\nX;\n",
         "begin\n   null;\nexception\n   when others =>\n      declare\n         procedure Log is null;\n      begin\n"
         "         Log;\n      end;\nend;\nX;\n"},
        {"a private child unit after a context clause, and its private part",
         "with A;\nprivate with B;\nprivate package P.Q is\ntype T is private;\nprivate\ntype T is new Integer;\n"
         "end P.Q;\n",
         "with A;\nprivate with B;\nprivate package P.Q is\n   type T is private;\nprivate\n   type T is new Integer;\n"
         "end P.Q;\n"},
        {"a private generic child unit", "with A;\nprivate generic\ntype T is private;\npackage P.G is\nend P.G;\n",
         "with A;\nprivate generic\n   type T is private;\npackage P.G is\nend P.G;\n"},
        {"two subprograms that each hold a nested body",
         "package body P is\nprocedure A is\nprocedure A1 is\nbegin\nnull;\nend A1;\nbegin\nA1;\nend A;\n"
         "procedure B is\nfunction B1 return T is\nbegin\nreturn X;\nend B1;\nbegin\nnull;\nend B;\nend P;\n",
         "package body P is\n   procedure A is\n      procedure A1 is\n      begin\n         null;\n      end A1;\n"
         "   begin\n      A1;\n   end A;\n   procedure B is\n      function B1 return T is\n      begin\n"
         "         return X;\n      end B1;\n   begin\n      null;\n   end B;\nend P;\n"},
        {"a loop after null opens a block, in a nested body and in a handler",
         "procedure P is\nprocedure Q is\nbegin\nwhile X /= null loop\nX := X.Next;\nend loop;\nend Q;\nbegin\n"
         "null;\nexception\nwhen others =>\nwhile Y /= null loop\nY := Y.Next;\nend loop;\nZ;\nend P;\nW;\n",
         "procedure P is\n   procedure Q is\n   begin\n      while X /= null loop\n         X := X.Next;\n"
         "      end loop;\n   end Q;\nbegin\n   null;\nexception\n   when others =>\n      while Y /= null loop\n"
         "         Y := Y.Next;\n      end loop;\n      Z;\nend P;\nW;\n"},
        {"generic formal subprograms with a default name open no level",
         "generic\ntype T is private;\nwith function Equal (L, R : T) return Boolean is \"=\";\n"
         "with procedure Put (X : T) is Default_Put;\npackage G is\nprocedure P;\nend G;\n",
         "generic\n   type T is private;\n   with function Equal (L, R : T) return Boolean is \"=\";\n"
         "   with procedure Put (X : T) is Default_Put;\npackage G is\n   procedure P;\nend G;\n"},
        {"the reserved words of Ada 2005 and 2012 in lower case, but as attribute names",
         "package P is\nOVERRIDING procedure Q;\nNOT Overriding function F return T;\n"
         "type I is SYNCHRONIZED Interface;\nB : Boolean := (for SOME X of A => X'Some);\nend P;\n",
         "package P is\n   overriding procedure Q;\n   not overriding function F return T;\n"
         "   type I is synchronized interface;\n   B : Boolean := (for some X of A => X'Some);\nend P;\n"},
    });
}

// A thousand nested blocks ask for levels up to 999; the cap applies to what is written, not to
// the count behind it.
TEST(Reformat, NoLineIsIndentedDeeperThan64Levels)
{
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += "begin\n";
    for (int i = 0; i < 1000; ++i)
        text += "end;\n";
    ReformatOptions options;
    // With a unit of one byte, the number of tabs before a line is its level.
    options.indentUnit = "\t";
    const std::string result = Reformat(text, options);
    std::size_t deepest = 0;
    // Relies on the result ending with a line end: if find returned npos, adding 1 would give 0
    // and the loop would start over.
    for (std::size_t at = 0; at < result.size(); at = result.find('\n', at) + 1)
        deepest = std::max(deepest, result.find_first_not_of('\t', at) - at);
    // Equality and not a bound, so a cap reached too early fails as well.
    EXPECT_EQ(deepest, 64u);
    EXPECT_EQ(result.substr(0, 21), "begin\n\tbegin\n\t\tbegin\n");
    // The last two ends are at levels 1 and 0. If the count itself stopped at 64, the level would
    // reach 0 after 64 ends and the line before the last would have no tab.
    EXPECT_EQ(result.substr(result.size() - 11), "\tend;\nend;\n");
}

// A line that holds only blanks goes away together with its line end, unlike an empty line, which
// is kept. Here Y keeps its five source blanks instead of the three of its level.
TEST(Reformat, AWhiteSpaceLineVanishesAndTheNextLineKeepsItsIndentation)
{
    const std::string once = Reformat("begin\nX;\n   \n     Y;\nend;\n");
    EXPECT_EQ(once, "begin\n   X;\n     Y;\nend;\n");
    // Not stable: without the blank line before it, Y is indented.
    EXPECT_EQ(Reformat(once), "begin\n   X;\n   Y;\nend;\n");
}

// One statement through every style. The reserved word NULL is lowered in each of them, no change
// included.
TEST(Reformat, IdentifierStylesAndAttributeNames)
{
    // With keepCapitals the mixed style leaves the Y of MY alone and only raises the first letter
    // of each part, giving MY_Var; without it the Y is lowered too. The attribute name follows the
    // identifier style. An index out of range, -1, has to behave like styleNoChange.
    const struct {
        IdentifierStyle style;
        bool keepCapitals;
        const char* expected;
    } rows[] = {
        {styleMixedCase, true, "MY_Var'Access := null;\n"},
        {styleMixedCase, false, "My_Var'Access := null;\n"},
        {styleUpperCase, true, "MY_VAR'ACCESS := null;\n"},
        {styleLowerCase, true, "my_var'access := null;\n"},
        {styleNoChange, true, "MY_var'access := null;\n"},
        {IdentifierStyleAt(-1), true, "MY_var'access := null;\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "style " << row.style << " keep " << row.keepCapitals);
        ReformatOptions options;
        options.identStyle = row.style;
        options.keepCapitals = row.keepCapitals;
        EXPECT_EQ(Reformat("MY_var'access := NULL;", options), row.expected);
    }
}

// The unit is repeated as given, once per level. An empty unit takes away the indentation but not
// the line breaks, so the layout rules still run.
TEST(Reformat, IndentUnitIsAnInput)
{
    const std::string text = "procedure P is\nbegin\nif A then\nnull;\nend if;\nend P;\n";
    const struct {
        const char* unit;
        const char* expected;
    } rows[] = {
        {"\t", "procedure P is\nbegin\n\tif A then\n\t\tnull;\n\tend if;\nend P;\n"},
        {"  ", "procedure P is\nbegin\n  if A then\n    null;\n  end if;\nend P;\n"},
        {"", "procedure P is\nbegin\nif A then\nnull;\nend if;\nend P;\n"},
    };
    for (const auto& row : rows) {
        ReformatOptions options;
        options.indentUnit = row.unit;
        verifyReformat(text, row.expected, options);
    }
}

TEST(Reformat, UsesTheCallersLexerFlagAndLeavesItFalse)
{
    // After an identifier an apostrophe is a tick: 'b' is then a tick, the
    // word b and a tick, and the word is styled.
    Lexer afterName;
    // Set by hand, this stands for an identifier read with the same lexer just before the text.
    afterName.PrevWasName = true;
    // The default options capitalise the b because it is now an identifier; inside a character
    // literal it would have to stay as it is.
    EXPECT_EQ(ReformatText(afterName, "'b'", ReformatOptions()), "'B'\n");
    // The reformatter reads to the end of its text, and that clears the flag, so the caller's next
    // text starts fresh.
    EXPECT_FALSE(afterName.PrevWasName);
    Lexer fresh;
    EXPECT_EQ(ReformatText(fresh, "'b'", ReformatOptions()), "'b'\n");
}

// Nested constructs must therefore be kept on the heap, not in one machine stack frame per level.
TEST(Reformat, DeepNestingNeitherOverflowsNorLosesTokens)
{
    // Every select opens a nested construct; a hundred thousand of them nest
    // far deeper than any machine stack allows for recursive calls.
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += "select case X is ";
    ReformatOptions options;
    // With a unit that is not empty, each deep line would carry up to 64 copies of it; without one
    // the result stays close to the size of the input.
    options.indentUnit = "";
    const std::string result = Reformat(text, options);
    // Only the tokens are compared, as the test is about finishing and losing nothing, not about
    // the layout.
    EXPECT_EQ(testsupport::SignificantTokens(result), testsupport::SignificantTokens(text));
}

// The pieces together are the text ReformatText makes, each a piece of at
// least kPieceSize bytes but the last, whether the lines are short or one
// line is longer than a piece.
TEST(Reformat, PiecesMakeTheWholeResult)
{
    // Short lines reach the piece size by adding up; three pieces' worth of input makes sure that
    // the result is cut at least once.
    std::string shortLines;
    while (shortLines.size() < 3 * kPieceSize)
        shortLines += "procedure P is begin if A then B; end if; end P;\n";
    // One number token longer than a piece: the first piece has to grow past kPieceSize, and the
    // second statement is there to follow it.
    const std::string longLine = "X := (" + std::string(kPieceSize + 100, '1') + ");\nY := 2;\n";
    for (const std::string& text : {shortLines, longLine}) {
        std::vector<std::string> pieces;
        Lexer lexer;
        // Each view is copied into a string of its own, so the comparison below does not depend on
        // how long the view stays valid.
        ReformatTextInPieces(lexer, text, ReformatOptions(),
                             [&pieces](std::string_view piece) { pieces.emplace_back(piece); });
        // With a single piece the size check below would test nothing, as the last piece is exempt
        // from it.
        ASSERT_GE(pieces.size(), 2u);
        std::string joined;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (i + 1 < pieces.size())
                EXPECT_GE(pieces[i].size(), kPieceSize) << i;
            joined += pieces[i];
        }
        // A second new lexer, so both runs start with the name flag false and see the same tokens.
        Lexer whole;
        // EXPECT_TRUE on the comparison keeps a failure from printing two texts that are longer
        // than a whole piece.
        EXPECT_TRUE(joined == ReformatText(whole, text, ReformatOptions()));
    }
}

}  // namespace
