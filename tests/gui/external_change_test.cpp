// Files that another program changes, replaces or deletes while an editor
// holds them: reloaded when nothing is lost, asked about otherwise, and
// never written over unasked.
#include <cstdio>

#include <QAbstractButton>
#include <QFile>
#include <QMdiArea>
#include <QMessageBox>
#include <QTest>
#include <QTextBlock>

#include "tests/gui/main_form_fixture.h"
#include "tests/gui/modal.h"

namespace guitest {
namespace {

using platform::MsgKind;
using platform::MsgResult;

const QByteArray kOld = "procedure Hello is\nbegin\n   null;\nend Hello;\n";
const QByteArray kNew = "procedure Hello is\nbegin\n   Put (\"hi\");\n   null;\nend Hello;\n";
const QString kMine = QStringLiteral("procedure Hello is\nbegin\n   Mine;\nend Hello;\n");

bool Modified(editor::TEditChild* child) { return child->Edit->document()->isModified(); }
int CaretLine(editor::TEditChild* child) { return child->Edit->textCursor().blockNumber(); }

enum class Change { InPlace, ByRename, DeletedAndWritten };

// Puts bytes at path as another program would: written over the old file,
// written beside it and renamed over it (as most editors do), or deleted
// and written anew (as git does).
void ChangeBehindTheEditor(const QString& path, const QByteArray& bytes, Change how)
{
    if (how == Change::DeletedAndWritten) {
        ASSERT_TRUE(QFile::remove(path));
    }
    const QString target = how == Change::ByRename ? path + QStringLiteral(".new") : path;
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    if (how == Change::ByRename) {
        ASSERT_EQ(std::rename(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()), 0);
    }
}

class ExternalChangeTest : public MainFormTest {
protected:
    editor::TEditChild* Open(const QString& name, const QByteArray& bytes)
    {
        editor::TEditChild* child = Form().Children().OpenChild(WriteFile(name, bytes));
        Settle();
        return child;
    }
    // Another editor becomes active and then child again, as a click on
    // each would do.
    void Reactivate(editor::TEditChild* child)
    {
        Form().NewMenuClick();
        Settle();
        Form().MdiArea()->setActiveSubWindow(child);
        Settle();
    }
    // The main window is activated again, as on coming back from another
    // program.
    void ActivateMainWindow()
    {
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&Form(), &activate);
        Settle();
    }
    void ExpectReloadQuestion(const QString& path, MsgResult answer)
    {
        dialogs.ExpectMessage(path + " has been changed on disk. Reload it and lose your changes?",
                              MsgKind::Confirmation, platform::mbYes | platform::mbNo, answer);
    }
    void ExpectSaveOverQuestion(const QString& path, MsgResult answer)
    {
        dialogs.ExpectMessage(path + " has been changed on disk since it was opened. Save over it?",
                              MsgKind::Confirmation, platform::mbYes | platform::mbNo, answer);
    }
};

TEST_F(ExternalChangeTest, AnUnmodifiedEditorReloadsAtOnceKeepingItsLineAndOneUndoBringsItsTextBack)
{
    Start();
    for (const Change how : {Change::InPlace, Change::ByRename, Change::DeletedAndWritten}) {
        editor::TEditChild* child = Open("hello.adb", kOld);
        const QString path = child->FileName();
        child->GoToLine(3);
        MarkBuilt(child);
        ChangeBehindTheEditor(path, kNew, how);
        ActivateMainWindow();
        EXPECT_EQ(TextOf(child), QString::fromUtf8(kNew)) << int(how);
        EXPECT_FALSE(Modified(child)) << int(how);
        EXPECT_EQ(CaretLine(child), 2) << int(how);
        EXPECT_EQ(Form().ToolRunner().LastBuiltId, 0) << "the program built from the old text is out of date";

        child->UndoMenuClick();
        EXPECT_EQ(TextOf(child), QString::fromUtf8(kOld)) << int(how);
        EXPECT_TRUE(Modified(child)) << int(how);
        // The file is the version last read: Save writes without a question.
        EXPECT_TRUE(child->SaveMenuClick());
        EXPECT_EQ(ReadBytes(path), kOld) << int(how);
        dialogs.VerifyAllSeen();
        child->close();
    }
}

TEST_F(ExternalChangeTest, AModifiedEditorAsksOnceAndReloadsOrKeepsTheUsersText)
{
    Start();
    for (const MsgResult answer : {MsgResult::Yes, MsgResult::No}) {
        editor::TEditChild* child = Open("hello.adb", kOld);
        TypeText(child, kMine);
        ChangeBehindTheEditor(child->FileName(), kNew, Change::ByRename);
        ExpectReloadQuestion(child->FileName(), answer);
        Reactivate(child);
        dialogs.VerifyAllSeen();
        const bool reloaded = answer == MsgResult::Yes;
        EXPECT_EQ(TextOf(child), reloaded ? QString::fromUtf8(kNew) : kMine);
        EXPECT_EQ(Modified(child), !reloaded);
        // Asked once for this version: coming back again asks nothing.
        Reactivate(child);
        ActivateMainWindow();
        dialogs.VerifyAllSeen();
        EXPECT_EQ(ReadBytes(child->FileName()), kNew);
        // Another version after Keep mine is asked about again.
        if (!reloaded) {
            ChangeBehindTheEditor(child->FileName(), kNew + "-- again\n", Change::ByRename);
            ExpectReloadQuestion(child->FileName(), MsgResult::No);
            ActivateMainWindow();
            dialogs.VerifyAllSeen();
            EXPECT_EQ(TextOf(child), kMine);
        }
        child->Edit->document()->setModified(false);
        child->close();
    }
}

TEST_F(ExternalChangeTest, ADeletedFileIsSaidOnceAndTheEditorKeepsItsTextForSaveToWriteAgain)
{
    Start();
    editor::TEditChild* child = Open("hello.adb", kOld);
    const QString path = child->FileName();
    ASSERT_TRUE(QFile::remove(path));
    dialogs.ExpectWarning(path +
                          " has been deleted from the disk. The editor keeps its text, and Save writes the "
                          "file again.");
    ActivateMainWindow();
    Reactivate(child);
    dialogs.VerifyAllSeen();
    EXPECT_EQ(TextOf(child), QString::fromUtf8(kOld));
    EXPECT_TRUE(Modified(child));
    EXPECT_TRUE(child->SaveMenuClick());
    EXPECT_EQ(ReadBytes(path), kOld);
    EXPECT_FALSE(Modified(child));
}

TEST_F(ExternalChangeTest, TheReloadQuestionsButtonsAreItsTwoAnswers)
{
    Start();
    editor::TEditChild* child = Open("hello.adb", kOld);
    TypeText(child, kMine);
    ChangeBehindTheEditor(child->FileName(), kNew, Change::InPlace);
    platform::SetMessageResponder({});
    QStringList captions;
    WhenModal([&captions](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr);
        QAbstractButton* keep = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            captions.append(button->text());
            if (button->text() == "&Keep mine")
                keep = button;
        }
        ASSERT_NE(keep, nullptr);
        keep->click();
    });
    child->CheckFileOnDisk(true);
    captions.sort();
    EXPECT_EQ(captions, QStringList({"&Keep mine", "&Reload"}));
    EXPECT_EQ(TextOf(child), kMine);
}

