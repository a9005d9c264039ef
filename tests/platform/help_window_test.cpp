// The help window: finding the pages, showing them and moving between them.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "platform/help/help_location.h"
#include "platform/help/help_window.h"
#include "tests/support/offscreen_app.h"
#include "tests/support/qt_printers.h"

namespace {

using platform::HelpContentsPath;
using platform::ShowHelpContentsFrom;

// Both cases are plain path arithmetic: neither "bin" directory has to exist for the answer.
TEST(HelpLocation, ContentsPageLiesInTheShareDirectoryBesideTheProgramsOwn)
{
    EXPECT_EQ(HelpContentsPath("/usr/bin"), "/usr/share/kestrix/help/index.html");
    // A trailing slash must not count as a further level: "build/bin/" still gives the share
    // directory of "build", not one inside "bin".
    EXPECT_EQ(HelpContentsPath("/home/ada/kestrix/build/bin/"),
              "/home/ada/kestrix/build/share/kestrix/help/index.html");
}

// A program directory with two small help pages linked to each other.
class HelpWindowTest : public testing::Test {
protected:
    // A fatal failure here, even one inside WritePage, makes GoogleTest skip the test body, so the
    // tests can rely on both pages being there.
    void SetUp() override
    {
        QDir root(dir_.path());
        ASSERT_TRUE(root.mkpath("bin") && root.mkpath("share/kestrix/help"));
        // The titles differ because the tests read them back, "Contents" in the window title and
        // "Editing" as the document title.
        WritePage("index.html", "<html><head><title>Contents</title></head>"
                                "<body><a href=\"editing.html\">Editing</a></body></html>");
        WritePage("editing.html", "<html><head><title>Editing</title></head>"
                                  "<body><a href=\"index.html\">Contents</a></body></html>");
    }

    QString ProgramDir() const { return dir_.filePath("bin"); }

    // Returns void because the ASSERT macros need it. The file is flushed and closed when page
    // goes out of scope, so the page is complete on return.
    void WritePage(const QString& name, const QByteArray& html) const
    {
        QFile page(dir_.filePath("share/kestrix/help/" + name));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write(html);
    }

    // Looks through all actions below the browser's top-level window and compares the whole text,
    // mnemonic included: "&Back" matches, "Back" does not.
    static void Trigger(QTextBrowser* browser, const QString& text)
    {
        for (QAction* action : browser->window()->findChildren<QAction*>()) {
            if (action->text() == text) {
                // Triggering a disabled action does nothing, which would show up later only as a
                // wrong page, so the state is checked first.
                ASSERT_TRUE(action->isEnabled()) << text.toStdString();
                action->trigger();
                return;
            }
        }
        FAIL() << "no action " << text.toStdString();
    }

    // Gives the last part of the URL only, so comparisons do not depend on the temporary
    // directory's name.
    static QString Page(const QTextBrowser* browser) { return browser->source().fileName(); }

private:
    QTemporaryDir dir_;
};

TEST_F(HelpWindowTest, OpensAtTheContentsAndFollowsLinksBackAndForth)
{
    QWidget mainWindow;
    QTextBrowser* browser = ShowHelpContentsFrom(&mainWindow, ProgramDir());
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->window()->isVisible());
    EXPECT_TRUE(browser->window()->isWindow());
    EXPECT_EQ(Page(browser), "index.html");
    EXPECT_EQ(browser->window()->windowTitle(), "Kestrix Help: Contents");

    // Resolves the relative name against the current page, as for a clicked link. Going through
    // setSource also enters the page in the browser's history, which Back and Forward need.
    browser->setSource(browser->source().resolved(QUrl("editing.html")));
    EXPECT_EQ(browser->documentTitle(), "Editing");
    Trigger(browser, "&Back");
    EXPECT_EQ(Page(browser), "index.html");
    Trigger(browser, "&Forward");
    EXPECT_EQ(Page(browser), "editing.html");
    // By now the history has been walked from index to editing, back and forward again, so the
    // browser is on editing.html and Contents has to move it.
    Trigger(browser, "&Contents");
    EXPECT_EQ(Page(browser), "index.html");
}

TEST_F(HelpWindowTest, IsReusedAndBroughtBackAtTheContents)
{
    QWidget mainWindow;
    QTextBrowser* first = ShowHelpContentsFrom(&mainWindow, ProgramDir());
    ASSERT_NE(first, nullptr);
    // Leaves the contents page first; otherwise finding index.html after the second call would
    // prove nothing.
    first->setSource(first->source().resolved(QUrl("editing.html")));
    first->window()->close();
    QTextBrowser* second = ShowHelpContentsFrom(&mainWindow, ProgramDir());
    EXPECT_EQ(second, first);
    EXPECT_TRUE(second->window()->isVisible());
    EXPECT_EQ(Page(second), "index.html");
    // Qt counts a minimized window as visible, so isVisible could not tell whether the window was
    // restored.
    second->window()->showMinimized();
    ShowHelpContentsFrom(&mainWindow, ProgramDir());
    EXPECT_FALSE(second->window()->isMinimized());
}

TEST_F(HelpWindowTest, EscAndCtrlWCloseIt)
{
    QWidget mainWindow;
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        // In the second round this call also brings back the window that Escape closed.
        QTextBrowser* browser = ShowHelpContentsFrom(&mainWindow, ProgramDir());
        ASSERT_NE(browser, nullptr);
        // Shortcuts are matched against the active window, so keys sent before activation could be
        // lost.
        ASSERT_TRUE(QTest::qWaitForWindowActive(browser->window()));
        QTest::keySequence(browser, key);
        EXPECT_FALSE(browser->window()->isVisible()) << key.toString().toStdString();
    }
}

TEST_F(HelpWindowTest, AMissingContentsPageIsReportedOnTheWindowThatAsked)
{
    // Only index.html goes; the folder and editing.html stay, so the message has to be about the
    // page itself.
    QFile::remove(HelpContentsPath(ProgramDir()));
    QWidget mainWindow;
    mainWindow.show();
    // topLevelWidgets includes hidden widgets, so a help window that was made but not shown would
    // raise the count too.
    const int windowsBefore = QApplication::topLevelWidgets().size();
    QString text;
    const QWidget* parent = nullptr;
    QTimer answer;
    answer.setSingleShot(true);
    // The message box is modal and holds up ShowHelpContentsFrom until it is answered. The timer
    // is therefore set before the call, and fires from the box's own event loop.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr) << "no message box";
        // Text and parent are copied out while the box is still open, and compared after the call
        // has returned.
        text = box->text();
        parent = box->parentWidget();
        box->button(QMessageBox::Ok)->click();
    });
    answer.start(0);
    EXPECT_EQ(ShowHelpContentsFrom(&mainWindow, ProgramDir()), nullptr);
    // Built without HelpContentsPath, so the message is checked against a folder worked out
    // separately.
    const QString folder = QDir::cleanPath(ProgramDir() + "/../share/kestrix/help");
    EXPECT_EQ(text, "The help pages cannot be found: there is no \"index.html\" in \"" + folder + "\"");
    EXPECT_EQ(parent, &mainWindow);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore) << "a help window was made";
}

}  // namespace
