// Applying another risk scoring system to a large analysis: "Set Active" of a two-factor system on the
// generated 200,000-hazard analysis, given a three-factor system with every third level set, re-maps every hazard's
// levels (factors 1 and 2 kept, factor 3 unset). Only the core re-map is timed, not the refill of any page; putting the
// analysis's three-factor system back between iterations is not timed. x_baseline sets it against the fastest of a few
// reads of the same file with their CRC-32 taken in the same run, which the BM_ReadAndCrcBaseline row shows on its own.
//
// The "Analysis Properties" sheet: opening it on an analysis, showing its Risk Scoring System tab and ending it with OK
// without a change costs the same at 1,000 and 200,000 hazards (BM_SheetOpenOk); its Attachments tab shown over 200 and
// 2,000 attachments (BM_AttachmentsTab) grows with the attachments, not faster.

#include <QApplication>
#include <QFile>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "analysisinfo/HazardRemap.h"
#include "analysisinfo/InfoTabSheet.h"
#include "bench/AnalysisBenchSupport.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "riskscoring/RiskModel.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A map system of factors factors: factors 1 and 2 with the level counts of those of base, a third
// with three levels.
bool WriteSystem(const CRiskModel &base, int factors, const QString &path)
{
    QString text = u"[General]\r\nSchema=3\r\n[Details]\r\nFactors=%1\r\nOrder=1\r\n"_s.arg(factors);
    for (int k = 1; k <= factors; ++k) {
        const int levels = k <= 2 ? base.GetInfo(10, 1, k, 0, nullptr) : 3;
        text += u"[Factor%1]\r\nTitle=F%1\r\nLevels=%2\r\n"_s.arg(k).arg(levels);
        for (int n = 1; n <= levels; ++n)
            text += u"Name%1=L%1\r\nValue%1=%2\r\n"_s.arg(n).arg(n * 100);
    }
    text += u"[Risk]\r\nTitle=Risk\r\nLevels=2\r\nName1=Low\r\nValue1=0\r\nName2=High\r\nValue2=100\r\n"_s;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toLatin1()) > 0;
}

bool LoadSystem(const CRiskModel &base, int factors, CRiskModel &system)
{
    const QString path = CEnvironment::Get().ScratchFile(u"Factors%1.rmd"_s.arg(factors));
    return WriteSystem(base, factors, path) && system.LoadRmd(path) && system.IsLoaded();
}

void BM_ReadAndCrcBaseline(benchmark::State &state)
{
    const QString path = CEnvironment::Get().AnalysisFile(int(state.range(0)));
    if (path.isEmpty())
        return state.SkipWithError("the analysis could not be generated");
    RunAgainstBaseline(state, path, [&path] { benchmark::DoNotOptimize(ReadAndCrc(path)); });
}
BENCHMARK(BM_ReadAndCrcBaseline)->Arg(200000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SetActiveThreeToTwoFactors(benchmark::State &state)
{
    const QString path = CEnvironment::Get().AnalysisFile(int(state.range(0)));
    // Taken before the open, as the baseline row is: with a large analysis in memory the same read
    // and CRC take longer, which would flatter the ratio.
    const double baseline = BaselineSeconds(path);
    SOpened opened(path);
    auto *documentSystem = dynamic_cast<CRiskModel *>(opened.doc.GetRiskModel());
    CAnalysisInfo *root = opened.doc.GetAnalysisInfo();
    if (!opened.ok || !documentSystem || !root)
        return state.SkipWithError("the analysis could not be opened");
    // The analysis's system gets a third factor, and every hazard a level of it before and after.
    CRiskModel threeFactors;
    CRiskModel twoFactors;
    if (!LoadSystem(*documentSystem, 3, threeFactors) || !LoadSystem(*documentSystem, 2, twoFactors))
        return state.SkipWithError("the systems could not be made");
    ForEachHazard(*root, [](CHazardInfo &hazard) {
        hazard.m_initialLevels[2] = 1;
        hazard.m_finalLevels[2] = 2;
    });

    double seconds = 0;
    for (auto _ : state) {
        documentSystem->Copy(threeFactors);
        const auto start = BenchClock::now();
        const bool applied = ApplyRiskScoringSystem(*root, *documentSystem, twoFactors, {1, 2});
        const double elapsed = std::chrono::duration<double>(BenchClock::now() - start).count();
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        if (!applied)
            state.SkipWithError("the system was not applied");
    }
    if (state.iterations() > 0 && baseline > 0)
        state.counters["x_baseline"] = seconds / double(state.iterations()) / baseline;
}
BENCHMARK(BM_SetActiveThreeToTwoFactors)->Arg(200000)->Unit(benchmark::kMillisecond)->UseManualTime();

void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "bench_analysisinfo";
    static char *argv[] = {name, nullptr};
    if (QApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Left for the process's end: the sheets' icon and type caches outlive any static application.
    new QApplication(argc, argv);
}

// Opens the sheet on doc at page, lets it show, shows showPage too and ends it with OK; the seconds it took.
double RunSheet(CQuillestraDoc &doc, int page, int showPage, bool ok)
{
    auto *system = dynamic_cast<CRiskModel *>(doc.GetRiskModel());
    const auto start = BenchClock::now();
    CInfoTabSheet sheet(nullptr, page);
    sheet.SetAttachmentsDocument(&doc, true);
    sheet.SetRiskSystem(system, CEnvironment::Get().ScratchFile(QString()));
    QTimer::singleShot(0, &sheet, [&sheet, showPage, ok] {
        sheet.SetActivePage(showPage);
        if (ok)
            sheet.accept();
        else
            sheet.reject();
    });
    sheet.EditAnalysisInformation(*doc.GetAnalysisInfo());
    return std::chrono::duration<double>(BenchClock::now() - start).count();
}

void BM_SheetOpenOk(benchmark::State &state)
{
    EnsureApplication();
    SOpened opened(CEnvironment::Get().AnalysisFile(int(state.range(0))));
    if (!opened.ok || !opened.doc.GetAnalysisInfo() || !opened.doc.GetRiskModel())
        return state.SkipWithError("the analysis could not be opened");
    for (auto _ : state)
        state.SetIterationTime(RunSheet(opened.doc, CInfoTabSheet::GENERAL_PAGE, CInfoTabSheet::RISK_SYSTEM_PAGE, true));
}
BENCHMARK(BM_SheetOpenOk)->Arg(1000)->Arg(200000)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_AttachmentsTab(benchmark::State &state)
{
    EnsureApplication();
    SOpened opened(CEnvironment::Get().AnalysisFile(1000));
    if (!opened.ok || !opened.doc.GetAnalysisInfo())
        return state.SkipWithError("the analysis could not be opened");
    const QString source = CEnvironment::Get().ScratchFile(u"attachment.pdf"_s);
    QFile file(source);
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(4096, 'a')) != 4096)
        return state.SkipWithError("the attachment could not be written");
    file.close();
    for (int k = 0; k < int(state.range(0)); ++k) {
        if (!opened.doc.AddAttachment(source, true, u"Drawing %1.pdf"_s.arg(k, 5, 10, QChar(u'0')), false))
            return state.SkipWithError("the attachments could not be added");
    }
    for (auto _ : state)
        state.SetIterationTime(
            RunSheet(opened.doc, CInfoTabSheet::ATTACHMENTS_PAGE, CInfoTabSheet::ATTACHMENTS_PAGE, false));
}
BENCHMARK(BM_AttachmentsTab)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
