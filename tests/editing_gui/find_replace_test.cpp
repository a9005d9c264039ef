// Find and Replace on an editor's text through the dialogs' buttons, every
// box scripted.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <vector>

#include "Editor/find_dialogs.h"
#include "Editor/find_replace.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/offscreen_app.h"
#include "tests/support/qt_printers.h"

namespace editor {
namespace {

using platform::MsgKind;
using platform::MsgResult;

// Each test announces the boxes it expects, in order, before the click that brings them up, since
// a click returns only when its command is done. TearDown then checks that every announced box was
// shown.
class FindReplaceTest : public testing::Test {
protected:
    void SetUp() override { edit.show(); }
    void TearDown() override { dialogs.VerifyAllSeen(); }

    // Besides placing the caret, this starts a clean history: setPlainText clears the undo stack,
    // so a later undo can take back only what the command under test did. The caret is a document
    // position, where a line end counts as one.
    void SetText(const QString& text, int caret = 0)
    {
        edit.setPlainText(text);
        QTextCursor cursor = edit.textCursor();
        cursor.setPosition(caret);
        edit.setTextCursor(cursor);
    }
    // The selection as its start and its text.
    std::pair<int, QString> Selection() const
    {
        // Qt gives a line end inside selectedText as U+2029 and not as a newline.
        return {edit.textCursor().selectionStart(), edit.textCursor().selectedText()};
    }
    // The text has to be set before the click: the button is disabled while the field is empty,
    // and click() does nothing on a disabled button. The Find dialog need not be open for this.
    void FindNext(const QString& findText)
    {
        finder.FindDialog().SetFindText(findText);
        finder.FindDialog().FindNextButton->click();
    }
    void OpenReplace(const QString& findText, const QString& replacement)
    {
        finder.ReplaceMenuClick();
        finder.ReplaceDialog().SetFindText(findText);
        finder.ReplaceDialog().SetReplaceText(replacement);
    }
    // Must be called before the search that fails. The message quotes the text as typed in the
    // dialog, not as it is written in the editor.
    void ExpectNotFound(const QString& findText)
    {
        dialogs.ExpectMessage("Search string \"" + findText + "\" not found", MsgKind::Information, platform::mbOK,
                              MsgResult::OK);
    }
    // The buttons tell the two commands apart: Replace offers Yes and No, Replace All also Cancel
    // and All. The question quotes the typed text, so a match on "null" still asks about "NULL".
    void ExpectQuestion(const QString& findText, platform::MsgButtons buttons, MsgResult answer)
    {
        dialogs.ExpectMessage("Replace this occurrence of \"" + findText + "\"?", MsgKind::Confirmation, buttons,
                              answer);
    }

