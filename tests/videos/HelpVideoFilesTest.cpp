#include <QByteArray>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <set>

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

// The distinct pictures of the video, one a second, shrunk to 64 by 48 grey pixels.
std::set<QByteArray> DistinctPictures(const QString &video)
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
    std::set<QByteArray> pictures;
    for (qsizetype at = 0; at + PICTURE_BYTES <= raw.size(); at += PICTURE_BYTES)
        pictures.insert(raw.mid(at, PICTURE_BYTES));
    return pictures;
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
        // The picture changes: a tutorial, not a still.
        EXPECT_GE(DistinctPictures(file).size(), 3u);
    }
}
