#include "reports/ReportEngine.h"

#include "core/services/ServiceSlot.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class CUnavailablePrintEngine final : public IReportPrintEngine
{
public:
    std::unique_ptr<IReportPrintJob> OpenJob(const QString &, QString *reason) override
    {
        if (reason)
            *reason = u"The report engine is not part of this program."_s;
        return nullptr;
    }
};

CUnavailablePrintEngine g_unavailable;
constinit CServiceSlot<IReportPrintEngine> g_slot(g_unavailable);

} // namespace

IReportPrintEngine &GetReportPrintEngine()
{
    return g_slot.Get();
}

IReportPrintEngine *InstallReportPrintEngine(IReportPrintEngine *engine)
{
    return g_slot.Install(engine);
}
