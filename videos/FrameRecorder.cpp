#include "videos/FrameRecorder.h"

#include <QFont>
#include <QPainter>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int CAPTION_HEIGHT = 96;
constexpr int MARGIN = 14;

} // namespace

CFrameRecorder::CFrameRecorder(const QSize &screenSize, const QString &title)
    : m_screenSize(screenSize)
    , m_title(title)
{
}

CFrameRecorder::~CFrameRecorder()
{
    if (m_ffmpeg.state() != QProcess::NotRunning) {
        m_ffmpeg.kill();
        m_ffmpeg.waitForFinished();
    }
}

bool CFrameRecorder::Start(const QString &path, QString &error)
{
    const QSize frame(m_screenSize.width(), m_screenSize.height() + CAPTION_HEIGHT);
    const QString rate = QString::number(FRAMES_PER_SECOND);
    // Bit-exact output without metadata, so that recording the same windows again gives the same file.
    m_ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_ffmpeg.setStandardOutputFile(QProcess::nullDevice());
    m_ffmpeg.start(u"ffmpeg"_s,
        {u"-nostdin"_s,
            u"-hide_banner"_s,
            u"-loglevel"_s,
            u"error"_s,
            u"-y"_s,
            u"-f"_s,
            u"rawvideo"_s,
            u"-pix_fmt"_s,
            u"bgra"_s,
            u"-s"_s,
            u"%1x%2"_s.arg(frame.width()).arg(frame.height()),
            u"-r"_s,
            rate,
            u"-i"_s,
            u"-"_s,
            u"-c:v"_s,
            u"libx264"_s,
            u"-preset"_s,
            u"veryslow"_s,
            u"-tune"_s,
            u"stillimage"_s,
            u"-crf"_s,
            u"26"_s,
            u"-pix_fmt"_s,
            u"yuv420p"_s,
            u"-threads"_s,
            u"1"_s,
            u"-movflags"_s,
            u"+faststart"_s,
            u"-map_metadata"_s,
            u"-1"_s,
            u"-fflags"_s,
            u"+bitexact"_s,
            u"-flags:v"_s,
            u"+bitexact"_s,
            path});
    if (!m_ffmpeg.waitForStarted()) {
        error = u"ffmpeg could not start: %1"_s.arg(m_ffmpeg.errorString());
        return false;
    }
    return true;
}

void CFrameRecorder::AddFrame(const QImage &screen, const QString &caption, int step, int steps)
{
    const QImage frame = Compose(screen, caption, step, steps);
    // One frame in the pipe at a time: the recording never holds more than ffmpeg has yet to read.
    m_ffmpeg.write(reinterpret_cast<const char *>(frame.constBits()), frame.sizeInBytes());
    while (m_ffmpeg.bytesToWrite() > 0 && m_ffmpeg.waitForBytesWritten(-1)) { }
}

bool CFrameRecorder::Finish(QString &error)
{
    m_ffmpeg.closeWriteChannel();
    if (!m_ffmpeg.waitForFinished(120000) || m_ffmpeg.exitStatus() != QProcess::NormalExit
        || m_ffmpeg.exitCode() != 0) {
        error = u"ffmpeg did not finish the video (exit code %1)"_s.arg(m_ffmpeg.exitCode());
        return false;
    }
    return true;
}

QImage CFrameRecorder::Compose(const QImage &screen, const QString &caption, int step, int steps) const
{
    QImage frame(m_screenSize.width(), m_screenSize.height() + CAPTION_HEIGHT, QImage::Format_ARGB32);
    frame.fill(QColor(0x1f, 0x2a, 0x3a));
    QPainter painter(&frame);
    painter.drawImage(QPoint(0, 0), screen.convertToFormat(QImage::Format_ARGB32), screen.rect());

    const QRect band(MARGIN, m_screenSize.height() + 8, frame.width() - 2 * MARGIN, CAPTION_HEIGHT - 16);
    QFont heading(u"DejaVu Sans"_s);
    heading.setPixelSize(14);
    heading.setBold(true);
    painter.setFont(heading);
    painter.setPen(QColor(0xa8, 0xc8, 0xf0));
    const QString progress = steps > 0 ? u"%1   (%2 of %3)"_s.arg(m_title).arg(step).arg(steps) : m_title;
    painter.drawText(band, Qt::AlignLeft | Qt::AlignTop, progress);

    QFont text(u"DejaVu Sans"_s);
    text.setPixelSize(19);
    painter.setFont(text);
    painter.setPen(Qt::white);
    painter.drawText(band.adjusted(0, 22, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, caption);
    return frame;
}
