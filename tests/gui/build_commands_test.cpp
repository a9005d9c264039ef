// Build Program, Compile File and Full Rebuild through the main window, with
// the real gnatmake in the test's directory, and stand-in tools first on
// PATH for what the real one cannot show; a double click on a message in
// the Error messages window.
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QMdiArea>
#include <QMenu>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTest>
#include <QTimer>
#include <QStatusBar>
#include <QToolButton>

#include "Editor/message_marks.h"
#include "ErrList/errors_window.h"
#include "tests/gui/main_form_fixture.h"
#include "tests/gui/modal.h"
#include "OptDlg/options_dialog.h"
#include "tests/support/run_process.h"
#include "IDEmain/tool_bar.h"

namespace guitest {
namespace {

QByteArray HelloSaying(const QByteArray& word)
{
    return "with Ada.Text_IO;\nprocedure Hello is\nbegin\n   Ada.Text_IO.Put_Line (\"" + word + "\");\nend Hello;\n";
}
const QByteArray kHello = HelloSaying("one");

// Six states, in the order in which RunBuildCompileStates returns them.
const QList<bool> kAllEnabled(6, true);
const QList<bool> kAllDisabled(6, false);

class BuildCommandsTest : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        ASSERT_TRUE(tools_.isValid());
        realGnatmake_ = QStandardPaths::findExecutable(QStringLiteral("gnatmake"));
        oldPath_ = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(tools_.path()) + ":" + oldPath_);
    }
    void TearDown() override
    {
        MainFormTest::TearDown();
        qputenv("PATH", oldPath_);
    }

    // A shell script, named gnatmake, first on PATH.
    void StandInGnatmake(const QByteArray& body) { WriteStandInGnatmake(tools_.path(), body); }
    QByteArray RealGnatmake() const { return QFile::encodeName(realGnatmake_); }
    QString ToolsFile(const QString& name) const { return tools_.filePath(name); }

    // name may lie in a folder below the test's own.
    editor::TEditChild* Open(const QString& name, const QByteArray& text)
    {
        QDir().mkpath(QFileInfo(FilePath(name)).path());
        return Form().Children().OpenChild(WriteFile(name, text));
    }
    static std::string RunProgram(const QString& path) { return testsupport::RunProcess(path.toStdString(), {}).out; }

    // The boxes a command will show have to be announced before this call, because the run and its
    // boxes are over when it returns. The same holds for the two helpers below.
    void BuildProgram()
    {
        Form().Frame().BuildProgramMenu->trigger();
        AwaitToolRun();
    }
    void CompileFile()
    {
        Form().Frame().CompileFileMenu->trigger();
        AwaitToolRun();
    }
    void FullRebuild()
    {
        Form().Frame().FullRebuildMenu->trigger();
        AwaitToolRun();
    }

    // Run Program, Build Program and Compile File, the menu items then their buttons.
    QList<bool> RunBuildCompileStates()
    {
        const idemain::FrameMenus& frame = Form().Frame();
        const idemain::TToolBar& bar = Form().ToolBar();
        return {frame.RunProgramMenu->isEnabled(), frame.BuildProgramMenu->isEnabled(),
                frame.CompileFileMenu->isEnabled(), bar.RunButton->isEnabled(),
                bar.BuildButton->isEnabled(),       bar.CompileButton->isEnabled()};
    }

    // Reads the list's model, so lines scrolled out of sight count too.
    QStringList ListedLines()
    {
        QStringList lines;
        const QAbstractItemModel* model = Form().ErrorsWindow()->ListBox->model();
        for (int row = 0; row < model->rowCount(); ++row)
            lines << model->index(row, 0).data().toString();
        return lines;
    }
    bool ErrorsWindowInFront() { return Form().MdiArea()->activeSubWindow() == Form().ErrorsWindow(); }

    // A double click arrives as a plain click first, as from a real mouse. visualRect gives
    // viewport coordinates, so the events go to the viewport and not to the list itself.
    void DoubleClickLine(int row)
    {
        QListView* list = Form().ErrorsWindow()->ListBox;
        ASSERT_LT(row, list->model()->rowCount());
        const QPoint place = list->visualRect(list->model()->index(row, 0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, place);
    }

    // The caret's 1-based line and the characters before it on that line.
    static std::pair<int, int> Caret(editor::TEditChild* child)
    {
        // The line is made 1-based, while the characters before the caret are counted from 0 and a
        // TAB counts as one. GNAT's 5:04 on a line without TABs is therefore {5, 3}.
        const QTextCursor cursor = child->Edit->textCursor();
        return {cursor.blockNumber() + 1, cursor.positionInBlock()};
    }

    // Tools > Options... closed with OK after edit.
    void OptionsOk(const std::function<void(optdlg::TOptions&)>& edit)
    {
        // Has to be arranged before the trigger, because the dialog is modal and it is this
        // handler that closes it.
        WhenModal([this, edit](QWidget*) {
            edit(Form().Options());
            Form().Options().accept();
        });
        Form().Frame().OptionsMenu->trigger();
    }
    // box is the check box's object name, not its caption.
    static void Tick(optdlg::TOptions& options, const char* box) { options.findChild<QCheckBox*>(box)->setChecked(true); }

    QStringList ToolCalls() const
    {
        QFile log(tools_.filePath(QStringLiteral("calls")));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts)
                                             : QStringList();
    }