// The file changes while its editor stays active, so only Save can see it.
TEST_F(ExternalChangeTest, SaveOverAFileChangedOnDiskAsksAndNoLeavesFileAndEditorAsTheyAre)
{
    Start();
    for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        editor::TEditChild* child = Open("hello.adb", kOld);
        TypeText(child, kMine);
        ChangeBehindTheEditor(child->FileName(), kNew, Change::InPlace);
        ExpectSaveOverQuestion(child->FileName(), answer);
        const bool saved = child->SaveMenuClick();
        dialogs.VerifyAllSeen();
        const bool yes = answer == MsgResult::Yes;
        EXPECT_EQ(saved, yes);
        EXPECT_EQ(ReadBytes(child->FileName()), yes ? kMine.toUtf8() : kNew);
        EXPECT_EQ(TextOf(child), kMine);
        EXPECT_EQ(Modified(child), !yes);
        child->Edit->document()->setModified(false);
        child->close();
    }
}

// Today's last writer no longer wins unasked: the second editor's Save is a
// Save over the first's.
TEST_F(ExternalChangeTest, TwoEditorsOfOneFileLoseNeitherTextThroughSaveAllAndExit)
{
    Start();
    editor::TEditChild* first = Open("hello.adb", kOld);
    editor::TEditChild* second = Form().Children().OpenChild(first->FileName());
    Settle();
    const QString path = first->FileName();
    const QString theirs = QStringLiteral("procedure Hello is\nbegin\n   Theirs;\nend Hello;\n");
    TypeText(first, theirs);
    TypeText(second, kMine);

    // Save All saves the most recently active first.
    ExpectSaveOverQuestion(path, MsgResult::No);
    EXPECT_FALSE(Form().SaveAll());
    EXPECT_EQ(ReadBytes(path), kMine.toUtf8());
    EXPECT_EQ(TextOf(first), theirs);
    EXPECT_TRUE(Modified(first));

    dialogs.ExpectCloseQuestion(path, MsgResult::Yes);
    ExpectSaveOverQuestion(path, MsgResult::No);
    EXPECT_FALSE(CloseMainForm());
    EXPECT_EQ(ReadBytes(path), kMine.toUtf8());

    dialogs.ExpectCloseQuestion(path, MsgResult::Yes);
    ExpectSaveOverQuestion(path, MsgResult::Yes);
    EXPECT_TRUE(CloseMainForm());
    EXPECT_EQ(ReadBytes(path), theirs.toUtf8());
    dialogs.VerifyAllSeen();
}

