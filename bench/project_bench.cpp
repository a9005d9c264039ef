// Build Program (F9) through the main window on an up-to-date GNAT
// project with two mains, beside plain gprbuild on the same project in the
// same run; opening a project of 1,000 sources, and asking gprls for its
// source folders, as Compile File and a double click do. Offscreen; needs
// gprbuild.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "IDEmain/child_windows.h"
#include "IDEmain/main_form.h"
#include "IDEmain/program.h"
#include "IDEmain/project_query.h"
#include "platform/message_dlg.h"
#include "bench/main_window_bench.h"
#include "tests/support/run_process.h"

namespace {

// Creates the missing parent folders first, and throws on a failed open or a short write, so no
// benchmark runs on an incomplete project.
void Write(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// A project in src/ and src/sub/ with two mains, and extraUnits packages
// more in src/many/.
struct DemoProject {
    explicit DemoProject(int extraUnits = 0)
    {
        Write(Path("demo.gpr"), "project Demo is\n"
                                "   for Source_Dirs use (\"src\", \"src/sub\", \"src/many\");\n"
                                "   for Object_Dir use \"obj\";\n   for Exec_Dir use \"bin\";\n"
                                "   for Main use (\"main.adb\", \"other.adb\");\nend Demo;\n");
        Write(Path("src/sub/helper.ads"), "package Helper is\n   procedure Hi;\nend Helper;\n");
        Write(Path("src/sub/helper.adb"), "package body Helper is\n   procedure Hi is null;\nend Helper;\n");
        Write(Path("src/main.adb"), "with Helper;\nprocedure Main is\nbegin\n   Helper.Hi;\nend Main;\n");
        Write(Path("src/other.adb"), "procedure Other is\nbegin\n   null;\nend Other;\n");
        // Made even when extraUnits is 0, because Source_Dirs in demo.gpr names this folder.
        QDir().mkpath(Path("src/many"));
        for (int k = 0; k < extraUnits; ++k) {
            // For k = 7 the package is Unit_7 and its file src/many/unit_7.ads: GNAT's default
            // naming wants the file name in lower case.
            const QByteArray name = "Unit_" + QByteArray::number(k);
            Write(Path("src/many/" + QString::fromLatin1(name.toLower()) + ".ads"),
                  "package " + name + " is\n   X : Integer := 0;\nend " + name + ";\n");
        }
        QDir().mkpath(Path("obj"));
        QDir().mkpath(Path("bin"));  // gprls refuses a project without them
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
    // Runs gprbuild from the project's folder and waits for it to end. The working folder belongs
    // to the whole process, so it is changed only for the duration of the call.
    void PlainGprbuild() const
    {
        const QString old = QDir::currentPath();
        QDir::setCurrent(dir.path());
        const auto result = testsupport::RunProcess(
            "gprbuild", {"-P", Path("demo.gpr").toStdString(), "-p", "-j0", "-cargs:Ada", "-gnatef"});
        // Put back before the exit code is looked at, so a throw doesn't leave the process in a
        // folder that is about to be deleted.
        QDir::setCurrent(old);
        if (result.exitCode != 0)
            throw std::runtime_error("gprbuild failed: " + result.out + result.err);
    }
    // Owns the project on disk: the sources, obj and bin go when the DemoProject does.
    QTemporaryDir dir;
};

// The program's windows, every message box answered OK at once.
class Window {
public:
    Window()
    {
        // The responder captures this, so it must not outlive the Window; the destructor takes it
        // out. Only the latest message is kept, and BuildProgram reads its result from it.
        platform::SetMessageResponder([this](const QString& text, platform::MsgKind, platform::MsgButtons) {
            lastMessage_ = text;
            return platform::MsgResult::OK;
        });
        program_.MainForm().show();
        QApplication::processEvents();
    }
    // Runs before the members are destroyed. lastMessage_ goes before program_, so a message box
    // during the program's teardown would otherwise write to a dead string.
    ~Window() { platform::SetMessageResponder({}); }
    idemain::TMainForm& Form() { return program_.MainForm(); }
    // Triggers the menu action, then handles events until Compiling turns false, and judges the
    // build by the last message shown. That message must therefore have arrived by the time the
    // loop ends.
    void BuildProgram()
    {
        Form().Frame().BuildProgramMenu->trigger();
        // WaitForMoreEvents sleeps until something happens, so waiting for the build doesn't take
        // processor time from it.
        while (Form().ToolRunner().Compiling)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // An empty string, meaning no message came, fails here as well as any other text.
        if (lastMessage_ != QStringLiteral("Program built successfully"))
            throw std::runtime_error("the main window's build failed: " + lastMessage_.toStdString());
        // Without this, a later build that showed nothing would pass on the previous build's
        // message.
        lastMessage_.clear();
    }

private:
    idemain::Program program_;
    QString lastMessage_;
};

void BM_UpToDatePlainGprbuild(benchmark::State& state)
{
    DemoProject project;
    // The first build really compiles and links; done untimed, it leaves the loop only the
    // up-to-date check.
    project.PlainGprbuild();
    for (auto _ : state)
        project.PlainGprbuild();
}
BENCHMARK(BM_UpToDatePlainGprbuild)->Name("UpToDateProject/PlainGprbuild")->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_UpToDateMainWindowF9(benchmark::State& state)
{
    // Declared before the window, so the project's files are still there while the window is taken
    // down.
    DemoProject project;
    Window window;
    // The project is opened first; if that fails, main.adb isn't opened at all.
    if (!window.Form().OpenProject(project.Path("demo.gpr")) || !window.Form().Children().OpenChild(project.Path("src/main.adb")))
        throw std::runtime_error("cannot open the project");
    window.BuildProgram();  // made up to date, its folders learnt
    for (auto _ : state)
        window.BuildProgram();
}
BENCHMARK(BM_UpToDateMainWindowF9)->Name("UpToDateProject/MainWindowF9")->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_OpenProjectOf1000Sources(benchmark::State& state)
{
    // 1,000 package specs besides the four fixed source files, so 1,004 sources in all.
    DemoProject project(1000);
    Window window;
    for (auto _ : state) {
        if (!window.Form().OpenProject(project.Path("demo.gpr")))
            throw std::runtime_error("cannot open the project");
        // Closed so that the next iteration opens the project afresh; the timer isn't paused, so
        // closing is part of the measured time.
        window.Form().CloseProjectMenuClick();
    }
}
BENCHMARK(BM_OpenProjectOf1000Sources)->Name("OpenProject/1000Sources")->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_GprlsFoldersOf1000Sources(benchmark::State& state)
{
    DemoProject project(1000);
    const gnat::ProjectBuild build{{gnat::ProjectKind::GnatProject, project.Path("demo.gpr").toStdString(),
                                    project.dir.path().toStdString()},
                                   project.Path("demo.gpr").toStdString(),
                                   {}};
    for (auto _ : state) {
        // An empty list would mean a failed query, whose time says nothing about a working one.
        if (idemain::WaitForProjectFolders(build).sources.empty())
            throw std::runtime_error("gprls gave no folders");
    }
}
BENCHMARK(BM_GprlsFoldersOf1000Sources)->Name("WaitForProjectFolders/1000Sources")->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

// The benchmarks here make their own Window and never call TheWindows, so the shared holder stays
// empty; RunBenchmarks still supplies the application and the settings folder they need.
int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
