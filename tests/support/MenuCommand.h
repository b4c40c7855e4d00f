#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QVariant>

namespace MenuCommandDetail {

inline QAction *FindInMenu(QMenu &menu, int id)
{
    for (QAction *action : menu.actions()) {
        if (QMenu *submenu = action->menu()) {
            if (QAction *found = FindInMenu(*submenu, id))
                return found;
        } else if (action->property("id").toInt() == id) {
            menu.popup(QPoint());
            menu.hide();
            return action;
        }
    }
    return nullptr;
}

} // namespace MenuCommandDetail

// The action of command id as a menu bar holds it, after the menu that holds it has opened (which
// updates its commands, as a user's click does); the top-level menu's title goes to menuTitle. Null
// when no menu holds the command.
inline QAction *OpenMenuBarCommand(QMenuBar &bar, int id, QString *menuTitle = nullptr)
{
    for (QAction *title : bar.actions()) {
        QAction *found = title->menu() ? MenuCommandDetail::FindInMenu(*title->menu(), id) : nullptr;
        if (found && menuTitle)
            *menuTitle = title->text();
        if (found)
            return found;
    }
    return nullptr;
}
