// Boxes and dialogs belong to the window that asked, so that a window
// manager centres them there, and the keyboard focus comes back to the main
// window and its editor once they close.
#include <QAbstractButton>
#include <QAction>
#include <QMdiArea>
#include <QPushButton>
#include <QApplication>
#include <QDir>
#include <QTextBrowser>
#include <QFileDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>

#include "Editor/find_dialogs.h"
#include "Editor/find_replace.h"
#include "IDEmain/tool_bar.h"
#include "tests/gui/main_form_fixture.h"
#include "tests/gui/modal.h"
#include "OptDlg/options_dialog.h"
#include "platform/help/help_window.h"

namespace guitest {
namespace {

using DialogOwnerTest = MainFormTest;

// Shows a box as the program does, and gives the window it is parented to.
QWidget* ParentOfBoxShownNow()
{
    QWidget* parent = nullptr;
    WhenModal([&parent](QWidget* dialog) {
        EXPECT_NE(qobject_cast<QMessageBox*>(dialog), nullptr);
        parent = dialog->parentWidget();
        static_cast<QMessageBox*>(dialog)->buttons().front()->click();
    });
    platform::MessageDlg("Where am I?", platform::MsgKind::Information, platform::mbOK);
    return parent;
}

TEST_F(DialogOwnerTest, BoxesAndDialogsBelongToTheMainWindowOrTheDialogThatAsked)
{
    Start();
    Form().NewMenuClick();
    TypeText(Form().ActiveEditor(), "procedure Hello is begin null; end Hello;\n");
    platform::SetMessageResponder({});
    platform::SetDialogOverrides({});
    // Another window of the program is active, as the help window may be.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(ParentOfBoxShownNow(), &Form());

    QWidget* saveParent = nullptr;
    WhenModal([&saveParent](QWidget* dialog) {
        EXPECT_NE(qobject_cast<QFileDialog*>(dialog), nullptr);
        saveParent = dialog->parentWidget();
        static_cast<QDialog*>(dialog)->reject();
    });
    Form().ActiveEditor()->SaveAsMenuClick();
    EXPECT_EQ(saveParent, &Form()) << "the main window, not the editor inside it";

    QWidget* boxInOptions = nullptr;
    WhenModal([this, &boxInOptions](QWidget*) {
        boxInOptions = ParentOfBoxShownNow();
        Form().Options().reject();
    });
    Form().Frame().OptionsMenu->trigger();
    EXPECT_EQ(boxInOptions, &Form().Options());
}

TEST_F(DialogOwnerTest, TheMainWindowAndItsEditorGetTheFocusBackAfterAModalDialog)
{
    Start();
    Form().NewMenuClick();
    editor::TEditChild* child = Form().ActiveEditor();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
    ASSERT_EQ(QApplication::focusWidget(), child->Edit);
    platform::SetMessageResponder({});

    ParentOfBoxShownNow();
    Settle();
    EXPECT_EQ(QApplication::activeWindow(), &Form()) << "after a message box";
    EXPECT_EQ(QApplication::focusWidget(), child->Edit);

    WhenModal([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    Form().Frame().HelpAboutMenu->trigger();
    Settle();
    EXPECT_EQ(QApplication::activeWindow(), &Form()) << "after the About box";
    EXPECT_EQ(QApplication::focusWidget(), child->Edit);
    QTest::keyClicks(QApplication::focusWidget(), "x");
    EXPECT_EQ(TextOf(child), "x");
}

// A Find dialog closed after the user went on in another editor leaves the
// focus there; closed over its own editor, it gives that editor the focus.
TEST_F(DialogOwnerTest, AClosedFindDialogLeavesTheFocusInTheEditorInUse)
{
    Start();
    Form().NewMenuClick();
    editor::TEditChild* searched = Form().ActiveEditor();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
    platform::FindDialog& find = searched->Search().FindDialog();
    Form().ToolBar().FindCommand->trigger();
    ASSERT_TRUE(find.isVisible());
    Form().NewMenuClick();
    editor::TEditChild* inUse = Form().ActiveEditor();
    ASSERT_NE(inUse, searched);

    find.CancelButton->click();
    Settle();
    EXPECT_EQ(Form().ActiveEditor(), inUse);
    EXPECT_EQ(QApplication::focusWidget(), inUse->Edit);
    QTest::keyClicks(QApplication::focusWidget(), "x");
    EXPECT_EQ(TextOf(inUse), "x");
    EXPECT_EQ(TextOf(searched), "");

    Form().MdiArea()->setActiveSubWindow(searched);
    Form().ToolBar().FindCommand->trigger();
    find.CancelButton->click();
    Settle();
    EXPECT_EQ(Form().ActiveEditor(), searched);
    EXPECT_EQ(QApplication::focusWidget(), searched->Edit);
}

// Without a window manager nothing activates the main window when the help
// window closes: its shortcuts would do nothing until a click.
TEST_F(DialogOwnerTest, TheMainWindowAndItsEditorGetTheFocusBackWhenTheHelpWindowCloses)
{
    ASSERT_TRUE(QDir().mkpath(FilePath("share/kestrix/help")) && QDir().mkpath(FilePath("bin")));
    WriteFile("share/kestrix/help/index.html", "<html><body>Contents</body></html>");
    Start();
    Form().NewMenuClick();
    editor::TEditChild* child = Form().ActiveEditor();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));

    QTextBrowser* browser = platform::ShowHelpContentsFrom(&Form(), FilePath("bin"));
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(browser->window()));
    browser->window()->close();
    Settle();
    EXPECT_EQ(QApplication::activeWindow(), &Form());
    EXPECT_EQ(QApplication::focusWidget(), child->Edit);
}

}  // namespace
}  // namespace guitest
