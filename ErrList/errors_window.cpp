#include "errors_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QListWidget>
#include <QMdiArea>

#include "child_host.h"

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

    platform::ForwardFileCommands(MainMenu, host_);
    for (QAction* item : {MainMenu.SaveMenu, MainMenu.SaveAsMenu, MainMenu.SaveAllMenu, MainMenu.PrintMenu,
                          MainMenu.UndoMenu, MainMenu.CutMenu, MainMenu.CopyMenu, MainMenu.PasteMenu,
                          MainMenu.FindMenu, MainMenu.ReplaceMenu})
        item->setEnabled(false);
}

void TErrors::PlaceInArea(QSize areaSize)
{
    constexpr int height = 120;
    setGeometry(1, areaSize.height() - height - 2, areaSize.width() - 2, height);
}

void TErrors::OnActivate() { MainMenu.CopyRecentItems(host_.MainFileEditMenus()); }

void TErrors::closeEvent(QCloseEvent* event)
{
    event->ignore();
    hide();
    if (QMdiArea* area = mdiArea())
        area->activateNextSubWindow();
}

}  // namespace errlist
