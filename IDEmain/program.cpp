#include "IDEmain/program.h"

#include <QApplication>
#include <QIcon>

#include "AboutDlg/about_box.h"
#include "IDEmain/main_form.h"
#include "OptDlg/options_dialog.h"

namespace idemain {

Program::Program(const QStringList& commandLineFiles)
    : mainForm_(std::make_unique<TMainForm>(commandLineFiles))
{
    auto* about = new TAbout(mainForm_.get());
    mainForm_->SetDialogs(about, new optdlg::TOptions(mainForm_.get()));
}

Program::~Program() = default;

void SetUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("Kestrix"));
    QApplication::setApplicationVersion(QStringLiteral(KESTRIX_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/kestrix.png")));
    // Without a desktop session Qt knows no icon theme; the GNOME one, when
    // installed, still gives the tool bar the desktop's usual pictures.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
}

}  // namespace idemain
