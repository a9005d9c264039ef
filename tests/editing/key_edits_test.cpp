// The editing keys on one line: RETURN's indentation, TAB and BACKSPACE
// between tab stops of blanks, Ctrl+Y, and a tab size of 0.
#include <gtest/gtest.h>

#include <string>

#include "Editor/key_edits.h"

namespace editor {
namespace {

// Each UTF-16 unit is cut to one char, which gives the right text for ASCII only, so the lines in
// the cases must stay ASCII.
std::string Utf8(std::u16string_view text) { return std::string(text.begin(), text.end()); }

// One key press on one line. The column is an index into the line as given; where a selection was
// removed first, the line is already without it and the column is where it began.
struct KeyCase {
    const char* name;
    EditKey key;
    std::u16string_view line;
    std::size_t column;
    bool hadSelection;
    KeySettings settings;
    KeyEdit::Action action;
    std::u16string_view expectedLine;  // for ReplaceLine; "|" marks the caret
    // Being a friend inside the struct, it is found by the argument's type, so GoogleTest prints
    // the case's name instead of its bytes.
    friend void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }
};

// The tab size comes first, then whether tabs are used.
constexpr KeySettings kBlanks3{3, false};
constexpr KeySettings kTabs3{3, true};

// With tab size 3 the stops are at 0, 3, 6 and so on. TAB at column 2 adds one blank to reach 3,
// and at column 3 it adds three to reach 6. BACKSPACE at column 7 goes back to 6, and at column 6
// to 3, leaving four of the seven blanks. RETURN at column 1 of three blanks leaves one blank
// above; the new line gets the full indentation of three before the two blanks that followed the
// caret, so five in all, with the caret after the third.
const KeyCase kKeyCases[] = {
    {"TabAtColumn0TypesThreeBlanks", EditKey::Tab, u"x", 0, false, kBlanks3, KeyEdit::ReplaceLine, u"   |x"},
    {"TabAtColumn2TypesOneBlank", EditKey::Tab, u"ab", 2, false, kBlanks3, KeyEdit::ReplaceLine, u"ab |"},
    {"TabAtColumn3TypesThreeBlanks", EditKey::Tab, u"abc", 3, false, kBlanks3, KeyEdit::ReplaceLine, u"abc   |"},
    {"TabWithTabSize1TypesOneBlank", EditKey::Tab, u"ab", 1, false, {1, false}, KeyEdit::ReplaceLine, u"a |b"},
    {"TabWithTabSize0TypesOneBlank", EditKey::Tab, u"ab", 1, false, {0, false}, KeyEdit::ReplaceLine, u"a |b"},
    {"TabAfterASelectionWasRemovedStepsFromItsStart", EditKey::Tab, u"abcd", 1, true, kBlanks3,
     KeyEdit::ReplaceLine, u"a  |bcd"},
    {"TabWithUseTabsIsTheControlsOwn", EditKey::Tab, u"ab", 1, false, kTabs3, KeyEdit::Ordinary, u""},
    {"BackspaceAtColumn7OfSevenBlanksRemovesOne", EditKey::Backspace, u"       x", 7, false, kBlanks3,
     KeyEdit::ReplaceLine, u"      |x"},
    {"BackspaceAtColumn6OfSevenBlanksRemovesThree", EditKey::Backspace, u"       x", 6, false, kBlanks3,
     KeyEdit::ReplaceLine, u"   | x"},
    {"BackspaceOverATabAndBlanksIsOrdinary", EditKey::Backspace, u"\t   x", 4, false, kBlanks3,
     KeyEdit::Ordinary, u""},
    {"BackspaceAfterTextIsOrdinary", EditKey::Backspace, u"  a  x", 5, false, kBlanks3, KeyEdit::Ordinary, u""},
    {"BackspaceAtColumn0IsOrdinary", EditKey::Backspace, u"   x", 0, false, kBlanks3, KeyEdit::Ordinary, u""},
    {"BackspaceWithASelectionDeletesOnlyTheSelection", EditKey::Backspace, u"      x", 6, true, kBlanks3,
     KeyEdit::Ordinary, u""},
    {"BackspaceWithUseTabsIsOrdinary", EditKey::Backspace, u"      x", 6, false, kTabs3, KeyEdit::Ordinary, u""},
    {"BackspaceWithTabSize0IsOrdinary", EditKey::Backspace, u"      x", 6, false, {0, false}, KeyEdit::Ordinary,
     u""},
    {"ReturnAtTheEndCarriesATabAndTwoBlanks", EditKey::Return, u"\t  x;", 5, false, kBlanks3,
     KeyEdit::ReplaceLine, u"\t  x;\n\t  |"},
    {"ReturnCarriesTheIndentationWhateverUseTabs", EditKey::Return, u"\t  x;", 5, false, kTabs3,
     KeyEdit::ReplaceLine, u"\t  x;\n\t  |"},
    {"ReturnOnAnEmptyLineInsertsOnlyALineEnd", EditKey::Return, u"", 0, false, kTabs3, KeyEdit::ReplaceLine,
     u"\n|"},
    {"ReturnOnALineStartingWithTextInsertsOnlyALineEnd", EditKey::Return, u"begin", 2, false, kTabs3,
     KeyEdit::ReplaceLine, u"be\n|gin"},
    {"ReturnAtColumn1OfThreeBlanksGivesFiveBlanks", EditKey::Return, u"   null;", 1, false, kTabs3,
     KeyEdit::ReplaceLine, u" \n   |  null;"},
    {"ReturnAfterASelectionWasRemovedBreaksThere", EditKey::Return, u"  ab", 3, true, kTabs3,
     KeyEdit::ReplaceLine, u"  a\n  |b"},
    {"CtrlYDeletesTheLine", EditKey::DeleteLine, u"x", 0, false, kTabs3, KeyEdit::DeleteLine, u""},
};

class KeyEditTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyEditTest, GivesTheLineAndCaret)
{
    const KeyCase& c = GetParam();
    const KeyEdit edit = EditForKey(c.key, c.line, c.column, c.hadSelection, c.settings);
    // Fatal, since the line and caret of an edit with another action would not be worth comparing.
    ASSERT_EQ(edit.action, c.action);
    // The other actions carry no line to check, and their cases leave the expected line empty.
    if (c.action != KeyEdit::ReplaceLine)
        return;
    std::u16string shown = edit.line;
    // Checked before the insertion, which throws when the position lies beyond the end. A caret
    // equal to the size is valid and stands after the last character.
    ASSERT_LE(edit.caret, shown.size());
    // Putting the caret into the text lets one comparison check both, so a case's line must not
    // contain "|" itself.
    shown.insert(edit.caret, 1, u'|');
    EXPECT_EQ(Utf8(shown), Utf8(c.expectedLine));
}

// Each case's name becomes a test name, so a new case needs a unique one without blanks or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Keys, KeyEditTest, testing::ValuesIn(kKeyCases),
                         [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// The first argument is the caret before the deletion, the second the length of the text left
// after it. Caret 2 lies within 5 characters and is kept.
TEST(CaretAfterLineDelete, StaysWhereItWasInsideTheText) { EXPECT_EQ(CaretAfterLineDelete(2, 5), 2u); }

// Caret 3 lies beyond the 2 characters left, so it moves to index 1, before the remaining line
// end, and stands at the end of line a instead of on the empty line below it.
TEST(CaretAfterLineDelete, ComesBackToTheLastCharacterAfterTheLastLineWent)
{
    // "a\nb" with the caret after b: deleting the last line leaves "a\n".
    EXPECT_EQ(CaretAfterLineDelete(3, 2), 1u);
}

// With no characters left there is no last one to step back to, so the result must be 0 and not
// one less than the length.
TEST(CaretAfterLineDelete, StaysAtZeroInAnEmptyText) { EXPECT_EQ(CaretAfterLineDelete(0, 0), 0u); }

}  // namespace
}  // namespace editor
