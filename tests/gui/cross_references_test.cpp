// Go to Declaration (F12, Ctrl+click), Go to Body (Ctrl+F12) and Find
// References (Shift+F12) through the main window, over the ALI files that
// GNAT writes for a small program built in the test's directory.
#include <filesystem>

#include <QListView>
#include <QMdiArea>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>

#include "ErrList/errors_window.h"
#include "IDEmain/source_jump.h"
#include "tests/gui/main_form_fixture.h"
#include "tests/support/gnat_corpus.h"
#include "tests/support/run_process.h"
#include "tests/support/xref_program.h"

namespace guitest {
namespace {

// Drives the editor commands by synthetic keys and clicks, then compares the place reached, the
// status bar and the References list with positions fixed by the sample program. The fixture
// builds that program before the main window starts, so its cross-references already exist on disk
// at the first command. A test puts the caret somewhere, presses a key, waits until the reading
// message is gone, and only then looks at the active editor. Expected positions are 1-based, so a
// change to the sample sources shifts the numbers in these tests.
class CrossReferencesTest : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        // The name "x" stands for no file: only the folder part of its path is used, as the place
        // to build in.
        const auto program =
            testsupport::BuildXrefProgram(QFileInfo(FilePath(QStringLiteral("x"))).path().toStdString());
        // A fatal failure here leaves SetUp before Start, and GoogleTest then skips the test body,
        // so a failed build shows up as its own problem text.
        ASSERT_TRUE(program.problem.empty()) << program.problem;
        Start();
    }

    // Opens name of the program with the caret at a line and GNAT column.
    editor::TEditChild* OpenAt(const QString& name, int line, int column)
    {
        editor::TEditChild* child = Form().Children().OpenChild(FilePath(name));
        EXPECT_TRUE(child);
        // EXPECT_TRUE records a failure without leaving the method, so the null check is still
        // needed; the caller then receives the null pointer.
        if (child)
            idemain::PlaceCaret(*child->Edit, line, column);
        return child;
    }
    // The active editor's file name and 1-based caret line and character
    // column (the same as GNAT's on lines without TABs).
    QString Where()
    {
        editor::TEditChild* child = Form().ActiveEditor();
        // Without an active editor the answer is a text that matches no place, so the comparison
        // fails readably and no null pointer is followed.
        if (!child)
            return QStringLiteral("no editor");
        const editor::CaretPlace place = child->Edit->FindPos();
        return QStringLiteral("%1:%2:%3")
            .arg(QFileInfo(child->FileName()).fileName())
            .arg(place.line + 1)
            .arg(place.column + 1);
    }
    QString Status() { return Form().statusBar()->currentMessage(); }
    // Presses key in child's text and waits for the cross-references read
    // on their own thread, as the first command does.
    void Press(editor::TEditChild* child, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(child->Edit, key, modifiers);
        WaitForTheAnswer();
    }
    void WaitForTheAnswer()
    {
        // Handles events until the status bar shows anything but the reading message, for 20
        // seconds at most. If the message is not up the wait ends at once, so the command must
        // have set it before the key press returns.
        EXPECT_TRUE(QTest::qWaitFor([this] { return Status() != "Reading cross-references..."; }, 20000));
    }
    // The References window's lines, their folder left out.
    QStringList ListedReferences()
    {
        const QAbstractItemModel* model = Form().ReferencesWindow()->ListBox->model();
        QStringList lines;
        // Each line is cut by the length of the folder's path, not by a search for it, so the
        // lines are expected to start with that folder.
        for (int row = 0; row < model->rowCount(); ++row)
            lines << model->index(row, 0).data().toString().mid(FilePath(QString()).size());
        return lines;
    }
    void DoubleClickReference(int row)
    {
        errlist::TErrors* list = Form().ReferencesWindow();
        // OnDoubleClick takes no row, so the row has to be made the current one first.
        list->ListBox->setCurrentIndex(list->ListBox->model()->index(row, 0));
        list->OnDoubleClick();
    }
};

