// The source editor: the editing keys as one undoable step, the caret's
// line and column, Ada colours on the lines shown, the gutter, resizing
// without laying every line out again, and replacing only changed lines.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "Editor/ada_highlighter.h"
#include "Editor/replace_changed_lines.h"
#include "Editor/source_edit.h"
#include "tests/support/offscreen_app.h"
#include "tests/support/qt_printers.h"

namespace editor {
namespace {

// Each test gets a shown editor of 400 by 300 with blank stops three columns apart. Positions
// count characters from 0 over the whole text, a line end or a TAB as one, and lines count from 0.
class SourceEditTest : public testing::Test {
protected:
    void SetUp() override
    {
        edit.setFont(QFont(QStringLiteral("Courier"), 10));
        edit.resize(400, 300);
        edit.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
        edit.SetKeySettings({3, false});
    }
    // Sets the text before the caret, since setPlainText puts the caret back at the start. It also
    // empties the undo history, so an undo() later in a test reaches no further back than this
    // text.
    void SetText(const QString& text, int caret)
    {
        edit.setPlainText(text);
        QTextCursor cursor = edit.textCursor();
        cursor.setPosition(caret);
        edit.setTextCursor(cursor);
    }
    // Leaves the anchor at from and the caret at to. from may be the larger one: Select(6, 4)
    // selects characters 4 and 5 with the caret in front of them.
    void Select(int from, int to)
    {
        QTextCursor cursor = edit.textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        edit.setTextCursor(cursor);
    }
    // The text with "|" at the caret.
    QString Shown() const { return edit.toPlainText().insert(edit.textCursor().position(), QLatin1Char('|')); }
    // repaint() paints at once, where update() would wait for the event loop. Lines get their
    // colours on being painted, so a test calls this before it reads FormatsOfLine.
    void Paint() { edit.viewport()->repaint(); }
    // Reads the colour ranges from the line's layout, where they lie apart from the text and its
    // undo history. start and length count characters within the line.
    QList<QTextLayout::FormatRange> FormatsOfLine(int line) const
    {
        return edit.document()->findBlockByNumber(line).layout()->formats();
    }

