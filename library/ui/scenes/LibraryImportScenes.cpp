// The pictures of the library import: its list of earlier installations (none on the machine that
// draws them) and the conversion of an old dictionary.

#include "library/ui/LibraryImportDlg.h"
#include "scenes/SceneRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace {

void RegisterLibraryImportScenes(CSceneRegistry &registry)
{
    registry.Add(u"library-import-331"_s, [](const SSceneContext &) {
        CLibraryImportDlg dialog(1);
        dialog.EnsureInitialized();
        return GrabWidget(dialog);
    });
    registry.Add(u"library-convert-checklist-293"_s, [](const SSceneContext &) {
        SConvertChoice proposal;
        proposal.sourceName = u"qlxDict"_s;
        proposal.description = u"Machinery and plant dictionary"_s;
        proposal.importIndustrial = true;
        proposal.importConsumer = true;
        proposal.industrialName = u"qlxDict-Industrial"_s;
        proposal.consumerName = u"qlxDict-Consumer"_s;
        CConvertChecklistDlg dialog(proposal, QString());
        dialog.EnsureInitialized();
        return GrabWidget(dialog);
    });
}

const CSceneRegistration registration(&RegisterLibraryImportScenes);

} // namespace
