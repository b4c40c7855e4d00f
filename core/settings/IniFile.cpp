#include "core/settings/IniFile.h"

#include <QFile>

#include <algorithm>
#include <limits>

#include "platform/profile/Profile.h"

namespace {

// strtol in base 10 on a 32-bit long: out-of-range values stop at the limits.
int SignedDecimal(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
        negative = text.at(i++) == u'-';
    qint64 value = 0;
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i)
        value = std::min<qint64>(value * 10 + (text.at(i).unicode() - u'0'), qint64(1) << 32);
    value = negative ? -value : value;
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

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
        *number = value.isEmpty() ? 0 : SignedDecimal(value);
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
