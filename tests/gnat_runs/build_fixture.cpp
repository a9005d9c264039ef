#include "tests/gnat_runs/build_fixture.h"

#include <QFile>

#include "tests/support/run_process.h"

namespace buildtest {

QStringList Texts(const gnat::OutputLines& lines)
{
    QStringList texts;
    for (std::size_t k = 0; k < lines.size(); ++k)
        texts << QString::fromStdString(std::string(lines[k]));
    return texts;
}

void BuildTest::SetUp()
{
    ASSERT_TRUE(dir_.isValid() && standIns_.isValid());
    oldPath_ = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(standIns_.path()) + ":" + oldPath_);
    build = std::make_unique<idemain::BuildState>(host, dir_.filePath(QStringLiteral("AdaLog")));
}

void BuildTest::TearDown()
{
    qputenv("PATH", oldPath_);
    dialogs.VerifyAllSeen();
}

QString BuildTest::WriteFile(const QString& name, const QByteArray& text)
{
    const QString path = FilePath(name);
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