private:
    QTemporaryDir tools_;
    QString realGnatmake_;
    QByteArray oldPath_;
};

// With no folder to make the error log in, each command says where and
// why in one box, and reports no result of a run that never was.
TEST_F(BuildCommandsTest, NoErrorLogGivesOneBoxThatSaysWhereAndWhy)
{
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    // Changed only around Start(): the window settles the log's place as it starts, and the boxes
    // below still name /nonexistent after the variable has been put back.
    qputenv("XDG_RUNTIME_DIR", "/nonexistent");
    Start();
    qputenv("XDG_RUNTIME_DIR", oldRuntime);
    editor::TEditChild* child = Open("hello.adb", kHello);
    ASSERT_NE(child, nullptr);
    const QString problem = "Couldn't open error log in /nonexistent: No such file or directory";
    // Run Program is among them because it builds first and so meets the same problem.
    for (QAction* command : {Form().Frame().BuildProgramMenu, Form().Frame().CompileFileMenu,
                             Form().Frame().FullRebuildMenu, Form().Frame().RunProgramMenu}) {
        dialogs.ExpectError(problem);
        command->trigger();
        // Checked inside the loop, so that one box belongs to each command; a check after the loop
        // could not tell which command had been silent.
        dialogs.VerifyAllSeen();
    }
    EXPECT_TRUE(ToolCalls().isEmpty());
}

TEST_F(BuildCommandsTest, ACleanBuildIsReportedAndRecordedAndTheNextF9DoesNothing)
{
    Start();
    editor::TEditChild* child = Open("hello.adb", kHello);
    dialogs.ExpectInformation("Program built successfully");
    // The key goes to the editor, so F9 has to work while the text has the focus.
    QTest::keyClick(child->Edit, Qt::Key_F9);
    AwaitToolRun();
    dialogs.VerifyAllSeen();
    EXPECT_EQ(Form().ToolRunner().LastBuiltId, child->ChildId());
    EXPECT_TRUE(ListedLines().isEmpty()) << ListedLines().join('\n').toStdString();
    EXPECT_FALSE(Form().ErrorsWindow()->isVisible());
    EXPECT_EQ(Form().windowTitle(), "Kestrix");
    EXPECT_EQ(RunBuildCompileStates(), kAllEnabled);
    EXPECT_EQ(RunProgram(FilePath("hello")), "one\n");

    // Up to date: gnatmake would link the program again if it ran.
    QFile::remove(FilePath("hello"));
    QTest::keyClick(child->Edit, Qt::Key_F9);
    AwaitToolRun();
    // The program stays gone, so the decision rests on what the window remembers of its last build
    // and not on whether the program's file exists.
    EXPECT_FALSE(QFileInfo::exists(FilePath("hello")));
    EXPECT_EQ(Form().ToolRunner().LastBuiltId, child->ChildId());
}

TEST_F(BuildCommandsTest, AnErrorIsListedAsGnatWritesItAndTheCommandsWaitForAnEditor)
{
    Start();
    editor::TEditChild* child = Open("hello.adb", "procedure Hello is\nbegin\n   null\nend Hello;\n");
    dialogs.ExpectInformation("There are errors");
    BuildProgram();
    EXPECT_EQ(ListedLines(),
              (QStringList{"hello.adb:3:08: error: missing \";\"", "gnatmake: \"hello.adb\" compilation error"}));
    // 0 means that no editor's program counts as built, so the next Build Program runs the tool
    // again.
    EXPECT_EQ(Form().ToolRunner().LastBuiltId, 0);
    EXPECT_TRUE(Form().ErrorsWindow()->isVisible());
    EXPECT_TRUE(ErrorsWindowInFront());
    // The Error messages window is now the active one and gives the commands no source to work on.
    // Activating the editor below brings them back.
    EXPECT_EQ(RunBuildCompileStates(), kAllDisabled);
    EXPECT_FALSE(Form().Frame().FullRebuildMenu->isEnabled());

    Form().MdiArea()->setActiveSubWindow(child);
    EXPECT_EQ(RunBuildCompileStates(), kAllEnabled);
}

