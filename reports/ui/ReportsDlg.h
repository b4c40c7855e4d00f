#pragma once

#include <QList>

#include <functional>
#include <memory>

#include "reports/ReportFilterModel.h"
#include "reports/ReportHeaderFooter.h"
#include "reports/ReportListRules.h"
#include "ui/HelpDialog.h"

class CAnalysisInfo;
class CReportJob;
class CReportListModel;
class CRiskModelBase;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class QTreeWidget;
class QWidget;
struct SReportJobKey;

// What the Reports dialog reports on: the open analysis (none while no analysis is open) with its
// risk scoring system, file and content checksum.
struct SReportsContext
{
    const CAnalysisInfo *analysis = nullptr;
    const CRiskModelBase *riskModel = nullptr;
    QString documentPath;
    std::function<quint32()> checksum;
    // The file of the analysis's first cover attachment; empty when it has none.
    std::function<QString()> coverAttachment;
};

// The one window through which the user chooses, filters, previews, prints and exports the built-in
// reports: the catalogue with a view filter, favourites and sortable columns, the filter rows, header
// and footer texts and report settings on their tabs, and a summary of the choices below them.
class CReportsDlg final : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 170;
    static constexpr int IDC_TABS = 1514;
    static constexpr int IDC_LIST = 1023;
    static constexpr int IDC_VIEW = 1827;
    static constexpr int IDC_VIEW_LABEL = 1830;
    static constexpr int IDC_SUMMARY = 1024;
    static constexpr int IDC_FINAL_REVIEW = 1767;
    static constexpr int IDC_PRINT = 1102;
    static constexpr int IDC_PREVIEW = 4;
    static constexpr int IDC_EXPORT = 5;
    static constexpr int IDC_PAGE_SETUP = 6;
    static constexpr int IDC_CLOSE = 2;
    static constexpr int IDC_NO_FILTERS = 1150;
    static constexpr int IDC_HEADER_LEFT = 1034;
    static constexpr int IDC_HEADER_MID = 1033;
    static constexpr int IDC_HEADER_RIGHT = 1032;
    static constexpr int IDC_FOOTER_LEFT = 1037;
    static constexpr int IDC_FOOTER_MID = 1036;
    static constexpr int IDC_FOOTER_RIGHT = 1035;
    static constexpr int IDC_INSERT_SAVE_DATE = 1148;
    static constexpr int IDC_INSERT_PAGE = 1140;
    static constexpr int IDC_INSERT_DATE = 1135;
    static constexpr int IDC_INSERT_TIME = 1515;
    static constexpr int IDC_INSERT_REPORT_TYPE = 1142;
    static constexpr int IDC_INSERT_REPORT_NAME = 1141;
    static constexpr int IDC_RESET_HEADER = 1136;
    static constexpr int IDC_RESET_FOOTER = 1139;
    static constexpr int IDC_DETAILS_REPORT = 1256;
    static constexpr int IDC_COLOR_LEVELS = 1270;
    static constexpr int IDC_SORT_LIST = 1829;
    static constexpr int IDC_SORT_RESET = 7;

    enum Tab
    {
        TAB_REPORT,
        TAB_FILTERS,
        TAB_HEADER_FOOTER,
        TAB_SETTINGS
    };
    enum SummaryRow
    {
        SUMMARY_REPORT,
        SUMMARY_FILTERS,
        SUMMARY_HEADER_FOOTER,
        SUMMARY_SETUP
    };

    CReportsDlg(SReportsContext context, int initialReportId, QWidget *parent = nullptr);
    ~CReportsDlg() override;

    // Runs the dialog modally; reportId -1 opens on the Report tab.
    static int Run(const SReportsContext &context, int reportId, QWidget *parent);

    int GetReportIdAt(int row) const;
    bool IsReportAvailable(int row) const;
    int GetSelectedReportId() const;
    bool SelectReport(int reportId);
    QString GetSummaryText(int row) const;
    const CReportSortKeys &GetSortKeys() const { return m_sortKeys; }
    CReportFilterModel &GetFilters() { return m_filters; }
    const CReportHeaderFooter &GetHeaderFooter() const { return m_headerFooter; }

    // Prints the Machine / Sub-process Details Report with the dialog's current choices; false with the
    // reason in error, which stays empty when the user stopped the preparation with Escape.
    bool PrintFollowUpReport(int copies, QString &error);

    void OnPrint();
    void OnPreview();
    void OnExport();
    void OnPageSetup();
    // A header click on the report list.
    void OnSortColumn(int column);

    void reject() override;

