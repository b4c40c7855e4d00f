#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/records/SubProcessInfo.h"
#include "core/records/TaskInfo.h"
#include "core/services/MemoryChecklist.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportDataObject.h"
#include "reports/ReportEngine.h"
#include "reports/ReportJob.h"
#include "reports/ReportJobCache.h"
#include "reports/ReportPrintEngine.h"
#include "reports/ReportRequest.h"
#include "tests/reports/ReportTestSupport.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class CFileChooser final : public IReportExportChooser
{
public:
    std::optional<SReportExportChoice> ChooseExport() override { return choice; }
    std::optional<SReportExportChoice> choice;
};

// A program folder whose "Reports" holds the templates of the source tree (or the given ones).
class CProgramFolder
{
public:
    explicit CProgramFolder(const QString &templates = QStringLiteral(QUILL_FIXTURES_DIR "/../../resources/reports"))
    {
        QFile::link(QDir(templates).absolutePath(), m_folder.filePath(u"Reports"_s));
        qputenv("QUILLESTRA_HOME", m_folder.path().toLocal8Bit());
        DestroyReportCatalog();
    }
    ~CProgramFolder()
    {
        DestroyReportCatalog();
        qunsetenv("QUILLESTRA_HOME");
    }

private:
    QTemporaryDir m_folder;
};

// An analysis with something for every report, a checklist with every list, and our engine.
class ReportOutputTest : public testing::TestWithParam<bool>
{
protected:
    ReportOutputTest()
        : analysis(GetParam())
        , m_previousEngine(InstallReportPrintEngine(&engine))
    {
        CMemoryChecklist &c = checklist.Get();
        c.SetFirstName(u"Tasks"_s);
        c.AddItem(ChecklistLists::USERS, QString(), false);
        c.AddSubItem(ChecklistLists::USERS, QString(), u"Operator"_s, false);
        c.AddItem(ChecklistLists::TASKS, u"Operator\\Tasks"_s, false);
        c.AddSubItem(ChecklistLists::TASKS, u"Operator\\Tasks"_s, u"Run"_s, false);
        c.AddItem(ChecklistLists::HAZARDS, u"Mechanical"_s, false);
        c.AddSubItem(ChecklistLists::HAZARDS, u"Mechanical"_s, u"Crushing"_s, false);
        c.AddItem(4, u"Guards"_s, false);
        c.AddSubItem(4, u"Guards"_s, u"Fixed guard"_s, false);
        c.AddItem(ChecklistLists::SUB_PROCESSES, QString(), false);
        c.AddSubItem(ChecklistLists::SUB_PROCESSES, QString(), u"Press"_s, false);

        CQVInfo *level = analysis.root.get();
        if (GetParam())
            level = analysis.SubProcess(u"Press"_s);
        CQVInfo *user = analysis.User(*level, u"Operator"_s);
        CQVInfo *task = analysis.Task(*user, u"Run"_s);
        static_cast<CTaskInfo *>(task)->SetSelected(1);
        CHazardInfo *hazard = analysis.Hazard(*task, u"Mechanical"_s, u"Crushing"_s);
        hazard->m_cause = u"Ram <descends> & \"closes\""_s;
        hazard->m_initialLevels = hazard->m_finalLevels = {0, 0, 0};
        hazard->m_measures = u"Fixed guard, two-hand control"_s;
        analysis.root->SetControlSystemMethod(2);
        CCSAInfo *guard = analysis.root->GetControlSystems().AddNew(nullptr);
        guard->SetName(u"Guard interlock"_s);
        guard->m_factor1 = guard->m_factor2 = guard->m_factor3 = 0;
        analysis.reportSettings.m_colorOption = 1;
    }
    ~ReportOutputTest() override
    {
        DestroyReportJobCache();
        InstallReportPrintEngine(m_previousEngine);
    }

    CReportJob *Job(int reportId)
    {
        auto settings = std::make_unique<CReportSettings>(analysis.reportSettings);
        unsigned variant = 0;
        GetReportCatalog().GetVariant(reportId, variant);
        settings->m_sortMode = int(variant);
        return GetReportJobCache().GetJob(reportId,
            std::make_unique<CReportFilter>(),
            std::move(settings),
            BuildOptions(reportId, true, 1),
            quint32(reportId));
    }

    CReportTestAnalysis analysis;
    CScopedMemoryChecklist checklist;
    CReportPrintEngine engine;

private:
    IReportPrintEngine *m_previousEngine;
};

} // namespace

