// Records one help video: the program opened on an analysis on the display it is given (a virtual one,
// see record-videos.sh), a tutorial's steps played on it and each frame captioned.
//     quill_record_video <video id> <analysis> <output folder>
// writes the video under the file name the Help menu plays.

#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#include "app/ProgramParts.h"
#include "app/ProgramWindows.h"
#include "app/help/HelpVideos.h"
#include "app/ui/MainFrame.h"
#include "videos/FrameRecorder.h"
#include "videos/TutorialDriver.h"
#include "videos/Tutorials.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The longest a start-up may take before the recording gives up.
constexpr int STARTUP_LIMIT_MS = 60000;

[[noreturn]] void Fail(const QString &reason)
{
    std::fprintf(stderr, "quill_record_video: %s\n", qPrintable(reason));
    std::fflush(nullptr);
    std::_Exit(1);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: quill_record_video <video id> <analysis> <output folder>\n");
        return 2;
    }
    QApplication app(argc, argv);
    const unsigned videoId = QString::fromLocal8Bit(argv[1]).toUInt();
    SResolvedHelpTarget resolved;
    QString title;
    const CHelpVideos videos;
    if (!videos.ResolveVideo(videoId, resolved) || !videos.GetTitle(videoId, title))
        Fail(u"no help video has the id %1"_s.arg(videoId));
    const QString output =
        QFileInfo(QString::fromLocal8Bit(argv[3]) + u'/' + QFileInfo(resolved.target).fileName()).absoluteFilePath();

    const CProgramWindows windows;
    CProgramParts program;
    const QSize screen = QGuiApplication::primaryScreen()->size();
    CFrameRecorder recorder(screen, title);
    std::unique_ptr<CTutorialDriver> driver;
    QTimer startup;
    int waited = 0;
    QObject::connect(&startup, &QTimer::timeout, [&] {
        waited += startup.interval();
        CMainFrame *frame = program.ui.GetMainFrame();
        const bool started = frame && !program.app.IsStartupInProgress() && !program.app.IsReducedMenuShown();
        if (!started) {
            if (waited > STARTUP_LIMIT_MS)
                Fail(u"the program's start-up did not end"_s);
            return;
        }
        startup.stop();
        // No window manager places the window: it fills the screen, as a maximised one would.
        frame->setGeometry(QRect(QPoint(0, 0), screen));
        frame->activateWindow();
        QString error;
        if (!recorder.Start(output, error))
            Fail(error);
        driver = std::make_unique<CTutorialDriver>(*frame, recorder, TutorialSteps(videoId));
        driver->Run([&] {
            QString finishError;
            if (!recorder.Finish(finishError))
                Fail(finishError);
            std::printf("%s\n", qPrintable(output));
            // What the tutorial changed is not saved, nor asked about: the analysis was a scratch copy.
            std::fflush(nullptr);
            std::_Exit(0);
        });
    });
    // Started first: a question that start-up asks in a dialog of its own must not hold the recording up.
    startup.start(200);
    if (!program.app.InitInstance({QString::fromLocal8Bit(argv[2])}))
        Fail(u"the program did not start"_s);
    return QApplication::exec();
}
