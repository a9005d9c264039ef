// A GNAT tool run through the tool runner, and Build Program (F9) through
// the main window, beside plain gnatmake on the same hello.adb, from clean
// and up to date, and the CPU the program uses while a stand-in tool runs
// for 2 seconds. Offscreen; needs gnatmake.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include "Editor/edit_child.h"
#include "IDEmain/tool_runner.h"
#include "IDEmain/child_windows.h"
#include "IDEmain/main_form.h"
#include "IDEmain/program.h"
#include "platform/message_dlg.h"
#include "gnat/build_plan.h"
#include "bench/main_window_bench.h"
#include "tests/support/run_process.h"

namespace {

class SilentHost : public idemain::ToolRunHost {
public:
    void ShowErrorLines(const gnat::OutputLines&, const QString&) override {}
    void CompileStarted() override {}
    void CompileEnded(bool) override {}
};

struct HelloDir {
    HelloDir()
    {
        QFile file(dir.filePath("hello.adb"));
        file.open(QIODevice::WriteOnly);
        file.write("with Ada.Text_IO;\nprocedure Hello is\nbegin\n   Ada.Text_IO.Put_Line (\"Hello\");\nend Hello;\n");
    }
    void Clean()
    {
        for (const char* product : {"hello", "hello.ali", "hello.o"})
            QFile::remove(dir.filePath(product));
    }
    QString Source() const { return dir.filePath("hello.adb"); }
    QTemporaryDir dir;
};

void PlainGnatmake(const HelloDir& hello)
{
    // gnatmake runs in the source's directory, as the tool runner runs it.
    const QString old = QDir::currentPath();
    QDir::setCurrent(hello.dir.path());
    const auto result = testsupport::RunProcess("gnatmake", {"-gnato", "hello.adb"});
    QDir::setCurrent(old);
    if (result.exitCode != 0)
        throw std::runtime_error("gnatmake failed");
}

// Serves events until the run under way has ended.
void AwaitTheRun(const idemain::ToolRunner& build)
{
    while (build.Compiling)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The plan Build Program makes for hello.adb with the default switches.
gnat::BuildPlan HelloPlan(const HelloDir& hello)
{
    return std::get<gnat::BuildPlan>(gnat::SingleFilePlan(gnat::BuildCommand::Build, hello.Source().toStdString(),
                                                          adatools::UnitKind::Subprogram, {}));
}

void ThroughToolRunner(idemain::ToolRunner& build, const HelloDir& hello)
{
    build.Compile(HelloPlan(hello));
    AwaitTheRun(build);
    if (build.CompileFailed)
        throw std::runtime_error("the tool runner's run failed");
}

template <bool clean, bool plain>
void BM_BuildHello(benchmark::State& state)
{
    HelloDir hello;
    SilentHost host;
    idemain::ToolRunner build(host, platform::ErrorLog{hello.dir.filePath("AdaLog"), {}});
    PlainGnatmake(hello);
    for (auto _ : state) {
        if (clean) {
            state.PauseTiming();
            hello.Clean();
            state.ResumeTiming();
        }
        if (plain)
            PlainGnatmake(hello);
        else
            ThroughToolRunner(build, hello);
    }
}
BENCHMARK(BM_BuildHello<true, true>)->Name("CleanBuild/PlainGnatmake")->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BuildHello<true, false>)->Name("CleanBuild/ToolRunner")->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BuildHello<false, true>)->Name("UpToDate/PlainGnatmake")->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_BuildHello<false, false>)->Name("UpToDate/ToolRunner")->Unit(benchmark::kMillisecond)->Iterations(50);

// The program's windows, with every message box answered OK at once.
// Each build is of a newly opened editor, so that the main window's memory
// of the last build does not skip it and gnatmake always runs.
class MainWindowBuilds {
public:
    explicit MainWindowBuilds(const HelloDir& hello) : hello_(hello)
    {
        platform::SetMessageResponder([this](const QString& text, platform::MsgKind, platform::MsgButtons) {
            lastMessage_ = text;
            return platform::MsgResult::OK;
        });
        program_.MainForm().show();
        QApplication::processEvents();
    }
    ~MainWindowBuilds() { platform::SetMessageResponder({}); }

    void OpenNewEditor()
    {
        if (editor_)
            editor_->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        editor_ = program_.MainForm().Children().OpenChild(hello_.Source());
        // The new editor is laid out and painted here, not in the timed build.
        QApplication::processEvents();
    }
    void BuildProgram()
    {
        program_.MainForm().Frame().BuildProgramMenu->trigger();
        AwaitTheRun(program_.MainForm().ToolRunner());
        if (lastMessage_ != QStringLiteral("Program built successfully"))
            throw std::runtime_error("the main window's build failed: " + lastMessage_.toStdString());
        lastMessage_.clear();
    }

private:
    const HelloDir& hello_;
    idemain::Program program_;
    QPointer<editor::TEditChild> editor_;
    QString lastMessage_;
};

template <bool clean>
void BM_BuildHelloThroughTheMainWindow(benchmark::State& state)
{
    HelloDir hello;
    MainWindowBuilds window(hello);
    PlainGnatmake(hello);
    for (auto _ : state) {
        state.PauseTiming();
        if (clean)
            hello.Clean();
        window.OpenNewEditor();
        state.ResumeTiming();
        window.BuildProgram();
    }
}
BENCHMARK(BM_BuildHelloThroughTheMainWindow<true>)->Name("CleanBuild/MainWindowF9")->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BuildHelloThroughTheMainWindow<false>)->Name("UpToDate/MainWindowF9")->Unit(benchmark::kMillisecond)->Iterations(50);

double ProcessCpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The process's own CPU time (not the tool's) during one run of a stand-in
// gnatmake that sleeps 2 seconds.
void BM_CpuWhileAToolRuns(benchmark::State& state)
{
    QTemporaryDir tools;
    QFile script(tools.filePath("gnatmake"));
    script.open(QIODevice::WriteOnly);
    script.write("#!/bin/sh\nsleep 2\n");
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    script.close();
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(tools.path()) + ":" + path);
    HelloDir hello;
    SilentHost host;
    idemain::ToolRunner build(host, platform::ErrorLog{hello.dir.filePath("AdaLog"), {}});
    double cpu = 0;
    for (auto _ : state) {
        const double before = ProcessCpuSeconds();
        build.Compile(HelloPlan(hello));
        AwaitTheRun(build);
        cpu += ProcessCpuSeconds() - before;
    }
    qputenv("PATH", path);
    state.counters["cpu_ms_per_run"] = benchmark::Counter(cpu * 1000 / double(state.iterations()));
}
BENCHMARK(BM_CpuWhileAToolRuns)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
