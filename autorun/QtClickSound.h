#pragma once

#include <QUrl>

#include <memory>

#include "autorun/ClickSound.h"

class QSoundEffect;

// The click played on the default audio output. A machine without an audio output gets no sound and
// no warning; a click while the last one still sounds is dropped, as a busy device drops it.
class CQtClickSound final : public IClickSound
{
public:
    explicit CQtClickSound(QUrl source);
    ~CQtClickSound() override;
    CQtClickSound(const CQtClickSound &) = delete;
    CQtClickSound &operator=(const CQtClickSound &) = delete;

    void Play() override;

private:
    QUrl m_source;
    // Made on the first click, so that a launcher that is never clicked opens no audio device.
    std::unique_ptr<QSoundEffect> m_effect;
};
