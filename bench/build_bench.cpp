// A GNAT tool run through the build state beside plain gnatmake on the
// same hello.adb, from clean and up to date, and the CPU the program uses
// while a stand-in tool runs for 2 seconds. Offscreen; needs gnatmake.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "build_state.h"
#include "run_process.h"

namespace {

class SilentHost : public idemain::BuildHost {
public:
    void ShowErrorLines(const QStringList&, const QString&) override {}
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
    // gnatmake runs in the source's directory, as the build state runs it.
    const QString old = QDir::currentPath();
    QDir::setCurrent(hello.dir.path());
    const auto result = testsupport::RunProcess("gnatmake", {"-gnato", "hello.adb"});
    QDir::setCurrent(old);
    if (result.exitCode != 0)
        throw std::runtime_error("gnatmake failed");
}

void ThroughBuildState(idemain::BuildState& build, const HelloDir& hello)
{
    build.Compile("gnatmake -gnato ", hello.Source());
    if (build.CompileFailed)
        throw std::runtime_error("the build state's run failed");
}

template <bool clean, bool plain>
void BM_BuildHello(benchmark::State& state)
{
    HelloDir hello;
    SilentHost host;
    idemain::BuildState build(host, hello.dir.filePath("AdaLog"));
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
            ThroughBuildState(build, hello);
    }
}
BENCHMARK(BM_BuildHello<true, true>)->Name("CleanBuild/PlainGnatmake")->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BuildHello<true, false>)->Name("CleanBuild/BuildState")->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BuildHello<false, true>)->Name("UpToDate/PlainGnatmake")->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_BuildHello<false, false>)->Name("UpToDate/BuildState")->Unit(benchmark::kMillisecond)->Iterations(50);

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
    idemain::BuildState build(host, hello.dir.filePath("AdaLog"));
    double cpu = 0;
    for (auto _ : state) {
        const double before = ProcessCpuSeconds();
        build.Compile("gnatmake -gnato ", hello.Source());
        cpu += ProcessCpuSeconds() - before;
    }
    qputenv("PATH", path);
    state.counters["cpu_ms_per_run"] = benchmark::Counter(cpu * 1000 / double(state.iterations()));
}
BENCHMARK(BM_CpuWhileAToolRuns)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
