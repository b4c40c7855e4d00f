#include "reports/ReportEngine.h"

#include "core/services/ServiceSlot.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class CUnavailableReportEngine final : public IReportEngine
{
public:
    std::unique_ptr<IReportPrintJob> OpenJob(const QString &, QString *reason) override
    {
        if (reason)
            *reason = u"The report engine is not part of this program."_s;
        return nullptr;
    }
};

CUnavailableReportEngine g_unavailable;
constinit CServiceSlot<IReportEngine> g_slot(g_unavailable);

} // namespace

IReportEngine &GetReportEngine()
{
    return g_slot.Get();
}

IReportEngine *InstallReportEngine(IReportEngine *engine)
{
    return g_slot.Install(engine);
}
