// The source jump's two steps: which open editor holds a file, and where
// the caret goes for a line and a GNAT column.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include "IDEmain/source_jump.h"

namespace {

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
        idemain::PlaceCaret(edit, c.line, c.column);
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
    EXPECT_EQ(idemain::LastSameFile(editors, dir.filePath("sub/../hello.adb")), 3);  // the last match wins
    EXPECT_EQ(idemain::LastSameFile(editors, dir.filePath("Hello.adb")), 1);        // case counts
    EXPECT_EQ(idemain::LastSameFile(editors, dir.filePath("HELLO.ADB")), -1);
    EXPECT_EQ(idemain::LastSameFile(editors, dir.filePath("./other.adb")), 4);     // not on disk yet
}

}  // namespace
