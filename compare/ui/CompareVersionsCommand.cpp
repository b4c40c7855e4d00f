/*
 * Writes two analyses as text into temporary files and hands the files, with their ownership, to a
 * new compare viewer. A failure after the files exist does not end the command.
 */
#include "compare/ui/CompareVersionsCommand.h"

#include <QApplication>
#include <QFile>

#include "compare/CompareRendering.h"
#include "compare/Logging.h"
#include "compare/ui/CompareUiStrings.h"
#include "compare/ui/CompareViewer.h"
#include "core/records/AppInfo.h"
#include "core/services/StringTable.h"

QString CompareVersionsCaption()
{
    QString product;
    GetAppInfo().GetVersionInfo(&product, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    return FillPrintfFields(LoadResString(IDS_COMPARE_CAPTION), {product});
}

CCompareViewer *RunCompareVersions(const SCompareVersionsRequest &request)
{
    auto files = std::make_unique<CCompareTempFiles>();
    if (!files->IsValid())
        return nullptr;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QFile current(files->GetCurrentPath());
    // writeCurrent runs only if the file could be opened. Either failure is logged and the command
    // goes on.
    if (!current.open(QIODevice::WriteOnly | QIODevice::Truncate) || !request.writeCurrent(current))
        qCWarning(lcCompare) << "the open analysis could not be rendered into" << current.fileName();
    // Closed here so that buffered text is in the file before the viewer reads it.
    current.close();
    RunPrintText(GetRenderingProgram(),
        PrintTextArguments(request.otherAnalysis, files->GetOtherPath(), GetEffectiveRenderSettings()),
        request.timeoutMs);
    QApplication::restoreOverrideCursor();
    // The paths are taken before the call because the order in which arguments are evaluated is
    // unspecified: files could already be moved from when its paths are asked for.
    const QString left = files->GetCurrentPath(), right = files->GetOtherPath();
    return OpenCompareViewer(left, right, CompareVersionsCaption(), std::move(files));
}
