// Opening and closing a project: the command line, File > Open Project...,
// the choice between two project files, the recent projects, the caption,
// and the project kept from one start to the next.
#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>

#include "ErrList/errors_window.h"
#include "tests/gui/main_form_fixture.h"

namespace guitest {
namespace {

// Checks which project the form holds after it is opened from the command line, a dialog, the
// recent list or the settings, and that a refused or cancelled opening leaves the old one in
// place. MakeProject lays down the smallest project file that names itself, and ProjectFile turns
// the open project into a path, empty when there is none. Menu items are looked up in the menu bar
// as it stands, because the File menu shown changes with the active window. Answers to dialogs are
// queued before the call that asks.
class ProjectOpenTest : public MainFormTest {
protected:
    // An empty project file in its own folder of the test's files.
    QString MakeProject(const QString& folder, const QString& name)
    {
        QDir().mkpath(FilePath(folder));
        return WriteFile(folder + "/" + name, "project " + QFileInfo(name).baseName().toUtf8() + " is\nend "
                                                  + QFileInfo(name).baseName().toUtf8() + ";\n");
    }
    QString ProjectFile()
    {
        // An empty string stands for no open project, so a comparison with a path fails plainly
        // and no null project is read.
        return Form().Project() ? QString::fromStdString(Form().Project()->file.string()) : QString();
    }
    // The File menu that stands in the menu bar now.
    QMenu* ShownFileMenu() { return Form().menuBar()->actions().at(0)->menu(); }
    // Searches by object name, not by text, in the menu shown at the moment of the call; fetch the
    // item anew after another window became active.
    QAction* ShownItem(const char* name) { return ShownFileMenu()->findChild<QAction*>(QLatin1String(name)); }
};

TEST_F(ProjectOpenTest, AProjectAndAFileOnTheCommandLineOpenBothAndTheCaptionNamesTheProject)
{
    const QString gpr = MakeProject("demo", "demo.gpr");
    const QString source = WriteFile("demo/main.adb", "procedure Main is begin null; end Main;\n");
    Start({gpr, source});
    EXPECT_EQ(ProjectFile(), gpr);
    EXPECT_EQ(Form().windowTitle(), "Kestrix - demo.gpr");
    ASSERT_NE(Form().ActiveEditor(), nullptr);
    EXPECT_EQ(Form().ActiveEditor()->FileName(), source);
    EXPECT_TRUE(ShownItem("CloseProjectMenu")->isEnabled()) << "the editor's own File menu";
    EXPECT_EQ(ShownItem("RecentProject1")->text(), "&5 " + gpr);

    // Closing needs no dialog here and takes effect before trigger returns, as the checks follow
    // at once.
    ShownItem("CloseProjectMenu")->trigger();
    EXPECT_FALSE(Form().Project());
    EXPECT_EQ(Form().windowTitle(), "Kestrix");
    EXPECT_FALSE(ShownItem("CloseProjectMenu")->isEnabled());
    EXPECT_TRUE(ShownItem("RecentProject1")->isVisible()) << "a closed project stays among the recent ones";
}

TEST_F(ProjectOpenTest, AFolderIsOpenedByTheProjectItHoldsAndACrateByItsManifest)
{
    const QString gpr = MakeProject("one", "one.gpr");
    Start({QFileInfo(gpr).path()});
    EXPECT_EQ(ProjectFile(), gpr);

    QDir().mkpath(FilePath("crate"));
    const QString manifest = WriteFile("crate/alire.toml", "name = \"crate\"\n");
    dialogs.ExpectOpen(manifest);
    Form().OpenProjectMenuClick();
    EXPECT_EQ(ProjectFile(), manifest) << "one project at a time";
    EXPECT_EQ(Form().Project()->kind, gnat::ProjectKind::AlireCrate);
    EXPECT_EQ(Form().windowTitle(), "Kestrix - crate/alire.toml");
    // The latest project comes first: the crate takes &5 and moves one.gpr down to &6.
    EXPECT_EQ(Form().MainMenu().RecentProjects[0]->text(), "&5 " + manifest);
    EXPECT_EQ(Form().MainMenu().RecentProjects[1]->text(), "&6 " + gpr);

    Form().MainMenu().RecentProjects[1]->trigger();
    EXPECT_EQ(ProjectFile(), gpr);
}

TEST_F(ProjectOpenTest, TwoProjectFilesInAFolderAskWhichOneAndCancelKeepsWhatWasOpen)
{
    MakeProject("two", "a.gpr");
    const QString b = MakeProject("two", "b.gpr");
    // Queued before Start, because the folder on the command line makes the form ask while it
    // starts. Index 1 picks the second name, b.gpr.
    dialogs.ExpectChoice({"a.gpr", "b.gpr"}, 1);
    Start({FilePath("two")});
    EXPECT_EQ(ProjectFile(), b);

    // No index stands for Cancel. OpenProject then returns false, and b.gpr must still be open.
    dialogs.ExpectChoice({"a.gpr", "b.gpr"}, std::nullopt);
    EXPECT_FALSE(Form().OpenProject(FilePath("two")));
    EXPECT_EQ(ProjectFile(), b) << "a cancelled choice keeps the open project";
    Form().Frame().ErrorsMenu->trigger();
    EXPECT_EQ(ShownFileMenu(), Form().ErrorsWindow()->MainMenu.FileMenu);
    EXPECT_TRUE(ShownItem("CloseProjectMenu")->isEnabled()) << "the Error messages window's File menu";
}

TEST_F(ProjectOpenTest, WhatIsNoProjectIsReportedAndChangesNothing)
{
    const QString gpr = MakeProject("p", "p.gpr");
    const QString source = WriteFile("p/x.adb", "procedure X is begin null; end X;\n");
    Start({gpr});
    struct Case {
        QString name;
        QString message;
    };
    const QString empty = FilePath("empty");
    QDir().mkpath(empty);
    // The three ways to fail: a folder without a project, a path that does not exist, and a file
    // that exists but is of another kind. p.gpr is checked after each, so one case cannot hide the
    // damage of another.
    for (const Case& c : {Case{empty, "No GNAT project or Alire crate in " + empty},
                          Case{FilePath("gone.gpr"), "Cannot find project " + FilePath("gone.gpr")},
                          Case{source, source + " is not a GNAT project file (.gpr) or an Alire crate (alire.toml)"}}) {
        dialogs.ExpectError(c.message);
        EXPECT_FALSE(Form().OpenProject(c.name)) << c.name.toStdString();
        EXPECT_EQ(ProjectFile(), gpr) << c.name.toStdString();
    }
}

TEST_F(ProjectOpenTest, TheOpenProjectIsOpenedAgainAtTheNextStartAndOneGoneIsDroppedWithAWord)
{
    const QString gpr = MakeProject("keep", "keep.gpr");
    Start({gpr});
    // The settings file is read only after the form has closed, when the open project has been
    // stored.
    ASSERT_TRUE(CloseMainForm());
    QSettings stored(SettingsPath(), QSettings::IniFormat);
    EXPECT_EQ(stored.value("Projects/Open").toString(), gpr);
    EXPECT_EQ(stored.value("Projects/Recent1").toString(), gpr);

    // No argument is given, so the project can only come from the stored settings.
    Start();
    EXPECT_EQ(ProjectFile(), gpr);
    EXPECT_EQ(Form().windowTitle(), "Kestrix - keep.gpr");
    ASSERT_TRUE(CloseMainForm());

    // Removed while no form is open, so the next start finds a stored path that leads nowhere.
    ASSERT_TRUE(QFile::remove(gpr));
    dialogs.ExpectWarning("The project " + gpr + " open at the last close is gone and is no longer open");
    Start();
    EXPECT_FALSE(Form().Project());
    EXPECT_EQ(Form().MainMenu().RecentProjects[0]->text(), "&5 " + gpr);
    ASSERT_TRUE(CloseMainForm());
    QSettings after(SettingsPath(), QSettings::IniFormat);
    // The key itself must be gone, so a further start has no project to look for and nothing to
    // warn about. The recent entry stays, even though its file no longer exists.
    EXPECT_FALSE(after.contains("Projects/Open"));
    EXPECT_EQ(after.value("Projects/Recent1").toString(), gpr);
}

}  // namespace
}  // namespace guitest
