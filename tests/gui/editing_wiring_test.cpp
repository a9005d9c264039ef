// The editing commands wired into a real editor window and the main window:
// the keys, Find through the tool bar, printing from the menu, Go to Line,
// the caret's place in the status bar, and Reformat as one undo step.
#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include "Editor/find_dialogs.h"
#include "Editor/find_replace.h"
#include "IDEmain/frame_menus.h"
#include "IDEmain/tool_bar.h"
#include "tests/gui/main_form_fixture.h"
#include "tests/support/run_process.h"

namespace guitest {
namespace {

using EditingWiringTest = MainFormTest;

const QByteArray kLines = "procedure P is\n   X : Integer;\nbegin\n\tnull;\nend P;\n";

void PlaceCaret(editor::TEditChild* child, int position)
{
    QTextCursor cursor(child->Edit->document());
    cursor.setPosition(position);
    child->Edit->setTextCursor(cursor);
}

int LineOfCaret(editor::TEditChild* child) { return child->Edit->textCursor().blockNumber() + 1; }

// The keys take the tab size and UseTabs the settings give, and Ctrl+Y
// deletes the line rather than reaching any shortcut.
TEST_F(EditingWiringTest, TheEditingKeysActInTheEditorWindow)
{
    WriteSettingsFile("[Settings]\nTabSize=3\nUseTabs=0\n");
    Start();
    editor::TEditChild* child = Form().Children().OpenChild(WriteFile("p.adb", kLines));
    PlaceCaret(child, QStringLiteral("procedure P is\n   X : Integer;").size());
    QTest::keyClick(child->Edit, Qt::Key_Return);
    QTest::keyClick(child->Edit, Qt::Key_Tab);
    EXPECT_EQ(child->Edit->document()->findBlockByNumber(2).text(), QStringLiteral("      "));
    QTest::keyClick(child->Edit, Qt::Key_Backspace);
    EXPECT_EQ(child->Edit->document()->findBlockByNumber(2).text(), QStringLiteral("   "));
    QTest::keyClick(child->Edit, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(TextOf(child), QString::fromUtf8(kLines));
    EXPECT_TRUE(child->Edit->document()->isModified());
}

// The tool bar's Find opens the active editor's dialog; its Find Next
// selects the match in the editor, and typing then replaces it.
TEST_F(EditingWiringTest, FindNextThroughTheToolBarSelectsTheMatchForTyping)
{
    Start();
    editor::TEditChild* child = Form().Children().OpenChild(WriteFile("p.adb", kLines));
    Form().ToolBar().FindCommand->trigger();
    platform::FindDialog& find = child->Search().FindDialog();
    ASSERT_TRUE(find.isVisible());
    find.FindField->setText(QStringLiteral("INTEGER"));
    QTest::mouseClick(find.FindNextButton, Qt::LeftButton);
    EXPECT_EQ(child->Edit->textCursor().selectedText(), QStringLiteral("Integer"));
    find.close();
    QTest::keyClicks(child->Edit, QStringLiteral("Natural"));
    EXPECT_EQ(child->Edit->document()->findBlockByNumber(1).text(), QStringLiteral("   X : Natural;"));

    dialogs.ExpectInformation(QStringLiteral("Search string \"missing\" not found"));
    child->MainMenu.FindMenu->trigger();
    find.FindField->setText(QStringLiteral("missing"));
    QTest::mouseClick(find.FindNextButton, Qt::LeftButton);
    find.close();
}

// The dialogs of an editor stay open when another editor is activated; a
// press in them brings their own editor to the front (restored when
// minimized) before it searches or replaces there, and the other editor is
// left alone.
TEST_F(EditingWiringTest, ADialogOfAnEditorNotActiveBringsItToTheFrontFirst)
{
    Start();
    editor::TEditChild* first = Form().Children().OpenChild(WriteFile("p.adb", kLines));
    first->MainMenu.FindMenu->trigger();
    platform::FindDialog& find = first->Search().FindDialog();
    find.FindField->setText(QStringLiteral("null"));
    first->MainMenu.ReplaceMenu->trigger();
    platform::ReplaceDialog& replace = first->Search().ReplaceDialog();
    replace.FindField->setText(QStringLiteral("X"));
    replace.ReplaceField->setText(QStringLiteral("Y"));
    editor::TEditChild* second = Form().Children().OpenChild(WriteFile("q.adb", kLines));
    ASSERT_EQ(Form().ActiveEditor(), second);

    find.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&find));
    QTest::keyClick(find.FindField, Qt::Key_Return);
    Settle();
    EXPECT_EQ(Form().ActiveEditor(), first);
    EXPECT_EQ(first->Edit->textCursor().selectedText(), QStringLiteral("null"));
    EXPECT_EQ(QApplication::activeWindow(), &find) << "the dialog keeps the keys for the next RETURN";

