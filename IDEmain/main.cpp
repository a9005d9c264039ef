// kestrix: the program block. Reads the command line, makes the three
// long-lived windows and runs the event loop until the main window closes.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>

#include "IDEmain/command_line.h"
#include "IDEmain/main_form.h"
#include "IDEmain/program.h"
#include "platform/termination_signal.h"

namespace {

// Prints the answer to --help, --version or a wrong call; returns the exit status.
int AnswerWithoutWindows(const idemain::CommandLine& commandLine)
{
    if (!commandLine.error.empty()) {
        std::cerr << "kestrix: " << commandLine.error << '\n';
        return 2;
    }
    if (commandLine.help)
        std::cout << idemain::UsageText();
    else
        std::cout << "kestrix " KESTRIX_VERSION "\n";
    return 0;
}

QStringList AbsoluteFileNames(const std::vector<std::string>& files)
{
    const std::string currentDir = QDir::currentPath().toStdString();
    QStringList names;
    for (const std::string& file : files)
        names.append(QString::fromStdString(idemain::AbsoluteFileName(file, currentDir)));
    return names;
}

QtMessageHandler qtMessageHandler = nullptr;

// Stands in for Qt's message handler while the QApplication is made. Qt
// ends the program with abort() and a core dump when it finds no display,
// as in a text console or an ssh session without X forwarding; the user
// gets one line that says why, and the exit status 1, instead.
void ExitWhenNoDisplayOpens(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        qtMessageHandler(type, context, text);
        return;
    }
    std::cerr << idemain::NoDisplayMessage(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"),
                                           std::getenv("WAYLAND_DISPLAY"))
              << '\n';
    std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv)
{
    // --help and --version first, on the raw arguments, so that they need no
    // display; the Qt options (-platform, -style ...) are known only to the
    // QApplication, which takes them out before the rest is read.
    const idemain::CommandLine raw = idemain::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (raw.help || raw.version)
        return AnswerWithoutWindows(raw);
    // Under a file-size limit (ulimit -f) a write past it then fails with
    // EFBIG, which a save reports and undoes, instead of ending the program
    // with every editor's unsaved text. Tool runs get the default back.
    std::signal(SIGXFSZ, SIG_IGN);
    qtMessageHandler = qInstallMessageHandler(ExitWhenNoDisplayOpens);
    QApplication app(argc, argv);
    qInstallMessageHandler(qtMessageHandler);
    std::vector<std::string> args;
    for (const QString& arg : QApplication::arguments().mid(1))
        args.push_back(arg.toStdString());
    const idemain::CommandLine commandLine = idemain::ParseCommandLine(args);
    if (!commandLine.error.empty())
        return AnswerWithoutWindows(commandLine);

    idemain::SetUpApplication();
    idemain::Program program(AbsoluteFileNames(commandLine.files));
    idemain::TMainForm& mainForm = program.MainForm();
    platform::OnTerminationRequest(&mainForm, [&mainForm] { mainForm.CloseWhenIdle(); });
    QObject::connect(&mainForm, &idemain::TMainForm::Closed, &app, &QApplication::quit, Qt::QueuedConnection);
    mainForm.show();
    mainForm.activateWindow();
    return QApplication::exec();
}
