#include "autorun/QtClickSound.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>

using namespace Qt::Literals::StringLiterals;

namespace {

QtMessageHandler g_forward = nullptr;

// A machine without a running sound service is a normal place for the launcher: the multimedia
// module's report that it found none is dropped; every other message goes on as before.
void DropSoundServiceReports(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(u"PulseAudioService:"_s))
        return;
    if (g_forward)
        g_forward(type, context, message);
}

// The default audio output, null when there is none.
QAudioDevice DefaultOutput()
{
    g_forward = qInstallMessageHandler(DropSoundServiceReports);
    QAudioDevice output = QMediaDevices::defaultAudioOutput();
    qInstallMessageHandler(g_forward);
    return output;
}

} // namespace

CQtClickSound::CQtClickSound(QUrl source)
    : m_source(std::move(source))
{
}

CQtClickSound::~CQtClickSound() = default;

void CQtClickSound::Play()
{
    if (!m_effect) {
        const QAudioDevice output = DefaultOutput();
        if (output.isNull())
            return;
        m_effect = std::make_unique<QSoundEffect>(output);
        m_effect->setSource(m_source);
    }
    if (m_effect->isPlaying())
        return;
    m_effect->play();
}