// The stand-in adds -gnatwa to what it is given and hands over to the real
// gnatmake; it notes each call.
TEST_F(BuildCommandsTest, WarningsAloneAreListedAndCountAsSuccessAndTheOptionsSwitchesReachTheTool)
{
    // The call is noted before -gnatwa is added, so the file holds exactly what the window passed.
    // "$@" hands the arguments over unsplit, and exec makes the real tool's exit code the script's
    // own.
    StandInGnatmake("echo \"$*\" >> '" + QFile::encodeName(ToolsFile("calls")) + "'\nexec '" + RealGnatmake() +
                    "' -gnatwa \"$@\"\n");
    Start();
    editor::TEditChild* child = Open("unused.adb", "procedure Unused is\n   X : Integer;\nbegin\n   null;\nend Unused;\n");
    OptionsOk([](optdlg::TOptions& options) {
        // Entry 3 of the list gives -O3 and the DebugInfo box gives -g, both placed before -gnato.
        options.findChild<QComboBox*>("Optimisation")->setCurrentIndex(3);
        Tick(options, "DebugInfo");
    });
    dialogs.ExpectInformation("Program built successfully");
    BuildProgram();
    EXPECT_EQ(ToolCalls(), QStringList{"-O3 -g -gnato unused.adb"});
    ASSERT_EQ(ListedLines().size(), 1);
    EXPECT_TRUE(ListedLines()[0].startsWith("unused.adb:2:04: warning: ")) << ListedLines()[0].toStdString();
    EXPECT_TRUE(ErrorsWindowInFront());
    EXPECT_EQ(Form().ToolRunner().LastBuiltId, child->ChildId());
    EXPECT_TRUE(QFileInfo::exists(FilePath("unused")));

    // Treated as errors, on a rebuild (gnatmake does not compile again for
    // changed switches alone), the same warning fails the build.
    OptionsOk([](optdlg::TOptions& options) { Tick(options, "Warnings"); });
    // The warning brought the Error messages window to the front, so the editor has to be active
    // again before the command can act on it.
    Form().MdiArea()->setActiveSubWindow(child);
    // No box is announced, because Full Rebuild shows none of its own even when it fails. The
    // failure is read from the runner.
    FullRebuild();
    // The Warnings box turns -gnato into -gnatowe: GNAT takes several options after one -gnat,
    // here o and then we, which makes warnings errors.
    EXPECT_EQ(ToolCalls().last(), "-f -O3 -g -gnatowe unused.adb");
    EXPECT_TRUE(Form().ToolRunner().CompileFailed);
    EXPECT_TRUE(ListedLines()[0].startsWith("unused.adb:2:04: warning: ")) << ListedLines()[0].toStdString();
    // The successful build had recorded this editor; the failed rebuild has to clear that again.
    EXPECT_EQ(Form().ToolRunner().LastBuiltId, 0);
}

TEST_F(BuildCommandsTest, EachCommandGivesItsToolStringAndRecompileAddsFAndBuildsEveryTime)
{
    StandInGnatmake("echo \"$*\" >> '" + QFile::encodeName(ToolsFile("calls")) + "'\n");
    Start();
    Open("hello.adb", kHello);
    dialogs.ExpectInformation("Program built successfully");
    BuildProgram();
    BuildProgram();  // up to date: runs nothing
    // With Recompile ticked, Build Program no longer stops at an up-to-date program, so each of
    // the next two calls runs the tool and shows its box.
    OptionsOk([](optdlg::TOptions& options) { Tick(options, "Recompile"); });
    dialogs.ExpectInformation("Program built successfully");
    BuildProgram();
    dialogs.ExpectInformation("Program built successfully");
    BuildProgram();
    FullRebuild();  // no message of its own
    dialogs.ExpectInformation("Compilation completed successfully");
    CompileFile();
    // Six commands gave five calls, as the second Build Program ran nothing. Full Rebuild puts its
    // own -f before the option's, hence -f -f, and Compile File puts -c first.
    EXPECT_EQ(ToolCalls(), (QStringList{"-gnato hello.adb", "-f -gnato hello.adb", "-f -gnato hello.adb",
                                        "-f -f -gnato hello.adb", "-c -f -gnato hello.adb"}));
    EXPECT_FALSE(Form().ErrorsWindow()->isVisible());
}

