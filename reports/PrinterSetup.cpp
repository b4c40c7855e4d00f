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

QString DefaultPrintFile(const QString &reportName, const QString &analysisPath)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = analysisPath.isEmpty() ? QDir::homePath() : QFileInfo(analysisPath).absolutePath();
    return QDir(folder).filePath(QString(reportName).remove(u'/').simplified() + u".pdf"_s);
}
