#include <gtest/gtest.h>

#include <QFile>
#include <QListWidget>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "ErrList/caret_place.h"
#include "ErrList/errors_window.h"
#include "menus/child_host.h"
#include "menus/file_edit_menus.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/offscreen_app.h"
#include "tests/support/qt_printers.h"

namespace {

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
        errors = new errlist::TErrors(host);
        area.addSubWindow(errors);
        area.show();
        errors->show();
        errors->PlaceInArea(area.viewport()->size());
    }
    void TearDown() override { dialogs.VerifyAllSeen(); }

    void DoubleClickRow(int row)
    {
        QListWidget* list = errors->ListBox;
        const QRect place = list->visualItemRect(list->item(row));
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
    EXPECT_EQ(errors->geometry(), QRect(1, area.viewport()->height() - 122, area.viewport()->width() - 2, 120));
}

TEST_F(ErrorsWindowTest, ADoubleClickAsksForThePlaceTheLineNames)
{
    errors->SetLines({"gnatmake: \"hello.adb\" compilation error", "Hello.adb:3:20: error: missing \";\"",
                      "/lib/p.ads(4) : 2 bad"},
                     "/src/");
    ASSERT_EQ(errors->ListBox->count(), 3);
    QSignalSpy asked(errors, &errlist::TErrors::PlaceRequested);

    DoubleClickRow(1);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], (QList<QVariant>{QStringLiteral("/src/Hello.adb"), 3, 20}));

    DoubleClickRow(2);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1], (QList<QVariant>{QStringLiteral("/lib/p.ads"), 4, 2}));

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
    dialogs.ExpectError("'3x' is not a valid integer value");
    DoubleClickRow(0);
    EXPECT_TRUE(asked.isEmpty());
}

struct CaretCase {
    int line;
    int column;
    int position;
};

TEST(PlaceCaretTest, GoesToTheLineAndColumnWithTabsEveryEightColumns)
{
    QPlainTextEdit edit;
    edit.setPlainText(QStringLiteral("procedure X is\n\tY : Integer;\nbegin\n   null;\nend X;"));
    const CaretCase cases[] = {
        {1, 1, 0},     {1, 11, 10},  // line 1: no offset before the walk
        {2, 9, 16},    {2, 5, 16},   // the TAB covers columns 1 to 8
        {2, 10, 17},   {4, 4, 38},   //
        {4, 99, 43},                 // beyond its end: the end of the line
        {0, 7, 0},     {-2, 1, 0},   // below the text: the first line's start
        {9, 7, 44},                  // above it: the last line's start
    };
    for (const CaretCase& c : cases) {
        errlist::PlaceCaret(edit, c.line, c.column);
        EXPECT_EQ(edit.textCursor().position(), c.position) << "line " << c.line << " column " << c.column;
        EXPECT_FALSE(edit.textCursor().hasSelection());
    }
}

TEST(LastSameFileTest, MatchesTheExactFileThroughLinksAndDotDot)
{
    QTemporaryDir dir;
    const QString hello = dir.filePath("hello.adb");
    QFile(hello).open(QIODevice::WriteOnly);
    QFile(dir.filePath("Hello.adb")).open(QIODevice::WriteOnly);
    QDir().mkdir(dir.filePath("sub"));
    ASSERT_TRUE(QFile::link(hello, dir.filePath("link.adb")));

    const QStringList editors = {hello, dir.filePath("Hello.adb"), "", dir.filePath("link.adb"), dir.filePath("other.adb")};
    EXPECT_EQ(errlist::LastSameFile(editors, dir.filePath("sub/../hello.adb")), 3);  // the last match wins
    EXPECT_EQ(errlist::LastSameFile(editors, dir.filePath("Hello.adb")), 1);        // case counts
    EXPECT_EQ(errlist::LastSameFile(editors, dir.filePath("HELLO.ADB")), -1);
    EXPECT_EQ(errlist::LastSameFile(editors, dir.filePath("./other.adb")), 4);     // not on disk yet
}

}  // namespace
