// Saving from an editor when the disk, the target or the text is against
// it: the message, the file whole, the editor still modified.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <functional>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include "Editor/find_dialogs.h"
#include "Editor/find_replace.h"
#include "IDEmain/tool_bar.h"
#include "tests/gui/main_form_fixture.h"
#include "tests/support/file_size_limit.h"

namespace guitest {
namespace {

using SavingTest = MainFormTest;

// Saves and opens files under conditions that make a plain write fail or lose something, and
// checks the file on disk as well as the editor. Each test scripts the boxes it expects through
// dialogs before the step that shows them, then compares bytes, file kind, mode or the modified
// flag. The tests with several cases reuse the same paths and the same window, so each pass has to
// verify its boxes and close its child before the next begins. The last two tests cover texts that
// the editor shows read-only and must write back unchanged.
const QByteArray kHello = "procedure Hello is\nbegin\n   null;\nend Hello;\n";

bool Modified(editor::TEditChild* child) { return child->Edit->document()->isModified(); }

// The result is a temporary, so its constData() is good until the end of the full expression; the
// callers pass it straight into the system call.
QByteArray Name(const QString& path) { return QFile::encodeName(path); }

using testsupport::FileSizeLimit;

TEST_F(SavingTest, SavingOnAFullDiskSaysWhyAndKeepsTheFileAndTheEdit)
{
    Start();
    // The new text is 45 + 20000 = 20045 bytes. A limit of 1 stops the write almost at once, one
    // of 16384 stops it part way. The linked case needs the larger limit, since the 45 old bytes
    // must still fit when they are put back.
    const struct {
        rlim_t limit;
        bool linked;  // written in place, then put back
        QString reason;
    } cases[] = {
        {1, false, "File too large"},
        {16384, false, "File too large"},
        {16384, true, "File too large; the old contents were put back"},
    };
    for (const auto& c : cases) {
        // An emptied folder makes the file count at the end of the pass speak for this case alone.
        QDir(FilePath("")).removeRecursively();
        QDir().mkpath(FilePath("src"));
        const QString path = WriteFile("src/hello.adb", kHello);
        if (c.linked) {
            // A second hard link gives the file two names; replacing it by a new file would leave
            // the other name with the old contents.
            ASSERT_EQ(::link(Name(path).constData(), Name(FilePath("src/other.adb")).constData()), 0);
        }
        editor::TEditChild* child = Form().Children().OpenChild(path);
        TypeText(child, QString::fromUtf8(kHello) + QString(20000, QLatin1Char('-')));
        dialogs.ExpectError("Cannot save file \"" + path + "\": " + c.reason);
        bool saved = true;
        {
            const FileSizeLimit limit(c.limit);
            saved = child->SaveMenuClick();
        }
        EXPECT_FALSE(saved) << c.limit;
        EXPECT_TRUE(Modified(child)) << c.limit;
        EXPECT_EQ(ReadBytes(path), kHello) << c.limit;
        // Hidden files are counted too, since a backup's name begins with a dot. One file is
        // expected, or two when the second link exists.
        EXPECT_EQ(QDir(FilePath("src")).entryList(QDir::Files | QDir::Hidden).size(), c.linked ? 2 : 1)
            << c.limit << ": a temporary or backup file was left";
        dialogs.VerifyAllSeen();
        // Clears the flag so that close() does not ask about the unsaved text, for which no box is
        // scripted.
        child->Edit->document()->setModified(false);
        child->close();
    }
}

// A save in place cut short leaves the file part new, part old, and its
// earlier contents in a backup beside it: Open says so and asks.
TEST_F(SavingTest, OpenOffersTheEarlierContentsOfAnInterruptedSave)
{
    Start();
    // Cut off in the middle of a line, with a new statement and the beginning of the old one, as a
    // write that stopped half way leaves it.
    const QByteArray mixed = "procedure Hello is\nbegin\n   Put_Line (\"new\");\n   n";
    const struct {
        platform::MsgResult answer;
        QByteArray text;
        // Yes puts the old text back and uses the backup up; No keeps the mixed text and leaves
        // the backup, so that nothing is lost by the answer.
        bool backupKept;
    } cases[] = {{platform::MsgResult::Yes, kHello, false}, {platform::MsgResult::No, mixed, true}};
    for (const auto& c : cases) {
        const QString path = WriteFile("hello.adb", mixed);
        // The name is a dot, the file's own name, ".kestrix-old-" and six characters; Open must
        // find it beside the file by that pattern.
        const QString backup = WriteFile(".hello.adb.kestrix-old-Ab12Cd", kHello);
        dialogs.ExpectMessage("A save of " + path + " was interrupted; its earlier contents are in " + backup +
                                  ". Restore them?",
                              platform::MsgKind::Confirmation, platform::mbYes | platform::mbNo, c.answer);
        editor::TEditChild* child = Form().Children().OpenChild(path);
        ASSERT_NE(child, nullptr);
        dialogs.VerifyAllSeen();
        // Editor and disk are compared separately: restoring must change the file itself, not just
        // the text shown.
        EXPECT_EQ(child->Edit->toPlainText().toUtf8(), c.text);
        EXPECT_EQ(ReadBytes(path), c.text);
        EXPECT_EQ(QFile::exists(backup), c.backupKept);
        child->close();
        // After No the backup is still there and would be found by any later open of the same
        // path.
        QFile::remove(backup);
    }
}

TEST_F(SavingTest, SaveAsOntoAFifoIsRefusedAndTheFifoStays)
{
    Start();
    const QString fifo = FilePath("hello.adb");
    ASSERT_EQ(::mkfifo(Name(fifo).constData(), 0644), 0);
    Form().NewMenuClick();
    editor::TEditChild* child = Form().ActiveEditor();
    TypeText(child, QString::fromUtf8(kHello));
    // The dialog answers with the FIFO's path, so the refusal must come from the save and not from
    // the choice of a name.
    dialogs.ExpectSave({"Save New Ada Unit 1", "hello.adb", 0, fifo});
    dialogs.ExpectError("Cannot save file \"" + fifo + "\": Not a regular file");
    EXPECT_FALSE(child->SaveAsMenuClick());
    struct stat info {};
    // lstat looks at the entry itself and does not open it; opening a FIFO could block for want of
    // a partner.
    ASSERT_EQ(::lstat(Name(fifo).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_TRUE(Modified(child));
    // The refused name must not stick: the child stays an unnamed, modified unit.
    EXPECT_EQ(child->FileName(), "");
}

TEST_F(SavingTest, SavingKeepsSetIdBitsAttributesAndOwner)
{
    Start();
    const QString path = WriteFile("hello.adb", kHello);
    const bool asRoot = ::geteuid() == 0;
    // Giving a file away needs root. Other users skip the step, and the owner check below then
    // expects their own id.
    if (asRoot) {
        ASSERT_EQ(::chown(Name(path).constData(), 65534, 65534), 0);
    }
    ASSERT_EQ(::chmod(Name(path).constData(), 06755), 0);  // after chown, which clears set-id bits
    const std::string note = "kept";
    // Not every file system takes user attributes; where this call fails, the attribute check is
    // left out and the rest still runs.
    const bool attributes = ::setxattr(Name(path).constData(), "user.kestrix.note", note.data(), note.size(), 0) == 0;
    editor::TEditChild* child = Form().Children().OpenChild(path);
    TypeText(child, "procedure Hello is begin null; end Hello;\n");
    ASSERT_TRUE(child->SaveMenuClick());
    struct stat info {};
    ASSERT_EQ(::stat(Name(path).constData(), &info), 0);
    // The mask drops the file type and keeps the permission and set-id bits: 06755 is set-user-ID
    // and set-group-ID on top of rwxr-xr-x. Writing to a file or changing its owner can clear the
    // two upper bits, so a save has to restore them.
    EXPECT_EQ(info.st_mode & 07777, 06755u);
    EXPECT_EQ(info.st_uid, asRoot ? 65534u : ::geteuid());
    if (attributes) {
        // The attribute is stored as four bytes without a terminator; the zeroed buffer of eight
        // supplies it for the string built below.
        char got[8] = {};
        EXPECT_EQ(::getxattr(Name(path).constData(), "user.kestrix.note", got, sizeof got), ssize_t(note.size()));
        EXPECT_EQ(std::string(got), note);
    }
    EXPECT_EQ(ReadBytes(path), "procedure Hello is begin null; end Hello;\n");
}

// The full wording of the warning, shared by the tests below so that opening and Reformat are held
// to the same text.
QString ReadOnlyReason(const QString& path)
{
    return "\"" + path +
           "\" holds a line or paragraph separator (U+2028, U+2029) or the character U+FDD0 or "
           "U+FDD1, which the editor would change; it is shown read-only, so that it stays as it is.";
}

// The control would make the separators line ends and take U+FDD0 and
// U+FDD1 for its own marks; such a file is shown read-only and, saved as it
// is, written back byte for byte. Reformat leaves it alone.
TEST_F(SavingTest, AFileWithCharactersTheEditorCannotKeepOpensReadOnly)
{
    Start();
    for (const char* character : {"\u2028", "\u2029", "\uFDD0", "\uFDD1"}) {
        // Each character takes three bytes in UTF-8 and stands inside a string literal, where a
        // change would alter the program's meaning and not just its layout.
        const QByteArray bytes = QByteArray("package P is\n   S : constant String := \"a") + character + "b\";\nend P;\n";
        const QString path = WriteFile("p.ads", bytes);
        const QString why = ReadOnlyReason(path);
        dialogs.ExpectWarning(why);
        editor::TEditChild* child = Form().Children().OpenChild(path);
        ASSERT_NE(child, nullptr);
        EXPECT_TRUE(child->Edit->isReadOnly()) << character;
        // Scripted a second time because Reformat explains itself with the same box; the modified
        // flag then shows that the text was not touched.
        dialogs.ExpectWarning(why);
        Form().Frame().ReformatMenu->trigger();
        EXPECT_FALSE(Modified(child)) << character;
        const QString copy = FilePath("copy.ads");
        dialogs.ExpectSave({"Save " + path, "p.ads", 1, copy});
        EXPECT_TRUE(child->SaveAsMenuClick());
        // Compared as hexadecimal, so that a failure shows which bytes differ even where the
        // characters are invisible.
        EXPECT_EQ(ReadBytes(copy).toHex().toStdString(), bytes.toHex().toStdString()) << character;
        dialogs.VerifyAllSeen();
        child->close();
    }
}

// Every command that would change the text of a read-only editor is
// greyed out or does nothing: Replace and Replace All (also from a replace
// dialog already open), Cut, Paste, Undo, Redo, and the editing keys; the
// file saved under another name stays byte for byte.
TEST_F(SavingTest, EveryCommandThatChangesAReadOnlyTextIsRefused)
{
    Start();
    const QByteArray bytes = "package P is\n   S : constant String := \"a\u2029b\";\nend P;\n";
    const QString path = WriteFile("p.ads", bytes);
    dialogs.ExpectWarning(ReadOnlyReason(path));
    editor::TEditChild* child = Form().Children().OpenChild(path);
    ASSERT_NE(child, nullptr);
    // The text as loaded, the yardstick for all the attempts that follow.
    const QString text = TextOf(child);
    const platform::FileEditMenus& menus = child->MainMenu;
    for (QAction* command : {menus.UndoMenu, menus.RedoMenu, menus.CutMenu, menus.PasteMenu, menus.ReplaceMenu,
                             Form().ToolBar().CutCommand, Form().ToolBar().PasteCommand,
                             Form().ToolBar().ReplaceCommand})
        EXPECT_FALSE(command->isEnabled()) << command->objectName().toStdString();
    for (QAction* command : {menus.CopyMenu, menus.FindMenu, menus.FindAgainMenu, menus.SaveAsMenu})
        EXPECT_TRUE(command->isEnabled()) << command->objectName().toStdString();

    // Called directly because the menu item is disabled. Finding must still work in the dialog,
    // while its two replacing buttons stay greyed out and ignore clicks.
    child->Search().ReplaceMenuClick();
    platform::ReplaceDialog& replace = child->Search().ReplaceDialog();
    replace.SetFindText("a");
    replace.SetReplaceText("x");
    EXPECT_TRUE(replace.FindNextButton->isEnabled());
    EXPECT_FALSE(replace.ReplaceButton->isEnabled());
    EXPECT_FALSE(replace.ReplaceAllButton->isEnabled());
    replace.ReplaceButton->click();
    replace.ReplaceAllButton->click();
    replace.close();

    // With text on the clipboard and everything selected, a cut or paste that got through would be
    // bound to show.
    QApplication::clipboard()->setText("pasted");
    child->Edit->selectAll();
    QTest::keyClick(child->Edit, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(child->Edit, Qt::Key_V, Qt::ControlModifier);
    // Drops the selection and stands before the first character, so that Delete has something to
    // remove.
    child->Edit->moveCursor(QTextCursor::Start);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Delete, Qt::Key_A})
        QTest::keyClick(child->Edit, key);
    // Backspace needs a character in front of the cursor, hence the move to the end.
    child->Edit->moveCursor(QTextCursor::End);
    QTest::keyClick(child->Edit, Qt::Key_Backspace);
    QTest::keyClick(child->Edit, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(TextOf(child), text);
    EXPECT_FALSE(Modified(child));
    const QString copy = FilePath("copy.ads");
    dialogs.ExpectSave({"Save " + path, "p.ads", 1, copy});
    EXPECT_TRUE(child->SaveAsMenuClick());
    EXPECT_EQ(ReadBytes(copy).toHex().toStdString(), bytes.toHex().toStdString());

    // An undo history, such as reading the file again into the editor
    // could leave: Undo and Redo, by menu or key, change nothing either.
    QTextCursor(child->Edit->document()).insertText("1");
    // A cursor on the document gets round the control's read-only state. Both insertions go to the
    // start, giving "21" before the text; the undo takes the "2" away again and leaves one step to
    // undo and one to redo.
    QTextCursor(child->Edit->document()).insertText("2");
    child->Edit->document()->undo();
    const QString withHistory = TextOf(child);
    const std::pair<const char*, std::function<void()>> attempts[] = {
        {"Undo", [child] { child->UndoMenuClick(); }},
        {"Redo", [child] { child->RedoMenuClick(); }},
        {"Ctrl+Z", [child] { QTest::keyClick(child->Edit, Qt::Key_Z, Qt::ControlModifier); }},
        {"Ctrl+Shift+Z", [child] { QTest::keyClick(child->Edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }},
    };
    // Each attempt is measured against the same text, so the name printed first is the command
    // that changed it.
    for (const auto& [name, attempt] : attempts) {
        attempt();
        EXPECT_EQ(TextOf(child), withHistory) << name;
    }
}

}  // namespace
}  // namespace guitest
