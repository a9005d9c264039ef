/*
 * Builds a File and an Edit menu for one window and keeps pointers to the items that other code
 * has to reach. The constructor fills the menus in display order and hides the recent entries,
 * which have no content yet. CopyRecentItems later brings those entries in line with another
 * window's set, and has to be called again after that set changes, since nothing links the two.
 * TakeCloseKeysFrom works on a subwindow's system menu instead and leaves these menus as they are.
 */
#include "menus/file_edit_menus.h"

#include <QAction>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QMenu>

namespace platform {
namespace {

// Appends to the end of menu, so the order of the calls is the order on screen. The menu owns the
// action. Without a shortcut argument the empty key sequence leaves the item with no key.
QAction* AddItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {})
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    return action;
}

// Returns the separator so that a caller can keep it and hide or show it later; most calls ignore
// the result.
QAction* AddSeparator(QMenu* menu, const char* name)
{
    QAction* separator = menu->addSeparator();
    separator->setObjectName(QLatin1String(name));
    return separator;
}

}  // namespace

FileEditMenus::FileEditMenus(QWidget* owner)
{
    FileMenu = new QMenu(QStringLiteral("&File"), owner);
    FileMenu->setObjectName(QStringLiteral("FileMenu"));
    NewMenu = AddItem(FileMenu, "NewMenu", QStringLiteral("&New"), QKeySequence(Qt::CTRL | Qt::Key_N));
    OpenMenu = AddItem(FileMenu, "OpenMenu", QStringLiteral("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    SaveMenu = AddItem(FileMenu, "SaveMenu", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    SaveAsMenu = AddItem(FileMenu, "SaveAsMenu", QStringLiteral("Save &As..."));
    SaveAllMenu = AddItem(FileMenu, "SaveAllMenu", QStringLiteral("Sa&ve All"));
    CloseMenu = AddItem(FileMenu, "CloseMenu", QStringLiteral("&Close"), QKeySequence(Qt::CTRL | Qt::Key_W));
    // setShortcuts replaces the whole list, so Ctrl+W is given again here beside Ctrl+F4.
    // TakeCloseKeysFrom reads this list, so a key added here is taken from the system menu too.
    CloseMenu->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::CTRL | Qt::Key_F4)});
    AddSeparator(FileMenu, "Separator1");
    OpenProjectMenu = AddItem(FileMenu, "OpenProjectMenu", QStringLiteral("Open Pro&ject..."));
    CloseProjectMenu = AddItem(FileMenu, "CloseProjectMenu", QStringLiteral("Clos&e Project"));
    CloseProjectMenu->setEnabled(false);
    AddSeparator(FileMenu, "ProjectSeparator");
    PrintMenu = AddItem(FileMenu, "PrintMenu", QStringLiteral("&Print..."), QKeySequence(Qt::CTRL | Qt::Key_P));
    PrintSetupMenu = AddItem(FileMenu, "PrintSetupMenu", QStringLiteral("P&rint Setup..."));
    AddSeparator(FileMenu, "Separator2");
    ExitMenu = AddItem(FileMenu, "ExitMenu", QStringLiteral("E&xit"));
    Separator3 = AddSeparator(FileMenu, "Separator3");
    // Hidden along with the items below it, as otherwise the menu would end in a bare line while
    // there are no recent files.
    Separator3->setVisible(false);
    for (std::size_t k = 0; k < MRU.size(); ++k) {
        // k counts from 0 but names and captions from 1: k = 0 gives the object name MRU1 and the
        // placeholder caption "&1".
        const QByteArray name = "MRU" + QByteArray::number(k + 1);
        MRU[k] = AddItem(FileMenu, name.constData(), QStringLiteral("&%1").arg(k + 1));
        MRU[k]->setVisible(false);
    }
    RecentProjectsSeparator = AddSeparator(FileMenu, "RecentProjectsSeparator");
    RecentProjectsSeparator->setVisible(false);
    for (std::size_t k = 0; k < RecentProjects.size(); ++k) {
        const QByteArray name = "RecentProject" + QByteArray::number(k + 1);
        // The digits go on where the recent files stop, so that no two items share an access key:
        // with four files, k = 0 gives 0 + 1 + 4 = 5, and the projects run from "&5" to "&8".
        RecentProjects[k] = AddItem(FileMenu, name.constData(), QStringLiteral("&%1").arg(k + 1 + MRU.size()));
        RecentProjects[k]->setVisible(false);
    }

    EditMenu = new QMenu(QStringLiteral("&Edit"), owner);
    EditMenu->setObjectName(QStringLiteral("EditMenu"));
    UndoMenu = AddItem(EditMenu, "UndoMenu", QStringLiteral("Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    RedoMenu = AddItem(EditMenu, "RedoMenu", QStringLiteral("&Redo"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    AddSeparator(EditMenu, "Separator4");
    CutMenu = AddItem(EditMenu, "CutMenu", QStringLiteral("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X));
    CopyMenu = AddItem(EditMenu, "CopyMenu", QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    PasteMenu = AddItem(EditMenu, "PasteMenu", QStringLiteral("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
    AddSeparator(EditMenu, "Separator5");
    FindMenu = AddItem(EditMenu, "FindMenu", QStringLiteral("&Find..."), QKeySequence(Qt::CTRL | Qt::Key_F));
    FindAgainMenu = AddItem(EditMenu, "FindAgainMenu", QStringLiteral("Find &Again"), QKeySequence(Qt::Key_F3));
    ReplaceMenu = AddItem(EditMenu, "ReplaceMenu", QStringLiteral("R&eplace..."), QKeySequence(Qt::CTRL | Qt::Key_R));
    GoToLineMenu = AddItem(EditMenu, "GoToLineMenu", QStringLiteral("&Go to Line..."), QKeySequence(Qt::CTRL | Qt::Key_G));
    AddSeparator(EditMenu, "Separator6");
    GoToDeclarationMenu =
        AddItem(EditMenu, "GoToDeclarationMenu", QStringLiteral("Go to &Declaration"), QKeySequence(Qt::Key_F12));
    GoToBodyMenu =
        AddItem(EditMenu, "GoToBodyMenu", QStringLiteral("Go to &Body"), QKeySequence(Qt::CTRL | Qt::Key_F12));
    FindReferencesMenu = AddItem(EditMenu, "FindReferencesMenu", QStringLiteral("Fi&nd References"),
                                 QKeySequence(Qt::SHIFT | Qt::Key_F12));
}

QList<QAction*> FileEditMenus::TextItems() const
{
    return {SaveMenu,     SaveAsMenu,        SaveAllMenu, PrintMenu,     UndoMenu,    RedoMenu,     CutMenu,
            CopyMenu,     PasteMenu,         FindMenu,    FindAgainMenu, ReplaceMenu, GoToLineMenu, GoToDeclarationMenu,
            GoToBodyMenu, FindReferencesMenu};
}

// Each item here must also be in TextItems. Copy and the find items are left out because they only
// read the text.
std::array<QAction*, 5> FileEditMenus::TextChangingItems() const
{
    return {UndoMenu, RedoMenu, CutMenu, PasteMenu, ReplaceMenu};
}

void FileEditMenus::TakeCloseKeysFrom(QMdiSubWindow& window) const
{
    // There may be no system menu, and then there are no keys to take.
    const QMenu* systemMenu = window.systemMenu();
    if (!systemMenu)
        return;
    for (QAction* item : systemMenu->actions()) {
        QList<QKeySequence> keys = item->shortcuts();
        // Only keys that CloseMenu has are dropped; an item with other shortcuts keeps those. The
        // test looks at the keys and not at the caption, so it does not depend on the language of
        // the system menu.
        keys.removeIf([this](const QKeySequence& key) { return CloseMenu->shortcuts().contains(key); });
        item->setShortcuts(keys);
    }
}

void FileEditMenus::CopyRecentItems(const FileEditMenus& source)
{
    // The data goes along with the caption because it holds the stored path; copying the text
    // alone would leave an item that shows one file and carries another's path.
    const auto copy = [](QAction* to, const QAction* from) {
        to->setText(from->text());
        to->setData(from->data());
        to->setVisible(from->isVisible());
    };
    copy(Separator3, source.Separator3);
    copy(RecentProjectsSeparator, source.RecentProjectsSeparator);
    // One index serves both arrays because they have the same length, four; if one is resized,
    // this loop must be split.
    for (std::size_t k = 0; k < MRU.size(); ++k) {
        copy(MRU[k], source.MRU[k]);
        copy(RecentProjects[k], source.RecentProjects[k]);
    }
    CloseProjectMenu->setEnabled(source.CloseProjectMenu->isEnabled());
}

}  // namespace platform
