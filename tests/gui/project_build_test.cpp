// Building, compiling, jumping and running with a GNAT project and an
// Alire crate open, through the main window, with the real gprbuild and
// alr in a folder whose name holds a blank; the launcher runs the mains
// in the stand-in terminal.
#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QListView>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include "ErrList/errors_window.h"
#include "ErrList/message_list_model.h"
#include "IDEmain/source_jump.h"
#include "tests/gui/main_form_fixture.h"
#include "tests/support/launcher_support.h"

namespace guitest {
namespace {

const QByteArray kProject = "project Demo is\n"
                            "   for Source_Dirs use (\"src\", \"src/sub\");\n"
                            "   for Object_Dir use \"obj\";\n"
                            "   for Exec_Dir use \"bin\";\n"
                            "   for Main use (\"main.adb\", \"other.adb\");\n"
                            "end Demo;\n";
const QByteArray kHelperSpec = "package Helper is\n   procedure Hi (Who : String);\nend Helper;\n";
const QByteArray kHelperBody = "with Ada.Text_IO;\npackage body Helper is\n"
                               "   procedure Hi (Who : String) is\n   begin\n"
                               "      Ada.Text_IO.Put_Line (Who & \" ran\");\n   end Hi;\nend Helper;\n";
const QByteArray kBrokenBody = "package body Helper is\n"
                               "   procedure Hi (Who : String) is begin X := 1; end Hi;\nend Helper;\n";

class ProjectBuildTest : public MainFormTest {
protected:
    // Nothing here makes obj or bin, so a file found there later shows that the run made its
    // folder too. outside.adb lies beside demo.gpr, in neither of the two Source_Dirs, for the
    // test of a file that the project does not own.
    void SetUp() override
    {
        MainFormTest::SetUp();
        terminal_.SetEnvironment();
        QDir().mkpath(FilePath("my demo/src/sub"));
        WriteFile("my demo/demo.gpr", kProject);
        WriteFile("my demo/src/sub/helper.ads", kHelperSpec);
        WriteFile("my demo/src/sub/helper.adb", kHelperBody);
        WriteFile("my demo/src/main.adb", "with Helper;\nprocedure Main is\nbegin\n   Helper.Hi (\"main\");\nend Main;\n");
        WriteFile("my demo/src/other.adb", "with Helper;\nprocedure Other is\nbegin\n   Helper.Hi (\"other\");\nend Other;\n");
        WriteFile("my demo/outside.adb", "procedure Outside is\nbegin\n   null;\nend Outside;\n");
    }
    // The base class goes first, so the terminal's variables are still set while it works; then
    // they are removed, because the environment belongs to the process and would reach the tests
    // that follow.
    void TearDown() override
    {
        MainFormTest::TearDown();
        for (const char* name : {"KESTRIX_TERMINAL", "STANDIN_DIR"})
            ::unsetenv(name);
    }

    QString Demo(const QString& name) { return FilePath("my demo/" + name); }
    editor::TEditChild* Open(const QString& name) { return Form().Children().OpenChild(Demo(name)); }
    // Waits for the tool run before it returns, so callers may look at the listed lines and the
    // built files at once. For Run Program that covers the build only; the start of the main needs
    // AwaitProgram.
    void Trigger(QAction* command)
    {
        command->trigger();
        AwaitToolRun();
    }
    QStringList Lines()
    {
        const gnat::OutputLines& lines = Form().ToolRunner().ErrorLines;
        QStringList texts;
        for (std::size_t k = 0; k < lines.size(); ++k)
            texts << errlist::LineText(lines[k]);
        return texts;
    }
    // Double-clicks the listed line that starts with start.
    void DoubleClickLine(const QString& start)
    {
        // Works on the list's model and calls the window's handler directly, without mouse events.
        // The first row with a matching start wins, so start must be long enough to tell the lines
        // apart.
        QListView* list = Form().ErrorsWindow()->ListBox;
        const QAbstractItemModel* model = list->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString().startsWith(start)) {
                // OnDoubleClick takes no row, so the row has to be made current before the call.
                list->setCurrentIndex(model->index(row, 0));
                Form().ErrorsWindow()->OnDoubleClick();
                return;
            }
        }
        ADD_FAILURE() << "no line starts with " << start.toStdString();
    }
    // The active editor is on file, its caret at "Line L, Col C".
    void ExpectCaretAt(const QString& file, const QString& place)
    {
        // Guards the two uses of the editor below. A failed ASSERT leaves only this helper, and
        // the calling test goes on.
        ASSERT_NE(Form().ActiveEditor(), nullptr);
        EXPECT_EQ(Form().ActiveEditor()->FileName(), file);
        EXPECT_EQ(Form().CaretPlaceText(), place);
    }
    // The main starts once gprclean has named it, after the build.
    bool AwaitProgram()
    {
        return QTest::qWaitFor([&] { return Form().RunState().IsRunning(); }, 10000);
    }
    // Runs the active editor's main to its end; the terminal's output.
    std::string RunToEnd()
    {
        // One test runs three programs in turn. An earlier run's "Press RETURN" would end the wait
        // below too early, and its text could pass for this run's.
        terminal_.Forget();
        Trigger(Form().Frame().RunProgramMenu);
        // EXPECT and not ASSERT, since a fatal assertion needs a function that returns void and
        // this one returns the output.
        EXPECT_TRUE(AwaitProgram());
        EXPECT_TRUE(testsupport::WaitFor([&] { return terminal_.Output().find("Press RETURN") != std::string::npos; }))
            << terminal_.Output();
        const std::string output = terminal_.Output();
        // Answers the prompt so that the run can end; the output was copied before this. Waiting
        // until IsRunning is false lets the caller start the next run from a clean state.
        terminal_.Type("\n");
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Form().RunState().IsRunning(); }, 5000));
        return output;
    }

    testsupport::StandinTerminal terminal_{STANDIN_TERMINAL};
};