TEST_F(CrossReferencesTest, F12GoesFromACallToItsDeclarationInAnotherFile)
{
    // Column 13 lies inside Report, which starts at column 11: the caret need not be at the start
    // of the name.
    editor::TEditChild* main = OpenAt(QStringLiteral("main.adb"), 11, 13);
    const QString text = main->Edit->toPlainText();
    Press(main, Qt::Key_F12);
    EXPECT_EQ(Where(), "shapes.ads:6:14");
    EXPECT_TRUE(Status().isEmpty()) << Status().toStdString();
    EXPECT_EQ(main->Edit->toPlainText(), text);
    EXPECT_FALSE(main->Edit->document()->isModified());

    // After the wide character, which GNAT counts as one column.
    main = OpenAt(QStringLiteral("main.adb"), 12, 50);
    Press(main, Qt::Key_F12);
    EXPECT_EQ(Where(), "main.adb:4:13");
}

TEST_F(CrossReferencesTest, CtrlF12GoesToTheSeparateBodyAndFallsBackToTheDeclaration)
{
    editor::TEditChild* main = OpenAt(QStringLiteral("main.adb"), 11, 11);
    Press(main, Qt::Key_F12, Qt::ControlModifier);
    EXPECT_EQ(Where(), "shapes-report.adb:3:11");

    // S is a variable, so it has no body; the jump goes to its declaration and the status bar says
    // so.
    main = OpenAt(QStringLiteral("main.adb"), 10, 4);
    Press(main, Qt::Key_F12, Qt::ControlModifier);
    EXPECT_EQ(Where(), "main.adb:8:4");
    EXPECT_EQ(Status(), "No body known for \"S\": its declaration is shown");
}

TEST_F(CrossReferencesTest, ShiftF12ListsTheReferencesAndADoubleClickGoesThere)
{
    editor::TEditChild* main = OpenAt(QStringLiteral("main.adb"), 13, 44);  // after a TAB
    Press(main, Qt::Key_F12, Qt::ShiftModifier);
    errlist::TErrors* list = Form().ReferencesWindow();
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(Form().MdiArea()->activeSubWindow(), list);
    EXPECT_EQ(list->windowTitle(), "References");
    EXPECT_EQ(ListedReferences(), (QStringList{"main.adb:13:44: call  IO.Put_Line (Integer'Image (Shapes.Area (S)));",
                                  "shapes-report.adb:5:46: call  Ada.Text_IO.Put_Line (Integer'Image (Area (S)));",
                                  "shapes.adb:2:13: body  function Area (S : Shape) return Integer is",
                                  "shapes.adb:5:8: end label  end Area;", "shapes.adb:5:12: end of body  end Area;",
                                  "shapes.ads:3:19: in parameter  function Area (S : Shape) return Integer;"}));
    DoubleClickReference(2);
    EXPECT_EQ(Where(), "shapes.adb:2:13");
    EXPECT_FALSE(list->ListBox->model()->index(2, 0).data(Qt::DecorationRole).isValid())
        << "a reference is not an error";

    // F8 and Shift+F8 walk the references, the last list shown.
    const idemain::FrameMenus& frame = Form().Frame();
    // The walk starts from row 2, the one double-clicked: next gives row 3, and two steps back
    // give rows 2 and 1.
    frame.NextMessageMenu->trigger();
    EXPECT_EQ(Where(), "shapes.adb:5:8");
    frame.PreviousMessageMenu->trigger();
    frame.PreviousMessageMenu->trigger();
    // A leading TAB fills eight GNAT columns but is one character, so 46 - 7 = 39.
    EXPECT_EQ(Where(), "shapes-report.adb:5:39");  // GNAT column 46, after a TAB
}

