// Open, Reformat, Generate body, a reload and the listing of a tool's
// output running out of memory: the message, and every editor's text as it
// was. Each case runs its command in a child process whose address space
// may grow only a little, so that a failure the program does not catch ends
// the child, not the tests.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include <QAction>
#include <QAbstractItemModel>
#include <QFile>
#include <QListView>
#include <QTemporaryDir>

#include "ErrList/errors_window.h"
#include "IDEmain/child_windows.h"

#include "tests/gui/main_form_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
#define KESTRIX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTRIX_ADDRESS_SANITIZER 1
#endif
#endif

namespace guitest {
namespace {

constexpr rlim_t kMiB = rlim_t{1} << 20;

// A figure of this process's memory from its status, in bytes: "VmHWM:"
// is the most it has held at once, "VmSize:" the address space it holds.
rlim_t StatusFigure(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0)
            return rlim_t(std::stoull(line.substr(field.size()))) * 1024;  // given in kB
    }
    return 0;
}

// Runs command in a forked child whose address space may grow by room
// bytes while it runs, then lifts the limit and runs checks there. Fails
// the test when the child dies (an allocation failure nobody caught) or
// when its checks failed (their messages are printed by the child).
void InChildWithLittleMemory(rlim_t room, const std::function<void()>& command, const std::function<void()>& checks)
{
    std::fflush(stdout);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0) << "fork failed";
    if (child == 0) {
        rlimit saved{};
        ::getrlimit(RLIMIT_AS, &saved);
        const rlimit limit{StatusFigure("VmSize:") + room, saved.rlim_max};
        ::setrlimit(RLIMIT_AS, &limit);
        try {
            command();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the command let " << e.what() << " escape, which would end the program";
        }
        ::setrlimit(RLIMIT_AS, &saved);
        checks();
        std::fflush(stdout);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "the command ended the program with signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's checks failed (see above)";
}

enum class Command { Open, Reformat, GenerateBody, Reload };

struct OutOfMemoryCase {
    const char* name;
    const char* fileName;
    std::function<QByteArray()> contents;
    Command command;
    rlim_t room;
    const char* task;  // the message is "Not enough memory to " + task + " \"FILE\""
    friend void PrintTo(const OutOfMemoryCase& c, std::ostream* out) { *out << c.name; }
};

QByteArray Repeated(const QByteArray& line, int times) { return line.repeated(times); }

class OutOfMemoryTest : public MainFormTest, public ::testing::WithParamInterface<OutOfMemoryCase> {};

TEST_P(OutOfMemoryTest, SaysSoAndKeepsEveryEditorsText)
{
#ifdef KESTRIX_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer reserves terabytes of address space, so no address limit can be set";
#endif
    const OutOfMemoryCase& c = GetParam();
    Start();
    Form().NewMenuClick();
    editor::TEditChild* other = Form().ActiveEditor();
    const QString unsaved = QStringLiteral("-- an edit not saved yet\n");
    TypeText(other, unsaved);
    const QByteArray contents = c.contents();
    const QString path = WriteFile(QString::fromLatin1(c.fileName), contents);
    editor::TEditChild* active = c.command == Command::Open ? nullptr : Form().Children().OpenChild(path);
    // Another program gives the file a first line of its own.
    const QByteArray changed = "-- changed" + contents.mid(10);
    const auto editors = Form().Children().Editors().size();
    const std::string recent = Form().Children().Recent().At(0);

    InChildWithLittleMemory(
        c.room,
        [&] {
            dialogs.ExpectError(QStringLiteral("Not enough memory to %1 \"%2\"").arg(QString::fromLatin1(c.task), path));
            switch (c.command) {
            case Command::Open: Form().Children().OpenChild(path); break;
            case Command::Reformat: Form().Frame().ReformatMenu->trigger(); break;
            case Command::GenerateBody: Form().Frame().GenerateBodyMenu->trigger(); break;
            case Command::Reload:
                WriteFile(QString::fromLatin1(c.fileName), changed);
                active->CheckFileOnDisk(true);
                break;
            }
        },
        [&] {
            dialogs.VerifyAllSeen();
            EXPECT_EQ(Form().Children().Editors().size(), editors) << "no editor is made or lost";
            EXPECT_EQ(Form().Children().Recent().At(0), recent);
            EXPECT_EQ(TextOf(other), unsaved);
            EXPECT_TRUE(other->Edit->document()->isModified());
            if (active) {
                EXPECT_TRUE(TextOf(active) == QString::fromUtf8(contents)) << "the active editor's text changed";
                EXPECT_FALSE(active->Edit->document()->isModified());
                EXPECT_FALSE(active->Edit->document()->isUndoAvailable());
            }
        });
}

