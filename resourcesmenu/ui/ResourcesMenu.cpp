/*
 * Turns the configuration's groups and items into the Resources menu and keeps each document
 * command tied to a path. Build empties the menu, reloads the configuration, then appends every
 * shown path to items just before taking its command, so command ITEM_FIRST + n stands for
 * items[n]. The style is read from the settings once per Build, so SetStyle alone leaves a built
 * menu as it is. Item icons come through DocumentIcon, whose cache by extension lasts for the
 * whole run.
 */
#include "resourcesmenu/ui/ResourcesMenu.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QMenu>
#include <QMimeDatabase>
#include <QStyle>

#include "core/services/StringTable.h"
#include "core/settings/SettingsStore.h"
#include "resourcesmenu/ResourcesConfig.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_MENU_STYLE = 81;
constexpr unsigned IDS_ITEMS_LEFT_OUT = 978;

QString Extension(const QString &path)
{
    // Only the text after the last dot counts: "Forms\Lockout.doc" gives "DOC".
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot < 0 ? path.toUpper() : path.mid(dot + 1).toUpper();
}

} // namespace

QIcon DocumentIcon(const QString &path)
{
    // One look-up per extension, whatever its case.
    static QHash<QString, QIcon> icons;
    const QString extension = Extension(path);
    const auto found = icons.constFind(extension);
    if (found != icons.cend())
        return *found;
    // The made-up name "x.pdf" with MatchExtension finds the type from the name alone, so no file
    // is opened.
    const QMimeType type =
        QMimeDatabase().mimeTypeForFile(u"x."_s + extension.toLower(), QMimeDatabase::MatchExtension);
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName());
    if (icon.isNull())
        icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    // The icon is kept whichever fallback supplied it, so the theme is asked once per extension.
    icons.insert(extension, icon);
    return icon;
}

namespace ResourcesMenu {

int GetStyle()
{
    const int style = GetSettingsStore().GetNumber(SETTING_MENU_STYLE);
    return style >= 0 && style < STYLE_COUNT ? style : 0;
}

void SetStyle(int style)
{
    GetSettingsStore().SetValue(SETTING_MENU_STYLE, &style, nullptr);
}

void Build(QMenu &menu,
    CResourcesConfig &config,
    QStringList &items,
    const std::function<QAction *(int id)> &command,
    const std::function<void(QMenu *)> &onShow)
{
    // menu.actions() returns a copy of the list, so removing while looping is sound. Submenus,
    // separators and the note belong to menu and are deleted; actions from command have another
    // parent and are only taken out, ready for reuse. deleteLater puts destruction off until the
    // event loop runs again.
    for (QAction *action : menu.actions()) {
        menu.removeAction(action);
        if (QMenu *popup = action->menu())
            popup->deleteLater();
        else if (action->parent() == &menu)
            action->deleteLater();
    }
    items.clear();
    config.Load();

    const int style = GetStyle();
    bool leftOut = false;
    // The group limit keeps the numbers apart: heading 20 would be 33061, which is already
    // ITEM_FIRST.
    for (int g = 0; g < config.GetGroupCount() && g < HEADING_COUNT; ++g) {
        const CResourcesGroup &group = *config.GetGroup(g);
        QMenu *target = &menu;
        if (style == 0) {
            target = new QMenu(group.GetDisplayName(), &menu);
            // The lambda outlives Build, so it copies target and onShow instead of referring to
            // them.
            QObject::connect(target, &QMenu::aboutToShow, &menu, [target, onShow] { onShow(target); });
        } else {
            if (style >= 2 && g > 0)
                menu.addSeparator();
            QAction *heading = command(HEADING_FIRST + g);
            // Headings show no access letter: "&Manuals" becomes "Manuals". The removal works on a
            // copy, so the group's own name keeps its letter.
            heading->setText(QString(group.GetDisplayName()).remove(u'&'));
            menu.addAction(heading);
            if (style == 3)
                menu.addSeparator();
        }
        for (const CResourcesItem &item : group.GetItems()) {
            // This break ends the current group only; later groups still get their heading or
            // submenu, without items.
            if (items.size() >= ITEM_COUNT) {
                leftOut = true;
                break;
            }
            items.append(item.path);
            // The path is appended first, hence the - 1: the first item is 33061 and the hundredth
            // 33160, just below STYLE_FIRST.
            QAction *action = command(ITEM_FIRST + int(items.size()) - 1);
            action->setText(item.displayName);
            action->setIcon(DocumentIcon(item.path));
            target->addAction(action);
        }
        if (style == 0)
            menu.addMenu(target);
    }
    if (leftOut) {
        // Owned by menu, so the next Build deletes it along with the separators.
        auto *note = new QAction(LoadResString(IDS_ITEMS_LEFT_OUT), &menu);
        note->setObjectName(QString::fromUtf16(NOTE_NAME));
        note->setEnabled(false);
        menu.addAction(note);
    }
    menu.addSeparator();
    // The groups' names are the configuration's, with the letters it gives them ("&Manuals"): the menu's
    // own submenu keeps to a letter such a name seldom takes.
    auto *styles = new QMenu(u"Menu St&yle"_s, &menu);
    QObject::connect(styles, &QMenu::aboutToShow, &menu, [styles, onShow] { onShow(styles); });
    for (int style = 0; style < STYLE_COUNT; ++style)
        styles->addAction(command(STYLE_FIRST + style));
    menu.addMenu(styles);
    menu.addAction(command(CUSTOMIZE));
}

} // namespace ResourcesMenu
