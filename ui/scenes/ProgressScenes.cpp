#include <QProgressBar>

#include "scenes/SceneRegistry.h"
#include "ui/ProgressDlg.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QImage RenderProgress(const SSceneContext &)
{
    const SProgressTitle title(u"Loading Active Dynamic Checklist"_s);
    const SProgressMessage message(u"Please wait..."_s);
    CProgressDlg withBar(title, message, nullptr, true);
    withBar.m_progress->setValue(40);
    CProgressDlg textOnly(
        SProgressTitle(u"Previewing Report"_s), SProgressMessage(u"Please wait. Preparing Preview..."_s));
    CProgressDlg withIcon(SProgressTitle(u"Compare Versions"_s),
        SProgressMessage(u"Comparing the two analyses. This may take a few moments."_s),
        nullptr,
        false,
        true);
    CLibraryProgressDlg library(SProgressMessageId(0), SProgressTitleId(0));
    library.SetTitle(CLibraryProgressDlg::FormatTitle(u"Copying the %s library"_s));
    library.SetText(u"Copying hazard group 12 of 30..."_s);
    library.m_progress->setValue(40);
    bool cancel = false;
    library.Start(&cancel, nullptr, false);
    return ComposeRow({{u"613: with a bar"_s, GrabWidget(withBar)},
        {u"629: text only"_s, GrabWidget(textOnly)},
        {u"690: with an icon"_s, GrabWidget(withIcon)},
        {u"655: library"_s, GrabWidget(library)}});
}

void RegisterProgressScenes(CSceneRegistry &registry)
{
    registry.Add(u"progress-dialogs"_s, &RenderProgress);
}

const CSceneRegistration registration(&RegisterProgressScenes);

} // namespace
