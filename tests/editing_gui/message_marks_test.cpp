// The marks of a build's messages in an editor's text: they follow edits
// as a cursor at the start of their line would, and the gutter shows them.
#include <gtest/gtest.h>

#include <functional>

#include <QHelpEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>

#include "Editor/message_marks.h"
#include "Editor/source_edit.h"
#include "tests/support/offscreen_app.h"

namespace editor {
namespace {

// Counted from 0, the lines of A and B are blocks 1 and 2. The final line end adds an empty block
// 6.
const QString kText = QStringLiteral("procedure P is\n   A : Integer;\n   B : Integer;\nbegin\n   null;\nend P;\n");

// Gives a cursor in text at a line counted from 0, column characters after the line's start. The
// line must exist and the column must lie within it.
QTextCursor At(QTextDocument& text, int line, int column = 0)
{
    QTextCursor cursor(text.findBlockByNumber(line));
    cursor.setPosition(cursor.position() + column);
    return cursor;
}

struct EditCase {
    const char* name;
    std::function<void(QTextDocument&)> edit;
    int second;  // the 0-based lines where the marks of lines 2 and 3 are then
    int third;
};

TEST(MessageMarksTest, FollowTheEditsAsTheirLinesMove)
{
    // A mark moves down only if a line end goes in at or before the start of its line: a break at
    // the start of B takes its mark to 3, a break inside A leaves A's mark at 1. When A's line is
    // deleted its mark stays at 1, now the line of B, so both marks meet there.
    const EditCase cases[] = {
        {"lines inserted above", [](QTextDocument& t) { At(t, 1).insertText("-- one\n-- two\n"); }, 3, 4},
        {"text typed at a line's start", [](QTextDocument& t) { At(t, 1).insertText("xx"); }, 1, 2},
        {"a line broken at its start", [](QTextDocument& t) { At(t, 2).insertText("\n"); }, 1, 3},
        {"a line broken inside", [](QTextDocument& t) { At(t, 1, 5).insertText("\n"); }, 1, 3},
        {"a line joined to the one above", [](QTextDocument& t) { At(t, 2).deletePreviousChar(); }, 1, 1},
        {"the marked line deleted", [](QTextDocument& t) {
             QTextCursor line = At(t, 1);
             line.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
             line.removeSelectedText();
         }, 1, 1},
        {"an edit after them", [](QTextDocument& t) { At(t, 4).insertText("\n\n"); }, 1, 2},
        // Two lines indented again in one undo step, as Reformat does: the
        // document reports one change from the first to the last.
        {"lines around them changed in one step", [](QTextDocument& t) {
             QTextCursor edit(&t);
             edit.beginEditBlock();
             At(t, 4).insertText("   ");
             At(t, 0).insertText("  ");
             edit.endEditBlock();
         }, 1, 2},
    };
    for (const EditCase& c : cases) {
        // A new document for each case, so that neither edits nor marks carry over.
        QTextDocument text(kText);
        MessageMarks& marks = MessageMarks::Of(text);
        marks.Add(7, 2, true, QStringLiteral("p.adb:2:4: error: e"));
        marks.Add(9, 3, false, QStringLiteral("p.adb:3:4: warning: w"));
        c.edit(text);
        EXPECT_EQ(marks.LineOf(7), c.second) << c.name;
        EXPECT_EQ(marks.LineOf(9), c.third) << c.name;
        // Number 8 was never added; lying between two known numbers must not make it take the line
        // of a neighbour.
        EXPECT_EQ(marks.LineOf(8), std::nullopt);
    }
}

TEST(MessageMarksTest, MessagesOfOneLineShareItsMark)
{
    QTextDocument text(kText);
    MessageMarks& marks = MessageMarks::Of(text);
    EXPECT_EQ(MessageMarks::Find(text), &marks);
    marks.Add(3, 5, false, QStringLiteral("w"));
    marks.Add(1, 2, false, QStringLiteral("first"));  // out of order: put in its place
    marks.Add(4, 5, true, QStringLiteral("e"));
    const MessageMarks::Mark* shared = marks.OnBlock(text.findBlockByNumber(4));
    ASSERT_NE(shared, nullptr);
    EXPECT_TRUE(shared->error);
    EXPECT_EQ(shared->text, "w\ne");
    EXPECT_EQ(marks.LineOf(3), 4);
    EXPECT_EQ(marks.LineOf(4), 4);
    EXPECT_EQ(marks.LineOf(1), 1);
    EXPECT_EQ(marks.OnBlock(text.findBlockByNumber(0)), nullptr);
    // After this the numbers are unknown again, as if never added.
    marks.Clear();
    EXPECT_TRUE(marks.IsEmpty());
    EXPECT_EQ(marks.LineOf(3), std::nullopt);
}

TEST(MessageMarksTest, TheGutterShowsEachMarkInItsColourWithItsMessages)
{
    SourceEdit edit;
    edit.resize(400, 300);
    edit.setPlainText(kText);
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    edit.Marks().Add(1, 2, true, QStringLiteral("p.adb:2:4: error: e"));
    edit.Marks().Add(2, 3, false, QStringLiteral("p.adb:3:4: warning: w"));
    // One pixel in from the left edge should hit the gutter. The width check guards against having
    // caught the text area, where the colours below would mean nothing.
    QWidget* gutter = edit.childAt(1, edit.contentsRect().top() + 2);
    ASSERT_NE(gutter, nullptr);
    ASSERT_LT(gutter->width(), edit.width() / 2) << "the gutter, not the text";
    const QImage image = gutter->grab().toImage();
    // The height comes from cursorRect, in the text area's coordinates, and is used as it stands
    // in the gutter's image; this needs both to start at the same height and the image to be
    // unscaled.
    const auto colourOfLine = [&](int line) {
        const int top = edit.cursorRect(At(*edit.document(), line)).center().y();
        return image.pixelColor(1, top);
    };
    EXPECT_EQ(colourOfLine(1), QColor(Qt::red));
    EXPECT_EQ(colourOfLine(2), QColor(Qt::yellow));
    EXPECT_NE(colourOfLine(0), QColor(Qt::red));
    EXPECT_NE(colourOfLine(0), QColor(Qt::yellow));

    const QPoint onSecond(1, edit.cursorRect(At(*edit.document(), 1)).center().y());
    // Sent straight to the gutter, so the test need not hover and wait for Qt's tooltip delay. The
    // event carries the point both in the gutter's own coordinates and on the screen.
    QHelpEvent help(QEvent::ToolTip, onSecond, gutter->mapToGlobal(onSecond));
    QApplication::sendEvent(gutter, &help);
    EXPECT_EQ(QToolTip::text(), "p.adb:2:4: error: e");
}

}  // namespace
}  // namespace editor