TEST_F(ProjectBuildTest, AnErrorInASubFolderIsListedWordForWordAndTheDoubleClickLandsOnIt)
{
    // The broken body is on disk before the form starts, so the first build meets it without any
    // edit.
    WriteFile("my demo/src/sub/helper.adb", kBrokenBody);
    Start({Demo("demo.gpr"), Demo("src/main.adb")});
    dialogs.ExpectInformation("There are errors");
    Trigger(Form().Frame().BuildProgramMenu);
    const QString error = Demo("src/sub/helper.adb") + ":2:41: error: \"X\" is undefined";
    EXPECT_TRUE(Lines().contains(error)) << Lines().join('\n').toStdString();
    EXPECT_TRUE(Lines().contains("gprbuild: *** compilation phase failed")) << Lines().join('\n').toStdString();
    // The tool's progress lines, such as "Compile" and the indented "   [" lines, must not stand
    // among the messages.
    for (const QString& line : Lines())
        EXPECT_FALSE(line.startsWith("Compile") || line.startsWith("   [")) << line.toStdString();

    DoubleClickLine(error);
    ExpectCaretAt(Demo("src/sub/helper.adb"), "Line 2, Col 41");

    // The double click made helper.adb the active editor. The right body is only typed there,
    // never written by the test, so the success of the next build also shows that the command
    // saved the editor's text first.
    TypeText(Form().ActiveEditor(), QString::fromUtf8(kHelperBody));
    dialogs.ExpectInformation("Program built successfully");
    Trigger(Form().Frame().BuildProgramMenu);
    EXPECT_TRUE(Lines().isEmpty()) << Lines().join('\n').toStdString();
    // Both names in the project's Main are linked, although neither main is in the active editor.
    EXPECT_TRUE(QFileInfo(Demo("bin/main")).isExecutable());
    EXPECT_TRUE(QFileInfo(Demo("bin/other")).isExecutable());
}

// The ALI files of a project build are in its object folder, and the
// sources they name in its source folders.
TEST_F(ProjectBuildTest, F12GoesToADeclarationInAnotherSourceFolderFromTheObjectFoldersAliFiles)
{
    Start({Demo("demo.gpr"), Demo("src/main.adb")});
    dialogs.ExpectInformation("Program built successfully");
    Trigger(Form().Frame().BuildProgramMenu);
    ASSERT_TRUE(QFileInfo::exists(Demo("obj/main.ali")));
    editor::TEditChild* main = Form().ActiveEditor();
    ASSERT_NE(main, nullptr);
    idemain::PlaceCaret(*main->Edit, 4, 11);  // on Hi of Helper.Hi
    QTest::keyClick(main->Edit, Qt::Key_F12);
    // The jump may finish after the key press returns, so the condition is polled for up to 20
    // seconds; the editor is tested for null on each try. On failure the status bar's message is
    // printed.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Form().ActiveEditor() && Form().ActiveEditor()->FileName() == Demo("src/sub/helper.ads"); }, 20000))
        << Form().statusBar()->currentMessage().toStdString();
    ExpectCaretAt(Demo("src/sub/helper.ads"), "Line 2, Col 14");
}

TEST_F(ProjectBuildTest, RunStartsTheActiveEditorsMainElseTheFirstBuildingItFirst)
{
    // Nothing is built yet, and no success box is queued as it is for Build Program: RunToEnd has
    // to build other.adb's program on its own.
    Start({Demo("demo.gpr"), Demo("src/other.adb")});
    EXPECT_NE(RunToEnd().find("other ran"), std::string::npos) << "built first, then run";
    Open("src/main.adb");
    EXPECT_NE(RunToEnd().find("main ran"), std::string::npos);
    // helper.adb is not in the project's Main list, so the list's first entry, main.adb, is run.
    Open("src/sub/helper.adb");
    EXPECT_NE(RunToEnd().find("main ran"), std::string::npos) << "no main: the first";
    EXPECT_EQ(Form().windowTitle(), "Kestrix - demo.gpr");
}

