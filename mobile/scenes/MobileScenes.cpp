// The pictures of the mobile exchange's windows: the export's and the import's file dialogs and the
// choice of the sub-process a process analysis exports.

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include "app/ui/FileDialogPrompts.h"
#include "core/records/ProcessAnalysisInfo.h"
#include "core/records/SubProcessInfo.h"
#include "mobile/MobileCommands.h"
#include "mobile/ui/SelectSubProcDlg.h"
#include "scenes/SceneRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The dialog is modal: it is grabbed once its event loop runs, then cancelled. It opens in a folder
// of its own that holds two packages, so that every run shows the same list.
QImage RenderFileDialog(bool import)
{
    QTemporaryDir folder;
    for (const QString &name : {u"Packaging line (Palletiser).qvz"_s, u"Sample hydraulic press.qvz"_s}) {
        QFile file(folder.filePath(name));
        file.open(QIODevice::WriteOnly);
    }
    SFileDialogRequest request = MobilePackageRequest(import, folder.filePath(u"Sample hydraulic press"_s));
    if (import)
        request.fileName = folder.filePath(u"Sample hydraulic press.qvz"_s);
    QImage picture;
    QTimer::singleShot(0, [&picture] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        dialog->resize(dialog->sizeHint().expandedTo(QSize(640, 420)));
        for (int pass = 0; pass < 3; ++pass)
            QApplication::processEvents();
        picture = dialog->grab().toImage();
        dialog->close();
    });
    CFileDialogPrompts().PromptFileName(request);
    return picture;
}

void RegisterMobileScenes(CSceneRegistry &registry)
{
    registry.Add(u"mobile-export-dialog"_s, [](const SSceneContext &) { return RenderFileDialog(false); });
    registry.Add(u"mobile-import-dialog"_s, [](const SSceneContext &) { return RenderFileDialog(true); });
    registry.Add(u"mobile-select-sub-process"_s, [](const SSceneContext &) {
        CProcessAnalysisInfo analysis;
        analysis.SetName(u"Packaging line"_s);
        for (const QString &name : {u"Infeed conveyor"_s, u"Filling station"_s, u"Palletiser"_s})
            analysis.AddChild(std::make_unique<CSubProcessInfo>(name, 0), false);
        CSelectSubProcDlg dialog(analysis);
        return GrabWidget(dialog);
    });
}

const CSceneRegistration registration(&RegisterMobileScenes);

} // namespace
