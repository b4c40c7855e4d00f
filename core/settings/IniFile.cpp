#include "core/settings/IniFile.h"

#include <QFile>

#include "core/util/TextUtils.h"
#include "platform/profile/Profile.h"

void ReadIniString(const QString &fileName,
    const QString &section,
    const QString &key,
    const QString &defaultValue,
    QString *text,
    int *number)
{
    QString value = ReadProfileString(fileName, section, key, QString(), 256);
    if (value.isEmpty())
        value = defaultValue;
    if (text) {
        *text = value;
    } else if (number) {
        *number = value.isEmpty() ? 0 : ParseLeadingInt(value);
    }
}

bool WriteIniValue(const QString &fileName,
    const QString &section,
    const QString &key,
    const std::optional<QString> &text,
    unsigned number,
    QString *reason)
{
    const QFile::Permissions permissions = QFile::permissions(fileName);
    const bool unprotected = QFile::exists(fileName) && !(permissions & QFile::WriteOwner)
        && QFile::setPermissions(fileName, permissions | QFile::WriteOwner);
    const bool written = text && text->isEmpty()
        ? DeleteProfileKey(fileName, section, key, reason)
        : WriteProfileString(fileName, section, key, text ? *text : QString::number(number), reason);
    // The protection goes only with a change actually made. The "user" flags report what this process
    // may do (everything, for root) but set the owner's bits: they are not restored as read.
    if (!written && unprotected)
        QFile::setPermissions(fileName, permissions & ~(QFile::WriteOwner | QFile::WriteUser));
    return written;
}
