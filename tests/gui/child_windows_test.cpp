// Opening editors, the Window list, the recent-files list and the commands
// that follow the active child.
#include <sys/stat.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include "ErrList/errors_window.h"
#include "IDEmain/tool_bar.h"
#include "tests/gui/main_form_fixture.h"

namespace guitest {
namespace {

using ChildWindowsTest = MainFormTest;

// The trailing newline matters: the text read back from an editor is compared with these exact
// bytes, so an open that trimmed the last line end would fail the test.
const QByteArray kProc = "procedure A is begin null; end A;\n";

// Hidden items are skipped, so an unused slot adds nothing and an empty list gives an empty
// result. A hidden item between two visible ones would show up only through the numbers in the
// captions.
QStringList RecentCaptions(idemain::TMainForm& form)
{
    QStringList captions;
    for (const QAction* item : form.Children().RecentItems()) {
        if (item->isVisible())
            captions.append(item->text());
    }
    return captions;
}

TEST_F(ChildWindowsTest, CommandLineFilesOpenAndAMissingOneIsReported)
{
    const QString prog = WriteFile("prog.adb", kProc);
    const QString missing = FilePath("missing.adb");
    // The expectation has to be set before Start, because it is Start that opens the files named
    // on the command line and reports the missing one.
    dialogs.ExpectError("File \"" + missing + "\" does not exist");
    Start({prog, missing});
    ASSERT_EQ(Form().Children().Editors().size(), 1);
    EXPECT_EQ(Form().Children().Editors().front()->windowTitle(), prog);
    EXPECT_EQ(Form().Children().Editors().front()->FileName(), prog);
    EXPECT_EQ(TextOf(Form().Children().Editors().front()), QString::fromUtf8(kProc));
    EXPECT_EQ(RecentCaptions(Form()), QStringList{"&1 " + prog});
    EXPECT_EQ(WindowEntries(), QStringList{"&1 " + prog});

    // Another activation opens nothing again and makes no second Error window.
    errlist::TErrors* errors = Form().ErrorsWindow();
    // The event is sent straight to the form, so the test does not depend on the window system to
    // activate it again. The errors window is compared by address, since a replacement would also
    // be non-null.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&Form(), &activate);
    Settle();
    EXPECT_EQ(Form().Children().Editors().size(), 1);
    EXPECT_EQ(Form().ErrorsWindow(), errors);
}

// Both names end in .adb, so the extension cannot be what gets them refused. A failed open must
// return null, create no editor and leave the recent list empty.
TEST_F(ChildWindowsTest, APathThatExistsButIsNoReadableFileIsReportedWithTheReason)
{
    Start();
    const QString folder = FilePath("folder.adb");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString fifo = FilePath("fifo.adb");
    // Mode 0600 lets the owner read the fifo, so permissions are not the reason for the error.
    // Opening a fifo for reading normally blocks until a writer appears, so its type must be found
    // out without such an open, or the test would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    dialogs.ExpectError("\"" + folder + "\" is a directory");
    dialogs.ExpectError("Cannot open file \"" + fifo + "\": Not a regular file");
    EXPECT_EQ(Form().Children().OpenChild(folder), nullptr);
    EXPECT_EQ(Form().Children().OpenChild(fifo), nullptr);
    EXPECT_TRUE(Form().Children().Editors().isEmpty());
    EXPECT_FALSE(Form().Children().RecentItems()[0]->isVisible());
}

TEST_F(ChildWindowsTest, AFileThatOpensButCannotBeReadLeavesNoEditorOrEntry)
{
    // The process's own memory file opens for reading, but reading it from
    // its start fails: nothing is mapped at address 0.
    const QString unreadable = QStringLiteral("/proc/self/mem");
    if (!QFileInfo(unreadable).isFile())
        GTEST_SKIP() << "no /proc/self/mem here";
    Start();
    // Only the start of the message is fixed; what follows the colon is the reason for the failed
    // read.
    dialogs.ExpectErrorStartingWith("Cannot read file \"" + unreadable + "\": ");
    EXPECT_EQ(Form().Children().OpenChild(unreadable), nullptr);
    EXPECT_TRUE(Form().Children().Editors().isEmpty());
    EXPECT_TRUE(WindowEntries().isEmpty());
    EXPECT_FALSE(Form().Children().RecentItems()[0]->isVisible());
    // A failed open must not use up a child number either.
    EXPECT_EQ(Form().Children().LastChildId(), 0);
}

TEST_F(ChildWindowsTest, UntitledEditorsAreNumberedAndTheWindowListRenumbers)
{
    Start();
    Form().NewMenuClick();
    Form().NewMenuClick();
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments. A list of one caption needs none.
    EXPECT_EQ(WindowEntries(), (QStringList{"&1 New Ada Unit 1", "&2 New Ada Unit 2"}));
    EXPECT_TRUE(Form().Frame().TileMenu->isEnabled());
    // Editors() runs from the most recently active to the least, while the window entries stay in
    // the order of opening. That is why the last editor here is the first entry there.
    Form().Children().Editors().back()->close();  // the first, least recently active
    Settle();
    EXPECT_EQ(WindowEntries(), QStringList{"&1 New Ada Unit 2"});
    EXPECT_TRUE(Form().Frame().ReformatMenu->isEnabled()) << "the active editor keeps its commands";
    Form().NewMenuClick();
    // The number after the ampersand is the position in the list and closes up after a removal;
    // the unit number is never reused. With unit 1 closed, unit 2 moves to position 1 and the new
    // editor is unit 3 at position 2, so the last id is 3 while the count is 2.
    EXPECT_EQ(WindowEntries(), (QStringList{"&1 New Ada Unit 2", "&2 New Ada Unit 3"}));
    EXPECT_EQ(Form().ActiveEditor()->ChildId(), 3);
    EXPECT_EQ(Form().Children().WindowCount(), 2);
}

TEST_F(ChildWindowsTest, OpenFromAnEditorsFileMenuOpensAnotherEditor)
{
    const QString a = WriteFile("a.adb", kProc);
    const QString b = WriteFile("b.adb", kProc);
    Start();
    dialogs.ExpectOpen(a);
    Form().MainMenu().OpenMenu->trigger();
    ASSERT_EQ(Form().Children().Editors().size(), 1);
    dialogs.ExpectOpen(b);
    // The active editor is fetched anew for each step, because every successful open makes the new
    // editor the active one.
    Form().ActiveEditor()->MainMenu.OpenMenu->trigger();
    EXPECT_EQ(Form().ActiveEditor()->FileName(), b);
    // An open dialog that yields no file must leave the two editors as they are.
    dialogs.ExpectOpen(std::nullopt);
    Form().ActiveEditor()->MainMenu.OpenMenu->trigger();
    EXPECT_EQ(Form().Children().Editors().size(), 2);
    Form().ActiveEditor()->MainMenu.NewMenu->trigger();
    // Files opened by name do not advance the untitled number: with a.adb and b.adb open, the
    // first new unit is still 1.
    EXPECT_EQ(Form().ActiveEditor()->windowTitle(), "New Ada Unit 1");
}

TEST_F(ChildWindowsTest, ChoosingAWindowEntryActivatesItsEditor)
{
    Start();
    Form().NewMenuClick();
    editor::TEditChild* first = Form().ActiveEditor();
    Form().NewMenuClick();
    first->WindowItem()->trigger();
    Settle();
    EXPECT_EQ(Form().ActiveEditor(), first);
}

// Types text into whatever has the keyboard focus.
void TypeIntoFocus(const QString& text)
{
    if (QWidget* focus = QApplication::focusWidget())
        QTest::keyClicks(focus, text);
}

TEST_F(ChildWindowsTest, AMinimizedEditorTakesNoKeysAndTheNextOneBecomesActive)
{
    Start();
    for (int i = 0; i < 3; ++i)
        Form().NewMenuClick();
    // The list is a copy, so its order stays put while the activations below change the form's
    // own.
    const QList<editor::TEditChild*> editors = Form().Children().Editors();  // most recent first
    editor::TEditChild* third = editors[0];
    editor::TEditChild* second = editors[1];
    editor::TEditChild* first = editors[2];
    // Without an active window the application has no focus widget, and nothing would be typed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));

    second->showMinimized();  // not the active one: nothing changes
    Settle();
    EXPECT_EQ(Form().ActiveEditor(), third);
    third->showMinimized();
    Settle();
    // The second editor is already minimized, so it must be passed over, which leaves only the
    // first.
    EXPECT_EQ(Form().ActiveEditor(), first) << "the next editor that is not minimized, from the third";
    TypeIntoFocus("a");
    EXPECT_EQ(TextOf(first), "a");
    first->showMinimized();
    Settle();
    EXPECT_EQ(Form().ActiveEditor(), nullptr);
    EXPECT_EQ(MenuBarTitles().size(), 6);
    TypeIntoFocus("b");
    // All three are checked, since a stray key could have reached whichever editor last held the
    // focus.
    for (editor::TEditChild* child : editors)
        EXPECT_FALSE(TextOf(child).contains('b')) << child->windowTitle().toStdString();
}

TEST_F(ChildWindowsTest, RecentFilesMoveToTheHeadAndTheFifthDropsTheFirst)
{
    Start();
    QStringList files;
    for (const char* name : {"one.adb", "two.adb", "three.adb", "four.adb", "five.adb"})
        files.append(WriteFile(name, kProc));
    for (const QString& file : files)
        ASSERT_NE(Form().Children().OpenChild(file), nullptr);
    // The list holds four files, so the fifth open pushes out one.adb, the oldest.
    EXPECT_EQ(RecentCaptions(Form()),
              (QStringList{"&1 " + files[4], "&2 " + files[3], "&3 " + files[2], "&4 " + files[1]}));

    // The same file opened again: a second editor, one entry, at the head.
    ASSERT_NE(Form().Children().OpenChild(files[2]), nullptr);
    // Only the entries above the old place of three.adb shift down: five, four, three, two becomes
    // three, five, four, two.
    EXPECT_EQ(RecentCaptions(Form()),
              (QStringList{"&1 " + files[2], "&2 " + files[4], "&3 " + files[3], "&4 " + files[1]}));
    EXPECT_EQ(Form().Children().Editors().size(), 6);
}

// This needs a file system that tells case apart; otherwise the second write would replace the
// first file.
TEST_F(ChildWindowsTest, NamesDifferingInCaseAreTwoFilesAndALinkedNameIsTheSame)
{
    const QString upperA = WriteFile("A.ADB", kProc);
    const QString lowerA = WriteFile("a.adb", kProc);
    const QString b = WriteFile("b.adb", kProc);
    const QString linkedB = FilePath("linked.adb");
    ASSERT_TRUE(QFile::link(b, linkedB));
    // The settings must be on disk before Start for the recent list to begin with these two
    // entries.
    WriteSettingsFile("[Files]\nMRU1=" + upperA.toUtf8() + "\nMRU2=" + b.toUtf8() + "\n");
    Start();
    ASSERT_NE(Form().Children().OpenChild(lowerA), nullptr);
    EXPECT_EQ(RecentCaptions(Form()), (QStringList{"&1 " + lowerA, "&2 " + upperA, "&3 " + b}));
    ASSERT_NE(Form().Children().OpenChild(linkedB), nullptr);
    // The link leads to b.adb, so its entry replaces that of b.adb instead of adding a fourth, and
    // shows the name used last.
    EXPECT_EQ(RecentCaptions(Form()), (QStringList{"&1 " + linkedB, "&2 " + lowerA, "&3 " + upperA}));
}

TEST_F(ChildWindowsTest, ARecentFileThatIsGoneIsReportedAndKeepsItsPlace)
{
    const QString a = WriteFile("a.adb", kProc);
    const QString gone = FilePath("gone.adb");
    WriteSettingsFile("[Files]\nMRU1=" + a.toUtf8() + "\nMRU2=" + gone.toUtf8() + "\n");
    Start();
    dialogs.ExpectError("File \"" + gone + "\" does not exist");
    // The missing file sits in the second slot, so moving it to the head or dropping it would both
    // change the captions.
    Form().Children().RecentItems()[1]->trigger();
    EXPECT_EQ(RecentCaptions(Form()), (QStringList{"&1 " + a, "&2 " + gone}));
    EXPECT_TRUE(Form().Children().Editors().isEmpty());
    EXPECT_TRUE(WindowEntries().isEmpty());
}

TEST_F(ChildWindowsTest, ARecentFileChosenFromAnEditorsMenuOpensAndMovesUp)
{
    QStringList files;
    for (const char* name : {"one.adb", "two.adb", "three.adb"})
        files.append(WriteFile(name, kProc));
    Start();
    for (const QString& file : files)
        Form().Children().OpenChild(file);
    // The least recently active editor is the one opened first. It was active when one.adb was the
    // sole recent file, so its menu shows a single entry.
    editor::TEditChild* first = Form().Children().Editors().back();
    editor::TEditChild* current = Form().ActiveEditor();
    EXPECT_EQ(current->MainMenu.MRU[2]->text(), "&3 " + files[0]);
    current->MainMenu.MRU[2]->trigger();
    editor::TEditChild* opened = Form().ActiveEditor();
    ASSERT_NE(opened, current);
    EXPECT_EQ(opened->FileName(), files[0]);
    // Before the choice the order is three, two, one. Choosing the third entry lifts one.adb to
    // the head, giving one, three, two.
    const QStringList newOrder = {"&1 " + files[0], "&2 " + files[2], "&3 " + files[1]};
    EXPECT_EQ(RecentCaptions(Form()), newOrder);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(opened->MainMenu.MRU[k]->text(), newOrder[k]);
    // An editor that was not active keeps its old copy until it next is.
    EXPECT_FALSE(first->MainMenu.MRU[1]->isVisible());
    // Activation is what brings an editor's own recent items up to date, so the second item,
    // hidden until now, must show three.adb.
    Form().MdiArea()->setActiveSubWindow(first);
    Settle();
    EXPECT_EQ(first->MainMenu.MRU[1]->text(), newOrder[1]);
    EXPECT_TRUE(first->MainMenu.MRU[2]->isVisible());
}

}  // namespace
}  // namespace guitest
