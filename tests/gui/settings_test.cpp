// Settings read at start-up and written at close.
#include <random>
#include <sys/stat.h>

#include <QAction>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>

#include "tests/gui/main_form_fixture.h"

namespace guitest {
namespace {

using SettingsTest = MainFormTest;

// Starts the main window on a prepared settings file, or on none, and checks what it takes over
// and what it leaves behind at close. The file must be written before Start, because settings are
// read there, and looked at after CloseMainForm, because that is when they are stored. The tests
// go from defaults through odd, extreme and unreadable contents to the list of recent files, then
// to stores that cannot be used, the error log and a refused close. Boxes are scripted through
// dialogs just before the step expected to show them, so one shown earlier counts as a failure.
TEST_F(SettingsTest, FirstStartUsesTheDefaultsAndTheCloseWritesEveryValue)
{
    Start();
    EXPECT_EQ(Form().windowTitle(), "Kestrix");
    EXPECT_EQ(Form().SharedEditorSettings().font.family(), "Courier");
    EXPECT_EQ(Form().SharedEditorSettings().font.pointSize(), 10);
    EXPECT_TRUE(Form().SharedEditorSettings().font.fixedPitch());
    EXPECT_EQ(Form().SharedEditorSettings().tabSize, 2);
    EXPECT_TRUE(Form().SharedEditorSettings().useTabs);
    EXPECT_EQ(Form().SharedEditorSettings().IndentUnit(), "\t");
    EXPECT_FALSE(Form().MainMenu().Separator3->isVisible());
    for (QAction* item : Form().Children().RecentItems())
        EXPECT_FALSE(item->isVisible());
    const QRect screen = Form().screen()->availableGeometry();
    EXPECT_EQ(Form().size(), QSize(screen.width() * 3 / 4, screen.height() * 3 / 4)) << "three quarters of the screen";
    // On a free area of 800 by 600 at 0,0 the window is 600 by 450 and stands at (800 - 600) / 2 =
    // 100 and (600 - 450) / 2 = 75.
    EXPECT_EQ(Form().pos(), QPoint(screen.x() + (screen.width() - Form().width()) / 2,
                                   screen.y() + (screen.height() - Form().height()) / 2))
        << "centred";

    const QString file = WriteFile("a.adb", "procedure A is begin null; end A;\n");
    ASSERT_NE(Form().Children().OpenChild(file), nullptr);
    ASSERT_TRUE(CloseMainForm());
    QSettings stored(SettingsPath(), QSettings::IniFormat);
    for (const char* name : {"Top", "Left", "Width", "Height", "TabSize", "UseTabs", "FontName", "FontSize"})
        EXPECT_TRUE(stored.contains(QStringLiteral("Settings/") + name)) << name;
    EXPECT_EQ(stored.value("Settings/TabSize").toString(), "2");
    // The flag is stored as a number, "1", and not as "true"; the stored cases below show that
    // text which is no number falls back to the default.
    EXPECT_EQ(stored.value("Settings/UseTabs").toString(), "1");
    EXPECT_EQ(stored.value("Settings/FontName").toString(), "Courier");
    EXPECT_EQ(stored.value("Settings/FontSize").toString(), "10");
    stored.beginGroup("Files");
    // One file was opened, so one entry is written; the unused places in the list leave no empty
    // keys.
    EXPECT_EQ(stored.childKeys(), QStringList{"MRU1"});
    EXPECT_EQ(stored.value("MRU1").toString(), file);
}

// One settings text and what must come of it: the tab size, the flag, and the unit of indentation
// that follows from the two.
struct StoredCase {
    const char* name;
    const char* ini;
    int tabSize;
    bool useTabs;
    const char* indentUnit;
    // Prints the case's name; googletest would otherwise show the bytes of the struct, pointers
    // included.
    friend void PrintTo(const StoredCase& c, std::ostream* out) { *out << c.name; }
};

class StoredValuesTest : public MainFormTest, public ::testing::WithParamInterface<StoredCase> {};

// Checks the unit as well as the two values, since it is made from both: a tab when the flag is
// set, otherwise as many blanks as the tab size.
TEST_P(StoredValuesTest, ReadAsTheStoreSays)
{
    WriteSettingsFile(GetParam().ini);
    Start();
    EXPECT_EQ(Form().SharedEditorSettings().tabSize, GetParam().tabSize);
    EXPECT_EQ(Form().SharedEditorSettings().useTabs, GetParam().useTabs);
    EXPECT_EQ(Form().SharedEditorSettings().IndentUnit(), GetParam().indentUnit);
}

// 0x10 reads as 16, and abc and yes give way to the defaults 2 and true. Any number but 0 sets the
// flag, so 7 does. UseTabs=0 with TabSize=3 gives three blanks. The names become part of the test
// names, where googletest allows letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredValuesTest,
    ::testing::Values(StoredCase{"hexadecimal_tab_size", "[Settings]\nTabSize=0x10\n", 16, true, "\t"},
                      StoredCase{"tab_size_not_a_number", "[Settings]\nTabSize=abc\n", 2, true, "\t"},
                      StoredCase{"blanks_of_tab_size", "[Settings]\nTabSize=3\nUseTabs=0\n", 3, false, "   "},
                      StoredCase{"flag_any_non_zero_number", "[Settings]\nUseTabs=7\nTabSize=4\n", 4, true, "\t"},
                      StoredCase{"flag_not_a_number", "[Settings]\nUseTabs=yes\n", 2, true, "\t"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, StoredFontAndPlacementAreUsed)
{
    // Left is given in hexadecimal: 0x1e is 16 + 14 = 30, the x expected below.
    WriteSettingsFile("[Settings]\nFontName=Liberation Mono\nFontSize=14\nTop=40\nLeft=0x1e\nWidth=700\nHeight=500\n");
    Start();
    EXPECT_EQ(Form().SharedEditorSettings().font.family(), "Liberation Mono");
    EXPECT_EQ(Form().SharedEditorSettings().font.pointSize(), 14);
    EXPECT_EQ(Form().y(), 40);
    EXPECT_EQ(Form().x(), 30);
    EXPECT_EQ(Form().width(), 700);
    EXPECT_EQ(Form().height(), 500);
}

TEST_F(SettingsTest, ExtremeStoredValuesAreBroughtOntoTheScreen)
{
    // The largest and smallest 32-bit values, with the height's minimum written in hexadecimal, so
    // that sums and products made from them before they are limited would overflow.
    WriteSettingsFile("[Settings]\nTop=2147483647\nLeft=-2147483648\nWidth=2147483647\nHeight=-0x80000000\n"
                      "FontSize=2147483647\n");
    Start();
    const QRect desktop = Form().screen()->availableVirtualGeometry();
    // The frame around the window is the window system's; the window's own
    // size and its top-left corner are ours.
    EXPECT_TRUE(desktop.contains(Form().pos())) << Form().x() << "," << Form().y();
    EXPECT_LE(Form().width(), desktop.width());
    // QRect::bottom() is the last row inside the rectangle, top + height - 1, so the edge just
    // below it is bottom() + 1.
    EXPECT_LE(Form().y() + Form().height(), desktop.bottom() + 1) << Form().y() << " + " << Form().height();
    const int fontSize = Form().SharedEditorSettings().font.pointSize();
    EXPECT_GE(fontSize, 1);
    // Points become pixels by dpi / 72: at 96 dpi, 72 points are 96 pixels. A line of text may
    // thus be no taller than the desktop, with one pixel allowed for rounding.
    EXPECT_LE(fontSize * Form().screen()->logicalDotsPerInchY() / 72, desktop.height() + 1);
}

TEST_F(SettingsTest, ASettingsFileOfRandomBytesReadsAsDefaultsAndIsReplacedWithoutAWarning)
{
    // A fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(1);
    QByteArray noise;
    for (int i = 0; i < 4096; ++i)
        noise.append(char(random()));
    WriteSettingsFile(noise);
    // Note: no reader of this process may look at the file before the
    // program does: Qt's readers share what they read of a file, and the
    // program's would then not learn that the file is no settings file.
    Start();
    EXPECT_EQ(Form().SharedEditorSettings(), platform::EditorSettings{});
    EXPECT_FALSE(Form().MainMenu().Separator3->isVisible());
    ASSERT_TRUE(CloseMainForm());  // a warning box here would fail the test
    // Read as text: this process's settings reader still remembers the noise.
    const QByteArray text = SettingsFileText();
    EXPECT_TRUE(text.startsWith("[Settings]\n")) << text.left(40).toStdString();
    EXPECT_TRUE(text.contains("\nTabSize=2\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("\nFontName=Courier\n")) << text.toStdString();
    // These are the eight keys that the first test lists. No file was opened, so no recent entry
    // adds to them, and an '=' left over from the noise would raise the count.
    EXPECT_EQ(text.count('='), 8) << "only the values this run wrote";
}

TEST_F(SettingsTest, OnlyMru3FilledBecomesTheFirstEntryAndTheCloseLeavesMru3)
{
    const QString file = WriteFile("a.adb", "procedure A is begin null; end A;\n");
    // Places 1 and 2 are missing, so the list has to close up on reading for this file to come
    // first.
    WriteSettingsFile("[Files]\nMRU3=" + file.toUtf8() + "\n");
    Start();
    EXPECT_TRUE(Form().MainMenu().Separator3->isVisible());
    EXPECT_TRUE(Form().Children().RecentItems()[0]->isVisible());
    EXPECT_EQ(Form().Children().RecentItems()[0]->text(), "&1 " + file);
    EXPECT_FALSE(Form().Children().RecentItems()[1]->isVisible());
    ASSERT_TRUE(CloseMainForm());
    QSettings stored(SettingsPath(), QSettings::IniFormat);
    EXPECT_EQ(stored.value("Files/MRU1").toString(), file);
    // The close writes the entries it has and does not clear the places behind them, so the same
    // file now stands in the store twice.
    EXPECT_EQ(stored.value("Files/MRU3").toString(), file);
    EXPECT_FALSE(stored.contains("Files/MRU2"));
}

TEST_F(SettingsTest, AListClosedUpAtCloseShowsEachFileOnceAtTheNextStart)
{
    const QString a = WriteFile("a.adb", "procedure A is begin null; end A;\n");
    const QString b = WriteFile("b.adb", "procedure B is begin null; end B;\n");
    // At start the list closes up to a, b. The close writes them as MRU1 and MRU2 and leaves MRU4
    // as it was, so the store then holds a, b and b again. The second start has to drop the
    // repeated b, or it would show up as a third entry.
    WriteSettingsFile("[Files]\nMRU2=" + a.toUtf8() + "\nMRU4=" + b.toUtf8() + "\n");
    Start();
    ASSERT_TRUE(CloseMainForm());
    Start();
    EXPECT_EQ(Form().Children().RecentItems()[0]->text(), "&1 " + a);
    EXPECT_EQ(Form().Children().RecentItems()[1]->text(), "&2 " + b);
    EXPECT_FALSE(Form().Children().RecentItems()[2]->isVisible());
}

TEST_F(SettingsTest, ASettingsFileThatCannotBeWrittenIsReported)
{
    // The settings directory's place taken by a plain file.
    const QString blocked = WriteFile("blocked", "not a directory");
    // Set before Start so that the window looks for its settings under this path; a plain file
    // there cannot hold a folder, which gives the reason "Not a directory".
    qputenv("XDG_CONFIG_HOME", blocked.toLocal8Bit());
    Start();
    // Scripted after Start, so the start itself has to pass without a box. The close reports the
    // failure and still goes through.
    dialogs.ExpectMessage("Cannot save the settings in \"" + blocked + "/Kestrix/Kestrix.conf\": Not a directory",
                          platform::MsgKind::Warning, platform::mbOK, platform::MsgResult::OK);
    EXPECT_TRUE(CloseMainForm());
}

// Reading a FIFO would wait for a writer before any window shows; it is
// read as no settings, told once, and stays a FIFO.
TEST_F(SettingsTest, ASettingsFileThatIsAFifoIsToldOnceAndLeftAlone)
{
    // In place before Start, and so is the warning below, since the box is shown while the window
    // starts.
    ASSERT_EQ(::mkfifo(QFile::encodeName(SettingsPath()).constData(), 0600), 0);
    dialogs.ExpectWarning("Cannot read the settings in \"" + SettingsPath() +
                          "\": Not a regular file. Kestrix starts with the default settings and will not save them there.");
    Start();
    EXPECT_EQ(Form().SharedEditorSettings(), platform::EditorSettings{});
    ASSERT_TRUE(CloseMainForm());  // a second box here would fail the test
    // Something is still there and it is no regular file, so the close has not replaced it with a
    // settings file.
    EXPECT_TRUE(QFileInfo(SettingsPath()).exists());
    EXPECT_FALSE(QFileInfo(SettingsPath()).isFile());
}

TEST_F(SettingsTest, TheErrorLogExistsWhileRunningAndIsDeletedWithItsFolderAtClose)
{
    Start();
    const QString log = Form().ToolRunner().ErrorLogName;
    ASSERT_FALSE(log.isEmpty());
    // Both paths are kept in local variables, because they are needed after the window has closed.
    const QString folder = QFileInfo(log).path();
    EXPECT_TRUE(QFileInfo(folder).fileName().startsWith("Ada"));
    EXPECT_TRUE(QFile::exists(log));
    // Masks out the owner's rights and expects nothing to remain: neither the group nor others may
    // read, write or enter the folder.
    EXPECT_EQ(QFile::permissions(folder) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup |
                                            QFile::WriteOther | QFile::ExeGroup | QFile::ExeOther),
              QFile::Permissions());
    ASSERT_TRUE(CloseMainForm());
    EXPECT_FALSE(QFile::exists(log));
    EXPECT_FALSE(QFileInfo::exists(folder));
}

// Refused at once, with the reason in the status bar: asking about the
// edits first would only be asked again at the next Exit.
TEST_F(SettingsTest, CloseDuringACompilerRunIsRefusedSayingWhyAndAsksNothing)
{
    Start();
    auto* child = Form().Children().OpenChild(WriteFile("a.adb", "procedure A is begin null; end A;\n"));
    // An unsaved edit, so that an ordinary close would have a question to ask.
    child->Edit->insertPlainText("-- x\n");
    int closedSignals = 0;
    QObject::connect(&Form(), &idemain::TMainForm::Closed, [&closedSignals] { ++closedSignals; });
    // The checks run while the compiler is at work. No question is scripted yet, so one asked here
    // would fail the test, and a refused close must not have written the settings either.
    DuringACompilerRun(child, [&] {
        EXPECT_FALSE(CloseMainForm());
        EXPECT_EQ(Form().statusBar()->currentMessage(), "Kestrix cannot close while the compiler runs");
        EXPECT_EQ(closedSignals, 0);
        EXPECT_FALSE(QFile::exists(SettingsPath()));
    });
    // With the compiler done the same close asks about the edit; No discards it and the window
    // closes, sending the signal once in all.
    dialogs.ExpectCloseQuestion(child->windowTitle(), platform::MsgResult::No);
    EXPECT_TRUE(CloseMainForm());
    EXPECT_EQ(closedSignals, 1) << "the program ends even with the help window open";
}

}  // namespace
}  // namespace guitest
