#pragma once

#include <QString>

struct SAttachmentFileInfo;
class CQuillestraDoc;

// What the attachments list and the large-file alert show of attached files. Sizes are whole 64-bit
// byte counts: attachments of 4 GiB and more are ordinary (videos, scans).

// The size of an attachment from its two stored halves.
quint64 AttachmentSize(const SAttachmentFileInfo &info);

// "<n>KB" with the size rounded up to whole kilobytes: 0 bytes "0KB", 1 to 1024 bytes "1KB".
QString FormatAttachmentSize(quint64 bytes);

// The last-write time of an attachment (a FILETIME in UTC) in local time: the locale's short date, a
// blank and the time without seconds. Empty for 0 (a file that was not found when it was added).
QString FormatAttachmentDate(quint64 fileTime);

// The size of all attachments of the document.
quint64 AttachmentsTotalSize(const CQuillestraDoc &doc);

// The "Large File Size" alert, asked before photos are added.
struct SLargeFileAlertSettings
{
    bool enabled = true; // setting 98
    int megabytes = 75; // setting 97
    int photoCount = 20; // setting 96

    static SLargeFileAlertSettings FromSettings();
};

// Whether the alert shows: it is enabled and the attachments exceed the size or the photos the count.
bool IsLargeFileAlertDue(quint64 totalBytes, int photoCount, const SLargeFileAlertSettings &settings);

// After the alert, whichever button closed it: an unchecked "always show" box switches it off.
void RememberLargeFileAlertChoice(bool alwaysShow);
