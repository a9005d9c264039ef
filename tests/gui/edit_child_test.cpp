// Saving and closing an editor: the warnings, Save and Save As, the close
// question, and files kept byte for byte.
#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QToolButton>

#include "IDEmain/tool_bar.h"
#include "tests/gui/main_form_fixture.h"
#include "tests/gui/modal.h"

namespace guitest {
namespace {

using platform::MsgResult;
using EditChildTest = MainFormTest;

// Runs editor windows inside a real main form and checks what saving, closing and editing leave
// behind: the bytes on disk, the modified flag, the captions and menu entries, and the id of the
// last build. A test calls Start(), opens or creates an editor and changes its text, then scripts
// the expected messages and file choices on `dialogs` before the action that raises them. In a
// scripted save the values are the caption, the proposed name, the filter index, the chosen path
// (std::nullopt cancels) and, in some cases, the starting folder.
const QByteArray kHello = "procedure Hello is\nbegin\n   null;\nend Hello;\n";
// A specification, so the proposed name is "stacks.ads" with filter index 1; the body in kHello
// gives "hello.adb" with index 0.
const QByteArray kStacks = "package Stacks is\n   procedure Push (X : Integer);\nend Stacks;\n";

bool Modified(editor::TEditChild* child) { return child->Edit->document()->isModified(); }

TEST_F(EditChildTest, SaveOfAnUnmodifiedEditorDoesNothing)
{
    Start();
    const QString path = WriteFile("hello.adb", kHello);
    editor::TEditChild* child = Form().Children().OpenChild(path);
    // The recorded build serves as a probe: a save that writes resets LastBuiltId to 0, so finding
    // the id unchanged shows that Save stopped early.
    MarkBuilt(child);
    child->MainMenu.SaveMenu->trigger();
    EXPECT_EQ(Form().ToolRunner().LastBuiltId, child->ChildId());
}

TEST_F(EditChildTest, SavingAnUntitledSpecificationProposesItsFileName)
{
    Start();
    Form().NewMenuClick();
    // The second untitled editor is the one under test, so its window number 2 differs from the 1
    // that its file gets in the recent lists.
    Form().NewMenuClick();
    editor::TEditChild* child = Form().ActiveEditor();
    TypeText(child, QString::fromUtf8(kStacks));
    const QString target = FilePath("stacks.ads");
    dialogs.ExpectSave({"Save New Ada Unit 2", "stacks.ads", 1, target});
    OpenBuiltEditor();
    // Puts the unsaved unit in front again before its own Save is triggered, whichever window the
    // previous line left active.
    Form().MdiArea()->setActiveSubWindow(child);
    child->MainMenu.SaveMenu->trigger();
    EXPECT_EQ(ReadBytes(target), kStacks);
    EXPECT_FALSE(Modified(child));
    EXPECT_EQ(child->FileName(), target);
    EXPECT_EQ(child->windowTitle(), target);
    // The new path replaces the caption, but the entry keeps its window number: the same file is
    // "&2" here and "&1" in both recent lists below.
    EXPECT_EQ(child->WindowItem()->text(), "&2 " + target);
    EXPECT_EQ(Form().Children().RecentItems()[0]->text(), "&1 " + target);
    EXPECT_EQ(child->MainMenu.MRU[0]->text(), "&1 " + target);
    EXPECT_EQ(Form().ToolRunner().LastBuiltId, 0);
}

TEST_F(EditChildTest, AFileNameThatDoesNotFitTheUnitWarnsAndSaveAsCanKeepIt)
{
    Start();
    // The mixed case matters: the warning quotes the name in lower case, "main.adb", while the
    // caption of the save dialog keeps the path as it was opened.
    const QString path = WriteFile("Main.ADB", "-- old\n");
    editor::TEditChild* child = Form().Children().OpenChild(path);
    TypeText(child, QString::fromUtf8(kHello));
    dialogs.ExpectWarning("Filename \"main.adb\" does not match unit name (should be \"hello.adb\")");
    // Choosing the old path again accepts the mismatch, so the file is overwritten under its own
    // name and no second warning follows.
    dialogs.ExpectSave({"Save " + path, "hello.adb", 0, path});
    child->SaveMenuClick();
    EXPECT_EQ(ReadBytes(path), kHello);
    EXPECT_FALSE(Modified(child));
}

TEST_F(EditChildTest, ATextWithoutAUnitWarnsAndProposesNoName)
{
    Start();
    const QString path = WriteFile("notes.adb", "-- nothing\n");
    editor::TEditChild* child = Form().Children().OpenChild(path);
    child->Edit->insertPlainText("-- more\n");
    dialogs.ExpectWarning("File \"notes.adb\" does not appear to be a valid Ada unit -- can't infer correct filename");
    // With nothing but comments in the text there is no unit name to build a proposal from, hence
    // the empty string. The cancel leaves the file and the modified flag as they were.
    dialogs.ExpectSave({"Save " + path, "", 0, std::nullopt});
    MarkBuilt(child);
    child->SaveMenuClick();
    EXPECT_TRUE(Modified(child));
    EXPECT_EQ(Form().ToolRunner().LastBuiltId, 0) << "Save As forgets the last build even when cancelled";
    EXPECT_EQ(ReadBytes(path), "-- nothing\n");
}

TEST_F(EditChildTest, AnUntitledTextWithoutAUnitWarnsWithoutAName)
{
    Start();
    Form().NewMenuClick();
    editor::TEditChild* child = Form().ActiveEditor();
    child->Edit->insertPlainText("-- scratch\n");
    dialogs.ExpectWarning("File does not appear to be a valid Ada unit -- can't infer correct filename");
    // Merely asking raises the warning: nothing is saved or closed in this test. Code that calls
    // NeedsSaving() must expect a message box.
    EXPECT_TRUE(child->NeedsSaving());
}

TEST_F(EditChildTest, SaveAsKeepsTheWindowEntryNumber)
{
    Start();
    Form().NewMenuClick();
    Form().NewMenuClick();
    Form().NewMenuClick();
    // The middle of three editors is saved, so an entry that was renumbered or moved to the end of
    // the list would show.
    editor::TEditChild* second = Form().Children().Editors()[1];
    ASSERT_EQ(second->WindowItem()->text(), "&2 New Ada Unit 2");
    TypeText(second, QString::fromUtf8(kHello));
    const QString target = FilePath("hello.adb");
    dialogs.ExpectSave({"Save New Ada Unit 2", "hello.adb", 0, target});
    second->SaveAsMenuClick();
    EXPECT_EQ(second->WindowItem()->text(), "&2 " + target);
}

TEST_F(EditChildTest, SaveAsStartsInTheFilesFolderOrThatOfTheLatestFile)
{
    const QString current = QDir::currentPath();
    Start();
    Form().NewMenuClick();
    editor::TEditChild* untitled = Form().ActiveEditor();
    TypeText(untitled, QString::fromUtf8(kHello));
    // No file has been opened yet, so the last value, the starting folder, falls back to the
    // current directory.
    dialogs.ExpectSave({"Save New Ada Unit 1", "hello.adb", 0, std::nullopt, current});
    untitled->SaveAsMenuClick();

    ASSERT_TRUE(QDir(FilePath("")).mkpath("deep/er"));
    const QString inner = WriteFile("deep/er/stacks.ads", kStacks);
    editor::TEditChild* child = Form().Children().OpenChild(inner);
    dialogs.ExpectSave({"Save " + inner, "stacks.ads", 1, std::nullopt, FilePath("deep/er")});
    child->SaveAsMenuClick();
    // Opening a file in "deep" moves the starting folder of the untitled editor there, while the
    // editor of stacks.ads still starts in its own "deep/er".
    WriteFile("deep/other.adb", kHello);
    Form().Children().OpenChild(FilePath("deep/other.adb"));
    dialogs.ExpectSave({"Save New Ada Unit 1", "hello.adb", 0, std::nullopt, FilePath("deep")});
    untitled->SaveAsMenuClick();
    dialogs.ExpectSave({"Save " + inner, "stacks.ads", 1, std::nullopt, FilePath("deep/er")});
    child->SaveAsMenuClick();
}

TEST_F(EditChildTest, AFailedWriteIsReportedAndStopsTheClose)
{
    Start();
    Form().NewMenuClick();
    editor::TEditChild* child = Form().ActiveEditor();
    TypeText(child, QString::fromUtf8(kHello));
    // The folder is never created, so the failure comes late: after the Yes and after a name was
    // chosen.
    const QString target = FilePath("no-such-dir/hello.adb");
    dialogs.ExpectCloseQuestion("New Ada Unit 1", MsgResult::Yes);
    dialogs.ExpectSave({"Save New Ada Unit 1", "hello.adb", 0, target});
    dialogs.ExpectErrorStartingWith("Cannot save file \"" + target + "\": ");
    EXPECT_FALSE(CloseMainForm());
    EXPECT_TRUE(Modified(child));
    // Name, caption, window entry and recent list may take the new path only after a successful
    // write; here they all keep their earlier state.
    EXPECT_EQ(child->FileName(), "");
    EXPECT_EQ(child->windowTitle(), "New Ada Unit 1");
    EXPECT_EQ(child->WindowItem()->text(), "&1 New Ada Unit 1");
    EXPECT_FALSE(Form().Children().RecentItems()[0]->isVisible());
    EXPECT_FALSE(QFile::exists(SettingsPath()));
}

TEST_F(EditChildTest, AFailedWriteLeavesTheOldFileWholeAndStopsSaveAll)
{
    Start();
    QDir(FilePath("")).mkpath("sub");
    const QString path = WriteFile("sub/hello.adb", kHello);
    // Opened before sub/hello.adb and expected to stay modified, which holds only if Save All
    // reaches the later editor first.
    editor::TEditChild* first = Form().Children().OpenChild(WriteFile("a.adb", "procedure A is begin null; end A;\n"));
    editor::TEditChild* child = Form().Children().OpenChild(path);
    first->Edit->insertPlainText("-- a\n");
    child->Edit->insertPlainText("-- edit\n");
    // The file's directory replaced by a plain file: no write can succeed.
    QDir(FilePath("sub")).removeRecursively();
    WriteFile("sub", "not a directory");
    dialogs.ExpectErrorStartingWith("Cannot save file \"" + path + "\": ");
    Form().SaveAllMenuClick();
    EXPECT_TRUE(Modified(child));
    EXPECT_TRUE(Modified(first)) << "Save All stopped at the failed write";
}

// One answer to the close question with its two separate outcomes: whether the window goes and
// whether the file is rewritten. No, for example, closes without writing.
struct CloseCase {
    const char* name;
    MsgResult answer;
    bool closes;
    bool written;
    // GoogleTest finds this friend through the argument's type and prints the case name in
    // failures instead of the raw bytes of the struct.
    friend void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }
};

class CloseQuestionTest : public MainFormTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseQuestionTest, TheAnswerDecides)
{
    Start();
    const QString path = WriteFile("hello.adb", kHello);
    editor::TEditChild* child = Form().Children().OpenChild(path);
    // Text is inserted at the caret, so it has to be at the end for the saved file to equal kHello
    // followed by "-- end\n".
    child->Edit->moveCursor(QTextCursor::End);
    child->Edit->insertPlainText("-- end\n");
    dialogs.ExpectCloseQuestion(path, GetParam().answer);
    child->close();
    Settle();
    EXPECT_EQ(Form().Children().Editors().isEmpty(), GetParam().closes);
    EXPECT_EQ(WindowEntries().isEmpty(), GetParam().closes);
    EXPECT_EQ(ReadBytes(path), GetParam().written ? kHello + "-- end\n" : kHello);
}

