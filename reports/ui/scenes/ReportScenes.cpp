// The pictures of the report windows: the Reports dialog on each of its tabs with the sample open and
// with favourites, "Please wait...", the print preview of the sample's assessment report on its first
// and second page, and page setup.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>
#include <QTemporaryDir>

#include "app/RecordClasses.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/RiskModelBase.h"
#include "reports/PrinterSetup.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportJob.h"
#include "reports/ReportJobCache.h"
#include "reports/ReportJobKey.h"
#include "reports/ReportPrintEngine.h"
#include "reports/ReportProgress.h"
#include "reports/ui/ReportPageSetupDlg.h"
#include "reports/ui/ReportPageView.h"
#include "reports/ui/ReportPreviewDlg.h"
#include "reports/ui/ReportProgressDlg.h"
#include "reports/ui/ReportsDlg.h"
#include "reports/ui/scenes/SceneFavourites.h"
#include "scenes/SceneRegistry.h"
#include "ui/PageProgress.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// This id goes both into the inputs of the job key and into the request for the job, so the two
// must keep naming the same report.
constexpr int ASSESSMENT_REPORT = 0;

// The sample open as the current analysis, the templates of the source tree as the program's
// "Reports", and our engine.
class CReportScene
{
public:
    // The order counts: QUILLESTRA_HOME is changed before the catalogue is destroyed, so that one
    // made afterwards can find the temporary home and not the previous one. The engine and the
    // model source installed before are kept for the destructor to put back.
    explicit CReportScene(const SSceneContext &context)
    {
        const QString templates = QFileInfo(context.sampleAnalysis).absoluteDir().filePath(u"../reports"_s);
        // The link needs an absolute target, since a relative one would be resolved from the
        // temporary folder. QDir::absolutePath also removes the "..", so a sample in /src/samples
        // links to /src/reports.
        QFile::link(QDir(templates).absolutePath(), m_home.filePath(u"Reports"_s));
        m_previousHome = qgetenv("QUILLESTRA_HOME");
        qputenv("QUILLESTRA_HOME", m_home.path().toLocal8Bit());
        DestroyReportCatalog();
        m_previousEngine = InstallReportPrintEngine(&m_engine);
        // The lambda captures this, so the source must be replaced before m_doc is destroyed, and
        // the scene must stay where it was built.
        m_previousModel = InstallCurrentRiskModelSource([this] { return m_doc.GetRiskModel(); });
        // The tests stop at the first that fails, so the document is opened only when there are
        // record classes, and a document without analysis information leaves the scene closed.
        m_open = !GetRecordClasses().empty() && m_doc.OnOpenDocument(context.sampleAnalysis) && m_doc.GetAnalysisInfo();
    }
    // The body runs before the members are destroyed, so the job cache goes and the previous
    // source and engine return while m_doc and m_engine still exist. The catalogue is dropped
    // again so that the next scene does not inherit this one's.
    ~CReportScene()
    {
        DestroyReportJobCache();
        InstallCurrentRiskModelSource(m_previousModel);
        InstallReportPrintEngine(m_previousEngine);
        DestroyReportCatalog();
        // qgetenv gives an empty value for an unset variable as well as for an empty one, and both
        // end as unset here.
        if (m_previousHome.isEmpty())
            qunsetenv("QUILLESTRA_HOME");
        else
            qputenv("QUILLESTRA_HOME", m_previousHome);
    }

    bool IsOpen() const { return m_open; }

    SReportsContext Context()
    {
        SReportsContext context;
        context.analysis = m_doc.GetAnalysisInfo();
        context.riskModel = m_doc.GetRiskModel();
        context.documentPath = m_doc.GetPathName();
        // The checksum is computed when the callback is called, on this scene's document, so the
        // context must not be used after the scene is gone.
        context.checksum = [this] { return m_doc.ComputeChecksum(); };
        return context;
    }

    // The assessment report prepared for a preview; null when it could not be.
    CReportJob *PreparedAssessment()
    {
        SReportJobInputs inputs;
        inputs.reportId = ASSESSMENT_REPORT;
        inputs.analysis = m_doc.GetAnalysisInfo();
        inputs.documentPath = m_doc.GetPathName();
        CReportJob *job = TakeReportJob(ASSESSMENT_REPORT, BuildJobKey(inputs));
        return job->Prepare(GetPrepareMask(*job, ReportOutput::Preview)) ? job : nullptr;
    }

private:
    // As the first member it is destroyed last, so the folder and its link outlast the document
    // and the engine.
    QTemporaryDir m_home;
    QByteArray m_previousHome;
    CReportPrintEngine m_engine;
    IReportPrintEngine *m_previousEngine = nullptr;
    CurrentRiskModelSource m_previousModel;
    CQuillestraDoc m_doc;
    bool m_open = false;
};

