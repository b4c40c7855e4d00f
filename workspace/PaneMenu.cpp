#include "workspace/PaneMenu.h"

#include <QAbstractItemView>
#include <QAction>
#include <QMenu>

void AttachPaneMenu(QAbstractItemView *list, std::function<std::vector<SPaneMenuCommand>()> commands)
{
    const auto show = [list, commands](const QPoint &position) {
        QMenu menu(list);
        for (const SPaneMenuCommand &command : commands()) {
            if (command.id == 0) {
                menu.addSeparator();
                continue;
            }
            QAction *action = menu.addAction(command.text);
            action->setData(command.id);
            action->setEnabled(command.enabled);
            if (command.checked >= 0) {
                action->setCheckable(true);
                action->setChecked(command.checked != 0);
            }
            QObject::connect(action, &QAction::triggered, list, command.run);
        }
        menu.exec(list->viewport()->mapToGlobal(position));
    };
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(list, &QWidget::customContextMenuRequested, list, show);
}
