// Listing a tool's output in the Error messages window, offscreen: the
// filter's pass, the model and the first paint of the list, for a million
// message lines, for one line of 50 MB, and for 100,000 messages.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <QApplication>
#include <QListView>
#include <QTemporaryDir>

#include "ErrList/errors_window.h"
#include "IDEmain/main_form.h"
#include "IDEmain/program.h"
#include "gnat/output_filter.h"

namespace {

class Windows {
public:
    Windows()
    {
        program_.MainForm().show();
        QApplication::processEvents();
    }
    errlist::TErrors& Errors() { return *program_.MainForm().ErrorsWindow(); }

private:
    idemain::Program program_;
};

// The windows live until main ends them, before the application goes.
std::unique_ptr<Windows>& WindowsHolder()
{
    static std::unique_ptr<Windows> windows;
    return windows;
}

Windows& TheWindows()
{
    if (!WindowsHolder())
        WindowsHolder() = std::make_unique<Windows>();
    return *WindowsHolder();
}

std::string MessageLines(int count)
{
    std::string output;
    for (int k = 1; k <= count; ++k)
        output += "x.adb:" + std::to_string(k) + ":1: warning: message number " + std::to_string(k) + "\n";
    return output;
}

std::string OneLongLine(std::size_t bytes) { return "x.adb:1:1: warning: " + std::string(bytes, 'a') + "\n"; }

// Lists output and paints the list once, as after a run.
void ListOutput(benchmark::State& state, const std::string& output)
{
    errlist::TErrors& errors = TheWindows().Errors();
    errors.show();
    for (auto _ : state) {
        errors.SetLines(gnat::KeptOutputLines(output), QStringLiteral("/src/"));
        errors.ListBox->viewport()->repaint();
        state.PauseTiming();
        errors.SetLines({}, QStringLiteral("/src/"));
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(output.size()));
}

void BM_ListMessageLines(benchmark::State& state) { ListOutput(state, MessageLines(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_ListMessageLines)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_ListOneLongLine(benchmark::State& state) { ListOutput(state, OneLongLine(50u << 20)); }
BENCHMARK(BM_ListOneLongLine)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    idemain::SetUpApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    WindowsHolder().reset();
    return 0;
}
