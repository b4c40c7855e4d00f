#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

struct SRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

SRun RunScreenshots(const QStringList &arguments, const QString &workingFolder = QString())
{
    QProcess process;
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(QStringLiteral(QUILL_SCREENSHOTS), arguments);
    if (!process.waitForFinished(-1))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        QString::fromLocal8Bit(process.readAllStandardOutput()),
        QString::fromLocal8Bit(process.readAllStandardError())};
}

// Runs one process per argument list, four at a time; the exit codes in the lists' order.
std::vector<int> RunEach(const std::vector<QStringList> &argumentLists)
{
    constexpr size_t PARALLEL = 4;
    std::vector<int> codes(argumentLists.size(), -1);
    std::deque<std::pair<size_t, std::unique_ptr<QProcess>>> running;
    size_t next = 0;
    while (next < argumentLists.size() || !running.empty()) {
        while (next < argumentLists.size() && running.size() < PARALLEL) {
            auto process = std::make_unique<QProcess>();
            process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            process->setStandardOutputFile(QProcess::nullDevice());
            process->start(QStringLiteral(QUILL_SCREENSHOTS), argumentLists[next]);
            running.emplace_back(next++, std::move(process));
        }
        auto &[index, process] = running.front();
        if (process->waitForFinished(-1) && process->exitStatus() == QProcess::NormalExit)
            codes[index] = process->exitCode();
        running.pop_front();
    }
    return codes;
}

// The number of pixels in which two pictures differ; -1 when their sizes differ.
qsizetype DifferentPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return -1;
    const QImage left = a.convertToFormat(QImage::Format_ARGB32);
    const QImage right = b.convertToFormat(QImage::Format_ARGB32);
    qsizetype count = 0;
    for (int y = 0; y < left.height(); ++y) {
        const auto *l = reinterpret_cast<const QRgb *>(left.constScanLine(y));
        const auto *r = reinterpret_cast<const QRgb *>(right.constScanLine(y));
        for (int x = 0; x < left.width(); ++x)
            count += l[x] != r[x];
    }
    return count;
}

TEST(ScreenshotsProgram, HelpPrintsUsageAndWritesNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const QString &option : {u"--help"_s, u"-h"_s}) {
        SCOPED_TRACE(option.toStdString());
        const SRun run = RunScreenshots({option}, folder.path());
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.out.startsWith(u"usage: quill_screenshots"_s)) << run.out.toStdString();
    }
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST(ScreenshotsProgram, RefusesUnknownOptionsAndScenes)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const SRun option = RunScreenshots({u"--frobnicate"_s}, folder.path());
    EXPECT_EQ(option.exitCode, 2);
    EXPECT_TRUE(option.err.contains(u"usage: quill_screenshots"_s)) << option.err.toStdString();
    const SRun scene = RunScreenshots({u"out"_s, u"no-such-scene"_s}, folder.path());
    EXPECT_EQ(scene.exitCode, 2);
    EXPECT_TRUE(scene.err.contains(u"no scene is named no-such-scene"_s)) << scene.err.toStdString();
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

// Scenes that read or write settings, checklists, documents, files with dates, caches or the
// application's look: those an earlier scene could change for a later one. Rendering every scene alone
// takes too long for a unit test.
const QStringList kRepresentativeScenes = {u"analysis-properties-risk-scoring-system"_s,
    u"analysis-properties-attachments"_s,
    u"workspace-task-users-pane"_s,
    u"workspace-sub-process-pane"_s,
    u"workspace-sheet"_s,
    u"create-risk-scoring-system"_s,
    u"main-frame-sample"_s,
    u"assessment-page"_s,
    u"spelling-options"_s,
    u"image-lists"_s,
    u"welcome-dialog"_s,
    u"message-box-warning"_s};

// A scene rendered alone in a process of its own gives the picture of the full run: it depends on
// nothing an earlier scene set up or left behind.
TEST(ScreenshotsProgram, ScenesAloneMatchTheFullRun)
{
    const SRun list = RunScreenshots({u"--list"_s});
    ASSERT_EQ(list.exitCode, 0) << list.err.toStdString();
    const QStringList all = list.out.split(u'\n', Qt::SkipEmptyParts);
    const QStringList &scenes = kRepresentativeScenes;
    for (const QString &scene : scenes)
        ASSERT_TRUE(all.contains(scene)) << scene.toStdString();

    QTemporaryDir full, alone;
    ASSERT_TRUE(full.isValid() && alone.isValid());
    const SRun fullRun = RunScreenshots({full.path()});
    ASSERT_EQ(fullRun.exitCode, 0) << fullRun.err.toStdString();

    std::vector<QStringList> argumentLists;
    for (const QString &scene : scenes)
        argumentLists.push_back({alone.path(), scene});
    const std::vector<int> codes = RunEach(argumentLists);
    for (qsizetype k = 0; k < scenes.size(); ++k) {
        SCOPED_TRACE(scenes[k].toStdString());
        ASSERT_EQ(codes[size_t(k)], 0);
        const QImage inFullRun(QDir(full.path()).filePath(scenes[k] + u".png"_s));
        const QImage byItself(QDir(alone.path()).filePath(scenes[k] + u".png"_s));
        ASSERT_FALSE(inFullRun.isNull());
        ASSERT_FALSE(byItself.isNull());
        EXPECT_EQ(DifferentPixels(inFullRun, byItself), 0)
            << "full run " << inFullRun.width() << "x" << inFullRun.height() << ", alone " << byItself.width() << "x"
            << byItself.height();
    }
}

} // namespace
