// What an editor window needs from the main window that holds it.
#pragma once

#include <QString>

#include "menus/child_host.h"

class QAction;

namespace platform {
struct EditorSettings;
}

namespace editor {

class EditorHost : public platform::ChildHost {
public:
    // The font, tab size and indentation every editor shares.
    virtual const platform::EditorSettings& SharedEditorSettings() const = 0;
    virtual void AddToMRU(const QString& name) = 0;
    // The head of the recent files, empty when there is none.
    virtual QString MostRecentFile() const = 0;
    // Forgets the last program built, so that the next Run builds again.
    virtual void ResetLastBuilt() = 0;
    // Makes the Window entry item show caption, keeping its number.
    virtual void RetitleWindowItem(QAction* item, const QString& caption) = 0;
    // Takes item out of the Window menu; the main window still owns it.
    virtual void RemoveFromWindowMenu(QAction* item) = 0;
    // Called after an editor has closed and left the Window menu.
    virtual void CloseChild() = 0;
    // An editor became read-only or editable again: the commands that would
    // change its text follow.
    virtual void ReadOnlyChanged() = 0;

protected:
    ~EditorHost() = default;
};

}  // namespace editor