TEST_F(BuildCommandsTest, CompileFileCompilesASpecificationWhichBuildAndFullRebuildRefuse)
{
    Start();
    editor::TEditChild* pkg = Open("pkg.ads", "package Pkg is\n   X : Integer := 1;\nend Pkg;\n");
    dialogs.ExpectInformation("Compilation completed successfully");
    CompileFile();
    EXPECT_TRUE(QFileInfo::exists(FilePath("pkg.ali")));
    // Compiling a file makes no program, so nothing is recorded as built.
    EXPECT_EQ(Form().ToolRunner().LastBuiltId, 0);

    // Removed, so that finding it at the end could only mean that a refused command had run the
    // tool.
    QFile::remove(FilePath("pkg.ali"));
    for (QAction* command : {Form().Frame().BuildProgramMenu, Form().Frame().FullRebuildMenu}) {
        OpenBuiltEditor();
        Form().MdiArea()->setActiveSubWindow(pkg);
        dialogs.ExpectError("Only body units (.adb files) can be built as programs");
        command->trigger();
        EXPECT_EQ(Form().ToolRunner().LastBuiltId, 0) << command->text().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(FilePath("pkg.ali"))) << "a refused command ran the tool";
}

// gnatmake compiles a package body and exits with 0 without binding: no
// program is made, and Run Program would start nothing.
TEST_F(BuildCommandsTest, APackageBodyIsRefusedAsAProgramButCompiles)
{
    StandInGnatmake("echo \"$*\" >> '" + QFile::encodeName(ToolsFile("calls")) + "'\n");
    Start();
    Open("stacks.adb", "package body Stacks is\n   procedure Push is null;\nend Stacks;\n");
    const QString refusal = "stacks.adb is a package body: only a main subprogram can be built as a program";
    dialogs.ExpectError(refusal);
    BuildProgram();
    dialogs.ExpectError(refusal);
    FullRebuild();
    dialogs.ExpectError(refusal);
    // Run Program builds first and so gets the same refusal. Without it the program would be
    // started although none was made.
    Form().Frame().RunProgramMenu->trigger();
    AwaitToolRun();
    EXPECT_TRUE(ToolCalls().isEmpty());
    EXPECT_FALSE(Form().RunState().IsRunning());
    EXPECT_EQ(Form().ToolRunner().LastBuiltId, 0);

    dialogs.ExpectInformation("Compilation completed successfully");
    CompileFile();
    EXPECT_EQ(ToolCalls(), QStringList{"-c -gnato stacks.adb"});
}

// A name that begins with "-" reaches the tool as a path, not as a switch.
TEST_F(BuildCommandsTest, AFileNameLikeASwitchIsCompiled)
{
    Start();
    Open("-x.adb", "procedure X is\nbegin\n   null;\nend X;\n");
    // When only compiling, GNAT merely warns that the file name does not match the unit, so the
    // command still reports success.
    dialogs.ExpectInformation("Compilation completed successfully");
    CompileFile();
    // The ALI file proves that the name was taken as a source; taken as a switch, it would have
    // left nothing to compile.
    EXPECT_TRUE(QFileInfo::exists(FilePath("-x.ali"))) << ListedLines().join('\n').toStdString();
    EXPECT_TRUE(ListedLines().value(0).startsWith("-x.adb:1:11: warning: file name does not match unit name"))
        << ListedLines().join('\n').toStdString();
}

// GNAT generates no code for a specification that needs a body: compiling
// one would always fail with "cannot generate code"; it is checked instead.
TEST_F(BuildCommandsTest, CompileFileChecksASpecificationThatNeedsABody)
{
    Start();
    editor::TEditChild* spec = Open("pkg.ads", "package Pkg is\n   procedure P;\nend Pkg;\n");
    dialogs.ExpectInformation("Compilation completed successfully");
    CompileFile();
    EXPECT_TRUE(ListedLines().isEmpty()) << ListedLines().join('\n').toStdString();

    // The typed text is not on disk yet. Compile File saves it first, or the tool would check the
    // old, correct specification.
    TypeText(spec, "package Pkg is\n   procedure P (X : Integr);\nend Pkg;\n");
    dialogs.ExpectInformation("There are errors");
    CompileFile();
    // A check without code still finds errors. "   procedure P (X : " takes 20 characters, so
    // Integr begins at 2:21.
    EXPECT_TRUE(ListedLines().value(0).startsWith("pkg.ads:2:21: error: ")) << ListedLines().join('\n').toStdString();
}

