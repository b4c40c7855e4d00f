#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include "reports/PrinterSetup.h"
#include "reports/ReportEngine.h"
#include "reports/ReportRecords.h"

class CReportDataObject;
class IReportProgressView;

// One prepared report: the report with its settings, filter and options, the tables built for it and
// the engine job opened on its template. Each preparation step is done once and remembered, so a
// cached job prints, previews and exports again without rebuilding.
class CReportJob
{
public:
    // Preparation steps, in the order they run.
    static constexpr unsigned STEP_BUILD_TABLES = 0x01;
    static constexpr unsigned STEP_OPEN_JOB = 0x02;
    static constexpr unsigned STEP_ATTACH_TABLES = 0x04;
    static constexpr unsigned STEP_FORMAT = 0x08;
    static constexpr unsigned STEP_CHECK_PRINTER = 0x10;
    static constexpr unsigned STEP_COVER_PAGE = 0x20;

    // Error codes.
    static constexpr int ERROR_NO_PRINTER = 1;
    static constexpr int ERROR_DATA_OBJECT = 2;
    static constexpr int ERROR_NO_RECORDS = 3;
    static constexpr int ERROR_OPEN_TEMPLATE = 4;
    static constexpr int ERROR_OUTPUT = 5;
    static constexpr int ERROR_ATTACH = 6;

    CReportJob(int reportId,
        std::unique_ptr<CReportFilter> filter,
        std::unique_ptr<CReportSettings> settings,
        std::unique_ptr<CReportOptions> options,
        quint32 dataStamp);
    ~CReportJob();
    CReportJob(const CReportJob &) = delete;
    CReportJob &operator=(const CReportJob &) = delete;

    bool Matches(int reportId,
        const CReportFilter &filter,
        const CReportSettings &settings,
        const CReportOptions &options,
        quint32 dataStamp) const;

    // Runs the requested steps through the progress runner (view may be null); true when all ran.
    bool Prepare(unsigned mask, IReportProgressView *view = nullptr);

    bool CheckPrinter();
    bool BuildTables();
    bool OpenPrintJob();
    bool AttachTables();
    bool SelectPrinter();
    bool ApplyMargins();
    bool PrinterChanged();

    // Prints copies (at least 1; fewer does nothing and sets no error), telling progress page by page.
    bool Print(int copies, const ReportOutputProgress &progress = {});
    // Exports through the chooser; a cancelled choice is true with nothing done.
    bool Export(IReportExportChooser &chooser, const ReportOutputProgress &progress = {});
    // Both are false with no error when progress stopped them.

    int GetErrorCode() const { return m_errorCode; }
    bool GetErrorMessage(QString &text) const;

    int GetReportId() const { return m_reportId; }
    const CReportSettings &GetSettings() const { return *m_settings; }
    const CReportFilter &GetFilter() const { return *m_filter; }
    const CReportOptions &GetOptions() const { return *m_options; }
    const std::vector<std::unique_ptr<CReportDataObject>> &GetTables() const { return m_tables; }
    bool AreTablesBuilt() const { return m_tablesBuilt; }
    bool IsJobOpen() const { return m_jobOpen; }
    bool AreTablesAttached() const { return m_tablesAttached; }
    IReportPrintJob *GetPrintJob() const { return m_printJob.get(); }

private:
    bool Fail(int code);
    // After an output that returned false: no error when the user stopped it, else the engine's.
    bool OutputFailed(bool stopped);
    // The orientation the report is laid out in: the catalogue's when the options say so.
    int ReportOrientation(int printerOrientation) const;

    int m_reportId;
    quint32 m_dataStamp;
    std::unique_ptr<CReportSettings> m_settings;
    std::unique_ptr<CReportFilter> m_filter;
    std::unique_ptr<CReportOptions> m_options;
    std::unique_ptr<IReportPrintJob> m_printJob;
    std::vector<std::unique_ptr<CReportDataObject>> m_tables;
    bool m_tablesBuilt = false;
    bool m_jobOpen = false;
    bool m_tablesAttached = false;
    int m_errorCode = 0;
    QString m_engineError;
    std::optional<CPrinterSetup> m_printerCopy;
};

// What a prepared job is wanted for.
enum class ReportOutput
{
    Preview,
    Print,
    Export,
};

// The steps to ask of CReportJob::Prepare before an output, leaving out those the job has done. A
// preview and an export lay the pages out without any printer (on the locale's default paper), so
// only printing checks that there is one.
unsigned GetPrepareMask(const CReportJob &job, ReportOutput output);
