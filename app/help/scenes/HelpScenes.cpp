/*
 * Supplies the help scenes, each a function that builds a window, fills it and returns its
 * picture. The registration object at the end hands RegisterHelpScenes to the scene registry, and
 * the windows are made only when a scene's function is called. Scenes whose dialogs look up the
 * program-wide help resources swap in those of the source tree first.
 */
#include <QDir>
#include <QImage>

#include "app/help/FlowchartDlg.h"
#include "app/help/HelpResources.h"
#include "app/help/HelpWindow.h"
#include "app/help/HtmlViewDlg.h"
#include "scenes/SceneRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString HELP_CONTENT = QStringLiteral(QUILL_HELP_CONTENT);

// The scenes show the pages of the source tree, whatever the screenshots program's own folder holds.
class CSceneHelpContent
{
public:
    CSceneHelpContent()
        : m_resources(HELP_CONTENT, HELP_CONTENT + u"/Resources"_s)
        , m_previous(InstallHelpResources(&m_resources))
    {
    }
    ~CSceneHelpContent() { InstallHelpResources(m_previous); }
    CSceneHelpContent(const CSceneHelpContent &) = delete;
    CSceneHelpContent &operator=(const CSceneHelpContent &) = delete;

private:
    // Must stay ahead of m_previous: members are initialised in this order, and installing takes
    // the address of a finished object.
    CHelpResources m_resources;
    const CHelpResources *m_previous;
};

// Takes the start page and folders as arguments, so it needs no CSceneHelpContent.
QImage RenderHelpWindow(const QString &page)
{
    CHelpWindow window(HELP_CONTENT + u"/index.html"_s, {HELP_CONTENT});
    window.ShowPage(HELP_CONTENT + u'/' + page);
    return GrabWidget(window, window.size());
}

QImage RenderFlowchart(int kind)
{
    // Declared before the dialog so that it is destroyed after it, and the resources stay
    // installed for the dialog's whole life.
    const CSceneHelpContent content;
    CFlowchartDlg dlg;
    dlg.SetKind(kind);
    return GrabWidget(dlg, dlg.size());
}

void RegisterHelpScenes(CSceneRegistry &registry)
{
    registry.Add(u"help-window"_s, [](const SSceneContext &) { return RenderHelpWindow(u"index.html"_s); });
    registry.Add(u"help-window-guide-page"_s,
        [](const SSceneContext &) { return RenderHelpWindow(u"assessriskmechanics.html"_s); });
    registry.Add(u"flowchart-process"_s, [](const SSceneContext &) { return RenderFlowchart(0); });
    registry.Add(u"flowchart-alternative-method"_s, [](const SSceneContext &) { return RenderFlowchart(1); });
    registry.Add(u"flowchart-hazardous-energy"_s, [](const SSceneContext &) { return RenderFlowchart(2); });
    registry.Add(u"html-view-lifecycle-stages"_s, [](const SSceneContext &) {
        // Needed before dlg is made, because the base dialog's constructor already asks
        // GetProgramHelpFolders for the browser's folders.
        const CSceneHelpContent content;
        CHtmlViewDlg dlg;
        dlg.SetTitle(u"Lifecycle Stages"_s);
        dlg.SetUrl(HELP_CONTENT + u"/LifecycleStages.html"_s);
        return GrabWidget(dlg, dlg.size());
    });
}

const CSceneRegistration registration(&RegisterHelpScenes);

} // namespace