INSTANTIATE_TEST_SUITE_P(
    Commands, OutOfMemoryTest,
    ::testing::Values(
        // Each unmatched "begin" indents every later line one step more, up
        // to 64 steps: the reformatted text fits, its document does not.
        OutOfMemoryCase{"reformat_of_deep_nesting", "deep.adb", [] { return Repeated("begin\n", 40000); },
                        Command::Reformat, 16 * kMiB, "reformat"},
        // Every line loses its indentation. The reformatted text itself
        // fits; the editor's document for its many lines does not.
        OutOfMemoryCase{"reformat_of_many_lines", "many.adb", [] { return Repeated("   X := 1;\n", 300000); },
                        Command::Reformat, 48 * kMiB, "reformat"},
        OutOfMemoryCase{"generate_body_of_many_procedures", "many.ads",
                        [] { return "package Many is\n" + Repeated("   procedure P;\n", 200000) + "end Many;\n"; },
                        Command::GenerateBody, 96 * kMiB, "generate the body of"},
        // The file is read whole; its document would need several times more.
        OutOfMemoryCase{"open_of_a_large_file", "large.adb",
                        [] { return Repeated("   X := X + 1; -- a line of about forty characters\n", 250000); },
                        Command::Open, 64 * kMiB, "open"},
        // The editor holds the file already; a second document of its size
        // does not fit.
        OutOfMemoryCase{"reload_of_a_large_file", "large.adb",
                        [] { return Repeated("   X := X + 1; -- a line of about forty characters\n", 250000); },
                        Command::Reload, 64 * kMiB, "reload"}),
    [](const auto& info) { return std::string(info.param.name); });

// A tool's huge output through Compile File: a million lines, and one line
// of 50 MB. With room enough the lines are all listed in a small multiple
// of the output's size; with too little the listing says so. Neither ends
// the program.
struct HugeOutputCase {
    const char* name;
    const char* standIn;  // the body of the stand-in gnatmake's script
    std::size_t lines;    // the lines it prints
    rlim_t outputBytes;
    friend void PrintTo(const HugeOutputCase& c, std::ostream* out) { *out << c.name; }
};

class HugeOutputTest : public MainFormTest, public ::testing::WithParamInterface<HugeOutputCase> {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        ASSERT_TRUE(tools_.isValid());
        oldPath_ = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(tools_.path()) + ":" + oldPath_);
        QFile script(tools_.filePath(QStringLiteral("gnatmake")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QByteArray("#!/bin/sh\n") + GetParam().standIn + "\nexit 1\n");
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void TearDown() override
    {
        MainFormTest::TearDown();
        qputenv("PATH", oldPath_);
    }
    // Compile File on a saved x.adb, the tool failing after its output.
    void CompileFile()
    {
        dialogs.ExpectInformation(QStringLiteral("There are errors"));
        Form().Frame().CompileFileMenu->trigger();
    }
    int ListedRows() { return Form().ErrorsWindow()->ListBox->model()->rowCount(); }

private:
    QTemporaryDir tools_;
    QByteArray oldPath_;
};

TEST_P(HugeOutputTest, IsListedInLittleMemoryOrReportedWithoutAnEnd)
{
#ifdef KESTRIX_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer reserves terabytes of address space, so no address limit can be set";
#endif
    const HugeOutputCase& c = GetParam();
    Start();
    Form().Children().OpenChild(WriteFile(QStringLiteral("x.adb"), "procedure X is begin null; end X;\n"));
    // Note: painting can hand work to threads, which a forked child lacks;
    // the window paints nothing while its updates are off.
    Form().setUpdatesEnabled(false);

    // Note: a limit of the address space, as prlimit --as sets it; within
    // it the peak of resident memory is what the listing took.
    rlim_t took = 0;
    InChildWithLittleMemory(
        1024 * kMiB,
        [&] {
            const rlim_t before = StatusFigure("VmHWM:");
            CompileFile();
            AwaitToolRun();
            Settle();
            took = StatusFigure("VmHWM:") - before;
        },
        [&] {
            dialogs.VerifyAllSeen();
            EXPECT_EQ(std::size_t(ListedRows()), c.lines);
            EXPECT_LT(took, 4 * c.outputBytes + 64 * kMiB) << "bytes taken to list " << c.outputBytes << " bytes";
            EXPECT_LT(took, 200 * kMiB);
        });

    InChildWithLittleMemory(
        c.outputBytes / 2,
        [&] {
            dialogs.ExpectError(QStringLiteral("Not enough memory to list the compiler's messages"));
            CompileFile();
            AwaitToolRun();
            Settle();
        },
        [&] {
            dialogs.VerifyAllSeen();
            EXPECT_EQ(ListedRows(), 0);
            EXPECT_FALSE(Form().ToolRunner().Compiling);
        });
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, HugeOutputTest,
    ::testing::Values(
        HugeOutputCase{"a_million_lines", R"(awk 'BEGIN { for (i = 1; i <= 1000000; i++) printf "x.adb:%d:1: warning: message number %d\n", i, i }')", 1000000,
                       45 * kMiB},
        HugeOutputCase{"one_line_of_50_MB",
                       "printf 'x.adb:1:1: warning: '; head -c 52428800 /dev/zero | tr '\\0' a; echo", 1,
                       50 * kMiB}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace guitest
