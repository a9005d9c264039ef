// A run of the user's program through the run state and conpause, and Run
// Program (Ctrl+F9) through the main window on an up-to-date editor, with
// the stand-in terminal (a terminal window's own start-up is not ours to
// time): Run to the program's first output, the launcher's end to the run
// state or the main window back to idle (noticed through the launcher's
// process handle), and Halt to the program gone. Offscreen.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "IDEmain/child_windows.h"
#include "IDEmain/main_form.h"
#include "IDEmain/program.h"
#include "platform/message_dlg.h"
#include "runs/run_state.h"
#include "tests/support/launcher_support.h"

namespace {

using Clock = std::chrono::steady_clock;
using testsupport::Field;
using testsupport::ProcessGone;
using testsupport::ReadText;

// Waits for condition, looking every 100 microseconds, so the figures are
// not rounded to a coarse polling step.
void Await(const std::function<bool()>& condition)
{
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (Clock::now() > deadline)
            std::abort();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

// A built program "hello" (the tests' probe) beside its source hello.adb,
// the stand-in terminal and a private hand-over file.
class RunFixture {
public:
    RunFixture()
    {
        std::filesystem::copy_file(PROBE_PATH, dir_ / "hello");
        ::setenv("XDG_CONFIG_HOME", dir_.Path().c_str(), 1);
        for (const std::string& change : terminal_.EnvironmentChanges())
            ::setenv(change.substr(0, change.find('=')).c_str(), change.substr(change.find('=') + 1).c_str(), 1);
    }
    QString Source() const { return QString::fromStdString(dir_ / "hello.adb"); }
    const testsupport::StandinTerminal& Terminal() const { return terminal_; }
    std::string Handover() const { return ReadText(dir_ / "Kestrix/Process"); }

    // Starts a run and waits for the program's first output.
    void StartAndWaitForOutput(platform::RunState& run, const char* mode)
    {
        terminal_.Forget();
        ::setenv("PROBE_MODE", mode, 1);
        if (!run.Run(QString::fromStdString(dir_ / "hello")).isEmpty())
            std::abort();
        Await([&] { return !Field(terminal_.Output(), "pid").empty(); });
    }

private:
    testsupport::ScratchDir dir_;
    testsupport::StandinTerminal terminal_{STANDIN_TERMINAL};
};

void BM_RunToFirstOutput(benchmark::State& state)
{
    RunFixture fixture;
    platform::RunState run(CONPAUSE_DIR);
    for (auto _ : state) {
        const auto start = Clock::now();
        fixture.StartAndWaitForOutput(run, "read");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        run.Halt();
    }
}
BENCHMARK(BM_RunToFirstOutput)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_LauncherEndToIdle(benchmark::State& state)
{
    RunFixture fixture;
    platform::RunState run(CONPAUSE_DIR);
    for (auto _ : state) {
        fixture.StartAndWaitForOutput(run, "exit");
        Await([&] { return fixture.Terminal().Output().find("Press RETURN") != std::string::npos; });
        const pid_t inner = fixture.Terminal().InnerPid();
        // RETURN ends the inner launcher and with it the one the run state watches.
        fixture.Terminal().Type("\n");
        Await([&] { return ProcessGone(inner); });
        const auto start = Clock::now();
        while (run.IsRunning())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1000);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_LauncherEndToIdle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_HaltToProgramGone(benchmark::State& state)
{
    RunFixture fixture;
    platform::RunState run(CONPAUSE_DIR);
    for (auto _ : state) {
        fixture.StartAndWaitForOutput(run, "read");
        const std::string pid = Field(fixture.Terminal().Output(), "pid");
        Await([&] { return fixture.Handover() == pid && fixture.Terminal().InnerPid() > 0; });
        const pid_t program = std::stoi(pid);
        const pid_t inner = fixture.Terminal().InnerPid();
        const auto start = Clock::now();
        run.Halt();
        Await([&] { return ProcessGone(program) && ProcessGone(inner); });
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_HaltToProgramGone)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The program's windows with an editor on hello.adb that Build Program has
// built (a stand-in gnatmake puts the probe in place), so that Run Program
// runs it at once. A message box other than the build's is a failure.
class MainWindowRuns {
public:
    explicit MainWindowRuns(RunFixture& fixture) : fixture_(fixture)
    {
        platform::SetMessageResponder([](const QString& text, platform::MsgKind, platform::MsgButtons) {
            if (text != QStringLiteral("Program built successfully"))
                std::abort();
            return platform::MsgResult::OK;
        });
        QFile script(tools_.filePath("gnatmake"));
        script.open(QIODevice::WriteOnly);
        script.write("#!/bin/sh\ncp '" + QByteArray(PROBE_PATH) + "' hello\n");
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        script.close();
        oldPath_ = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(tools_.path()) + ":" + oldPath_);
        QFile source(fixture.Source());
        source.open(QIODevice::WriteOnly);
        source.write("procedure Hello is\nbegin\n   null;\nend Hello;\n");
        source.close();
        program_ = std::make_unique<idemain::Program>();
        Form().show();
        QApplication::processEvents();
        Form().Children().OpenChild(fixture.Source());
        QApplication::processEvents();
        Form().Frame().BuildProgramMenu->trigger();
        while (Form().ToolRunner().Compiling)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    ~MainWindowRuns()
    {
        program_.reset();
        qputenv("PATH", oldPath_);
        platform::SetMessageResponder({});
    }
    idemain::TMainForm& Form() { return program_->MainForm(); }
    bool Idle() { return !Form().RunState().IsRunning() && Form().Frame().RunProgramMenu->isEnabled(); }

    // Ctrl+F9, then waits for the program's first output.
    void RunAndWaitForOutput(const char* mode)
    {
        fixture_.Terminal().Forget();
        ::setenv("PROBE_MODE", mode, 1);
        Form().Frame().RunProgramMenu->trigger();
        if (!Form().RunState().IsRunning())
            std::abort();
        Await([&] { return !Field(fixture_.Terminal().Output(), "pid").empty(); });
    }

private:
    RunFixture& fixture_;
    QTemporaryDir tools_;
    QByteArray oldPath_;
    std::unique_ptr<idemain::Program> program_;
};

void BM_MainWindowRunToFirstOutput(benchmark::State& state)
{
    RunFixture fixture;
    MainWindowRuns window(fixture);
    for (auto _ : state) {
        const auto start = Clock::now();
        window.RunAndWaitForOutput("read");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        window.Form().Frame().HaltProgramMenu->trigger();
    }
}
BENCHMARK(BM_MainWindowRunToFirstOutput)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_MainWindowLauncherEndToIdle(benchmark::State& state)
{
    RunFixture fixture;
    MainWindowRuns window(fixture);
    for (auto _ : state) {
        window.RunAndWaitForOutput("exit");
        Await([&] { return fixture.Terminal().Output().find("Press RETURN") != std::string::npos; });
        const pid_t inner = fixture.Terminal().InnerPid();
        fixture.Terminal().Type("\n");
        Await([&] { return ProcessGone(inner); });
        const auto start = Clock::now();
        while (!window.Idle())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_MainWindowLauncherEndToIdle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    idemain::SetUpApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
