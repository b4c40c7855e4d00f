/*
 * Builds a QMenu tree from the window-free menu entries, finishing each popup before its next
 * sibling, so the order on screen is that of the entries. Only commands get an id in their
 * action's data, so a caller can tell which command was chosen.
 */
#include "assessment/GridFilterPopup.h"

#include <QMenu>

#include "assessment/GridFilterMenu.h"

namespace {

void AddItems(QMenu &menu, const SFilterMenuItem &popup)
{
    for (const SFilterMenuItem &item : popup.items) {
        switch (item.type) {
        case SFilterMenuItem::Type::Separator:
            menu.addSeparator();
            break;
        case SFilterMenuItem::Type::Note:
            menu.addAction(item.text)->setEnabled(false);
            break;
        case SFilterMenuItem::Type::Popup: {
            QMenu *sub = menu.addMenu(item.text);
            // A submenu shows a tick through its own action, which must be checkable for that.
            sub->menuAction()->setCheckable(true);
            sub->menuAction()->setChecked(item.checked);
            AddItems(*sub, item);
            break;
        }
        case SFilterMenuItem::Type::Command: {
            QAction *action = menu.addAction(item.text);
            action->setData(item.id);
            action->setCheckable(true);
            action->setChecked(item.checked);
            break;
        }
        }
    }
}

} // namespace

std::unique_ptr<QMenu> MakeFilterPopup(const SFilterMenuItem &root, QWidget *parent)
{
    auto menu = std::make_unique<QMenu>(root.text, parent);
    AddItems(*menu, root);
    return menu;
}