TEST_F(CrossReferencesTest, CtrlClickGoesToTheDeclarationOfTheNameClicked)
{
    // The caret starts far from the name, so the jump can only come from the place clicked.
    editor::TEditChild* main = OpenAt(QStringLiteral("main.adb"), 1, 1);
    QTextCursor at(main->Edit->document()->findBlockByNumber(11));  // line 12
    at.setPosition(at.position() + 39);                             // in "Area (" of Shapes.Area (π)
    // cursorRect gives the thin caret in front of the character, in viewport coordinates; one
    // pixel to the right lands on the character itself, and the click goes to the viewport to
    // match.
    const QPoint point = main->Edit->cursorRect(at).center() + QPoint(1, 0);
    QTest::mouseClick(main->Edit->viewport(), Qt::LeftButton, Qt::ControlModifier, point);
    WaitForTheAnswer();
    EXPECT_EQ(Where(), "shapes.ads:4:13");
}

TEST_F(CrossReferencesTest, AJumpIntoTheRunTimeLibraryOpensItsSourceReadOnly)
{
    editor::TEditChild* main = OpenAt(QStringLiteral("main.adb"), 12, 9);
    Press(main, Qt::Key_F12);
    editor::TEditChild* textIO = Form().ActiveEditor();
    ASSERT_NE(textIO, main);
    EXPECT_EQ(textIO->FileName(), (testsupport::GnatAdaincludeDir() / "a-textio.ads").c_str());
    // This place belongs to the installed GNAT's own a-textio.ads, so a release with other text
    // there needs other numbers.
    EXPECT_EQ(Where(), "a-textio.ads:507:14");
    EXPECT_TRUE(textIO->Edit->isReadOnly());
    EXPECT_FALSE(main->Edit->isReadOnly());
    // Reformat, which would change the text, says why it does not.
    dialogs.ExpectWarning(
        "\"" + textIO->FileName() +
        "\" is a source of the GNAT run-time library; it is shown read-only, so that it stays as it is.");
    Form().Frame().ReformatMenu->trigger();
    dialogs.VerifyAllSeen();
}

TEST_F(CrossReferencesTest, NothingFoundIsSaidInTheStatusBar)
{
    // Standard has no source file to open, so the caret must stay where it was.
    editor::TEditChild* main = OpenAt(QStringLiteral("main.adb"), 12, 20);  // "Integer" of Standard
    Press(main, Qt::Key_F12);
    EXPECT_EQ(Where(), "main.adb:12:20");
    EXPECT_EQ(Status(), "No declaration known for \"Integer\"");

    Form().MainMenu().NewMenu->trigger();
    editor::TEditChild* untitled = Form().ActiveEditor();
    ASSERT_NE(untitled, main);
    // A new unit has no file yet, so the message names it by its title.
    Press(untitled, Qt::Key_F12);
    EXPECT_EQ(Status(), "No cross-references for New Ada Unit 1: build it first (F9)");
}

TEST_F(CrossReferencesTest, AnAliFileWrittenSinceIsReadAtTheNextCommand)
{
    const QString path = WriteFile(QStringLiteral("hello.adb"), "procedure Hello is\nbegin\n   null;\nend Hello;\n");
    editor::TEditChild* hello = Form().Children().OpenChild(path);
    idemain::PlaceCaret(*hello->Edit, 4, 6);
    Press(hello, Qt::Key_F12);
    EXPECT_EQ(Status(), "No cross-references for hello.adb: build it first (F9)");

    const std::string dir = QFileInfo(path).path().toStdString();
    // -c compiles without linking, and -D puts the ALI file beside the source; without -D it would
    // land in the working directory of the test.
    ASSERT_EQ(testsupport::RunProcess("gnatmake", {"-q", "-c", "-D", dir, path.toStdString()}).exitCode, 0);
    // The earlier miss must not be remembered: the same key now has to find the new ALI file.
    Press(hello, Qt::Key_F12);
    EXPECT_EQ(Where(), "hello.adb:1:11");
    EXPECT_TRUE(Status().isEmpty()) << Status().toStdString();
}

TEST_F(CrossReferencesTest, ASourceRemovedSinceTheBuildIsSaidAndNotOpened)
{
    const QString spec = FilePath(QStringLiteral("shapes.ads"));
    // The removal comes after the build in SetUp, so the cross-references still name shapes.ads.
    ASSERT_TRUE(QFile::remove(spec));
    editor::TEditChild* main = OpenAt(QStringLiteral("main.adb"), 11, 11);
    Press(main, Qt::Key_F12);
    EXPECT_EQ(Form().ActiveEditor(), main);
    EXPECT_EQ(Status(), spec + " is no longer there: build again to refresh");
    // One editor, main.adb's: the failed jump must not leave an empty one behind.
    EXPECT_EQ(Form().Children().Editors().size(), 1);
}

