#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

#include <functional>

class CResourcesConfig;
class QAction;
class QMenu;

// The main window's Resources menu, built from the configuration in one of four styles (setting 81):
// 0 a submenu per group; 1 a heading per group with its items below; 2 the same with separators
// between groups; 3 also a separator under each heading. Then a separator, the "&Menu Style" submenu
// of the four style commands and "C&ustomize...".
// Group headings are commands HEADING_FIRST + group, items ITEM_FIRST + their position in the
// frame's item list. The menu has 100 item commands: the items beyond them are left out, and a
// note at the end of the items says so.
namespace ResourcesMenu {

constexpr int HEADING_FIRST = 33041;
constexpr int HEADING_COUNT = 20;
constexpr int ITEM_FIRST = 33061;
constexpr int ITEM_COUNT = 100;
constexpr int STYLE_FIRST = 33161;
constexpr int STYLE_COUNT = 4;
constexpr int CUSTOMIZE = 33166;
// The note's object name, for the windows that look for it.
inline constexpr const char16_t *NOTE_NAME = u"ResourcesNote";

// Setting 81; any value outside 0-3 counts as 0.
int GetStyle();
void SetStyle(int style);

// Empties menu and fills it again from config (read from its file first); items receives the stored
// path of each item command in order. command gives the action of a command number; each submenu
// made calls onShow before it opens.
void Build(QMenu &menu,
    CResourcesConfig &config,
    QStringList &items,
    const std::function<QAction *(int id)> &command,
    const std::function<void(QMenu *)> &onShow);

} // namespace ResourcesMenu

// The icon of a document by its name's extension (the document need not exist).
QIcon DocumentIcon(const QString &path);