    guitest::ScriptedDialogs dialogs;
    QPlainTextEdit edit;
    // Built on edit, so it has to be declared after it: members are constructed in this order and
    // destroyed in reverse, which keeps edit alive as long as finder.
    FindReplace finder{edit};
};

TEST_F(FindReplaceTest, FindNextSelectsSuccessiveMatchesWhateverTheirCaseAndNeverWraps)
{
    SetText("begin x Begin y BEGIN");
    finder.FindMenuClick();
    // The search starts one character after the caret, so the first begin is passed.
    FindNext("BEGIN");
    EXPECT_EQ(Selection(), std::make_pair(8, QString("Begin")));
    FindNext("BEGIN");
    EXPECT_EQ(Selection(), std::make_pair(16, QString("BEGIN")));
    // Nothing follows the match at 16. The failed search must leave that selection alone and show
    // itself only in the box and in Found.
    ExpectNotFound("BEGIN");
    FindNext("BEGIN");
    EXPECT_EQ(Selection(), std::make_pair(16, QString("BEGIN")));
    EXPECT_FALSE(finder.Found);
}

TEST_F(FindReplaceTest, OverlappingMatchesAreFoundOneCharacterApart)
{
    // The four letters stand at 3 to 6. From the caret at 3 the search starts at 4 and matches
    // there; the next starts one after that match's start, at 5, and not after its end, which
    // would miss the pair at 5. From 6 only one letter is left.
    SetText("--\naaaa", 3);
    finder.FindMenuClick();
    FindNext("aa");
    EXPECT_EQ(Selection().first, 4);
    FindNext("aa");
    EXPECT_EQ(Selection().first, 5);
    ExpectNotFound("aa");
    FindNext("aa");
}

// Matches on the lines after the caret's, where every line end counts as
// one position: at a line's start and end, on the last line without a line
// end, and a pasted text that holds a line end itself.
struct LinesCase {
    const char* name;
    QString findText;
    int caret;
    std::vector<int> matches;
    friend void PrintTo(const LinesCase& c, std::ostream* out) { *out << c.name; }
};

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class FindOverLinesTest : public FindReplaceTest, public testing::WithParamInterface<LinesCase> {};

TEST_P(FindOverLinesTest, FindNextSelectsEachMatchInTurn)
{
    const LinesCase& c = GetParam();
    // Positions in this text: end at 0, the first semicolon at 3, x at 5, End at 8, the second
    // semicolon at 14, x at 16 and the last end at 18.
    SetText("end;\nx\n\nEnd if;\nx end", c.caret);
    finder.FindMenuClick();
    for (const int match : c.matches) {
        FindNext(c.findText);
        EXPECT_EQ(Selection().first, match);
        // Compares lengths and not texts, because the match may differ in case from the text
        // looked for; a line end within it counts as one character on both sides.
        EXPECT_EQ(Selection().second.size(), c.findText.size());
    }
    ExpectNotFound(c.findText);
    FindNext(c.findText);
    EXPECT_FALSE(finder.Found);
}

// A search starts one after the caret, so from 0 the end at 0 is passed and 8 comes first, while
// from 4 the x at 5 is still found. The pasted line end is U+2029, the character Qt puts between
// blocks: the x at 5 has a line end after it, the x at 16 a blank.
const LinesCase kLinesCases[] = {
    {"AtALineStartAndTheVeryEnd", "end", 0, {8, 18}},
    {"FromALineEnd", ";", 3, {14}},
    {"RightAfterALineEnd", "x", 4, {5, 16}},
    {"OverALineEnd", QString("x") + QChar::ParagraphSeparator, 0, {5}},
};

INSTANTIATE_TEST_SUITE_P(Texts, FindOverLinesTest, testing::ValuesIn(kLinesCases),
                         [](const testing::TestParamInfo<LinesCase>& info) { return info.param.name; });

TEST_F(FindReplaceTest, ReturnAndF3InTheFindFieldAreFindNextAndEscClosesTheDialog)
{
    SetText("x := x + 1; x");
    finder.FindMenuClick();
    platform::FindDialog& dialog = finder.FindDialog();
    // Qt matches shortcut keys only in the active window, so the test waits for that before it
    // sends keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // With an empty field there is nothing to search for, and the button is off until the first
    // letter is typed.
    EXPECT_FALSE(dialog.FindNextButton->isEnabled());
    QTest::keyClicks(dialog.FindField, "x");
    QTest::keyClick(dialog.FindField, Qt::Key_Return);
    // The x at 0 is under the caret and passed over; those at 5 and 12 follow. Closing the dialog
    // later must not touch the selection.
    EXPECT_EQ(Selection(), std::make_pair(5, QString("x")));
    QTest::keyClick(dialog.FindField, Qt::Key_F3);
    EXPECT_EQ(Selection(), std::make_pair(12, QString("x")));
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClick(dialog.FindField, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Selection(), std::make_pair(12, QString("x")));
}

TEST_F(FindReplaceTest, AFailedFindNextIsSilentAfterAReplaceAll)
{
    SetText("-a");
    OpenReplace("a", "b");
    ExpectQuestion("a", platform::mbYesNoCancel | platform::mbAll, MsgResult::Yes);
    dialogs.ExpectMessage("Search complete: 1 replacement made", MsgKind::Information, platform::mbOK, MsgResult::OK);
    finder.ReplaceDialog().ReplaceAllButton->click();
    EXPECT_FALSE(finder.ReplaceDialog().isVisible());
    // The text is now "-b", so this search fails. No not-found box is announced for it; the
    // failure shows in Found alone.
    FindNext("a");
    EXPECT_FALSE(finder.Found);
}

// Find Again repeats the last Find Next of either dialog with the dialog
// closed, and reports a failed search even after a Replace All; with no
// search yet it opens the Find dialog.
TEST_F(FindReplaceTest, FindAgainRepeatsTheLastSearchWithTheDialogClosed)
{
    SetText("x; x; x; y; y");
    finder.FindAgainMenuClick();
    EXPECT_TRUE(finder.FindDialog().isVisible()) << "no search yet: the Find command";
    FindNext("x");
    finder.FindDialog().close();
    // Find Next has selected the x at 3, so repeating it moves on to 6.
    finder.FindAgainMenuClick();
    EXPECT_EQ(Selection(), std::make_pair(6, QString("x")));

    OpenReplace("Y", "z");
    // The search goes on from the x at 6: No passes the y at 9, Cancel stops at the one at 12.
    // Nothing is replaced, yet the report still comes, with a count of 0.
    ExpectQuestion("Y", platform::mbYesNoCancel | platform::mbAll, MsgResult::No);
    ExpectQuestion("Y", platform::mbYesNoCancel | platform::mbAll, MsgResult::Cancel);
    dialogs.ExpectMessage("Search complete: 0 replacements made", MsgKind::Information, platform::mbOK,
                          MsgResult::OK);
    finder.ReplaceDialog().ReplaceAllButton->click();
    ASSERT_FALSE(finder.ReplaceDialog().isVisible());
    // Setting the text again puts the caret back at 0, so that both y are ahead of it once more.
    SetText("x; x; x; y; y");
    finder.FindAgainMenuClick();
    EXPECT_EQ(Selection(), std::make_pair(9, QString("y"))) << "the replace dialog's text, searched last";
    finder.FindAgainMenuClick();
    ExpectNotFound("Y");
    finder.FindAgainMenuClick();
    EXPECT_EQ(Selection(), std::make_pair(12, QString("y")));
}

TEST_F(FindReplaceTest, ReplaceAfterFindNextReplacesTheMatchWithoutAsking)
{
    SetText("-a-a");
    OpenReplace("a", "bb");
    finder.ReplaceDialog().FindNextButton->click();
    // No question is announced: the match is still selected from the Find Next, so it is replaced
    // directly. With that match used up, FindDone has to be false.
    finder.ReplaceDialog().ReplaceButton->click();
    EXPECT_EQ(edit.toPlainText(), "-bb-a");
    EXPECT_FALSE(finder.FindDone);
}

// Once the user has moved the caret or selected other text after the Find
// Next, Replace finds and asks again rather than putting the replacement
// where the caret now stands.
TEST_F(FindReplaceTest, ReplaceAfterTheMatchWasLeftFindsAndAsksAgain)
{
    SetText("x null; y null;");
    OpenReplace("NULL", "Nul");
    finder.ReplaceDialog().FindNextButton->click();
    ASSERT_EQ(Selection(), std::make_pair(2, QString("null")));
    // Selects the x at 0 by hand. Replacing the selection now would overwrite that x; instead the
    // search runs from here, comes to the null at 2 again and asks about it.
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(0);
    cursor.setPosition(1, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
    ExpectQuestion("NULL", platform::mbYes | platform::mbNo, MsgResult::Yes);
    finder.ReplaceDialog().ReplaceButton->click();
    EXPECT_EQ(edit.toPlainText(), "x Nul; y null;");

    // A match still selected after Find Next is replaced at once, whatever its case.
    SetText("x NULL;");
    finder.ReplaceDialog().FindNextButton->click();
    finder.ReplaceDialog().ReplaceButton->click();
    EXPECT_EQ(edit.toPlainText(), "x Nul;");
}

TEST_F(FindReplaceTest, EachFurtherReplaceFindsAndAsks)
{
    // The matches stand at 1, 3 and 5, and each click handles one. After the No the a at 3 stays
    // selected, but the next click must go on to 5 and not take it for a match that Find Next has
    // just found.
    SetText("-a-a-a");
    OpenReplace("a", "b");
    ExpectQuestion("a", platform::mbYes | platform::mbNo, MsgResult::Yes);
    finder.ReplaceDialog().ReplaceButton->click();
    ExpectQuestion("a", platform::mbYes | platform::mbNo, MsgResult::No);
    finder.ReplaceDialog().ReplaceButton->click();
    ExpectQuestion("a", platform::mbYes | platform::mbNo, MsgResult::Yes);
    finder.ReplaceDialog().ReplaceButton->click();
    EXPECT_EQ(edit.toPlainText(), "-b-a-b");
}

TEST_F(FindReplaceTest, ReplaceWithNothingLeftReportsNotFoundTwice)
{
    SetText("abc");
    OpenReplace("z", "y");
    // A single click brings up the same box twice, so it is announced twice.
    ExpectNotFound("z");
    ExpectNotFound("z");
    finder.ReplaceDialog().ReplaceButton->click();
    EXPECT_EQ(edit.toPlainText(), "abc");
}

// One run of Replace All on text, looking for "a". The answers are given in the order the
// questions come; after All or Cancel no more are asked, so either can only be the last.
struct ReplaceAllCase {
    const char* name;
    QString text;
    QString replacement;
    std::vector<MsgResult> answers;
    QString expectedText;
    QString expectedReport;
    friend void PrintTo(const ReplaceAllCase& c, std::ostream* out) { *out << c.name; }
};

class ReplaceAllTest : public FindReplaceTest, public testing::WithParamInterface<ReplaceAllCase> {};

TEST_P(ReplaceAllTest, ReplacesAsAnsweredAndReportsTheCount)
{
    const ReplaceAllCase& c = GetParam();
    SetText(c.text);
    OpenReplace("a", c.replacement);
    // The whole run happens inside the one click below, so all questions and the report after them
    // are queued first.
    for (const MsgResult answer : c.answers)
        ExpectQuestion("a", platform::mbYesNoCancel | platform::mbAll, answer);
    dialogs.ExpectMessage(c.expectedReport, MsgKind::Information, platform::mbOK, MsgResult::OK);
    finder.ReplaceDialog().ReplaceAllButton->click();
    EXPECT_EQ(edit.toPlainText(), c.expectedText);
    // Replace All is one command: one Undo takes back all its replacements.
    edit.undo();
    EXPECT_EQ(edit.toPlainText(), c.text);
}

// Each search starts one after the caret, which stands behind the inserted text. In "-a-a" with
// "aa" the first replacement leaves the caret at 3, and the next match is the old a at 4, never an
// inserted one. In "-aa" with "b" the caret is at 2 after the first replacement, so the search
// starts at 3 and passes the a at 2. The leading dash is there because an a at 0 would be passed
// in the same way.
const ReplaceAllCase kReplaceAllCases[] = {
    {"YesNoYesMakesTwo", "-a-a-a", "b", {MsgResult::Yes, MsgResult::No, MsgResult::Yes}, "-b-a-b",
     "Search complete: 2 replacements made"},
    {"OneReplacementHasNoS", "-a-a", "b", {MsgResult::No, MsgResult::Yes}, "-a-b",
     "Search complete: 1 replacement made"},
    {"NoReplacementCountsZero", "-a-a", "b", {MsgResult::No, MsgResult::No}, "-a-a",
     "Search complete: 0 replacements made"},
    {"CancelStopsAtOnceKeepingTheCount", "-a-a-a", "b", {MsgResult::Yes, MsgResult::Cancel}, "-b-a-a",
     "Search complete: 1 replacement made"},
    {"AllReplacesTheRestWithoutAsking", "-a-a-a", "b", {MsgResult::All}, "-b-b-b",
     "Search complete: 3 replacements made"},
    {"AReplacementHoldingTheFindTextDoesNotLoop", "-a-a", "aa", {MsgResult::All}, "-aa-aa",
     "Search complete: 2 replacements made"},
    {"AnOccurrenceRightAfterTheInsertedTextIsPassedOver", "-aa", "b", {MsgResult::All}, "-ba",
     "Search complete: 1 replacement made"},
};

INSTANTIATE_TEST_SUITE_P(Answers, ReplaceAllTest, testing::ValuesIn(kReplaceAllCases),
                         [](const testing::TestParamInfo<ReplaceAllCase>& info) { return info.param.name; });

// After an All the rest is replaced on every line, in the same undo step as
// the replacements before it, and the last replacement is left selected.
TEST_F(FindReplaceTest, AllReplacesTheRestOnEveryLineAndSelectsTheLastReplacement)
{
    // The letters to find stand at 1, 3, 8 and 10. Yes at 1 makes the text one longer, so the
    // others move to 4, 9 and 11; No keeps the one at 4. All replaces the one at 9, which moves
    // the last to 12, where the selection must end.
    const QString text = "-a a\nx\n\nA-a";
    SetText(text);
    OpenReplace("a", "bb");
    ExpectQuestion("a", platform::mbYesNoCancel | platform::mbAll, MsgResult::Yes);
    ExpectQuestion("a", platform::mbYesNoCancel | platform::mbAll, MsgResult::No);
    ExpectQuestion("a", platform::mbYesNoCancel | platform::mbAll, MsgResult::All);
    dialogs.ExpectMessage("Search complete: 3 replacements made", MsgKind::Information, platform::mbOK,
                          MsgResult::OK);
    finder.ReplaceDialog().ReplaceAllButton->click();
    EXPECT_EQ(edit.toPlainText(), "-bb a\nx\n\nbb-bb");
    EXPECT_EQ(Selection(), std::make_pair(12, QString("bb")));
    edit.undo();
    EXPECT_EQ(edit.toPlainText(), text);
}

TEST_F(FindReplaceTest, ReplaceAllWithNoOccurrenceReportsNotFoundTwice)
{
    SetText("abc");
    OpenReplace("z", "y");
    // With no occurrence at all the command gives the not-found box twice and no "Search complete"
    // report, so none is announced.
    ExpectNotFound("z");
    ExpectNotFound("z");
    finder.ReplaceDialog().ReplaceAllButton->click();
}

}  // namespace
}  // namespace editor
