/*
 * Ties the triggered signals of a window's File items to calls on a ChildHost, which does the
 * work.
 */
#include "menus/child_host.h"

#include <QAction>

#include "menus/file_edit_menus.h"

namespace platform {

void ForwardFileCommands(FileEditMenus& menus, ChildHost& host)
{
    // The lambdas hold host by reference and no context object ends the connections, so host must
    // outlive the menu items.
    QObject::connect(menus.NewMenu, &QAction::triggered, [&host] { host.NewMenuClick(); });
    QObject::connect(menus.OpenMenu, &QAction::triggered, [&host] { host.OpenMenuClick(); });
    QObject::connect(menus.SaveAllMenu, &QAction::triggered, [&host] { host.SaveAllMenuClick(); });
    QObject::connect(menus.PrintSetupMenu, &QAction::triggered, [&host] { host.PrintSetupMenuClick(); });
    QObject::connect(menus.ExitMenu, &QAction::triggered, [&host] { host.ExitMenuClick(); });
    // The item itself is passed because its caption, read at the click, identifies the file.
    for (QAction* item : menus.MRU)
        QObject::connect(item, &QAction::triggered, [&host, item] { host.MRUClick(item); });
    QObject::connect(menus.OpenProjectMenu, &QAction::triggered, [&host] { host.OpenProjectMenuClick(); });
    QObject::connect(menus.CloseProjectMenu, &QAction::triggered, [&host] { host.CloseProjectMenuClick(); });
    // k is captured by value: the third item calls RecentProjectClick(2).
    for (int k = 0; k < int(menus.RecentProjects.size()); ++k)
        QObject::connect(menus.RecentProjects[std::size_t(k)], &QAction::triggered, [&host, k] { host.RecentProjectClick(k); });
}

}  // namespace platform