// The scene is declared before the dialog and so outlives it, which the callback in the context
// needs. A null image is returned when the sample did not open.
QImage RenderReportsTab(const SSceneContext &context, int tab)
{
    CReportScene scene(context);
    if (!scene.IsOpen())
        return {};
    CReportsDlg dialog(scene.Context(), -1);
    dialog.EnsureInitialized();
    // If the tab control is not found, the dialog is still drawn, on the tab it opened with.
    if (auto *tabs = qobject_cast<QTabWidget *>(FindControlById(&dialog, CReportsDlg::IDC_TABS)))
        tabs->setCurrentIndex(tab);
    return GrabWidget(dialog);
}

// The Report tab with reports of several categories marked as favourites, each showing the mark.
QImage RenderFavourites(const SSceneContext &context)
{
    CReportScene scene(context);
    if (!scene.IsOpen())
        return {};
    // The favourites are marked after the scene has dropped the old catalogue and before the
    // dialog is built. Destruction runs the other way: the dialog closes, the marks are taken
    // back, and then the scene drops the catalogue.
    const CSceneFavourites favourites{0, 9, 14};
    CReportsDlg dialog(scene.Context(), -1);
    dialog.EnsureInitialized();
    return GrabWidget(dialog);
}

// "Please wait..." over the Reports dialog while the tables of a report are built.
QImage RenderPleaseWait(const SSceneContext &)
{
    CReportProgressDlg progress(nullptr);
    progress.ShowStep(CReportStepRunner::StepText(CReportJob::STEP_BUILD_TABLES));
    return GrabWidget(progress);
}

// The progress of a long print, with its Cancel.
QImage RenderPrintProgress(const SSceneContext &)
{
    CPageProgress progress(u"Printing Report"_s, nullptr);
    progress.Step(1234, 4658);
    // The progress object is not passed to GrabWidget itself; its window is looked up by object
    // name among the top-level widgets. The visibility test passes over a hidden window of the
    // same name, and no match gives a null image.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1StringView(CPageProgress::OBJECT_NAME) && window->isVisible())
            return GrabWidget(*window);
    }
    return {};
}

QImage RenderPreview(const SSceneContext &context, int page)
{
    CReportScene scene(context);
    CReportJob *job = scene.IsOpen() ? scene.PreparedAssessment() : nullptr;
    if (!job)
        return {};
    // The preview takes the job by reference, so it is declared after the scene and destroyed
    // before it.
    CReportPreviewDlg preview(*job, {}, nullptr);
    preview.EnsureInitialized();
    preview.resize(900, 700);
    preview.GetPreview()->setCurrentPage(page);
    return GrabWidget(preview, QSize(900, 700));
}

QImage RenderPageSetup(const SSceneContext &)
{
    CPrinterSetup printer;
    // The printer is described by hand instead of being asked for, so the picture does not depend
    // on the printers of the machine.
    printer.name = QString::fromUtf16(PDF_PRINTER_NAME);
    printer.paperSize = 9;
    CReportPageSetupDlg dialog(false, 2, printer, {750, 500, 750, 500});
    return GrabWidget(dialog);
}

void RegisterReportScenes(CSceneRegistry &registry)
{
    const std::pair<const char16_t *, int> tabs[] = {{u"reports-dialog-report", CReportsDlg::TAB_REPORT},
        {u"reports-dialog-filters", CReportsDlg::TAB_FILTERS},
        {u"reports-dialog-header-footer", CReportsDlg::TAB_HEADER_FOOTER},
        {u"reports-dialog-settings", CReportsDlg::TAB_SETTINGS}};
    // The tab is captured by value because the registered function is called after this loop has
    // ended.
    for (const auto &[name, tab] : tabs)
        registry.Add(
            QString::fromUtf16(name), [tab](const SSceneContext &context) { return RenderReportsTab(context, tab); });
    registry.Add(u"reports-dialog-favourites"_s, &RenderFavourites);
    registry.Add(u"report-please-wait"_s, &RenderPleaseWait);
    registry.Add(u"report-print-progress"_s, &RenderPrintProgress);
    registry.Add(u"report-preview-page-1"_s, [](const SSceneContext &context) { return RenderPreview(context, 1); });
    registry.Add(u"report-preview-page-2"_s, [](const SSceneContext &context) { return RenderPreview(context, 2); });
    registry.Add(u"report-page-setup"_s, &RenderPageSetup);
}

// Constructing this object during static initialisation hands over the function above, so no other
// code here has to call it.
const CSceneRegistration registration(&RegisterReportScenes);

} // namespace
