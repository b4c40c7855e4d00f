#include "workspace/PaneMenu.h"

#include <QAbstractItemView>
#include <QAction>
#include <QKeyEvent>
#include <QMenu>

namespace {

// Shift+F10 opens the menu as the Menu key does, at the current row.
class CMenuKeyFilter final : public QObject
{
public:
    CMenuKeyFilter(QAbstractItemView *list, std::function<void(const QPoint &)> show)
        : QObject(list)
        , m_list(list)
        , m_show(std::move(show))
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_list && event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
                const QRect row = m_list->visualRect(m_list->currentIndex());
                m_show(row.isValid() ? row.center() : QPoint(0, 0));
                return true;
            }
        }
        return false;
    }

private:
    QAbstractItemView *m_list;
    std::function<void(const QPoint &)> m_show;
};

} // namespace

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
    list->installEventFilter(new CMenuKeyFilter(list, show));
}