TEST_F(BuildCommandsTest, AnUntitledEditorCompilesNothingAndIsRefusedAsAProgram)
{
    StandInGnatmake("echo \"$*\" >> '" + QFile::encodeName(ToolsFile("calls")) + "'\n");
    Start();
    Form().NewMenuClick();
    CompileFile();  // nothing to save, no file: nothing at all

    TypeText(Form().ActiveEditor(), "procedure P is begin null; end P;\n");
    // The text has to be saved before it can be compiled. The name offered, p.adb, follows from
    // the unit P in the text, and std::nullopt leaves the dialog without a chosen name.
    dialogs.ExpectSave({"Save New Ada Unit 1", "p.adb", 0, std::nullopt});
    CompileFile();
    dialogs.ExpectSave({"Save New Ada Unit 1", "p.adb", 0, std::nullopt});
    // Without a file Compile File ends quietly, while Build Program goes on to say what can be
    // built.
    dialogs.ExpectError("Only body units (.adb files) can be built as programs");
    BuildProgram();
    EXPECT_TRUE(ToolCalls().isEmpty());
}

TEST_F(BuildCommandsTest, AFileThatCannotBeWrittenStopsTheBuild)
{
    StandInGnatmake("echo \"$*\" >> '" + QFile::encodeName(ToolsFile("calls")) + "'\n");
    Start();
    editor::TEditChild* child = Open("hello.adb", kHello);
    TypeText(child, QString::fromUtf8(HelloSaying("two")));
    ASSERT_TRUE(QFile::remove(FilePath("hello.adb")));
    // A FIFO in the file's place makes the save fail for any user, whereas taking away the write
    // permission would not stop root.
    ASSERT_EQ(::mkfifo(QFile::encodeName(FilePath("hello.adb")).constData(), 0644), 0);
    dialogs.ExpectError("Cannot save file \"" + FilePath("hello.adb") + "\": Not a regular file");
    BuildProgram();
    EXPECT_TRUE(ToolCalls().isEmpty());
    // After a failed save the text must still count as modified, or closing the editor would drop
    // it without a question.
    EXPECT_TRUE(child->Edit->document()->isModified());
}

// pkg.adb indents its wrong line with two TABs; GNAT counts them to column
// 17, as the caret walk does. An editor on PKG.adb, another file, is open.
TEST_F(BuildCommandsTest, ADoubleClickOpensTheNamedFileAtItsLineAndColumnAndThenFindsItOpen)
{
    Start();
    WriteFile("pkg.ads", "package Pkg is\n   procedure P;\nend Pkg;\n");
    WriteFile("pkg.adb", "package body Pkg is\n   procedure P is\n   begin\n\t\tnull\n   end P;\nend Pkg;\n");
    editor::TEditChild* other = Open("PKG.adb", "package body Pkg is\nend Pkg;\n");
    editor::TEditChild* mainEditor = Open("main.adb", "with Pkg;\nprocedure Main is\nbegin\n   Pkg.P;\nend Main;\n");
    dialogs.ExpectInformation("There are errors");
    BuildProgram();
    ASSERT_EQ(ListedLines().value(0), "pkg.adb:4:21: error: missing \";\"");

    DoubleClickLine(0);
    editor::TEditChild* opened = Form().ActiveEditor();
    ASSERT_NE(opened, nullptr);
    // PKG.adb differs from the file named in the message only in case, so a comparison that
    // ignored case would bring up this editor instead.
    ASSERT_NE(opened, other);
    ASSERT_NE(opened, mainEditor);
    EXPECT_EQ(opened->FileName(), FilePath("pkg.adb"));
    // The message says column 21. The two TABs reach to columns 8 and 16 and null fills 17 to 20,
    // so the caret stands after six characters.
    EXPECT_EQ(Caret(opened), std::make_pair(4, 6)) << "after \\t\\tnull";
    EXPECT_EQ(QApplication::focusWidget(), opened->Edit);

    // The list is put in front and the caret moved away, so that the second double click has to do
    // both again to pass.
    Form().MdiArea()->setActiveSubWindow(Form().ErrorsWindow());
    opened->Edit->moveCursor(QTextCursor::Start);
    DoubleClickLine(0);
    EXPECT_EQ(Form().ActiveEditor(), opened);
    // The three are PKG.adb, main.adb and pkg.adb; the second double click opened no other editor
    // on pkg.adb.
    EXPECT_EQ(Form().Children().Editors().size(), 3);
    EXPECT_EQ(Caret(opened), std::make_pair(4, 6));
}