TEST_P(ReportOutputTest, EveryReportExportsAsPdf)
{
    CProgramFolder program;
    QTemporaryDir output;
    const CReportCatalog &catalog = GetReportCatalog();
    for (int position = 0; position < catalog.GetCount(); ++position) {
        const int id = catalog.GetIdAt(position);
        SCOPED_TRACE(id);
        if (CheckProcessOnlyReport(id, analysis.root.get()) != 0)
            continue;
        CReportJob *job = Job(id);
        QString message;
        ASSERT_TRUE(job->Prepare(0x07)) << (job->GetErrorMessage(message), message.toStdString());
        CFileChooser chooser;
        const QString path = output.filePath(QString::number(id) + u".pdf"_s);
        chooser.choice = SReportExportChoice{ReportExportFormat::Pdf, path};
        ASSERT_TRUE(job->Export(chooser));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.read(5) == "%PDF-");
    }
}

TEST_P(ReportOutputTest, RawDataAsCsvKeepsTextPlain)
{
    CProgramFolder program;
    QTemporaryDir output;
    CReportJob *job = Job(22);
    ASSERT_TRUE(job->Prepare(0x07));
    CFileChooser chooser;
    chooser.choice = SReportExportChoice{ReportExportFormat::Csv, output.filePath(u"raw.csv"_s)};
    ASSERT_TRUE(job->Export(chooser));
    QFile file(chooser.choice->path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray csv = file.readAll();
    EXPECT_TRUE(csv.contains("\"Ram <descends> & \"\"closes\"\"\"")) << csv.constData();
    EXPECT_TRUE(csv.contains(GetParam() ? "\r\nPress,Operator,Run,1-1-1-1,Mechanical,Crushing,"
                                        : "\r\nOperator,Run,1-1-1,Mechanical,Crushing,"))
        << csv.constData();
}

TEST_P(ReportOutputTest, TemplateErrorsAreFourAndSix)
{
    QTemporaryDir templates;
    CProgramFolder program(templates.path());
    CReportJob *missing = Job(14);
    EXPECT_FALSE(missing->Prepare(0x07));
    EXPECT_EQ(missing->GetErrorCode(), CReportJob::ERROR_OPEN_TEMPLATE);

    QFile damaged(templates.filePath(u"catp.RPT"_s));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("<report><band table=\"1\"><column name=\"Category\"/></band>");
    damaged.close();
    EXPECT_FALSE(Job(17)->Prepare(0x07));
    EXPECT_EQ(Job(17)->GetErrorCode(), CReportJob::ERROR_OPEN_TEMPLATE);

    QFile wrongColumn(templates.filePath(u"USERP.rpt"_s));
    ASSERT_TRUE(wrongColumn.open(QIODevice::WriteOnly));
    wrongColumn.write("<report><band table=\"1\"><column name=\"Nickname\"/></band></report>");
    wrongColumn.close();
    DestroyReportJobCache();
    CReportJob *job = Job(14);
    EXPECT_FALSE(job->Prepare(0x07));
    EXPECT_EQ(job->GetErrorCode(), CReportJob::ERROR_ATTACH);

    QFile extraSlot(templates.filePath(u"USERP.rpt"_s));
    ASSERT_TRUE(extraSlot.open(QIODevice::WriteOnly));
    extraSlot.write("<report><band table=\"5\"><column name=\"User1\"/></band></report>");
    extraSlot.close();
    DestroyReportJobCache();
    job = Job(14);
    EXPECT_FALSE(job->Prepare(0x07));
    EXPECT_EQ(job->GetErrorCode(), CReportJob::ERROR_ATTACH);
}

TEST_P(ReportOutputTest, AFailedPrintIsErrorFiveWithThePrinterName)
{
    CProgramFolder program;
    CPrinterState state;
    state.printer = CPrinterSetup{u"No Such Printer"_s, 1, 9, 1, false};
    CPrinterState *previous = InstallPrinterState(&state);
    CReportJob *job = Job(14);
    ASSERT_TRUE(job->Prepare(0x0F));
    EXPECT_FALSE(job->Print(2));
    EXPECT_EQ(job->GetErrorCode(), CReportJob::ERROR_OUTPUT);
    QString message;
    ASSERT_TRUE(job->GetErrorMessage(message));
    EXPECT_TRUE(message.startsWith(u"No Such Printer: "_s)) << message.toStdString();
    InstallPrinterState(previous);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReportOutputTest, testing::Values(true, false), [](const auto &info) {
    return std::string(info.param ? "Process" : "Product");
});
