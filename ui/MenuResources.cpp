#include "ui/MenuResources.h"

#include <QAction>
#include <QMenu>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// One line of a menu resource: depth 0 opens a popup of the bar, depth 1 is an item of the last popup.
// Command 0 is a separator.
struct SMenuLine
{
    int depth;
    unsigned command;
    const char16_t *text;
};

struct SMenuResource
{
    int id;
    std::vector<SMenuLine> lines;
};

const std::vector<SMenuResource> &MenuTable()
{
    static const std::vector<SMenuResource> table = {
        // The Video Help button's menu: its one popup is refilled with the dialog's videos.
        {IDR_VIDEO_HELP_MENU, {{0, 0, u"Video Help"}, {1, 33258, u"Video"}}},
        // The risk scoring systems dialog's "Manage..." and "Sharing..." buttons.
        {1230,
            {{0, 0, u"Manage"},
                {1, 32987, u"&Backup..."},
                {1, 32988, u"&Restore..."},
                {1, 0, u""},
                {1, 32985, u"&Import..."},
                {1, 32986, u"E&xport..."}}},
        {1233,
            {{0, 0, u"Sharing"},
                {1, 33025, u"&Download From Shared Library..."},
                {1, 33026, u"&Upload To Shared Library..."},
                {1, 0, u""},
                {1, 33027, u"&Mark Shared Library..."}}},
    };
    return table;
}

} // namespace

std::unique_ptr<QMenu> LoadMenuResource(int id, QWidget *parent)
{
    for (const SMenuResource &resource : MenuTable()) {
        if (resource.id != id)
            continue;
        auto bar = std::make_unique<QMenu>(parent);
        QMenu *popup = nullptr;
        for (const SMenuLine &line : resource.lines) {
            const QString text = QString::fromUtf16(line.text);
            if (line.depth == 0) {
                popup = bar->addMenu(text);
            } else if (popup && line.command == 0) {
                popup->addSeparator();
            } else if (popup) {
                popup->addAction(text)->setData(line.command);
            }
        }
        return bar;
    }
    return nullptr;
}

QMenu *GetSubMenu(QMenu *menu, int position)
{
    if (!menu)
        return nullptr;
    const QList<QAction *> actions = menu->actions();
    if (position < 0 || position >= actions.size())
        return nullptr;
    return actions[position]->menu();
}

int TrackMenuReturnCommand(QMenu *popup, const QPoint &globalPos)
{
    if (!popup)
        return 0;
    const QAction *chosen = popup->exec(globalPos);
    return chosen ? chosen->data().toInt() : 0;
}

QPoint MenuPointOf(const QWidget *window, int mode)
{
    if (!window)
        return {};
    switch (mode) {
    case 0:
        return window->mapToGlobal(QPoint(window->width(), -1));
    case 1:
        return window->mapToGlobal(QPoint(0, window->height()));
    default:
        return window->mapToGlobal(QPoint(0, 0));
    }
}
