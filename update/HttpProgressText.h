#pragma once

#include <QString>

// The texts of the download dialog while bytes arrive: the rate, recomputed at most once a second, and
// the time left with the bytes copied, from the rate since the transfer began.
class CHttpProgressText
{
public:
    // The transfer begins at startMs (a monotonic clock in milliseconds), with firstByte bytes already
    // held (a resumed download).
    void Start(qint64 startMs, qint64 firstByte = 0);

    // Takes the bytes held now of total (-1: unknown). Returns true when the rate or the time left
    // changed and should be shown again.
    bool Update(qint64 received, qint64 total, qint64 nowMs);

    // The percent done, -1 while the total is not known.
    static int Percent(qint64 received, qint64 total);

    const QString &GetRateText() const { return m_rate; }
    const QString &GetTimeLeftText() const { return m_timeLeft; }

    // "%1 KB/Sec" or "%1 Bytes/Sec" for kilobytes per second.
    static QString FormatRate(double kilobytesPerSecond);
    // "%1 sec", "%1 min" or "%1 min %2 sec".
    static QString FormatDuration(qint64 seconds);
    // "%1 Bytes", "%1 KB" or "%1 MB".
    static QString FormatSize(qint64 bytes);
    // "<time> (<received> of <total> copied)".
    static QString FormatTimeLeft(qint64 seconds, qint64 received, qint64 total);

private:
    qint64 m_startMs = 0;
    qint64 m_firstByte = 0;
    qint64 m_lastRateMs = 0;
    qint64 m_lastRateBytes = 0;
    QString m_rate;
    QString m_timeLeft;
};
