/*
 * Checks the texts shown for attachment sizes and dates, and the rule that decides when to warn
 * about large files. A size goes from two 32-bit halves through AttachmentSize to a 64-bit byte
 * count, and from there to text. The date test fixes the time zone and locale while it runs, and
 * the last test follows the alert switch through a scoped settings store.
 */
#include "analysisinfo/AttachmentTexts.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <cstdlib>
#include <ctime>

#include "core/document/FileAttachmentInfo.h"
#include "core/document/FileAttachments.h"
#include "core/settings/ScopedSettingsStore.h"
#include "core/settings/SettingsStore.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Splits the byte count into two halves: 5 GiB gives sizeHigh 1 and sizeLow 1073741824.
SAttachmentFileInfo OfSize(quint64 bytes)
{
    SAttachmentFileInfo info;
    info.sizeHigh = quint32(bytes >> 32);
    info.sizeLow = quint32(bytes);
    return info;
}

// A fixed time zone and locale for the length of a test.
class CFixedZoneAndLocale
{
public:
    CFixedZoneAndLocale()
        : m_tz(qgetenv("TZ"))
    {
        // The old value is already saved in m_tz at this point. tzset makes the C library read TZ
        // again, so it has to follow each change of the variable.
        qputenv("TZ", "UTC");
        tzset();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    ~CFixedZoneAndLocale()
    {
        if (m_tz.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_tz);
        tzset();
        QLocale::setDefault(QLocale::system());
    }

private:
    QByteArray m_tz;
};

} // namespace

TEST(AttachmentTexts, SizesRoundUpToWholeKilobytesIn64Bits)
{
    // The last case below, 2^64 - 1 bytes, rounds up to 2^54 KB; adding 1023 before dividing would
    // wrap round and give 0KB.
    const quint64 fiveGiB = 5ull << 30;
    struct
    {
        quint64 bytes;
        const char *text;
    } const cases[] = {
        {0, "0KB"},
        {1, "1KB"},
        {1024, "1KB"},
        {1025, "2KB"},
        {fiveGiB, "5242880KB"},
        {fiveGiB + 1, "5242881KB"},
        {~0ull, "18014398509481984KB"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(AttachmentSize(OfSize(c.bytes)), c.bytes);
        EXPECT_EQ(FormatAttachmentSize(c.bytes), QString::fromLatin1(c.text));
    }
}

TEST(AttachmentTexts, DatesShowInLocalTimeWithoutSeconds)
{
    CFixedZoneAndLocale fixed;
    const QDateTime time(QDate(2024, 3, 5), QTime(14, 7, 59), QTimeZone::utc());
    const quint64 fileTime = CFileAttachmentInfo::ToFileTime(time);
    // The seconds are cut, not rounded: 14:07:59 shows as 14:07. With TZ set to UTC, local time
    // equals the time put in.
    EXPECT_EQ(FormatAttachmentDate(fileTime),
        QLocale().toString(QDate(2024, 3, 5), QLocale::ShortFormat) + u' '
            + QLocale().toString(QTime(14, 7), QLocale::ShortFormat));
    EXPECT_FALSE(FormatAttachmentDate(fileTime).contains(u"59"_s));
    // A file time of 0 counts as no date and gives no text.
    EXPECT_TRUE(FormatAttachmentDate(0).isEmpty());
}

TEST(AttachmentTexts, LargeFileAlertRule)
{
    SLargeFileAlertSettings settings; // 75 MB, 20 photos, on
    const quint64 limit = 75ull * 1048576;
    struct
    {
        const char *label;
        bool enabled;
        // The alert is due when either number is over its limit. Exactly at both limits, as in
        // "small", it is not.
        quint64 total;
        int photos;
        bool due;
    } const cases[] = {
        {"small", true, limit, 20, false},
        {"one_byte_over", true, limit + 1, 0, true},
        {"one_photo_over", true, 0, 21, true},
        // 4 GiB + 1 byte: the low 32 bits alone (1 byte) would pass.
        {"over_4_gib", true, (4ull << 30) + 1, 0, true},
        {"switched_off", false, limit * 10, 100, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        settings.enabled = c.enabled;
        EXPECT_EQ(IsLargeFileAlertDue(c.total, c.photos, settings), c.due);
    }
}

TEST(AttachmentTexts, AnUncheckedAlertBoxSwitchesTheAlertOff)
{
    CScopedSettingsStore store;
    EXPECT_TRUE(SLargeFileAlertSettings::FromSettings().enabled);
    RememberLargeFileAlertChoice(true);
    EXPECT_TRUE(SLargeFileAlertSettings::FromSettings().enabled);
    RememberLargeFileAlertChoice(false);
    EXPECT_FALSE(SLargeFileAlertSettings::FromSettings().enabled);
    // Switching the alert off must leave both limits at their defaults.
    EXPECT_EQ(SLargeFileAlertSettings::FromSettings().megabytes, 75);
    EXPECT_EQ(SLargeFileAlertSettings::FromSettings().photoCount, 20);
}
