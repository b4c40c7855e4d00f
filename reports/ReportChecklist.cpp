#include "reports/ReportChecklist.h"

#include "core/services/ChecklistService.h"
#include "core/services/ServiceSlot.h"

namespace {

class CNoChecklistLoader final : public IReportChecklistLoader
{
public:
    void ReloadActive(bool) override { }
    std::unique_ptr<IDynamicChecklist> LoadFullCopy() override { return nullptr; }
};

CNoChecklistLoader g_noLoader;
constinit CServiceSlot<IReportChecklistLoader> g_loader(g_noLoader);

} // namespace

IReportChecklistLoader &GetReportChecklistLoader()
{
    return g_loader.Get();
}

IReportChecklistLoader *InstallReportChecklistLoader(IReportChecklistLoader *loader)
{
    return g_loader.Install(loader);
}