TEST_F(BuildCommandsTest, F8AndShiftF8WalkTheBuildsMessagesAndTheStatusBarCountsThem)
{
    Start();
    editor::TEditChild* three = Open("three.adb", "procedure Three is\n   A : Integer := \"x\";\n"
                                                  "   B : Integer := Undefined_1;\nbegin\n   C := 1;\nend Three;\n");
    dialogs.ExpectInformation("There are errors");
    CompileFile();
    ASSERT_EQ(ListedLines().size(), 5) << ListedLines().join('\n').toStdString();  // one error takes two lines
    // The two lines at 2:19 are one error and the last line is gnatmake's own, so five lines make
    // three errors.
    EXPECT_EQ(Form().MessageCountsText(), "3 errors, 0 warnings");

    const idemain::FrameMenus& frame = Form().Frame();
    const QList<QAction*> run = frame.RunMenu->actions();
    EXPECT_EQ(run.indexOf(frame.NextMessageMenu), run.indexOf(frame.HaltProgramMenu) + 1);
    EXPECT_EQ(run.indexOf(frame.PreviousMessageMenu), run.indexOf(frame.HaltProgramMenu) + 2);
    EXPECT_EQ(frame.NextMessageMenu->shortcut(), QKeySequence(Qt::Key_F8));
    EXPECT_EQ(frame.PreviousMessageMenu->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F8));

    // GNAT's 2:19, 3:19 and 5:04 as Caret counts them. The walk begins at the first message, and
    // the error that takes two lines is one stop.
    const std::pair<int, int> places[] = {{2, 18}, {3, 18}, {5, 3}};
    for (const auto& place : places) {
        frame.NextMessageMenu->trigger();
        EXPECT_EQ(Form().ActiveEditor(), three);
        EXPECT_EQ(Caret(three), place);
    }
    // After the last message the walk does not start again from the first, and the caret stays
    // where it is.
    frame.NextMessageMenu->trigger();
    EXPECT_EQ(Form().statusBar()->currentMessage(), "No more messages");
    EXPECT_EQ(Caret(three), places[2]);
    // The refused step did not move the walk beyond the third message, so one step back gives the
    // second.
    frame.PreviousMessageMenu->trigger();
    EXPECT_EQ(Caret(three), places[1]);
}

const QByteArray kThreeErrors = "procedure Three is\n   A : Integer := \"x\";\n"
                                "   B : Integer := Undefined_1;\nbegin\n   C := 1;\nend Three;\n";

TEST_F(BuildCommandsTest, JumpsAfterEditsLandOnTheLinesTheMessagesMeantAndTheLinesAreMarked)
{
    Start();
    editor::TEditChild* three = Open("three.adb", kThreeErrors);
    dialogs.ExpectInformation("There are errors");
    CompileFile();
    QTextDocument* text = three->Edit->document();
    const editor::MessageMarks* marks = editor::MessageMarks::Find(*text);
    ASSERT_NE(marks, nullptr);
    const editor::MessageMarks::Mark* second = marks->OnBlock(text->findBlockByNumber(1));
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->error);
    // The mark holds both lines of the error, joined by a line break.
    EXPECT_EQ(second->text, "three.adb:2:19: error: expected type \"Standard.Integer\"\n"
                            "three.adb:2:19: error: found a string type");
    EXPECT_EQ(marks->OnBlock(text->findBlockByNumber(0)), nullptr);

    // Two lines inserted above the second message's line, and the third
    // message's line deleted whole.
    QTextCursor edit(text->findBlockByNumber(2));
    edit.insertText("   --  one\n   --  two\n");
    edit = QTextCursor(text->findBlockByNumber(6));
    // Selecting up to the start of the next block takes the line's end along, so that no empty
    // line is left behind.
    edit.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    edit.removeSelectedText();
    ASSERT_EQ(text->findBlockByNumber(6).text(), "end Three;");

    const std::pair<int, int> places[] = {{2, 18}, {5, 18}, {7, 3}};
    for (const auto& place : places) {
        Form().Frame().NextMessageMenu->trigger();
        EXPECT_EQ(Caret(three), place);
    }
    EXPECT_EQ(ListedLines().value(2), "three.adb:3:19: error: \"Undefined_1\" is undefined") << "the list stays as GNAT wrote it";

    // A file opened by a jump gets its marks then; a new build replaces them.
    three->Edit->document()->setModified(false);
    three->close();
    Settle();
    Form().Frame().PreviousMessageMenu->trigger();
    editor::TEditChild* reopened = Form().ActiveEditor();
    ASSERT_NE(reopened, nullptr);
    // The walk stood at the third message, so this is the second. With the edits gone its own line
    // holds again: 3:19 gives {3, 18} and no longer {5, 18}.
    EXPECT_EQ(Caret(reopened), std::make_pair(3, 18));
    const editor::MessageMarks* reopenedMarks = editor::MessageMarks::Find(*reopened->Edit->document());
    ASSERT_NE(reopenedMarks, nullptr);
    EXPECT_NE(reopenedMarks->OnBlock(reopened->Edit->document()->findBlockByNumber(4)), nullptr);

    WriteFile("three.adb", "procedure Three is\nbegin\n   null;\nend Three;\n");
    // Together with the new text on disk, this leaves no earlier product by which gnatmake could
    // take the file as up to date.
    QFile::remove(FilePath("three.ali"));
    reopened->Edit->setPlainText("procedure Three is\nbegin\n   null;\nend Three;\n");
    // The editor now holds the same text as the disk and counts as unmodified, so Compile File has
    // nothing to save.
    reopened->Edit->document()->setModified(false);
    dialogs.ExpectInformation("Compilation completed successfully");
    CompileFile();
    // The pointer was taken before the build: the marks object stays with its document, and a run
    // without messages empties it.
    EXPECT_TRUE(reopenedMarks->IsEmpty());
    EXPECT_EQ(Form().MessageCountsText(), "");
}

