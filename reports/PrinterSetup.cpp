/*
 * Gives access to the printer provider and printer state through replaceable slots, and works out
 * where a report printed to a file goes. DefaultPrintFile combines the folder and name helpers.
 */
#include "reports/PrinterSetup.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/services/ServiceSlot.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class CNoPrinters final : public IPrinterProvider
{
public:
    std::optional<CPrinterSetup> GetDefaultPrinter() override { return std::nullopt; }
    bool PrinterExists(const QString &) override { return false; }
};

// A missing path fails too, since isDir is false for it.
bool IsWritableFolder(const QString &path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.isDir() && info.isWritable();
}

CNoPrinters g_noPrinters;
constinit CServiceSlot<IPrinterProvider> g_provider(g_noPrinters);
CPrinterState g_state;
constinit CServiceSlot<CPrinterState> g_stateSlot(g_state);

} // namespace

IPrinterProvider &GetPrinterProvider()
{
    return g_provider.Get();
}

IPrinterProvider *InstallPrinterProvider(IPrinterProvider *provider)
{
    return g_provider.Install(provider);
}

CPrinterState &GetPrinterState()
{
    return g_stateSlot.Get();
}

CPrinterState *InstallPrinterState(CPrinterState *state)
{
    return g_stateSlot.Install(state);
}

QString DefaultOutputFolder(const QString &analysisPath)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (IsWritableFolder(documents))
        return documents;
    if (!analysisPath.isEmpty()) {
        const QString folder = QFileInfo(analysisPath).absolutePath();
        if (IsWritableFolder(folder))
            return folder;
    }
    // The last resort is returned without the folder test.
    return QDir::homePath();
}

QString ReportFileBaseName(const QString &reportName)
{
    // The slash goes first, because removing it can leave two spaces: "A / B" becomes "A  B",
    // which simplified reduces to "A B".
    return QString(reportName).remove(u'/').simplified();
}

QString PrintFileName(const QString &reportName)
{
    return ReportFileBaseName(reportName) + u".pdf"_s;
}

QString DefaultPrintFile(const QString &reportName, const QString &lastFile, const QString &analysisPath)
{
    const QString lastFolder = lastFile.isEmpty() ? QString() : QFileInfo(lastFile).absolutePath();
    // An empty last file gives an empty folder, which fails the test and leads to the default
    // folder.
    const QString folder = IsWritableFolder(lastFolder) ? lastFolder : DefaultOutputFolder(analysisPath);
    return QDir(folder).filePath(PrintFileName(reportName));
}
