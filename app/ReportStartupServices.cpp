#include "app/ReportStartupServices.h"

#include "app/StringIds.h"
#include "core/services/Prompt.h"
#include "library/ActiveChecklist.h"
#include "library/DynamicChecklist.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportJobCache.h"

namespace {

// The load mode that reads every list, the sub-processes included.
constexpr int ALL_LISTS = 3;

} // namespace

void CActiveChecklistLoader::ReloadActive(bool analysisOpen)
{
    CDynamicChecklist &checklist = GetActiveChecklist();
    if (checklist.IsLoaded() && analysisOpen)
        return;
    // A load that kept the lists (their changes could not be saved) still leaves lists to report on.
    if (!checklist.Load(ALL_LISTS)) {
        PromptMessage(IDS_APP_CHECKLIST_KEPT,
            PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING,
            {checklist.GetActiveChecklistName(), checklist.GetLoadError()});
    }
}

std::unique_ptr<IDynamicChecklist> CActiveChecklistLoader::LoadFullCopy()
{
    if (GetActiveChecklist().GetMode() == ALL_LISTS)
        return nullptr;
    auto copy = std::make_unique<CDynamicChecklist>();
    copy->Load(ALL_LISTS);
    return copy;
}

ServiceResult CReportStartupServices::Open()
{
    InstallReportPrintEngine(&m_engine);
    InstallPrinterProvider(&m_printers);
    InstallReportChecklistLoader(&m_checklistLoader);
    return ServiceResult::Done;
}

void CReportStartupServices::Close()
{
    DestroyReportJobCache();
    DestroyReportCatalog();
    InstallReportChecklistLoader(nullptr);
    InstallPrinterProvider(nullptr);
    InstallReportPrintEngine(nullptr);
}