TEST_F(CrossReferencesTest, ABuildReadsTheCrossReferencesForTheNextCommand)
{
    editor::TEditChild* hello = Form().Children().OpenChild(
        WriteFile(QStringLiteral("hello.adb"), "procedure Hello is\nbegin\n   null;\nend Hello;\n"));
    dialogs.ExpectInformation("Program built successfully");
    QTest::keyClick(hello->Edit, Qt::Key_F9);
    AwaitToolRun();
    dialogs.VerifyAllSeen();
    // The build starts the reading by itself; waiting for its end here lets the key press below go
    // without a wait of its own.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !ReadingCrossReferences(); }, 20000));
    idemain::PlaceCaret(*hello->Edit, 4, 6);
    // Answered at once, with nothing more to read.
    QTest::keyClick(hello->Edit, Qt::Key_F12);
    EXPECT_EQ(Where(), "hello.adb:1:11");
    EXPECT_TRUE(Status().isEmpty()) << Status().toStdString();
}

// Lines typed above the places since the build: the places follow them.
TEST_F(CrossReferencesTest, PlacesFollowTheLinesEditedSinceTheBuild)
{
    editor::TEditChild* shapes = OpenAt(QStringLiteral("shapes.ads"), 1, 1);
    // The text is changed in the editor only and not saved, so the shift has to come from the open
    // document, not from the file.
    shapes->Edit->textCursor().insertText(QStringLiteral("--  Shapes\n"));
    editor::TEditChild* main = OpenAt(QStringLiteral("main.adb"), 1, 1);
    main->Edit->textCursor().insertText(QStringLiteral("--  One\n--  Two\n"));
    idemain::PlaceCaret(*main->Edit, 13, 11);  // Shapes.Report (S), two lines down
    Press(main, Qt::Key_F12);
    EXPECT_EQ(Where(), "shapes.ads:7:14");
    EXPECT_TRUE(Status().isEmpty()) << Status().toStdString();
    // The count includes the inserted line, so it shows that the jump kept the unsaved edit.
    EXPECT_EQ(shapes->Edit->toPlainText().count('\n'), 15);

    // The references are listed as the compiler saw them, and a double click
    // goes where the line is now.
    idemain::PlaceCaret(*main->Edit, 13, 11);
    Press(main, Qt::Key_F12, Qt::ShiftModifier);
    // Stops the test on an empty list, which the index 0 below would overrun.
    ASSERT_GE(ListedReferences().size(), 1);
    EXPECT_EQ(ListedReferences()[0], "main.adb:11:11: call  Shapes.Report (S);");
    DoubleClickReference(0);
    EXPECT_EQ(Where(), "main.adb:13:11");
}

TEST_F(CrossReferencesTest, AFileChangedSinceTheBuildIsSaidOnce)
{
    const std::filesystem::path file = FilePath(QStringLiteral("main.adb")).toStdString();
    // Only the file's time moves, not its text, so the jump still lands correctly. Ten seconds is
    // well above the whole seconds that GNAT's time stamps hold.
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(10));
    editor::TEditChild* main = OpenAt(QStringLiteral("main.adb"), 11, 11);
    Press(main, Qt::Key_F12);
    EXPECT_EQ(Where(), "shapes.ads:6:14");
    EXPECT_EQ(Status(), "Cross-references are older than this file: build again to refresh");
    // The first jump left shapes.ads active, so main.adb is brought back; the second press must
    // jump without repeating the warning.
    main = OpenAt(QStringLiteral("main.adb"), 11, 11);
    Press(main, Qt::Key_F12);
    EXPECT_TRUE(Status().isEmpty()) << Status().toStdString();
}

}  // namespace
}  // namespace guitest
