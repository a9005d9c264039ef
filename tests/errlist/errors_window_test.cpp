/*
 * Drives the errors list inside an MDI area as a user would: a test gives it a tool's output lines
 * and a folder, then double-clicks, steps through the messages or presses keys. A line that
 * belongs to a place answers with PlaceRequested, carrying file, line, column and row, and signal
 * spies record it. Lines of the tool itself have no place, and stepping passes over them and over
 * continuations. The window's position, the icons and the clipboard are checked as well.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QIcon>
#include <QListView>
#include <QAction>
#include <QMdiArea>
#include <QSignalSpy>
#include <QTest>

#include "ErrList/errors_window.h"
#include "ErrList/message_list_model.h"
#include "menus/child_host.h"
#include "menus/file_edit_menus.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/offscreen_app.h"
#include "tests/support/qt_printers.h"

namespace {

// Fills in the host interface with handlers that do nothing, since the tests here work on the
// errors window alone. The fixture declares it ahead of area, so it is destroyed after the area
// and the window in it.
class NoHost : public platform::ChildHost {
public:
    NoHost() : menus(nullptr) {}
    void NewMenuClick() override {}
    void OpenMenuClick() override {}
    void SaveAllMenuClick() override {}
    void PrintSetupMenuClick() override {}
    void ExitMenuClick() override {}
    void MRUClick(const QAction*) override {}
    void OpenProjectMenuClick() override {}
    void CloseProjectMenuClick() override {}
    void RecentProjectClick(int) override {}
    const platform::FileEditMenus& MainFileEditMenus() const override { return menus; }
    platform::FileEditMenus menus;
};

class ErrorsWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        area.resize(600, 400);
        // Not deleted here: addSubWindow makes the area its owner.
        errors = new errlist::TErrors(host);
        area.addSubWindow(errors);
        area.show();
        errors->show();
        errors->PlaceInArea(area.viewport()->size());
    }
    void TearDown() override { dialogs.VerifyAllSeen(); }

    // visualRect is in viewport coordinates, so the events go to the viewport, not to the list.
    // The request counts in the tests also show that the single click sent first asks for nothing.
    void DoubleClickRow(int row)
    {
        QListView* list = errors->ListBox;
        const QRect place = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, place.center());
    }

    NoHost host;
    QMdiArea area;
    errlist::TErrors* errors = nullptr;
    guitest::ScriptedDialogs dialogs;
};

TEST_F(ErrorsWindowTest, SitsAlongTheBottomOfTheArea)
{
    // One pixel is left free at each side and two below: in a viewport 600 by 400 the window
    // stands at y 278 and ends at 398.
    EXPECT_EQ(errors->geometry(), QRect(1, area.viewport()->height() - 122, area.viewport()->width() - 2, 120));
}

TEST_F(ErrorsWindowTest, ADoubleClickAsksForThePlaceTheLineNames)
{
    errors->SetLines({"gnatmake: \"hello.adb\" compilation error", "Hello.adb:3:20: error: missing \";\"",
                      "/lib/p.ads(4) : 2 bad"},
                     "/src/");
    ASSERT_EQ(errors->ListBox->model()->rowCount(), 3);
    QSignalSpy asked(errors, &errlist::TErrors::PlaceRequested);

    DoubleClickRow(1);
    ASSERT_EQ(asked.size(), 1);
    // The relative name gets the folder put before it, while /lib/p.ads below is absolute and
    // stays as it is. The last value is the row.
    EXPECT_EQ(asked[0], (QList<QVariant>{QStringLiteral("/src/Hello.adb"), 3, 20, 1}));

    DoubleClickRow(2);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1], (QList<QVariant>{QStringLiteral("/lib/p.ads"), 4, 2, 2}));

    DoubleClickRow(0);  // a tool's own line names no place
    EXPECT_EQ(asked.size(), 2);
}

TEST_F(ErrorsWindowTest, WithoutASelectedLineNothingHappens)
{
    QSignalSpy asked(errors, &errlist::TErrors::PlaceRequested);
    errors->OnDoubleClick();
    errors->SetLines({"a.adb:1:1: error"}, "/src/");
    errors->ListBox->clearSelection();
    errors->OnDoubleClick();
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(ErrorsWindowTest, AFieldThatIsNotAnIntegerIsReportedByItsText)
{
    errors->SetLines({"hello.adb:3x:4: error"}, "/src/");
    QSignalSpy asked(errors, &errlist::TErrors::PlaceRequested);
    // Announced before the click, because the error comes up while the click is being handled.
    dialogs.ExpectError("'3x' is not a valid integer value");
    DoubleClickRow(0);
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(ErrorsWindowTest, NextAndPreviousMessageWalkThePlacedMessagesAndEnterJumps)
{
    errors->SetLines({"gnatmake: compiling", "r.adb:9:41: error: expected type", "r.adb:9:41: error: found type",
                      "   continued", "gnatmake: \"r.adb\" compilation error", "q.adb:2:3: warning: unused"},
                     "/src/");
    QSignalSpy asked(errors, &errlist::TErrors::PlaceRequested);
    QSignalSpy noMore(errors, &errlist::TErrors::NoMoreMessages);
    const auto current = [this] { return errors->ListBox->currentIndex().row(); };
    const QList<QVariant> atR{QStringLiteral("/src/r.adb"), 9, 41, 1};
    const QList<QVariant> atQ{QStringLiteral("/src/q.adb"), 2, 3, 5};

    errors->GoToMessage(gnat::Direction::Forward);
    EXPECT_EQ(current(), 1);
    errors->GoToMessage(gnat::Direction::Forward);  // over the continuation and the tool's line
    // Row 2 names the same place as row 1 and counts as part of that message, so the step goes
    // from 1 to 5.
    EXPECT_EQ(current(), 5);
    errors->GoToMessage(gnat::Direction::Forward);  // past the last: nothing moves
    EXPECT_EQ(current(), 5);
    EXPECT_EQ(noMore.size(), 1);
    errors->NextMessageItem->trigger();
    EXPECT_EQ(noMore.size(), 2);
    errors->PreviousMessageItem->trigger();
    // Back from 5, the step lands on the message's first line, row 1, and not on row 2.
    EXPECT_EQ(current(), 1);
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked[0], atR);
    EXPECT_EQ(asked[1], atQ);
    EXPECT_EQ(asked[2], atR);

    // A continuation line, by Enter, goes where its message's first line goes.
    errors->ListBox->setCurrentIndex(errors->ListBox->model()->index(3, 0));
    errors->ListBox->setFocus();
    QTest::keyClick(errors->ListBox, Qt::Key_Return);
    ASSERT_EQ(asked.size(), 4);
    EXPECT_EQ(asked[3], atR);
}

TEST_F(ErrorsWindowTest, EachKindOfLineHasItsIcon)
{
    errors->SetLines({"a.adb:1:1: error: e", "a.adb:2:1: warning: w", "a.adb:3:1: (style) s", "a.adb:4:1: info: i",
                      "gnatmake: done", "a.adb:1:1: error: continued"},
                     "/src/");
    // QIcon has no comparison of its own; copies of one icon share a cacheKey, so equal keys mean
    // the same icon.
    const auto icon = [this](int row) {
        return errors->ListBox->model()->index(row, 0).data(Qt::DecorationRole).value<QIcon>().cacheKey();
    };
    const auto none = errors->ListBox->model()->index(4, 0).data(Qt::DecorationRole);
    EXPECT_FALSE(none.isValid());
    EXPECT_NE(icon(0), icon(1));
    EXPECT_EQ(icon(1), icon(2));
    EXPECT_NE(icon(3), icon(0));
    EXPECT_NE(icon(3), icon(1));
    EXPECT_EQ(icon(5), icon(0));
}

TEST_F(ErrorsWindowTest, ALongLineIsShownCutAndCopiedWhole)
{
    const std::string line = "x.adb:1:1: warning: " + std::string(50000, 'a');
    gnat::OutputLines lines;
    lines.Append("short");
    lines.Append(line);
    errors->SetLines(lines, "/src/");
    const QModelIndex row = errors->ListBox->model()->index(1, 0);
    // The row shows the cut text, the limit plus one ellipsis, while the copy below has to hold
    // the whole line of 50,020 characters.
    EXPECT_EQ(row.data().toString().size(), errlist::kShownCharacters + 1);
    EXPECT_EQ(errors->ListBox->sizeHintForIndex(errors->ListBox->model()->index(0, 0)),
              errors->ListBox->sizeHintForIndex(row))
        << "every row is as wide as the longest";

    errors->ListBox->setCurrentIndex(row);
    errors->ListBox->setFocus();
    QTest::keyClick(errors->ListBox, Qt::Key_C, Qt::ControlModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    // The line is plain ASCII, so its bytes and the characters copied are equal in number.
    EXPECT_EQ(copied.size(), qsizetype(line.size()));
    EXPECT_TRUE(copied == QString::fromStdString(line));
}

}  // namespace
