#include <QByteArray>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "app/help/HelpVideos.h"

using namespace Qt::Literals::StringLiterals;

// Needs ffprobe and ffmpeg (scripts/install-deps.sh installs them) to look into the videos.

namespace {

// Every video file the program names, taken from its own table: each id that resolves to a file.
QStringList NamedVideoFiles(const CHelpVideos &videos)
{
    QStringList files;
    for (unsigned id = 0; id <= 1000; ++id) {
        SResolvedHelpTarget resolved;
        if (videos.ResolveVideo(id, resolved) && resolved.kind == HELP_VIDEO_FILE)
            files.append(resolved.target);
    }
    return files;
}

// Runs a tool and gives its standard output; empty when it failed.
QByteArray RunTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

// The video's pictures, one a second, shrunk to 64 by 48 grey pixels.
std::vector<QByteArray> Pictures(const QString &video)
{
    constexpr qsizetype PICTURE_BYTES = 64 * 48;
    const QByteArray raw = RunTool(u"ffmpeg"_s,
        {u"-nostdin"_s,
            u"-loglevel"_s,
            u"error"_s,
            u"-i"_s,
            video,
            u"-vf"_s,
            u"fps=1,scale=64:48"_s,
            u"-f"_s,
            u"rawvideo"_s,
            u"-pix_fmt"_s,
            u"gray"_s,
            u"-"_s});
    std::vector<QByteArray> pictures;
    for (qsizetype at = 0; at + PICTURE_BYTES <= raw.size(); at += PICTURE_BYTES)
        pictures.push_back(raw.mid(at, PICTURE_BYTES));
    return pictures;
}

// How far two pictures differ: the mean difference of their pixels, in grey levels. The encoder's
// noise on a still picture stays below a twentieth of a level; a menu that opens moves it past a third.
double Difference(const QByteArray &a, const QByteArray &b)
{
    double sum = 0;
    for (qsizetype k = 0; k < a.size(); ++k)
        sum += std::abs(int(uchar(a[k])) - int(uchar(b[k])));
    return sum / double(a.size());
}

// The pictures that differ clearly from the one before them: the changes a viewer sees.
int VisibleChanges(const std::vector<QByteArray> &pictures)
{
    int changes = 0;
    for (size_t k = 1; k < pictures.size(); ++k) {
        if (Difference(pictures[k - 1], pictures[k]) > 0.25)
            ++changes;
    }
    return changes;
}

} // namespace

TEST(HelpVideoFilesTest, EveryVideoTheProgramNamesIsBesideTheBuiltProgramAndPlays)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(u"ffprobe"_s).isEmpty()) << "ffprobe is needed (ffmpeg's package)";
    ASSERT_FALSE(QStandardPaths::findExecutable(u"ffmpeg"_s).isEmpty()) << "ffmpeg is needed";

    const CHelpVideos videos(QStringLiteral(QUILL_BUILT_PROGRAM_FOLDER "/Videos"));
    const QStringList files = NamedVideoFiles(videos);
    EXPECT_EQ(files.size(), 10);
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_TRUE(QFileInfo(file).isFile());
        // A video stream, of a codec every desktop player plays, that lasts.
        const QString probe = QString::fromUtf8(RunTool(u"ffprobe"_s,
            {u"-v"_s,
                u"error"_s,
                u"-select_streams"_s,
                u"v:0"_s,
                u"-show_entries"_s,
                u"stream=codec_type,codec_name,pix_fmt:format=duration"_s,
                u"-of"_s,
                u"default=noprint_wrappers=1"_s,
                file}));
        EXPECT_TRUE(probe.contains(u"codec_type=video"_s)) << probe.toStdString();
        EXPECT_TRUE(probe.contains(u"codec_name=h264"_s)) << probe.toStdString();
        EXPECT_TRUE(probe.contains(u"pix_fmt=yuv420p"_s)) << probe.toStdString();
        const qsizetype at = probe.indexOf(u"duration="_s);
        ASSERT_GE(at, 0) << probe.toStdString();
        const double seconds = probe.mid(at + 9).section(u'\n', 0, 0).toDouble();
        EXPECT_GE(seconds, 10.0);
        // The picture changes, step after step: a tutorial, not a still.
        EXPECT_GE(VisibleChanges(Pictures(file)), 3);
    }
}
