#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include "AnalysisBenchSupport.h"
#include "bench/BenchSize.h"
#include "mobile/MobileCommands.h"
#include "mobile/MobileLimits.h"
#include "mobile/MobilePackage.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The goal: a package is imported or refused within 2 seconds, however many items its few kilobytes
// name, apart from writing the photos it really holds. Each case is timed at the largest project an
// import reads (1,998 hazards with their user and task; 50,000 elements) and past it (refused).

QByteArray Project(const QByteArray &photos, const QByteArray &hazards)
{
    return "<quillestra schema=\"1\" baseschema=\"1\"><AnalysisInfo><Name>Press</Name><RSS>1</RSS></AnalysisInfo>"
           "<Photos>"
        + photos + "</Photos><Users><User><Name>Ann</Name><Tasks><Task><Name>Press</Name><Hazards>" + hazards
        + "</Hazards></Task></Tasks></User></Users></quillestra>";
}

QByteArray PhotoRefs(int times)
{
    return QByteArray("<Photo><Id>1</Id></Photo>").repeated(times);
}

// A package of the project document and, when photoBytes is not 0, the photos "photo1.jpg" to
// "photo<photos>.jpg" of that many bytes, packed as an export packs.
QString MakePackage(const QString &name, const QByteArray &xml, qint64 photoBytes = 0, int photos = 1)
{
    const QString path = CEnvironment::Get().ScratchFile(name);
    if (QFile::exists(path))
        return path;
    QTemporaryDir folder;
    QFile project(folder.filePath(u"quillestra.xml"_s));
    if (!project.open(QIODevice::WriteOnly) || project.write(xml) != xml.size())
        return {};
    project.close();
    for (int k = 1; photoBytes > 0 && k <= photos; ++k) {
        QFile photo(folder.filePath(u"photo%1.jpg"_s.arg(k)));
        if (!photo.open(QIODevice::WriteOnly) || !photo.resize(photoBytes))
            return {};
    }
    return PackMobilePackage(folder.path(), path) ? path : QString();
}

void ImportPackage(benchmark::State &state, const QString &package, bool mustImport = false)
{
    if (package.isEmpty()) {
        state.SkipWithError("package not made");
        return;
    }
    for (auto _ : state) {
        auto document = std::make_unique<CQuillestraDoc>();
        document->OnNewDocument();
        const bool imported = ImportMobilePackage(*document, package).imported;
        // Closing the imported analysis, its attachments removed, is no part of the import.
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
        if (!imported && mustImport) {
            state.SkipWithError("package not imported");
            return;
        }
    }
    state.counters["package_KB"] = double(QFileInfo(package).size()) / 1e3;
}

// Hazards of one task, all alike: each one is ordered among its siblings.
void BM_MobileImportHazards(benchmark::State &state)
{
    const int hazards = BenchSize(int(state.range(0)));
    const QByteArray hazard = "<Hazard><Name>Cut</Name><Category>Mechanical</Category></Hazard>";
    ImportPackage(state, MakePackage(u"hazards-%1.qvz"_s.arg(hazards), Project({}, hazard.repeated(hazards))));
}
BENCHMARK(BM_MobileImportHazards)->Arg(1998)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);

// One photo named by every element of the top-level set.
void BM_MobileImportOnePhotoNamedOften(benchmark::State &state)
{
    const int times = BenchSize(int(state.range(0)));
    ImportPackage(state, MakePackage(u"named-%1.qvz"_s.arg(times), Project(PhotoRefs(times), {}), 16));
}
BENCHMARK(BM_MobileImportOnePhotoNamedOften)->Arg(24994)->Arg(400000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Hazards that each name the one photo: a photo set per hazard.
void BM_MobileImportPhotoSetPerHazard(benchmark::State &state)
{
    const int hazards = BenchSize(int(state.range(0)));
    const QByteArray hazard =
        "<Hazard><Name>Cut</Name><Category>Mechanical</Category><Photos>" + PhotoRefs(1) + "</Photos></Hazard>";
    ImportPackage(state, MakePackage(u"sets-%1.qvz"_s.arg(hazards), Project({}, hazard.repeated(hazards)), 16));
}
BENCHMARK(BM_MobileImportPhotoSetPerHazard)->Arg(1998)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Elements the import reads and skips: users without a name.
void BM_MobileImportSkippedElements(benchmark::State &state)
{
    const int elements = BenchSize(int(state.range(0)));
    const QByteArray xml = "<quillestra schema=\"1\" baseschema=\"1\"><AnalysisInfo><Name>Press</Name></AnalysisInfo>"
                           "<Users>"
        + QByteArray("<User/>").repeated(elements) + "</Users></quillestra>";
    ImportPackage(state, MakePackage(u"skipped-%1.qvz"_s.arg(elements), xml));
}
BENCHMARK(BM_MobileImportSkippedElements)->Arg(666000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A photo of the largest size a package entry may have, named once: written once into the attachment.
void BM_MobileImportLargePhoto(benchmark::State &state)
{
    ImportPackage(state, MakePackage(u"large-photo.qvz"_s, Project(PhotoRefs(1), {}), MAX_PACKAGE_ENTRY_BYTES));
}
BENCHMARK(BM_MobileImportLargePhoto)->Unit(benchmark::kMillisecond)->Iterations(1);

// As many distinct photos as an analysis numbers, each named once: every one is taken from its place
// in the package's directory, written once and moved into its attachment.
void BM_MobileImportDistinctPhotos(benchmark::State &state)
{
    const int photos = int(state.range(0));
    QByteArray refs;
    for (int k = 1; k <= photos; ++k)
        refs += "<Photo><Id>" + QByteArray::number(k) + "</Id></Photo>";
    ImportPackage(state, MakePackage(u"distinct-photos-%1.qvz"_s.arg(photos), Project(refs, {}), 4096, photos), true);
}
BENCHMARK(BM_MobileImportDistinctPhotos)
    ->Arg(MAX_IMPORTED_PHOTOS)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The largest project file an import reads: 1,998 hazards whose texts fill it (arg 0), or one text that
// fills it alone (arg 1).
void BM_MobileImportLargestProjectFile(benchmark::State &state)
{
    const bool oneText = state.range(0) == 1;
    const QByteArray empty = Project({}, {});
    QByteArray xml;
    if (oneText) {
        xml = QByteArray(empty).replace("<RSS>",
            "<Description>" + QByteArray(MAX_PROJECT_FILE_BYTES - empty.size() - 27, 'd') + "</Description><RSS>");
    } else {
        constexpr int HAZARDS = MAX_IMPORTED_ITEMS - 2;
        const QByteArray frame =
            "<Hazard><Name>Cut</Name><Category>Mechanical</Category><Comments></Comments></Hazard>";
        const qint64 comment = (MAX_PROJECT_FILE_BYTES - empty.size()) / HAZARDS - frame.size() - 1;
        const QByteArray hazard = QByteArray(frame).replace("<Comments>", "<Comments>" + QByteArray(comment, 'c'));
        xml = Project({}, hazard.repeated(HAZARDS));
    }
    if (xml.size() > MAX_PROJECT_FILE_BYTES) {
        state.SkipWithError("project file past the limit");
        return;
    }
    ImportPackage(state, MakePackage(u"largest-project-file-%1.qvz"_s.arg(state.range(0)), xml), true);
    state.counters["project_MB"] = double(xml.size()) / 1e6;
}
BENCHMARK(BM_MobileImportLargestProjectFile)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
