// The main of the window tests: an offscreen QApplication, and settings and
// temporary files in private directories, so a test never touches the
// user's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "IDEmain/program.h"

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir privateDir;
    qputenv("XDG_CONFIG_HOME", (privateDir.path() + "/config").toLocal8Bit());
    qputenv("TMPDIR", privateDir.path().toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", privateDir.path().toLocal8Bit());
    QApplication app(argc, argv);
    // A test closes many main windows; the application must outlive them.
    QApplication::setQuitOnLastWindowClosed(false);
    idemain::SetUpApplication();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