    SourceEdit edit;
};

TEST_F(SourceEditTest, ReturnWithASelectionReplacesItAndCarriesTheIndentation)
{
    SetText("\t  X := 1;\nY;", 0);
    Select(5, 8);  // ":= "
    QTest::keyClick(&edit, Qt::Key_Return);
    // The new line takes over the TAB and the two blanks as they are, not a column count turned
    // into blanks. The blank after X stays, as the selection starts behind it.
    EXPECT_EQ(Shown(), "\t  X \n\t  |1;\nY;");
    edit.undo();
    EXPECT_EQ(edit.toPlainText(), "\t  X := 1;\nY;");
}

TEST_F(SourceEditTest, ShiftReturnStartsAnIndentedLineToo)
{
    SetText("   null;", 8);
    QTest::keyClick(&edit, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(Shown(), "   null;\n   |");
}

TEST_F(SourceEditTest, TabAndBackspaceStepBetweenStopsOfBlanks)
{
    SetText("x", 0);
    QTest::keyClick(&edit, Qt::Key_Tab);
    EXPECT_EQ(Shown(), "   |x");
    QTest::keyClick(&edit, Qt::Key_Tab);
    EXPECT_EQ(Shown(), "      |x");
    // From column 6 one Backspace takes three blanks, back to the stop at 3, and one undo()
    // returns all three with the caret at 6 again.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(Shown(), "   |x");
    edit.undo();
    EXPECT_EQ(Shown(), "      |x");
}

TEST_F(SourceEditTest, TabWithUseTabsTypesATabOverTheSelection)
{
    edit.SetKeySettings({3, true});
    SetText("abc", 0);
    Select(1, 2);
    QTest::keyClick(&edit, Qt::Key_Tab);
    EXPECT_EQ(Shown(), "a\t|c");
}

TEST_F(SourceEditTest, CtrlYDeletesTheLineAsOneUndoableStep)
{
    // Position 5 is column 1 of "two". That line goes with its line end, and the caret keeps
    // column 1, now in "three".
    SetText("one\ntwo\nthree", 5);
    QTest::keyClick(&edit, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Shown(), "one\nt|hree");
    edit.undo();
    EXPECT_EQ(edit.toPlainText(), "one\ntwo\nthree");
}

TEST_F(SourceEditTest, CtrlYOnTheLastLineAndOnAnEmptyText)
{
    // The last line has no line end of its own: its text goes, the line end before it stays, and
    // the caret moves up to the end of "a".
    SetText("a\nb", 3);
    QTest::keyClick(&edit, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Shown(), "a|\n");
    SetText("", 0);
    QTest::keyClick(&edit, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Shown(), "|");
}

TEST_F(SourceEditTest, FindPosGivesTheLineAndColumnOfTheSelectionStart)
{
    SetText("ab\n\tcd", 2);
    EXPECT_EQ(edit.FindPos(), (CaretPlace{0, 2}));  // at the end of a line, before its line end
    SetText("ab\n\tcd", 3);
    EXPECT_EQ(edit.FindPos(), (CaretPlace{1, 0}));  // just after the line end
    Select(6, 4);
    EXPECT_EQ(edit.FindPos(), (CaretPlace{1, 1}));  // a TAB is one column
}

// Joins without a line end after the last line, so for a count above 0 the document has exactly
// count blocks and the last is number count - 1.
QString ManyLines(int count, const QString& line)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << line;
    return lines.join(QLatin1Char('\n'));
}

TEST_F(SourceEditTest, OnlyTheLinesShownAreColouredAndScrolledOnesFollow)
{
    edit.setPlainText(ManyLines(5000, "   if X then -- test"));
    Paint();
    const QTextDocument& doc = *edit.document();
    EXPECT_TRUE(AdaHighlighter::Highlighted(doc.firstBlock()));
    EXPECT_FALSE(AdaHighlighter::Highlighted(doc.findBlockByNumber(2500)));
    EXPECT_FALSE(AdaHighlighter::Highlighted(doc.lastBlock()));
    edit.verticalScrollBar()->setValue(edit.verticalScrollBar()->maximum());
    Paint();
    EXPECT_TRUE(AdaHighlighter::Highlighted(doc.lastBlock()));
    EXPECT_FALSE(AdaHighlighter::Highlighted(doc.findBlockByNumber(2500)));
    const auto formats = FormatsOfLine(4999);
    ASSERT_EQ(formats.size(), 3);  // if, then, the comment
    EXPECT_EQ(formats[0].start, 3);
    EXPECT_EQ(formats[0].length, 2);
    EXPECT_EQ(formats[2].start, 13);
    EXPECT_NE(formats[0].format.foreground(), formats[2].format.foreground());
}

TEST_F(SourceEditTest, AnEditAboveChangesTheApostropheRuleOfTheLinesBelow)
{
    edit.setPlainText("X := Value\n   -- between\n'a' & B;");
    Paint();
    EXPECT_TRUE(FormatsOfLine(2).isEmpty());  // an attribute tick after Value
    QTextCursor cursor(edit.document());
    // Replaces Value, positions 5 to 9, with an opening parenthesis. The third line is not edited,
    // yet its apostrophe depends on the last token before it, which has to be carried across the
    // comment line between.
    cursor.setPosition(5);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    cursor.insertText("(");
    Paint();
    const auto formats = FormatsOfLine(2);
    ASSERT_EQ(formats.size(), 1);  // now a character literal
    EXPECT_EQ(formats[0].start, 0);
    EXPECT_EQ(formats[0].length, 3);
}

TEST_F(SourceEditTest, AKeyInAColouredLineUpdatesOnlyThatLine)
{
    SetText(ManyLines(20, "   if X then -- test"), 0);
    const QTextBlock typed = edit.document()->findBlockByNumber(5);
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(typed.position());
    edit.setTextCursor(cursor);
    Paint();
    // Note: the first key also takes in the colours given by the paint of
    // the lines coming into view; the key after it is the one of interest.
    QTest::keyClick(&edit, Qt::Key_X);
    Paint();
    QAbstractTextDocumentLayout* layout = edit.document()->documentLayout();
    // Both spies start after the first key and its paint, so they count the second key alone.
    // update asks for a repaint of an area, by default the whole document; updateBlock names one
    // block.
    QSignalSpy whole(layout, &QAbstractTextDocumentLayout::update);
    QSignalSpy line(layout, &QAbstractTextDocumentLayout::updateBlock);
    QTest::keyClick(&edit, Qt::Key_X);
    EXPECT_EQ(whole.count(), 0);
    ASSERT_EQ(line.count(), 1);
    EXPECT_EQ(line.at(0).at(0).value<QTextBlock>().blockNumber(), 5);
    Paint();
    const auto formats = FormatsOfLine(5);
    ASSERT_EQ(formats.size(), 3);  // if, then, the comment, after "xx"
    EXPECT_EQ(formats[0].start, 5);
    EXPECT_EQ(formats[2].start, 15);
}

// Counts the pixels of area darker than mid-grey. QRect's bottom() and right() still belong to the
// rectangle, hence the <= in both loops. area must lie within the image.
int DarkPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += qGray(image.pixel(x, y)) < 128;
    return count;
}

TEST_F(SourceEditTest, LinesBroughtBackByUndoGetTheirColours)
{
    edit.setPlainText("begin\nX := 'a';\nend;");
    Paint();
    QTextCursor cursor(edit.document());
    // Takes out everything from the end of "begin" up to the last semicolon, which leaves the
    // single line "begin;". The undo has to make the other two lines again, and they need
    // colouring anew.
    cursor.setPosition(5);
    cursor.setPosition(19, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    Paint();
    edit.undo();
    Paint();
    ASSERT_EQ(edit.toPlainText(), "begin\nX := 'a';\nend;");
    const auto literal = FormatsOfLine(1);
    ASSERT_EQ(literal.size(), 1);
    EXPECT_EQ(literal[0].start, 5);
    EXPECT_EQ(literal[0].length, 3);
    ASSERT_EQ(FormatsOfLine(2).size(), 1);
    EXPECT_EQ(FormatsOfLine(2)[0].length, 3);
}

// A plain QPlainTextEdit with the same gutter margin: the reference for the
// scroll bars.
class ReferenceEdit : public QPlainTextEdit {
public:
    // setViewportMargins is protected in QAbstractScrollArea, so a plain editor needs a subclass
    // to get the margin.
    explicit ReferenceEdit(int leftMargin) { setViewportMargins(leftMargin, 0, 0, 0); }
};

TEST_F(SourceEditTest, AfterAResizeTheScrollBarsAndThePaintingAreRight)
{
    const QString text = QString(300, QLatin1Char('x')) + QLatin1Char('\n') + ManyLines(3000, "   null;");
    edit.setPlainText(text);
    // GutterWidth depends on the number of lines, so it is read after the text is set. Font, wrap
    // mode and scroll bar policies are matched too, since the scroll ranges depend on them.
    ReferenceEdit reference(edit.GutterWidth());
    reference.setFont(edit.font());
    reference.setLineWrapMode(QPlainTextEdit::NoWrap);
    reference.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reference.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reference.setPlainText(text);
    reference.resize(edit.size());
    reference.show();
    QApplication::processEvents();
    const int widthBefore = edit.horizontalScrollBar()->maximum();
    // The window grows by 200 pixels below. The range must be larger than that beforehand, or it
    // would stop at 0 and not shrink by the full 200.
    ASSERT_GT(widthBefore, 200);
    for (QWidget* w : {static_cast<QWidget*>(&edit), static_cast<QWidget*>(&reference)})
        w->resize(600, 450);
    QApplication::processEvents();
    EXPECT_EQ(edit.horizontalScrollBar()->maximum(), widthBefore - 200);
    EXPECT_EQ(edit.horizontalScrollBar()->maximum(), reference.horizontalScrollBar()->maximum());
    EXPECT_EQ(edit.verticalScrollBar()->maximum(), reference.verticalScrollBar()->maximum());
    EXPECT_EQ(edit.verticalScrollBar()->pageStep(), reference.verticalScrollBar()->pageStep());

    // The text is painted as by an editor made at this size.
    SourceEdit fresh;
    fresh.setFont(edit.font());
    fresh.setPlainText(text);
    fresh.resize(600, 450);
    fresh.show();
    QApplication::processEvents();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
    edit.setCursorWidth(0);  // the caret blinks in the window that has the focus
    fresh.setCursorWidth(0);
    const QImage resized = edit.grab().toImage();
    EXPECT_EQ(resized, fresh.grab().toImage());
    // Two blank pictures would also be equal, so this makes sure that text was painted.
    EXPECT_GT(DarkPixels(resized, QRect(edit.GutterWidth() + 10, 5, 200, 10)), 100);  // the x's of line 1
}

TEST_F(SourceEditTest, TheGutterWidensWithTheNumberOfLines)
{
    edit.setPlainText(ManyLines(10, "x"));
    const int narrow = edit.GutterWidth();
    edit.setPlainText(ManyLines(12000, "x"));
    EXPECT_GT(edit.GutterWidth(), narrow);
    EXPECT_EQ(edit.viewport()->geometry().left() - edit.contentsRect().left(), edit.GutterWidth());
}

TEST_F(SourceEditTest, ReplacingChangedLinesTouchesOnlyThemAsOneUndoStep)
{
    edit.setPlainText("procedure P is\nbegin\nnull;\nend P;\n");
    Paint();  // colouring the lines shown is no change of the text
    edit.document()->setModified(false);
    int changedFrom = -1, removed = -1, added = -1;
    QObject::connect(edit.document(), &QTextDocument::contentsChange, [&](int from, int r, int a) {
        changedFrom = from;
        removed = r;
        added = a;
    });
    // The first line takes 15 characters with its line end and "begin" takes 6, so the third line
    // starts at 21, where the blanks go in.
    EXPECT_TRUE(ReplaceChangedLines(edit, "procedure P is\nbegin\n   null;\nend P;\n"));
    // Only the three blanks come in: no line is taken out and put back.
    EXPECT_EQ(changedFrom, 21);
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(added, 3);
    EXPECT_EQ(edit.toPlainText(), "procedure P is\nbegin\n   null;\nend P;\n");
    edit.undo();
    EXPECT_EQ(edit.toPlainText(), "procedure P is\nbegin\nnull;\nend P;\n");

    edit.document()->setModified(false);
    // The undo above reported a change as well, so the mark goes back to -1, which is no position,
    // before the call that must report nothing.
    changedFrom = -1;
    EXPECT_FALSE(ReplaceChangedLines(edit, edit.toPlainText()));
    EXPECT_EQ(changedFrom, -1);
    EXPECT_FALSE(edit.document()->isModified());
}

// Lines inserted, deleted and changed at the start, between others and at an
// end without a line end: the text comes out right, and one Undo restores it.
TEST_F(SourceEditTest, ReplacingChangedLinesGivesTheNewTextWhereverTheRunsStand)
{
    struct Case {
        const char* oldText;
        const char* newText;
    };
    // Some runs touch the end of the text: "a\nb\nc" to "a\nb" must drop the line end before c,
    // and "a\nb" to "a\nb\nc\n" must add one on both sides of c.
    const Case cases[] = {
        {"a\nb\nc\n", "a\nx\nb\nc\n"},  {"a\nb\nc\n", "a\nc\n"},    {"a\nb\nc\n", "x\na\nb\nc\n"},
        {"a\nb\nc\n", "b\nc\n"},        {"a\nb\nc", "a\nb\nx"},      {"a\nb\nc", "a\nb"},
        {"a\nb", "a\nb\nc\n"},          {"a\nb\nc\nd\n", "A\nb\nc\nD\ne\n"}, {"a\n", ""},
        {"", "a\n"},                   {"a\nb\n", "a\nb\n\n"},   {"a\n\nb\n", "a\nb\n"},
        {"a\nb\nc\n", "A\nB\nc\nd\n"}, {"x\ny", "X\nY\nz"},      {"a\nb\nc\nd\n", "A\nd\n"},
        {"   a\n   b\n", "\ta\n\tb\n"}, {"ab\ncd\n", "ab\nc\nd\n"},
    };
    for (const Case& c : cases) {
        // setPlainText drops the undo history of the round before, so the single undo() below
        // reaches back to oldText and no further.
        edit.setPlainText(QString::fromUtf8(c.oldText));
        ReplaceChangedLines(edit, QString::fromUtf8(c.newText));
        EXPECT_EQ(edit.toPlainText(), QString::fromUtf8(c.newText)) << c.oldText << " -> " << c.newText;
        edit.undo();
        EXPECT_EQ(edit.toPlainText(), QString::fromUtf8(c.oldText)) << c.oldText << " -> " << c.newText;
    }
}

// Lines changed in place inside one edit lose their old colours: the
// editor shows what an editor given the new text shows.
TEST_F(SourceEditTest, LinesReplacedInPlaceAreColouredAsInAFreshEditor)
{
    // Four lines become four others, so the number of blocks stays the same and a block can live
    // on with new text.
    edit.setPlainText("X;\nY;\nZ;\nW;\n");
    Paint();
    const QString newText = "begin\n   null; -- none\n   X := 'a';\nend;\n";
    ASSERT_TRUE(ReplaceChangedLines(edit, newText));
    QApplication::processEvents();
    Paint();
    SourceEdit fresh;
    fresh.setFont(edit.font());
    fresh.resize(edit.size());
    fresh.setPlainText(newText);
    fresh.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
    edit.setCursorWidth(0);
    fresh.setCursorWidth(0);
    EXPECT_EQ(edit.grab().toImage(), fresh.grab().toImage());
    // The pictures show that something differs, the counts on which line. The empty fifth line,
    // after the last line end, is left out.
    for (int line = 0; line < 4; ++line)
        EXPECT_EQ(FormatsOfLine(line).size(), fresh.document()->findBlockByNumber(line).layout()->formats().size())
            << "line " << line + 1;
}

}  // namespace
}  // namespace editor