protected:
    void OnInitDialog() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *CreateReportTab();
    QWidget *CreateFiltersTab();
    QWidget *CreateHeaderFooterTab();
    QWidget *CreateSettingsTab();

    void FillReportList();
    void OnSelectionChanged();
    void OnViewChanged();
    void LoadSortKeys();
    void OnListClicked(const QModelIndex &index);
    void OnListActivated(const QModelIndex &index);
    void SetSummaryText(int row, const QString &text);
    void UpdateOrientationSummary();
    void UpdateFilterSummary();
    void UpdateHeaderFooterSummary();
    void UpdateSortList();
    void UpdateRunButtons();
    void ShowFilterRows();
    void InsertFieldCode(const QString &code);
    void ReadSections();
    void ShowSections();
    void SaveState();

    // The job of the selected report (or reportId) with the dialog's choices from the cache.
    CReportJob *TakeJob(int reportId);
    // Runs the preparation steps under the "Please wait..." window; shows the error on failure.
    bool Prepare(CReportJob &job, unsigned mask);
    // The same without showing an error; cancelled tells whether the user stopped it with Escape.
    bool RunPreparation(CReportJob &job, unsigned mask, bool &cancelled);
    bool CheckProcessOnly(int reportId);
    void ShowError(const QString &text);
    // Asks for the printer; false when the user cancelled.
    bool ChoosePrinter();
    // Prints the job with copies; false with the job's error shown.
    bool PrintJob(CReportJob &job, int copies);
    // Prepares and prints the follow-up report's job on the printer as it stands.
    bool PrintFollowUpJob(int copies, QString &error);
    // fromPreview: the print was made from the preview, where a cover page is offered first.
    void OfferFollowUp(int reportId, int copiesPrinted, bool fromPreview = false);
    // Offers the cover attachment in the print-copies dialog and prints it through the word processor
    // on the report's printer when the user accepts.
    void OfferCoverPage(const QString &cover, int copiesPrinted);
    // The print flow of the preview's Print: the copies printed, 0 when nothing was.
    int PrintFromPreview(CReportJob &job);

    SReportsContext m_context;
    bool m_analysisOpen;
    int m_initialReportId;
    int m_filterReportId = -1;
    bool m_useDefaultOrientation = true;
    int m_printerOrientation = 1;
    bool m_preparing = false;
    // The size the window opened at: a different one at closing is the user's and is kept.
    QSize m_openedSize;

    CReportFilterModel m_filters;
    CReportHeaderFooter m_headerFooter;
    CReportSortKeys m_sortKeys;

    QTabWidget *m_tabs = nullptr;
    QTableView *m_list = nullptr;
    CReportListModel *m_model = nullptr;
    QComboBox *m_view = nullptr;
    QLabel *m_viewLabel = nullptr;
    QTreeWidget *m_summary = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_preview = nullptr;
    QPushButton *m_export = nullptr;
    QWidget *m_filterPage = nullptr;
    QGridLayout *m_filterGrid = nullptr;
    QLabel *m_noFilters = nullptr;
    QPlainTextEdit *m_sections[CReportHeaderFooter::SECTION_COUNT] = {};
    QPlainTextEdit *m_focusedSection = nullptr;
    QToolButton *m_insertSaveDate = nullptr;
    QComboBox *m_detailsReport = nullptr;
    QCheckBox *m_colorLevels = nullptr;
    QTreeWidget *m_sortList = nullptr;
    QPushButton *m_sortReset = nullptr;
};
