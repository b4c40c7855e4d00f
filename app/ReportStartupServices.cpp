#include "app/ReportStartupServices.h"

#include "reports/ReportCatalog.h"
#include "reports/ReportJobCache.h"

ServiceResult CReportStartupServices::Open()
{
    InstallReportPrintEngine(&m_engine);
    return ServiceResult::Done;
}

void CReportStartupServices::Close()
{
    DestroyReportJobCache();
    DestroyReportCatalog();
    InstallReportPrintEngine(nullptr);
}
