#include "resourcesmenu/ui/ResourcesMenu.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QKeySequence>
#include <QMenu>
#include <QMimeDatabase>
#include <QStyle>

#include "core/services/StringTable.h"
#include "core/settings/SettingsStore.h"
#include "resourcesmenu/ResourcesConfig.h"
#include "ui/Mnemonics.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_MENU_STYLE = 81;
constexpr unsigned IDS_ITEMS_LEFT_OUT = 978;

QString Extension(const QString &path)
{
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
    const QMimeType type =
        QMimeDatabase().mimeTypeForFile(u"x."_s + extension.toLower(), QMimeDatabase::MatchExtension);
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName());
    if (icon.isNull())
        icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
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

namespace {

    // The letter (lower case) that text marks as its access key; empty when it marks none.
    QString MnemonicLetter(const QString &text)
    {
        const QKeySequence key = QKeySequence::mnemonic(text);
        return key.isEmpty() ? QString() : key.toString(QKeySequence::PortableText).right(1).toLower();
    }

} // namespace

void Build(QMenu &menu,
    CResourcesConfig &config,
    QStringList &items,
    const std::function<QAction *(int id)> &command,
    const std::function<void(QMenu *)> &onShow)
{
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
    // Group names come from the configuration: each takes a letter that the menu's own items and the
    // groups before it leave free.
    const QString styleTitle = u"&Menu Style"_s;
    QString taken = MnemonicLetter(styleTitle) + MnemonicLetter(command(CUSTOMIZE)->text());
    for (int g = 0; g < config.GetGroupCount() && g < HEADING_COUNT; ++g) {
        const CResourcesGroup &group = *config.GetGroup(g);
        QMenu *target = &menu;
        if (style == 0) {
            const QString title = WithFreeMnemonic(QString(group.GetDisplayName()).remove(u'&'), taken);
            taken += MnemonicLetter(title);
            target = new QMenu(title, &menu);
            QObject::connect(target, &QMenu::aboutToShow, &menu, [target, onShow] { onShow(target); });
        } else {
            if (style >= 2 && g > 0)
                menu.addSeparator();
            QAction *heading = command(HEADING_FIRST + g);
            heading->setText(QString(group.GetDisplayName()).remove(u'&'));
            menu.addAction(heading);
            if (style == 3)
                menu.addSeparator();
        }
        for (const CResourcesItem &item : group.GetItems()) {
            if (items.size() >= ITEM_COUNT) {
                leftOut = true;
                break;
            }
            items.append(item.path);
            QAction *action = command(ITEM_FIRST + int(items.size()) - 1);
            action->setText(item.displayName);
            action->setIcon(DocumentIcon(item.path));
            target->addAction(action);
        }
        if (style == 0)
            menu.addMenu(target);
    }
    if (leftOut) {
        auto *note = new QAction(LoadResString(IDS_ITEMS_LEFT_OUT), &menu);
        note->setObjectName(QString::fromUtf16(NOTE_NAME));
        note->setEnabled(false);
        menu.addAction(note);
    }
    menu.addSeparator();
    auto *styles = new QMenu(styleTitle, &menu);
    QObject::connect(styles, &QMenu::aboutToShow, &menu, [styles, onShow] { onShow(styles); });
    for (int style = 0; style < STYLE_COUNT; ++style)
        styles->addAction(command(STYLE_FIRST + style));
    menu.addMenu(styles);
    menu.addAction(command(CUSTOMIZE));
}

} // namespace ResourcesMenu