// Full Rebuild compiles what Build Program found up to date, and builds
// the project from a specification's editor as from any other.
TEST_F(ProjectBuildTest, FullRebuildCompilesEveryUnitAgain)
{
    Start({Demo("demo.gpr"), Demo("src/sub/helper.ads")});
    dialogs.ExpectInformation("Program built successfully");
    Trigger(Form().Frame().BuildProgramMenu);
    const QDateTime built = QFileInfo(Demo("obj/main.o")).lastModified();
    ASSERT_TRUE(built.isValid());
    // Puts the next builds at a later time than the first, so that a rewritten main.o would show a
    // newer time stamp in both comparisons below.
    QTest::qWait(20);
    dialogs.ExpectInformation("Program built successfully");
    Trigger(Form().Frame().BuildProgramMenu);
    EXPECT_EQ(QFileInfo(Demo("obj/main.o")).lastModified(), built) << "up to date";
    Trigger(Form().Frame().FullRebuildMenu);
    // No box is queued for Full Rebuild, so its success is read from the runner's flag.
    EXPECT_FALSE(Form().ToolRunner().CompileFailed);
    EXPECT_GT(QFileInfo(Demo("obj/main.o")).lastModified(), built);
}

// GNAT's time stamps are rounded to 2 seconds: each text is saved by the
// build right after the build that compiled the one before.
TEST_F(ProjectBuildTest, AnEditSavedRightAfterABuildIsBuiltByTheNext)
{
    Start({Demo("demo.gpr"), Demo("src/sub/helper.adb")});
    editor::TEditChild* helper = Form().ActiveEditor();
    ASSERT_NE(helper, nullptr);
    for (const QString word : {"one", "two", "three", "four"}) {
        // Puts the word in place of the expression, giving Put_Line ("one") in the first round. Hi
        // then ignores its parameter, and main prints just that word.
        TypeText(helper, QString::fromUtf8(kHelperBody).replace("Who & \" ran\"", "\"" + word + "\""));
        dialogs.ExpectInformation("Program built successfully");
        Trigger(Form().Frame().BuildProgramMenu);
        // Starts the built file directly, without the launcher, so the output is the program's
        // alone. A build that took the edit for up to date would leave the word of the round
        // before.
        QProcess main;
        main.start(Demo("bin/main"), {});
        ASSERT_TRUE(main.waitForFinished(10000));
        EXPECT_EQ(main.readAllStandardOutput(), word.toUtf8() + "\n");
    }
}

TEST_F(ProjectBuildTest, TheCaptionSaysTheProgramRunsAfterTheProject)
{
    Start({Demo("demo.gpr"), Demo("src/main.adb")});
    terminal_.Forget();
    Trigger(Form().Frame().RunProgramMenu);
    // The RETURN that the terminal asks for is not typed here, so the run lasts until Halt
    // Program. The caption after the halt is read with no wait, so the command must set it before
    // it returns.
    ASSERT_TRUE(AwaitProgram());
    EXPECT_EQ(Form().windowTitle(), "Kestrix - demo.gpr - [Running]");
    Form().Frame().HaltProgramMenu->trigger();
    EXPECT_EQ(Form().windowTitle(), "Kestrix - demo.gpr");
}

