#pragma once

#include "app/StartupServices.h"
#include "reports/ReportChecklist.h"
#include "reports/ReportPrintEngine.h"
#include "reports/SystemPrinters.h"

// The List reports' access to the library's active checklist.
class CActiveChecklistLoader final : public IReportChecklistLoader
{
public:
    void ReloadActive(bool analysisOpen) override;
    std::unique_ptr<IDynamicChecklist> LoadFullCopy() override;
};

// The report engine as start-up opens and exit closes it: our own engine, the system's printers and
// the checklist loader, installed for the report jobs; closing deletes the cached jobs and writes
// the report favourites back.
class CReportStartupServices final : public IReportEngine
{
public:
    ServiceResult Open() override;
    void Close() override;

private:
    CReportPrintEngine m_engine;
    CSystemPrinters m_printers;
    CActiveChecklistLoader m_checklistLoader;
};
