#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QStyle>

#include "scenes/SceneRegistry.h"
#include "ui/ToolBarEx.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// One toolbar in its states: enabled, checked, disabled (embossed), separators; with and without
// flat mode, and with texts under the images.
std::unique_ptr<CToolBarEx> MakeToolBar(bool flat, bool texts)
{
    auto bar = std::make_unique<CToolBarEx>(u"Standard"_s);
    QStyle *style = QApplication::style();
    auto add = [&bar, style](QStyle::StandardPixmap icon, const QString &text) {
        return bar->addAction(style->standardIcon(icon), text);
    };
    add(QStyle::SP_FileIcon, u"New"_s);
    add(QStyle::SP_DialogOpenButton, u"Open"_s);
    add(QStyle::SP_DialogSaveButton, u"Save"_s)->setEnabled(false);
    bar->addSeparator();
    QAction *checked = add(QStyle::SP_FileDialogDetailedView, u"Details"_s);
    checked->setCheckable(true);
    checked->setChecked(true);
    add(QStyle::SP_TrashIcon, u"Delete"_s)->setEnabled(false);
    bar->addSeparator();
    add(QStyle::SP_DialogHelpButton, u"Help"_s);
    if (texts)
        bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->SetFlatMode(flat);
    return bar;
}

QImage RenderToolBars(const SSceneContext &)
{
    const auto flat = MakeToolBar(true, false);
    const auto flatTexts = MakeToolBar(true, true);
    const auto plain = MakeToolBar(false, false);
    return ComposeRow({{u"flat (Save and Delete disabled, Details checked)"_s, GrabWidget(*flat)},
        {u"flat with texts"_s, GrabWidget(*flatTexts)},
        {u"flat mode off"_s, GrabWidget(*plain)}});
}

void RegisterToolBarScenes(CSceneRegistry &registry)
{
    registry.Add(u"flat-toolbar"_s, &RenderToolBars);
}

const CSceneRegistration registration(&RegisterToolBarScenes);

} // namespace