// helper.ads has a body, so GNAT makes no code for it: only -gnatc passes.
TEST_F(ProjectBuildTest, CompileFileCompilesASpecABodyAndAFileOutsideTheSources)
{
    Start({Demo("demo.gpr"), Demo("src/sub/helper.ads")});
    dialogs.ExpectInformation("Compilation completed successfully");
    Trigger(Form().Frame().CompileFileMenu);
    EXPECT_TRUE(Lines().isEmpty()) << Lines().join('\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(Demo("obj/helper.ali")));
    EXPECT_FALSE(QFileInfo::exists(Demo("obj/helper.o"))) << "a check only";

    Open("src/sub/helper.adb");
    dialogs.ExpectInformation("Compilation completed successfully");
    Trigger(Form().Frame().CompileFileMenu);
    EXPECT_TRUE(QFileInfo::exists(Demo("obj/helper.o")));
    // The tree is fresh for each test, so a main.o could only come from a compilation that went
    // beyond the active file.
    EXPECT_FALSE(QFileInfo::exists(Demo("obj/main.o"))) << "the file alone";

    Open("outside.adb");
    dialogs.ExpectInformation("Compilation completed successfully");
    Trigger(Form().Frame().CompileFileMenu);
    EXPECT_TRUE(QFileInfo::exists(Demo("outside.ali"))) << "gnatmake, in the file's folder";
    EXPECT_FALSE(QFileInfo::exists(Demo("obj/outside.ali")));
}

TEST_F(ProjectBuildTest, AProjectFileErrorIsListedAndTheDoubleClickOpensTheProjectFile)
{
    WriteFile("my demo/demo.gpr", QByteArray(kProject).replace("use \"bin\"", "use bin\""));
    Start({Demo("demo.gpr"), Demo("src/main.adb")});
    dialogs.ExpectInformation("There are errors");
    Trigger(Form().Frame().BuildProgramMenu);
    // This message names the project file without its folder, while the next one gives the full
    // path; the double click must find the file from the short form.
    EXPECT_TRUE(Lines().contains("demo.gpr:4:26: missing string quote")) << Lines().join('\n').toStdString();
    EXPECT_TRUE(Lines().contains("gprbuild: \"" + Demo("demo.gpr") + "\" processing failed"))
        << Lines().join('\n').toStdString();
    DoubleClickLine("demo.gpr:4:26:");
    ExpectCaretAt(Demo("demo.gpr"), "Line 4, Col 26");
}

TEST_F(ProjectBuildTest, AMessageNamingAFileByItsNameAloneIsFoundAmongTheSourceFolders)
{
    Start({Demo("demo.gpr"), Demo("src/main.adb")});
    dialogs.ExpectInformation("Program built successfully");
    Trigger(Form().Frame().BuildProgramMenu);
    // The folder handed over with the line is the project's own, which holds no helper.ads; the
    // file is in src/sub, so only a search of the source folders can find it.
    Form().ErrorsWindow()->SetLines({"helper.ads:2:14: a message naming the file alone"}, Demo(""));
    DoubleClickLine("helper.ads:2:14:");
    ExpectCaretAt(Demo("src/sub/helper.ads"), "Line 2, Col 14");
}

TEST_F(ProjectBuildTest, AMissingProjectToolIsNamedWithItsPackage)
{
    Start({Demo("demo.gpr"), Demo("src/main.adb")});
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir empty;
    // With an empty folder as the whole PATH no tool can be found. The old value is put back after
    // the command, as it holds for the entire process.
    qputenv("PATH", QFile::encodeName(empty.path()));
    // The run never began: its error box is the only one.
    dialogs.ExpectError("gprbuild not found: install the package gprbuild (apt-get install gprbuild)");
    Trigger(Form().Frame().BuildProgramMenu);
    qputenv("PATH", path);
}

TEST_F(ProjectBuildTest, ACrateMadeByAlrInitIsBuiltAndRun)
{
    // Gives alr a configuration folder among the test's files, so the settings made below stay out
    // of the user's own.
    const QString config = FilePath("alire config");
    qputenv("ALR_CONFIG", QFile::encodeName(config));
    // Runs alr in the test's folder, with -n so that it asks no questions. It yields false on a
    // time-out of 60 seconds as well as on a failing exit code.
    const auto alr = [&](const QStringList& args) {
        QProcess process;
        process.setWorkingDirectory(FilePath(""));
        process.start("alr", QStringList{"-n"} + args);
        return process.waitForFinished(60000) && process.exitCode() == 0;
    };
    // Offline, with the GNAT on PATH and without the first run's assistant.
    ASSERT_TRUE(alr({"config", "--global", "--set", "index.auto_community", "false"}));
    ASSERT_TRUE(alr({"config", "--global", "--set", "toolchain.assistant", "false"}));
    ASSERT_TRUE(alr({"init", "--bin", "hello"}));
    // The crate is opened by its folder, and the caption shows that its manifest was taken as the
    // project.
    Start({FilePath("hello"), FilePath("hello/src/hello.adb")});
    EXPECT_EQ(Form().windowTitle(), "Kestrix - hello/alire.toml");
    editor::TEditChild* hello = Form().ActiveEditor();
    ASSERT_NE(hello, nullptr);
    TypeText(hello, "with Ada.Text_IO;\nprocedure Hello is\nbegin\n   Ada.Text_IO.Put_Line (\"crate ran\");\nend Hello;\n");
    const std::string output = RunToEnd();
    EXPECT_TRUE(Lines().isEmpty()) << Lines().join('\n').toStdString();
    EXPECT_NE(output.find("crate ran"), std::string::npos) << output;

    TypeText(hello, "procedure Hello is\nbegin\n   Y := 2;\nend Hello;\n");
    dialogs.ExpectInformation("There are errors");
    Trigger(Form().Frame().BuildProgramMenu);
    EXPECT_TRUE(Lines().contains(FilePath("hello/src/hello.adb") + ":3:04: error: \"Y\" is undefined"))
        << Lines().join('\n').toStdString();
    qunsetenv("ALR_CONFIG");
}

}  // namespace
}  // namespace guitest
