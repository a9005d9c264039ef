// The About box: its texts, its frame and its modal showing.
#include <gtest/gtest.h>

#include <iterator>

#include <QLabel>
#include <QScreen>
#include <QTimer>

#include "AboutDlg/about_box.h"
#include "AboutDlg/about_texts.h"
#include "tests/support/offscreen_app.h"
#include "tests/support/qt_printers.h"

namespace {

// A missing label gives a marker text with its name, so the comparison fails readably instead of
// dereferencing null.
QString LabelText(const TAbout& about, const char* name)
{
    const auto* label = about.findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("<no label %1>").arg(name);
}

TEST(AboutTexts, BuiltWithNamesCompilerAndQt)
{
    // The running Qt version is named only when it differs from the one built with.
    EXPECT_EQ(aboutdlg::BuiltWithText("GCC 12.2.0", "6.4.2", "6.4.2"), "Built with GCC 12.2.0 and Qt 6.4.2");
    EXPECT_EQ(aboutdlg::BuiltWithText("GCC 12.2.0", "6.4.2", "6.5.1"),
              "Built with GCC 12.2.0 and Qt 6.4.2, running on Qt 6.5.1");
    EXPECT_EQ(aboutdlg::VersionText("0.1.0"), "(version 0.1.0)");
}

TEST(AboutBox, NamesProgramVersionMakersAndBuild)
{
    const TAbout about;
    EXPECT_EQ(about.windowTitle(), "About this program...");
    EXPECT_EQ(LabelText(about, "Title"), "Kestrix");
    EXPECT_EQ(LabelText(about, "Version"), "(version " KESTRIX_VERSION ")");
    EXPECT_EQ(LabelText(about, "ByLabel"), "by");
    EXPECT_EQ(LabelText(about, "Author"), "the Kestrix developers");
    // Only the start is compared, since the Qt versions that follow depend on the machine.
    EXPECT_TRUE(LabelText(about, "Compiler").startsWith("Built with " + aboutdlg::CompilerText() + " and Qt "));
    EXPECT_TRUE(LabelText(about, "IssueTracker").contains("issue tracker"));
    for (const QLabel* label : about.findChildren<QLabel*>())
        EXPECT_FALSE(label->text().contains('@')) << "no e-mail address: " << label->text().toStdString();
    const auto* icon = about.findChild<QLabel*>("AppIcon");
    // ASSERT ends the test here, as the next line dereferences icon.
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->pixmap().isNull());
}

TEST(AboutBox, TitleAndAuthorStandOutFromTheFormFont)
{
    const TAbout about;
    for (const char* name : {"Title", "Author"}) {
        const QFont font = about.findChild<QLabel*>(name)->font();
        EXPECT_TRUE(font.bold()) << name;
        // QFontInfo gives the size of the font really used, in pixels, whether the size was set in
        // points or pixels.
        EXPECT_GT(QFontInfo(font).pixelSize(), QFontInfo(about.font()).pixelSize()) << name;
    }
    EXPECT_TRUE(about.findChild<QLabel*>("Compiler")->font().italic());
}

TEST(AboutBox, HasAFixedFrameWithOnlyTheCloseBox)
{
    TAbout about;
    const Qt::WindowFlags flags = about.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Shown first, because the layout gives the labels their final geometry only then.
    about.show();
    EXPECT_EQ(about.minimumSize(), about.maximumSize());
    // Listed from top to bottom: each label is compared with the one before it, so the order here
    // matters.
    const char* column[] = {"Version", "ByLabel", "Author", "Address", "Compiler", "CommentsRequest", "IssueTracker"};
    for (size_t i = 1; i < std::size(column); ++i) {
        const QRect above = about.findChild<QLabel*>(column[i - 1])->geometry();
        const QRect below = about.findChild<QLabel*>(column[i])->geometry();
        // QRect::bottom() is top + height - 1: a label at 10 with height 20 ends at 29, so the
        // next may start at 29 or lower.
        EXPECT_LE(above.bottom(), below.top()) << column[i - 1] << " overlaps " << column[i];
        EXPECT_TRUE(about.rect().contains(below)) << column[i];
    }
    for (const QLabel* label : about.findChildren<QLabel*>()) {
        // A wrapped label's height depends on its actual width, which sizeHint() does not take
        // into account.
        const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
        EXPECT_GE(label->height(), needed) << label->objectName().toStdString() << " cuts its text off";
    }
    const QPoint screenCentre = about.screen()->availableGeometry().center();
    // One pixel in one direction is allowed, since centring an odd size in an even one rounds.
    EXPECT_LE((about.frameGeometry().center() - screenCentre).manhattanLength(), 1);
}

TEST(AboutBox, ShowsModallyUntilClosed)
{
    QWidget mainWindow;
    mainWindow.show();
    TAbout about(&mainWindow);
    EXPECT_FALSE(about.isVisible());
    // Set inside the callback, since the modal state exists only while exec() runs; it stays false
    // if the callback never fires.
    bool wasModal = false;
    // What the close box does: close the window, which ends exec().
    QTimer::singleShot(0, &about, [&] {
        wasModal = about.isVisible() && about.isModal() && QApplication::activeModalWidget() == &about;
        about.close();
    });
    // The zero timer fires in the event loop that exec() starts, so it must be queued before this
    // call, which otherwise would wait for a user. Closing a dialog rejects it.
    EXPECT_EQ(about.exec(), QDialog::Rejected);
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(about.isVisible());
}

}  // namespace
