// The pictures of the Resources menu editor and of the menu it makes, in its submenu and heading styles.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <map>
#include <memory>

#include "resourcesmenu/ResourcesConfig.h"
#include "resourcesmenu/ui/ResourcesDlg.h"
#include "resourcesmenu/ui/ResourcesMenu.h"
#include "scenes/SceneRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A Resources folder with a small configuration of the kind users build.
struct SResourcesStage
{
    // Only writes the file; config reads nothing here, so whoever uses the stage has to load it.
    // config must already be constructed, as it supplies the file's path.
    SResourcesStage()
        : config(folder.path())
    {
        QFile file(config.GetFile());
        if (file.open(QIODevice::WriteOnly))
            file.write(
                "[Groups]\r\nCount=3\r\n"
                "[Group1]\r\nDisplayName=&Manuals\r\nItem1=Press brake manual.pdf\r\nItem1DisplayName=&Press Brake "
                "Manual\r\nItem2=Guarding guide.pdf\r\nItem2DisplayName=&Guarding Guide\r\n"
                "[Group2]\r\nDisplayName=&Forms\r\nItem1=Forms\\Lockout.doc\r\nItem1DisplayName=&Lockout "
                "Procedure\r\nItem2=Forms\\Inspection.xls\r\nItem2DisplayName=&Inspection Sheet\r\n"
                "[Group3]\r\nDisplayName=&Standards\r\nItem1=/srv/standards/ISO 12100.pdf\r\n"
                "Item1DisplayName=ISO &12100\r\n");
    }
    // Must stay declared before config: members are constructed in this order, and config takes
    // the folder's path. The folder, with the file in it, is also removed only after config is
    // gone.
    QTemporaryDir folder;
    CResourcesConfig config;
};

QImage RenderMenu(int style)
{
    SResourcesStage stage;
    // Build takes the style from the process-wide settings, not from a parameter, so the wanted
    // style is stored for the length of the build and the previous one put back afterwards.
    const int previous = ResourcesMenu::GetStyle();
    ResourcesMenu::SetStyle(style);
    QMenu menu;
    // The actions have no parent, so this map alone owns them. Being declared after menu, they are
    // destroyed first, and a QAction leaves its menus when it is destroyed.
    std::map<int, std::unique_ptr<QAction>> commands;
    QStringList items;
    ResourcesMenu::Build(
        menu,
        stage.config,
        items,
        [&commands](int id) {
            // A new id makes an empty entry that is filled below; a repeated id returns the same
            // action.
            auto &action = commands[id];
            if (!action) {
                action = std::make_unique<QAction>();
                action->setProperty("id", id);
                if (id == ResourcesMenu::CUSTOMIZE)
                    action->setText(u"C&ustomize..."_s);
                // Ids up to 33060 are the headings and come out disabled; 33061 and above, the
                // items, styles and CUSTOMIZE, are enabled.
                action->setEnabled(id < ResourcesMenu::HEADING_FIRST + ResourcesMenu::HEADING_COUNT
                        ? id >= ResourcesMenu::ITEM_FIRST
                        : true);
            }
            return action.get();
        },
        [](QMenu *) {});
    ResourcesMenu::SetStyle(previous);
    // popup returns at once, unlike exec, so pending events are processed before the picture is
    // taken.
    menu.popup(QPoint(0, 0));
    QApplication::processEvents();
    const QImage picture = menu.grab().toImage();
    menu.close();
    return picture;
}

void RegisterResourcesScenes(CSceneRegistry &registry)
{
    registry.Add(u"resources-editor-386"_s, [](const SSceneContext &) {
        // Declared before the dialog, which keeps a reference to its config.
        SResourcesStage stage;
        CResourcesDlg dialog(stage.config);
        dialog.EnsureInitialized();
        dialog.LoadTree();
        return GrabWidget(dialog);
    });
    registry.Add(u"resources-menu"_s, [](const SSceneContext &) { return RenderMenu(0); });
    registry.Add(u"resources-menu-headings"_s, [](const SSceneContext &) { return RenderMenu(2); });
}

// Constructed during static initialisation, which hands over the function without a call from
// elsewhere in this file.
const CSceneRegistration registration(&RegisterResourcesScenes);

} // namespace
