// Page 1 of each report family, as printed from the sample analysis with the templates of the source
// tree and our own engine.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "app/RecordClasses.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/RiskModelBase.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportJob.h"
#include "reports/ReportJobCache.h"
#include "reports/ReportPrintEngine.h"
#include "reports/ReportRequest.h"
#include "scenes/SceneRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Pixels per point: a letter page comes out about 850 pixels wide.
constexpr double SCALE = 850.0 / 612.0;

QImage Message(const QString &text)
{
    QImage image(600, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawText(image.rect().adjusted(8, 8, -8, -8), Qt::TextWordWrap, text);
    return image;
}

QImage RenderFirstPage(const SSceneContext &context, int reportId)
{
    // The program folder's "Reports" is the source tree's templates beside the sample.
    QTemporaryDir program;
    QFile::link(QFileInfo(context.sampleAnalysis).dir().filePath(u"../reports"_s), program.filePath(u"Reports"_s));
    const QByteArray previousHome = qgetenv("QUILLESTRA_HOME");
    qputenv("QUILLESTRA_HOME", program.path().toLocal8Bit());
    DestroyReportCatalog();
    CReportPrintEngine engine;
    IReportPrintEngine *previousEngine = InstallReportPrintEngine(&engine);

    QImage image;
    {
        CQuillestraDoc doc;
        if (GetRecordClasses().empty() || !doc.OnOpenDocument(context.sampleAnalysis) || !doc.GetAnalysisInfo()) {
            image = Message(u"The sample analysis could not be opened."_s);
        } else {
            const CurrentRiskModelSource previousModel =
                InstallCurrentRiskModelSource([&doc] { return doc.GetRiskModel(); });
            auto settings = BuildSettings(reportId, doc.GetAnalysisInfo(), {}, true);
            unsigned variant = 0;
            GetReportCatalog().GetVariant(reportId, variant);
            settings->m_sortMode = int(variant);
            settings->m_colorOption = 1;
            CReportJob *job = GetReportJobCache().GetJob(reportId,
                std::make_unique<CReportFilter>(),
                std::move(settings),
                BuildOptions(reportId, true, 1),
                quint32(reportId));
            QString message;
            if (!job->Prepare(0x07) || !job->GetPrintJob()) {
                job->GetErrorMessage(message);
                image = Message(message);
            } else {
                IReportPrintJob &print = *job->GetPrintJob();
                const bool landscape = GetReportCatalog().GetOrientation(reportId, variant) && variant == 2;
                image = QImage(landscape ? QSize(1100, 850) : QSize(850, 1100), QImage::Format_RGB32);
                image.fill(Qt::white);
                QPainter painter(&image);
                print.PaintPage(painter, 0);
            }
            DestroyReportJobCache();
            InstallCurrentRiskModelSource(previousModel);
        }
    }
    InstallReportPrintEngine(previousEngine);
    DestroyReportCatalog();
    qputenv("QUILLESTRA_HOME", previousHome);
    return image;
}

// The sample is a product analysis without control systems: the reports of machines and
// sub-processes (the details and value stream reports) and the control-system report have nothing to
// print from it.
void RegisterReportScenes(CSceneRegistry &registry)
{
    const struct
    {
        const char16_t *name;
        int id;
    } families[] = {
        {u"report-assessment", 0},
        {u"report-risk-level", 1},
        {u"report-customer-review", 21},
        {u"report-job-safety", 2},
        {u"report-review", 9},
        {u"report-summary", 19},
        {u"report-risk-scoring-system", 11},
        {u"report-alternative-method", 24},
        {u"report-alternative-method-tasks", 25},
    };
    for (const auto &family : families) {
        const int id = family.id;
        registry.Add(QString::fromUtf16(family.name), [id](const SSceneContext &context) {
            return RenderFirstPage(context, id);
        });
    }
}

const CSceneRegistration registration(&RegisterReportScenes);

} // namespace
