/*
 * Each file access here loads the INI file into a fresh CProfileFile, performs one operation and
 * drops the object. Reads go through LoadForReading, which logs a failed load and carries on, and
 * list reads then pass through FitProfileList. Writes hand a callback to Edit, which locks, loads,
 * applies the change and saves in that order and stops at the first step that fails.
 */
#include "platform/profile/Profile.h"

#include <functional>

#include "platform/profile/Logging.h"
#include "platform/profile/ProfileFile.h"
#include "platform/profile/ProfileLock.h"

namespace {

// The object comes back even after a failed load; lookups in it then miss, so the caller's default
// applies.
CProfileFile LoadForReading(const QString &fileName, qint64 sizeLimit)
{
    CProfileFile file;
    QString reason;
    if (!file.Load(fileName, &reason, sizeLimit))
        qCWarning(lcProfile).noquote() << reason;
    return file;
}

bool Edit(const QString &fileName, qint64 sizeLimit, QString *reason, const std::function<bool(CProfileFile &)> &edit)
{
    // Another process's write between this load and this save would be lost without the lock.
    CProfileLock lock(fileName);
    if (!lock.Lock(reason))
        return false;
    CProfileFile file;
    // A file that cannot be read is never written: its content would be lost.
    if (!file.Load(fileName, reason, sizeLimit) || !edit(file))
        return false;
    // An edit that changed nothing leaves the object unmodified, and Save then succeeds without
    // touching the disk.
    return file.Save(reason);
}

} // namespace

CProfileList FitProfileList(const QStringList &items, int bufferSize)
{
    CProfileList list;
    if (bufferSize < 1) {
        // Not even the final terminator fits, so nothing is returned; that is complete only when
        // there was nothing to list.
        list.complete = items.isEmpty();
        return list;
    }
    qsizetype room = bufferSize - 1; // the list's final terminator
    for (const QString &item : items) {
        // With bufferSize 10 and the items "abc" and "defgh", room starts at 9. "abc" and its
        // terminator leave 5, "defgh" needs 6 and is cut to 4 characters, which fills the buffer:
        // 4 + 5 + 1.
        if (item.size() + 1 > room) {
            // With room for a terminator at most, the cut item would be empty and would look like
            // the end of the list.
            if (room > 1)
                list.items.append(item.left(room - 1));
            list.complete = false;
            break;
        }
        list.items.append(item);
        room -= item.size() + 1;
    }
    return list;
}

QString ReadProfileString(const QString &fileName,
    const QString &section,
    const QString &key,
    const QString &defaultValue,
    int bufferSize,
    qint64 sizeLimit)
{
    return LoadForReading(fileName, sizeLimit).GetString(section, key, defaultValue, bufferSize);
}

int ReadProfileInt(
    const QString &fileName, const QString &section, const QString &key, int defaultValue, qint64 sizeLimit)
{
    return LoadForReading(fileName, sizeLimit).GetInt(section, key, defaultValue);
}

CProfileList ReadProfileSectionNames(const QString &fileName, int bufferSize, qint64 sizeLimit)
{
    return FitProfileList(LoadForReading(fileName, sizeLimit).SectionNames(), bufferSize);
}

CProfileList ReadProfileKeyNames(const QString &fileName, const QString &section, int bufferSize, qint64 sizeLimit)
{
    return FitProfileList(LoadForReading(fileName, sizeLimit).KeyNames(section), bufferSize);
}

CProfileList ReadProfileSection(const QString &fileName, const QString &section, int bufferSize, qint64 sizeLimit)
{
    return FitProfileList(LoadForReading(fileName, sizeLimit).SectionLines(section), bufferSize);
}

bool WriteProfileString(const QString &fileName,
    const QString &section,
    const QString &key,
    const QString &value,
    QString *reason,
    qint64 sizeLimit)
{
    return Edit(
        fileName, sizeLimit, reason, [&](CProfileFile &file) { return file.WriteString(section, key, value, reason); });
}

bool DeleteProfileKey(
    const QString &fileName, const QString &section, const QString &key, QString *reason, qint64 sizeLimit)
{
    // DeleteKey has no failure to report, so the callback always lets Edit go on to Save.
    return Edit(fileName, sizeLimit, reason, [&](CProfileFile &file) {
        file.DeleteKey(section, key);
        return true;
    });
}

bool DeleteProfileSection(const QString &fileName, const QString &section, QString *reason, qint64 sizeLimit)
{
    return Edit(fileName, sizeLimit, reason, [&](CProfileFile &file) {
        file.DeleteSection(section);
        return true;
    });
}

bool WriteProfileSection(
    const QString &fileName, const QString &section, const QStringList &lines, QString *reason, qint64 sizeLimit)
{
    return Edit(
        fileName, sizeLimit, reason, [&](CProfileFile &file) { return file.WriteSection(section, lines, reason); });
}
