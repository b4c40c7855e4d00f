/*
 * Keeps the rate and time-left texts of a running download. Start sets two reference points, the
 * beginning of the transfer and the last rate sample; Update then measures the rate from the
 * sample and the time left from the beginning, and moves only the sample forward. The static
 * formatters hold no state and build their texts from string resources.
 */
#include "update/HttpProgressText.h"

#include "core/services/StringTable.h"

namespace {

constexpr unsigned IDS_TIME_LEFT = 627;
constexpr unsigned IDS_OF = 617;
constexpr unsigned IDS_SECONDS = 618;
constexpr unsigned IDS_MINUTES = 619;
constexpr unsigned IDS_MINUTES_SECONDS = 620;
constexpr unsigned IDS_BYTES = 621;
constexpr unsigned IDS_KILOBYTES = 623;
constexpr unsigned IDS_MEGABYTES = 625;
constexpr unsigned IDS_BYTES_PER_SECOND = 628;
constexpr unsigned IDS_KILOBYTES_PER_SECOND = 629;

constexpr qint64 RATE_INTERVAL_MS = 1000;

} // namespace

void CHttpProgressText::Start(qint64 startMs, qint64 firstByte)
{
    m_startMs = m_lastRateMs = startMs;
    m_firstByte = m_lastRateBytes = firstByte;
    m_rate.clear();
    m_timeLeft.clear();
}

int CHttpProgressText::Percent(qint64 received, qint64 total)
{
    // Capped at 100 when more than total has arrived; a total of 0 counts as unknown too.
    return total > 0 ? int(std::min<qint64>(100, received * 100 / total)) : -1;
}

bool CHttpProgressText::Update(qint64 received, qint64 total, qint64 nowMs)
{
    // Exactly 1000 ms is still too early, and the test keeps the divisor of the rate above zero.
    if (nowMs - m_lastRateMs <= RATE_INTERVAL_MS)
        return false;
    // Bytes per millisecond serve as kilobytes per second: 30000 bytes in 1500 ms give 20.
    m_rate = FormatRate(double(received - m_lastRateBytes) / double(nowMs - m_lastRateMs));
    m_lastRateMs = nowMs;
    m_lastRateBytes = received;
    // The time left follows the average since the start: one slow second does not swing it.
    const qint64 copied = received - m_firstByte;
    if (total > 0 && copied > 0) {
        // Bytes held before the start are left out of the average: with 1000 held at the start and
        // 3000 of 5000 received after 4000 ms, a byte takes 2 ms, so the last 2000 bytes take 4
        // seconds.
        const double msPerByte = double(nowMs - m_startMs) / double(copied);
        m_timeLeft = FormatTimeLeft(qint64(msPerByte * double(total - received) / 1000.0), received, total);
    }
    return true;
}

QString CHttpProgressText::FormatRate(double kilobytesPerSecond)
{
    if (kilobytesPerSecond >= 10)
        return FormatResString(IDS_KILOBYTES_PER_SECOND, {QString::number(kilobytesPerSecond, 'f', 0)});
    if (kilobytesPerSecond >= 1)
        return FormatResString(IDS_KILOBYTES_PER_SECOND, {QString::number(kilobytesPerSecond, 'f', 2)});
    return FormatResString(IDS_BYTES_PER_SECOND, {QString::number(kilobytesPerSecond * 1024, 'f', 0)});
}

QString CHttpProgressText::FormatDuration(qint64 seconds)
{
    if (seconds < 60)
        return FormatResString(IDS_SECONDS, {QString::number(seconds)});
    // 120 gives 2 minutes alone, 90 gives 1 minute and 30 seconds.
    if (seconds % 60 == 0)
        return FormatResString(IDS_MINUTES, {QString::number(seconds / 60)});
    return FormatResString(IDS_MINUTES_SECONDS, {QString::number(seconds / 60), QString::number(seconds % 60)});
}

QString CHttpProgressText::FormatSize(qint64 bytes)
{
    if (bytes < 1024)
        return FormatResString(IDS_BYTES, {QString::number(bytes)});
    if (bytes < 1048576)
        return FormatResString(IDS_KILOBYTES, {QString::number(double(bytes) / 1024, 'f', 1)});
    return FormatResString(IDS_MEGABYTES, {QString::number(double(bytes) / 1048576, 'f', 2)});
}

QString CHttpProgressText::FormatTimeLeft(qint64 seconds, qint64 received, qint64 total)
{
    return FormatResString(
        IDS_TIME_LEFT, {FormatDuration(seconds), FormatResString(IDS_OF, {FormatSize(received), FormatSize(total)})});
}