// The reload reads as Open does: the new version's encoding and line ends
// are the ones Save keeps, and a text the control cannot keep is read-only.
TEST_F(ExternalChangeTest, AReloadReadsTheNewVersionAsOpenDoes)
{
    Start();
    editor::TEditChild* child = Open("hello.adb", kOld);
    ChangeBehindTheEditor(child->FileName(), "procedure Hello is\r\nbegin\r\n   null; -- \xe9t\xe9\r\nend Hello;\r\n",
                          Change::InPlace);
    ActivateMainWindow();
    EXPECT_EQ(TextOf(child), QString::fromUtf8("procedure Hello is\nbegin\n   null; -- été\nend Hello;\n"));
    EXPECT_EQ(child->Format().encoding, platform::TextFileFormat::Encoding::Latin1);
    EXPECT_EQ(child->Format().lineEnd, platform::TextFileFormat::LineEnd::CRLF);

    const QByteArray separated = "procedure Hello is\nbegin\n   null; -- \xe2\x80\xa8\nend Hello;\n";
    ChangeBehindTheEditor(child->FileName(), separated, Change::InPlace);
    dialogs.ExpectWarning("\"" + child->FileName() +
                          "\" holds a line or paragraph separator (U+2028, U+2029) or the character U+FDD0 or U+FDD1, "
                          "which the editor would change; it is shown read-only, so that it stays as it is.");
    ActivateMainWindow();
    EXPECT_TRUE(child->Edit->isReadOnly());

    ChangeBehindTheEditor(child->FileName(), kNew, Change::InPlace);
    ActivateMainWindow();
    EXPECT_FALSE(child->Edit->isReadOnly());
    EXPECT_EQ(TextOf(child), QString::fromUtf8(kNew));
}

// The watch holds the open editors' files and no others, and sees a file
// again after a rename replaced it.
TEST_F(ExternalChangeTest, TheWatchFollowsTheEditorsFiles)
{
    Start();
    editor::TEditChild* a = Open("a.adb", kOld);
    editor::TEditChild* b = Open("b.adb", kOld);
    Form().Children().OpenChild(a->FileName());
    Form().NewMenuClick();
    Settle();
    EXPECT_EQ(WatchedFiles(), QStringList({a->FileName(), b->FileName()}));
    b->close();
    Settle();
    EXPECT_EQ(WatchedFiles(), QStringList({a->FileName()}));

    // Nothing activates the window: the watch alone brings the new text in.
    ChangeBehindTheEditor(a->FileName(), kNew, Change::ByRename);
    EXPECT_TRUE(QTest::qWaitFor([&] { return TextOf(a) == QString::fromUtf8(kNew); }, 10000));
    EXPECT_EQ(WatchedFiles(), QStringList({a->FileName()}));
}

}  // namespace
}  // namespace guitest