TEST_F(BuildCommandsTest, AMessageNamingAFileThatIsGoneSaysSoAndLeavesTheList)
{
    // The message names a file other than the one compiled, and that file was never written.
    StandInGnatmake("echo 'gone.adb:3:1: error: missing'\nexit 1\n");
    Start();
    editor::TEditChild* source = Open("x.adb", "procedure X is begin null; end X;\n");
    dialogs.ExpectInformation("There are errors");
    CompileFile();
    const QStringList listed = ListedLines();
    // The message gives a bare name. The box shows it with the folder of the run, where the file
    // was looked for.
    dialogs.ExpectError(QStringLiteral("File \"%1\" does not exist").arg(FilePath("gone.adb")));
    Form().Frame().NextMessageMenu->trigger();
    EXPECT_EQ(ListedLines(), listed);
    EXPECT_EQ(Form().Children().Editors(), QList<editor::TEditChild*>{source});
    EXPECT_EQ(editor::MessageMarks::Find(*source->Edit->document()), nullptr) << "no marks, so no work at each key";
}

TEST_F(BuildCommandsTest, NamesWithBlanksReachTheToolWholeAndTheirMessagesFindTheirEditor)
{
    Start();
    Open("My Src/hello.adb", kHello);
    dialogs.ExpectInformation("Program built successfully");
    BuildProgram();
    EXPECT_EQ(RunProgram(FilePath("My Src/hello")), "one\n");

    // The compiler read the file: it names it in its warning.
    editor::TEditChild* blank = Open("my hello.adb", kHello);
    // The build that follows ends in errors, while compiling alone let the same kind of mismatch
    // pass with a warning.
    dialogs.ExpectInformation("There are errors");
    BuildProgram();
    ASSERT_FALSE(ListedLines().isEmpty());
    EXPECT_TRUE(ListedLines()[0].startsWith("my hello.adb:2:11: warning: file name does not match unit name"))
        << ListedLines().join('\n').toStdString();
    DoubleClickLine(0);
    // The file's name ends at the colon and not at the blank, so the message finds the open editor
    // and the count stays at two.
    EXPECT_EQ(Form().ActiveEditor(), blank);
    EXPECT_EQ(Form().Children().Editors().size(), 2);
    // 2:11 puts the caret before Hello, after the ten characters of "procedure ".
    EXPECT_EQ(Caret(blank), std::make_pair(2, 10));
}

// Full Rebuild compiles the file on disk; the edit saved by the next F9,
// well within GNAT's 2-second time stamps, is still compiled.
TEST_F(BuildCommandsTest, FullRebuildBuildsWhatIsOnDiskAndAnEditSavedRightAfterIsBuiltNext)
{
    Start();
    editor::TEditChild* child = Open("hello.adb", kHello);
    TypeText(child, QString::fromUtf8(HelloSaying("two")));
    FullRebuild();
    // Full Rebuild saves nothing: the program says "one" from the disk while the editor already
    // holds "two".
    EXPECT_EQ(RunProgram(FilePath("hello")), "one\n");
    EXPECT_TRUE(child->Edit->document()->isModified());
    EXPECT_EQ(ReadBytes(FilePath("hello.adb")), kHello);
    // The editor is recorded as built although it holds an unsaved edit, so Build Program must not
    // go by this record alone.
    EXPECT_EQ(Form().ToolRunner().LastBuiltId, child->ChildId());

    dialogs.ExpectInformation("Program built successfully");
    BuildProgram();
    EXPECT_FALSE(child->Edit->document()->isModified());
    EXPECT_EQ(RunProgram(FilePath("hello")), "two\n");

    TypeText(child, QString::fromUtf8(HelloSaying("three")));
    // Saved by hand, so the editor is unmodified when the build begins. The save itself has to end
    // the up-to-date state, or F9 would do nothing and the program would go on saying "two".
    child->SaveMenuClick();
    dialogs.ExpectInformation("Program built successfully");
    BuildProgram();
    EXPECT_EQ(RunProgram(FilePath("hello")), "three\n");
}

