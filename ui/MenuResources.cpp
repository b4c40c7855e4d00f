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
        // The assessment grid's context menu; the page enables each command and sets Locate's text,
        // "&Locate Selected Item In Analysis". Clear Filter and Copy Row leave L and R to it and to
        // Remove Selected Item From Filter.
        {IDR_ASSESSMENT_GRID_MENU,
            {{0, 0, u"AssessmentTablePopup"},
                {1, 32945, u"F&ilter By Selected Item\tCtrl+I"},
                {1, 32944, u"A&dd Selected Item To Filter\tCtrl+D"},
                {1, 32946, u"&Remove Selected Item From Filter\tCtrl+R"},
                {1, 32947, u"Cle&ar Filter\tCtrl+Q"},
                {1, 0, u""},
                {1, 32939, u"&Sort Ascending"},
                {1, 32940, u"S&ort Descending"},
                {1, 32952, u"Reset To Default Ordering"},
                {1, 0, u""},
                {1, 57636, u"&Find...\tCtrl+F"},
                {1, 32924, u"Find &Next\tF3"},
                {1, 57641, u"R&eplace...\tCtrl+H"},
                {1, 0, u""},
                {1, 57635, u"Cu&t\tCtrl+X"},
                {1, 57634, u"&Copy\tCtrl+C"},
                {1, 57637, u"&Paste\tCtrl+V"},
                {1, 0, u""},
                {1, 33217, u"Cop&y Row\tCtrl+W"},
                {1, 33219, u"Paste Ro&w\tCtrl+E"},
                {1, 0, u""},
                {1, 32931, u"&Locate In Analysis"}}},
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