// The last argument turns the case name into the test's suffix. GoogleTest accepts only letters,
// digits and underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(Answers, CloseQuestionTest,
                         ::testing::Values(CloseCase{"Yes_saves_and_closes", MsgResult::Yes, true, true},
                                           CloseCase{"No_closes_without_saving", MsgResult::No, true, false},
                                           CloseCase{"Cancel_keeps_it_open", MsgResult::Cancel, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditChildTest, ClosingWithAMismatchedNameWarnsTwiceBeforeSaveAs)
{
    Start();
    const QString path = WriteFile("main.adb", "-- old\n");
    editor::TEditChild* child = Form().Children().OpenChild(path);
    TypeText(child, QString::fromUtf8(kHello));
    const QString warning = "Filename \"main.adb\" does not match unit name (should be \"hello.adb\")";
    // The first warning comes from the check whether the text needs saving, before the question;
    // the second from the save that the Yes starts.
    dialogs.ExpectWarning(warning);
    dialogs.ExpectCloseQuestion(path, MsgResult::Yes);
    dialogs.ExpectWarning(warning);
    dialogs.ExpectSave({"Save " + path, "hello.adb", 0, std::nullopt});
    child->close();
    Settle();
    ASSERT_EQ(Form().Children().Editors().size(), 1) << "a cancelled Save As keeps the window and its text";
    EXPECT_TRUE(Modified(child));
    EXPECT_EQ(WindowEntries(), QStringList{"&1 " + path});
}

TEST_F(EditChildTest, CancellingTheSaveAsOfAYesStopsTheProgramsClose)
{
    Start();
    Form().NewMenuClick();
    editor::TEditChild* child = Form().ActiveEditor();
    TypeText(child, QString::fromUtf8(kHello));
    dialogs.ExpectCloseQuestion("New Ada Unit 1", MsgResult::Yes);
    // An untitled editor has no file to write to, so Yes leads to Save As. Cancelling that counts
    // as a refusal to close, and the main window stays too.
    dialogs.ExpectSave({"Save New Ada Unit 1", "hello.adb", 0, std::nullopt});
    EXPECT_FALSE(CloseMainForm());
    EXPECT_EQ(TextOf(child), QString::fromUtf8(kHello));
    EXPECT_TRUE(Modified(child));
    EXPECT_FALSE(QFile::exists(SettingsPath()));
}

TEST_F(EditChildTest, ClosingTheMainWindowStopsAtTheFirstCancel)
{
    Start();
    editor::TEditChild* a = Form().Children().OpenChild(WriteFile("a.adb", "procedure A is begin null; end A;\n"));
    editor::TEditChild* b = Form().Children().OpenChild(WriteFile("b.adb", "procedure B is begin null; end B;\n"));
    a->Edit->insertPlainText("-- a\n");
    b->Edit->insertPlainText("-- b\n");
    // The editor opened last is asked first. Its Yes saves without a file dialog because b.adb
    // already fits unit B, and the later Cancel for a.adb does not take that save back.
    dialogs.ExpectCloseQuestion(b->windowTitle(), MsgResult::Yes);
    dialogs.ExpectCloseQuestion(a->windowTitle(), MsgResult::Cancel);
    EXPECT_FALSE(CloseMainForm());
    EXPECT_FALSE(Modified(b)) << "the editor asked first was saved";
    EXPECT_TRUE(Modified(a));
    EXPECT_FALSE(QFile::exists(SettingsPath()));
}

TEST_F(EditChildTest, SaveAllSavesEveryModifiedEditor)
{
    Start();
    editor::TEditChild* a = Form().Children().OpenChild(WriteFile("a.adb", "procedure A is begin null; end A;\n"));
    editor::TEditChild* b = Form().Children().OpenChild(WriteFile("b.adb", "procedure B is begin null; end B;\n"));
    a->Edit->insertPlainText("-- a\n");
    b->Edit->insertPlainText("-- b\n");
    // Triggered from the menu of one editor, yet it covers both. No dialog is scripted, since both
    // file names fit their units and the inserted comments do not change that.
    b->MainMenu.SaveAllMenu->trigger();
    EXPECT_FALSE(Modified(a));
    EXPECT_FALSE(Modified(b));
    EXPECT_TRUE(ReadBytes(a->FileName()).startsWith("-- a\n"));
}

TEST_F(EditChildTest, AnUneditedFileIsWrittenBackByteForByte)
{
    Start();
    // The lines end in CRLF, LF and CRLF, and the lone byte e9 is not valid UTF-8. Text written
    // out again with one line end and as UTF-8 would differ from this.
    const QByteArray mixed = "package P is\r\n   X : String := \"\xe9\";\nend P;\r\n";  // Latin-1, mixed ends
    const QString path = WriteFile("p.ads", mixed);
    editor::TEditChild* child = Form().Children().OpenChild(path);
    const QString copy = FilePath("copy.ads");
    dialogs.ExpectSave({"Save " + path, "p.ads", 1, copy});
    child->SaveAsMenuClick();
    EXPECT_EQ(ReadBytes(copy), mixed);
}

TEST_F(EditChildTest, AnEditedFileKeepsItsEncodingAndLineEnds)
{
    Start();
    const QString path = WriteFile("p.ads", "package P is\r\n   C : Character := '\xe9';\r\nend P;\r\n");
    editor::TEditChild* child = Form().Children().OpenChild(path);
    child->Edit->moveCursor(QTextCursor::End);
    // Typed as a Unicode letter and a plain LF, but expected on disk as the single byte e0 and
    // CRLF, following the rest of the file. UTF-8 would give c3 a0.
    child->Edit->insertPlainText("-- \u00e0\n");
    OpenBuiltEditor();
    child->SaveMenuClick();
    EXPECT_EQ(Form().ToolRunner().LastBuiltId, 0);
    // Compared as hex so that a failure shows the differing bytes, line ends included.
    EXPECT_EQ(ReadBytes(path).toHex().toStdString(),
              QByteArray("package P is\r\n   C : Character := '\xe9';\r\nend P;\r\n-- \xe0\r\n").toHex().toStdString());
}

TEST_F(EditChildTest, TabStopsFollowTheTabSizeWhenTheFontIsSet)
{
    Start();
    Form().NewMenuClick();
    editor::TEditChild* child = Form().ActiveEditor();
    const qreal x = QFontMetricsF(child->Edit->font()).horizontalAdvance(QLatin1Char('x'));
    EXPECT_DOUBLE_EQ(child->Edit->tabStopDistance(), 2 * x);
    // Has to be set up before the menu is triggered, because the modal dialog holds up trigger()
    // until it is closed.
    WhenModal([](QWidget* dialog) {
        dialog->findChild<QLineEdit*>("TabEdit")->setText("5");
        static_cast<QDialog*>(dialog)->accept();
    });
    Form().Frame().OptionsMenu->trigger();
    EXPECT_DOUBLE_EQ(child->Edit->tabStopDistance(), 2 * x) << "no font was chosen";
    // A new tab size reaches an open editor through SetFont(), which measures the stops in widths
    // of "x": with an 8 pixel "x" the distance goes from 16 to 40.
    child->SetFont(Form().SharedEditorSettings().font);
    EXPECT_DOUBLE_EQ(child->Edit->tabStopDistance(), 5 * x);
    EXPECT_EQ(child->Edit->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(child->Edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(child->Edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_FALSE(child->Edit->tabChangesFocus());
}

TEST_F(EditChildTest, UndoCutCopyAndPasteWorkOnTheText)
{
    Start();
    Form().NewMenuClick();
    editor::TEditChild* child = Form().ActiveEditor();
    child->Edit->insertPlainText("abc");
    child->Edit->selectAll();
    child->MainMenu.CutMenu->trigger();
    EXPECT_EQ(TextOf(child), "");
    child->MainMenu.PasteMenu->trigger();
    child->MainMenu.PasteMenu->trigger();
    EXPECT_EQ(TextOf(child), "abcabc");
    // Each paste is its own undo step, so one Undo turns "abcabc" back into "abc".
    child->MainMenu.UndoMenu->trigger();
    EXPECT_EQ(TextOf(child), "abc");

    // The main window's buttons act on the active editor.
    child->Edit->selectAll();
    // Copy leaves the text selected, so the first paste replaces "abc" with itself and the second
    // adds another: "abcabc", not three copies.
    Form().ToolBar().CopyButton->click();
    Form().ToolBar().PasteButton->click();
    Form().ToolBar().PasteButton->click();
    EXPECT_EQ(TextOf(child), "abcabc");
    child->Edit->selectAll();
    Form().ToolBar().CutButton->click();
    EXPECT_EQ(TextOf(child), "");
}

}  // namespace
}  // namespace guitest