    first->showMinimized();
    Settle();
    ASSERT_EQ(Form().ActiveEditor(), second);
    dialogs.ExpectMessage(QStringLiteral("Replace this occurrence of \"X\"?"), platform::MsgKind::Confirmation,
                          platform::mbYes | platform::mbNo, platform::MsgResult::Yes);
    first->Edit->moveCursor(QTextCursor::Start);
    QTest::mouseClick(replace.ReplaceButton, Qt::LeftButton);
    Settle();
    EXPECT_FALSE(first->isMinimized());
    EXPECT_EQ(Form().ActiveEditor(), first);
    EXPECT_EQ(first->Edit->document()->findBlockByNumber(1).text(), QStringLiteral("   Y : Integer;"));
    EXPECT_EQ(TextOf(second), QString::fromUtf8(kLines));
}

// F3 repeats the last Find Next in the active editor with its dialog
// closed; Ctrl+Shift+Z redoes what Undo took back, while Ctrl+Y still
// deletes the line.
TEST_F(EditingWiringTest, F3FindsAgainAndCtrlShiftZRedoes)
{
    Start();
    editor::TEditChild* child = Form().Children().OpenChild(WriteFile("p.adb", kLines));
    EXPECT_EQ(child->MainMenu.FindAgainMenu->shortcut(), QKeySequence(Qt::Key_F3));
    EXPECT_EQ(child->MainMenu.RedoMenu->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    child->MainMenu.FindMenu->trigger();
    platform::FindDialog& find = child->Search().FindDialog();
    find.FindField->setText(QStringLiteral("P"));
    QTest::mouseClick(find.FindNextButton, Qt::LeftButton);
    find.close();
    ASSERT_EQ(child->Edit->textCursor().selectionStart(), QString::fromUtf8(kLines).indexOf("P is"));
    QTest::keyClick(child->Edit, Qt::Key_F3);
    EXPECT_EQ(child->Edit->textCursor().selectionStart(), QString::fromUtf8(kLines).indexOf("P;"));
    EXPECT_FALSE(find.isVisible());

    PlaceCaret(child, 0);
    QTest::keyClicks(child->Edit, QStringLiteral("--"));
    child->MainMenu.UndoMenu->trigger();
    EXPECT_EQ(TextOf(child), QString::fromUtf8(kLines));
    QTest::keyClick(child->Edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(TextOf(child), "--" + QString::fromUtf8(kLines));
    child->MainMenu.UndoMenu->trigger();
    child->MainMenu.RedoMenu->trigger();
    EXPECT_EQ(TextOf(child), "--" + QString::fromUtf8(kLines));
    QTest::keyClick(child->Edit, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(child->Edit->document()->firstBlock().text(), QStringLiteral("   X : Integer;"));
}

// Print from the editor's File menu, through the scripted print dialog, to
// a PDF file: the header names the page and the caption, the TAB expanded.
TEST_F(EditingWiringTest, PrintFromTheMenuWritesThePagesWithTheirHeader)
{
    Start();
    const QString source = WriteFile("p.adb", kLines);
    editor::TEditChild* child = Form().Children().OpenChild(source);
    const QString pdf = FilePath("out.pdf");
    dialogs.ExpectPrintDialog([&pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setCopyCount(1);
        return true;
    });
    child->MainMenu.PrintMenu->trigger();
    const auto text = testsupport::RunProcess("pdftotext", {"-layout", pdf.toStdString(), "-"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("Page 1 of " + source.toStdString()), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("   X : Integer;"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("null;"), std::string::npos) << text.out;
}

TEST_F(EditingWiringTest, APrinterThatCannotBeginTheJobEndsPrintWithAMessage)
{
    Start();
    ASSERT_NE(Form().Children().OpenChild(WriteFile("p.adb", kLines)), nullptr);
    const QString pdf = FilePath("no such folder/out.pdf");
    dialogs.ExpectPrintDialog([&pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    dialogs.ExpectErrorStartingWith(QStringLiteral("Cannot print on \"") + pdf);
    Form().ToolBar().PrintCommand->trigger();
}

// Go to Line offers the caret's line and the line count; numbers beyond
// either end go to the first or the last line, and Cancel moves nothing.
TEST_F(EditingWiringTest, GoToLineMovesTheCaretAndHoldsNumbersToTheText)
{
    Start();
    editor::TEditChild* child = Form().Children().OpenChild(WriteFile("p.adb", kLines));
    const int lines = child->Edit->document()->blockCount();
    struct Case {
        std::optional<int> answer;
        int line;
    };
    for (const Case c : {Case{3, 3}, Case{999, lines}, Case{0, 1}, Case{-7, 1}, Case{4, 4}, Case{std::nullopt, 4}}) {
        const int before = LineOfCaret(child);
        dialogs.ExpectLineNumber(c.answer);
        child->MainMenu.GoToLineMenu->trigger();
        EXPECT_EQ(dialogs.LastLineOffer(), std::make_pair(before, lines));
        EXPECT_EQ(LineOfCaret(child), c.line) << c.answer.value_or(-1);
        EXPECT_EQ(child->Edit->textCursor().positionInBlock(), 0);
    }
    EXPECT_EQ(Form().CaretPlaceText(), QStringLiteral("Line 4, Col 1"));
    EXPECT_FALSE(Form().MainMenu().GoToLineMenu->isEnabled());
}

// A click in the text shows the caret's line and column, the column as the
// compiler counts it (a TAB reaches the next multiple of 8), so that it is
// the column a message names for that place; a window with no editor
// active shows nothing.
TEST_F(EditingWiringTest, TheStatusBarShowsTheCaretPlaceAfterAClick)
{
    Start();
    editor::TEditChild* child = Form().Children().OpenChild(WriteFile("p.adb", kLines));
    Settle();
    EXPECT_EQ(Form().CaretPlaceText(), QStringLiteral("Line 1, Col 1"));
    QTextCursor target(child->Edit->document()->findBlockByNumber(3));
    target.setPosition(target.position() + 2);  // "\tn|ull;"
    const QRect place = child->Edit->cursorRect(target);
    QTest::mouseClick(child->Edit->viewport(), Qt::LeftButton, {}, place.center() + QPoint(1, 0));
    EXPECT_EQ(Form().CaretPlaceText(), QStringLiteral("Line 4, Col 10"));
    Form().Frame().ErrorsMenu->trigger();
    Form().MdiArea()->setActiveSubWindow(child);
    Settle();
    EXPECT_EQ(Form().CaretPlaceText(), QStringLiteral("Line 4, Col 10")) << "shown again at activation";
    child->close();
    Settle();
    EXPECT_EQ(Form().CaretPlaceText(), QString());
}

// Reformat replaces only the lines it changes, as one step that Undo takes
// back; a line already formatted stays the same line of the document.
TEST_F(EditingWiringTest, ReformatReplacesOnlyTheChangedLinesAsOneUndoStep)
{
    const QByteArray messy =
        "procedure P is\n   X : Integer := 0;\nbegin\n   X := 1;\n     X := 2;\n   X := 3;\nend P;\n";
    WriteSettingsFile("[Settings]\nTabSize=3\nUseTabs=0\n");
    Start();
    editor::TEditChild* child = Form().Children().OpenChild(WriteFile("p.adb", messy));
    QTextDocument* document = child->Edit->document();
    for (int k = 0; k < document->blockCount(); ++k)
        document->findBlockByNumber(k).setUserData(new QTextBlockUserData);
    Form().Frame().ReformatMenu->trigger();
    EXPECT_EQ(document->findBlockByNumber(4).text(), QStringLiteral("   X := 2;"));
    for (int k : {0, 1, 2, 3, 5, 6})
        EXPECT_NE(document->findBlockByNumber(k).userData(), nullptr) << "line " << k + 1 << " was replaced";
    child->MainMenu.UndoMenu->trigger();
    EXPECT_EQ(TextOf(child), QString::fromUtf8(messy));
    EXPECT_FALSE(document->isModified());
}

}  // namespace
}  // namespace guitest
