#include "tests/gnat_runs/build_fixture.h"

#include <QFile>
#include <QTest>

#include "ErrList/message_list_model.h"
#include "gnat/source_path.h"
#include "gnat/tool_command.h"

#include "tests/support/run_process.h"

namespace buildtest {

QStringList Texts(const gnat::OutputLines& lines)
{
    QStringList texts;
    for (std::size_t k = 0; k < lines.size(); ++k)
        texts << errlist::LineText(lines[k]);
    return texts;
}

void BuildTest::SetUp()
{
    ASSERT_TRUE(dir_.isValid() && standIns_.isValid());
    oldPath_ = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(standIns_.path()) + ":" + oldPath_);
    build = std::make_unique<idemain::ToolRunner>(host, platform::ErrorLog{dir_.filePath(QStringLiteral("AdaLog")), {}});
}

void BuildTest::TearDown()
{
    qputenv("PATH", oldPath_);
    dialogs.VerifyAllSeen();
}

QString BuildTest::WriteFile(const QString& name, const QByteArray& text)
{
    const QString path = FilePath(name);
    // The name may hold folders, as in "My Src/hello.adb", and opening a QFile does not create
    // them.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    return path;
}

void BuildTest::WriteStandIn(const QString& name, const QByteArray& script, bool executable)
{
    QFile file(standIns_.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n" + script);
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | (executable ? QFile::ExeOwner : QFile::Permissions()));
}

std::string BuildTest::RunProgram(const QString& path)
{
    return testsupport::RunProcess(path.toStdString(), {}).out;
}

}  // namespace buildtest

namespace buildtest {

gnat::BuildPlan BuildTest::PlanOf(const QString& command, const QString& source)
{
    const std::string path = source.toStdString();
    const std::string dir = gnat::DirectoryPart(path);
    return {gnat::ToolArguments(command.toStdString(), gnat::FilePart(path)), dir, {dir}, {dir}, {}};
}

void BuildTest::Compile(const gnat::BuildPlan& plan)
{
    // runsOver goes on counting through all the runs of a test, so the end of this run shows as a
    // rise and not as a fixed number.
    const int before = runsOver;
    build->Compile(plan, [this] { ++runsOver; });
    // A run that could not begin has said why in its box, and is over.
    if (!build->Compiling) {
        EXPECT_EQ(runsOver, before) << "a run that did not begin called what follows it";
        return;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return runsOver > before; }, 120000)) << "the run did not end";
    // Lets a second, queued call arrive before the count is checked; without this it would go
    // unseen.
    QCoreApplication::processEvents();
    EXPECT_EQ(runsOver, before + 1);
}

}  // namespace buildtest
