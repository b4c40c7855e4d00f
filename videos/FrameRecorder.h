#pragma once

#include <QImage>
#include <QProcess>
#include <QSize>
#include <QString>

// Encodes frames into an H.264 video through ffmpeg, each frame the screen with a caption band below
// it. The frame rate is fixed, so that a video lasts as many frames as were added, whatever the time
// its recording took.
class CFrameRecorder
{
public:
    static constexpr int FRAMES_PER_SECOND = 5;

    CFrameRecorder(const QSize &screenSize, const QString &title);
    ~CFrameRecorder();
    CFrameRecorder(const CFrameRecorder &) = delete;
    CFrameRecorder &operator=(const CFrameRecorder &) = delete;

    // Starts ffmpeg writing path; false, with the reason in error, when it cannot start.
    bool Start(const QString &path, QString &error);
    // Adds the screen's picture with the caption of the step (step of steps) below it.
    void AddFrame(const QImage &screen, const QString &caption, int step, int steps);
    // Ends the video; false, with ffmpeg's reason in error, when it was not written whole.
    bool Finish(QString &error);

private:
    QImage Compose(const QImage &screen, const QString &caption, int step, int steps) const;

    QSize m_screenSize;
    QString m_title;
    QProcess m_ffmpeg;
};
