#include "ErrList/errors_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QListWidget>
#include <QMdiArea>

#include "gnat/message_place.h"
#include "menus/child_host.h"
#include "platform/message_dlg.h"

namespace errlist {

TErrors::TErrors(platform::ChildHost& host, QWidget* parent)
    : QMdiSubWindow(parent), MainMenu(this), host_(host)
{
    setObjectName(QStringLiteral("Errors"));
    setWindowTitle(QStringLiteral("Error messages"));
    ListBox = new QListWidget(this);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    QFont font = ListBox->font();
    font.setBold(true);
    ListBox->setFont(font);
    setWidget(ListBox);
    connect(ListBox, &QListWidget::itemDoubleClicked, this, &TErrors::OnDoubleClick);

    platform::ForwardFileCommands(MainMenu, host_);
    connect(MainMenu.CloseMenu, &QAction::triggered, this, &QWidget::close);
    MainMenu.TakeCloseKeysFrom(*this);
    for (QAction* item : MainMenu.TextItems())
        item->setEnabled(false);
}

void TErrors::PlaceInArea(QSize areaSize)
{
    constexpr int height = 120;
    setGeometry(1, areaSize.height() - height - 2, areaSize.width() - 2, height);
}

void TErrors::OnActivate() { MainMenu.CopyRecentItems(host_.MainFileEditMenus()); }

void TErrors::SetLines(const QStringList& lines, const QString& buildDir)
{
    ListBox->clear();
    ListBox->addItems(lines);
    buildDir_ = buildDir;
}

void TErrors::OnDoubleClick()
{
    const QList<QListWidgetItem*> selected = ListBox->selectedItems();
    if (selected.isEmpty())
        return;
    const gnat::PlaceParse parse = gnat::ParseMessagePlace(selected.front()->text().toStdString());
    if (const auto* bad = std::get_if<gnat::NotAnInteger>(&parse)) {
        platform::MessageDlg(QString::fromStdString(gnat::NotAnIntegerMessage(*bad)), platform::MsgKind::Error,
                             platform::mbOK);
    } else if (const auto* place = std::get_if<gnat::MessagePlace>(&parse)) {
        const std::string file = gnat::ReportedFile(buildDir_.toStdString(), place->name);
        emit PlaceRequested(QString::fromStdString(file), place->line, place->column);
    }
}

void TErrors::closeEvent(QCloseEvent* event)
{
    event->ignore();
    hide();
    if (QMdiArea* area = mdiArea())
        area->activateNextSubWindow();
}

}  // namespace errlist
