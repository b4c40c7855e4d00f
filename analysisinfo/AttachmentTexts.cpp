/*
 * Turns attachment sizes and dates into display text and decides whether the large-file alert is
 * due. The alert's settings are read from the settings store into a struct, which is then tested
 * against the summed attachment sizes and the photo count.
 */
#include "analysisinfo/AttachmentTexts.h"

#include "core/document/FileAttachmentInfo.h"
#include "core/document/QuillestraDoc.h"
#include "core/settings/SettingsStore.h"
#include "core/util/TimeFormat.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_FILE_SIZE_WARNING_COUNT = 96;
constexpr int SETTING_FILE_SIZE_WARNING_MB = 97;
constexpr int SETTING_FILE_SIZE_WARNING = 98;

} // namespace

quint64 AttachmentSize(const SAttachmentFileInfo &info)
{
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    // A high half of 1 and a low half of 0 give 4294967296 bytes.
    return (quint64(info.sizeHigh) << 32) | info.sizeLow;
}

QString FormatAttachmentSize(quint64 bytes)
{
    // Rounded up without overflow, also for the largest sizes.
    const quint64 kilobytes = bytes / 1024 + (bytes % 1024 != 0 ? 1 : 0);
    // 1025 bytes give 1 + 1, shown as "2KB".
    return QString::number(kilobytes) + u"KB"_s;
}

QString FormatAttachmentDate(quint64 fileTime)
{
    if (fileTime == 0)
        return {};
    return FormatSystemTime(CFileAttachmentInfo::FromFileTime(fileTime), true, true);
}

quint64 AttachmentsTotalSize(const CQuillestraDoc &doc)
{
    quint64 total = 0;
    SAttachmentFileInfo info;
    for (int i = 0; i < doc.GetAttachmentCount(); ++i) {
        // An attachment whose information cannot be read adds nothing to the total.
        if (doc.GetAttachmentInfo(i, info))
            total += AttachmentSize(info);
    }
    return total;
}

SLargeFileAlertSettings SLargeFileAlertSettings::FromSettings()
{
    CSettingsStore &store = GetSettingsStore();
    SLargeFileAlertSettings settings;
    settings.enabled = store.GetNumber(SETTING_FILE_SIZE_WARNING) == 1;
    settings.megabytes = store.GetNumber(SETTING_FILE_SIZE_WARNING_MB);
    settings.photoCount = store.GetNumber(SETTING_FILE_SIZE_WARNING_COUNT);
    return settings;
}

bool IsLargeFileAlertDue(quint64 totalBytes, int photoCount, const SLargeFileAlertSettings &settings)
{
    if (!settings.enabled)
        return false;
    // A negative size limit from the settings counts as 0: every analysis is over it.
    const quint64 limit = quint64(std::max(0, settings.megabytes)) * 1048576u;
    // Both limits are exclusive: with 75 megabytes, exactly 78643200 bytes raise no alert, one
    // byte more does.
    return totalBytes > limit || photoCount > settings.photoCount;
}

void RememberLargeFileAlertChoice(bool alwaysShow)
{
    // A ticked box leaves the stored setting untouched.
    if (alwaysShow)
        return;
    const int off = 0;
    GetSettingsStore().SetValue(SETTING_FILE_SIZE_WARNING, &off, nullptr);
}