// The stand-in waits for a file that the test writes from inside the run.
TEST_F(BuildCommandsTest, DuringARunTheWindowWorksButBuildsNothingElseAndDoesNotClose)
{
    const QString go = ToolsFile("go");
    StandInGnatmake("echo \"$*\" >> '" + QFile::encodeName(ToolsFile("calls")) + "'\nwhile [ ! -e '" +
                    QFile::encodeName(go) + "' ]; do sleep 0.02; done\n");
    Start();
    // The editor is closed while its build runs, and a QPointer turns null when the object it
    // points to is deleted.
    QPointer<editor::TEditChild> building = Open("hello.adb", kHello);
    bool ranDuringTheRun = false;
    QTimer::singleShot(0, [&] {
        ranDuringTheRun = true;
        EXPECT_EQ(Form().windowTitle(), "Kestrix - [Compiling]");
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        EXPECT_EQ(RunBuildCompileStates(), kAllDisabled);

        // Opening another file works during a run, but activating its editor must not bring the
        // disabled commands back.
        editor::TEditChild* other = Open("other.adb", "procedure Other is begin null; end Other;\n");
        EXPECT_EQ(Form().ActiveEditor(), other);
        EXPECT_EQ(RunBuildCompileStates(), kAllDisabled) << "activating an editor during a run";
        EXPECT_TRUE(Form().Frame().FullRebuildMenu->isEnabled());
        // Full Rebuild is still enabled, and it is the error log, in use by the first run, that
        // stops it.
        dialogs.ExpectError("Couldn't open error log");
        Form().Frame().FullRebuildMenu->trigger();
        dialogs.ExpectInformation("Program built successfully");  // once the first run ends

        EXPECT_FALSE(CloseMainForm());
        EXPECT_EQ(Form().statusBar()->currentMessage(), "Kestrix cannot close while the compiler runs");
        // Unlike the main window, an editor may close during the run, even the one being built.
        building->close();
        Settle();
        QFile(go).open(QIODevice::WriteOnly);
    });
    BuildProgram();
    EXPECT_TRUE(ranDuringTheRun) << "events were not served during the run";
    // The refused Full Rebuild never reached the tool.
    EXPECT_EQ(ToolCalls(), QStringList{"-gnato hello.adb"});
    EXPECT_EQ(Form().ToolRunner().LastBuiltId, 0) << "the build of a closed editor was recorded";
    EXPECT_EQ(Form().windowTitle(), "Kestrix");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(RunBuildCompileStates(), kAllEnabled);
    EXPECT_EQ(Form().statusBar()->currentMessage(), "") << "the refused close's reason stayed";
    // With the run over, the same close that was refused above goes through.
    EXPECT_TRUE(CloseMainForm());
}

}  // namespace
}  // namespace guitest

namespace guitest {
namespace {

// A close asked for from outside (SIGTERM, as a logout sends it) while the
// stand-in waits is carried out once the run has ended, asking about the
// unsaved edit as Exit does.
TEST_F(BuildCommandsTest, ACloseAskedForDuringARunIsCarriedOutWhenItEnds)
{
    const QString go = ToolsFile("go");
    StandInGnatmake("while [ ! -e '" + QFile::encodeName(go) + "' ]; do sleep 0.02; done\n");
    Start();
    // Opened first, so that hello.adb is the active editor and the one that is built, while the
    // edit is made in the other.
    editor::TEditChild* edited = Open("other.adb", "procedure Other is begin null; end Other;\n");
    editor::TEditChild* building = Open("hello.adb", kHello);
    int closedSignals = 0;
    QObject::connect(&Form(), &idemain::TMainForm::Closed, [&closedSignals] { ++closedSignals; });
    QTimer::singleShot(0, [&] {
        // During the run the close is only noted: the status bar says so, and the signal has not
        // come yet.
        Form().CloseWhenIdle();
        EXPECT_EQ(Form().statusBar()->currentMessage(), "Kestrix closes when the compiler has finished");
        EXPECT_EQ(closedSignals, 0);
        // The edit is made after the close was asked for, so the question appears only if unsaved
        // text is looked for when the close is carried out.
        TypeText(edited, "procedure Other is begin null; end Other; -- edited\n");
        // The answer No drops the edit and lets the close go on.
        dialogs.ExpectCloseQuestion(edited->windowTitle(), platform::MsgResult::No);
        QFile(go).open(QIODevice::WriteOnly);
    });
    ASSERT_EQ(Form().ActiveEditor(), building);
    // Full Rebuild reports nothing itself, so the question about the edit is the one box of this
    // run.
    FullRebuild();
    // The close has to have happened by the time the command is over, and just once.
    EXPECT_EQ(closedSignals, 1);
}

}  // namespace
}  // namespace guitest
