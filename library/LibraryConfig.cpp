/*
 * Reads and writes single values of the library folder's settings file. The number, time stamp and
 * sharing functions all go through the two text functions, so the handling of missing values and
 * of write-protected files sits in one place. The path is worked out afresh on each call and
 * follows the current library folder.
 */
#include "library/LibraryConfig.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "library/LibraryPaths.h"
#include "library/SingleLineValue.h"
#include "platform/profile/Profile.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int VALUE_BUFFER = 255;

// Stops at the first other character, so "12 (None)" gives 12, and text without a leading digit
// gives 0. The second test rejects digits of other scripts, which isDigit accepts.
unsigned LeadingDigits(const QString &text)
{
    unsigned number = 0;
    for (const QChar c : text) {
        if (!c.isDigit() || c.unicode() > u'9')
            break;
        number = number * 10 + unsigned(c.unicode() - u'0');
    }
    return number;
}

} // namespace

QString GetLibConfigPath()
{
    return GetLibraryFolder() + u"/LibConfig.dat"_s;
}

QString ReadLibConfigValue(const QString &section, const QString &key, const QString &defaultValue)
{
    const QString path = GetLibConfigPath();
    const QString value = QFileInfo(path).isFile()
        ? ReadProfileString(path, section, key, QString(), VALUE_BUFFER, CProfileFile::MAX_SETTINGS_FILE_SIZE)
        : QString();
    // An empty value counts as missing, which matches WriteLibConfigValue deleting the key for an
    // empty text.
    return value.isEmpty() ? defaultValue : value;
}

unsigned ReadLibConfigNumber(const QString &section, const QString &key, const QString &defaultValue)
{
    return LeadingDigits(ReadLibConfigValue(section, key, defaultValue.isEmpty() ? u"0"_s : defaultValue));
}

bool WriteLibConfigValue(const QString &section, const QString &key, const QString &text, QString *reason)
{
    const QString path = GetLibConfigPath();
    // Adds the owner's write permission to those already set and leaves the others as they are.
    if (QFileInfo(path).isFile())
        QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
    if (text.isEmpty())
        return DeleteProfileKey(path, section, key, reason, CProfileFile::MAX_SETTINGS_FILE_SIZE);
    return WriteProfileString(path, section, key, SingleLineValue(text), reason, CProfileFile::MAX_SETTINGS_FILE_SIZE);
}

bool WriteLibConfigNumber(const QString &section, const QString &key, unsigned number, QString *reason)
{
    return WriteLibConfigValue(section, key, QString::number(number), reason);
}

bool WriteLibConfigTimeStamp(const QString &section, const QString &key, quint32 stamp, QString *reason)
{
    const QLocale locale = QLocale::system();
    const QDateTime time = QDateTime::fromSecsSinceEpoch(stamp);
    // The number comes first so that ReadLibConfigNumber can read the stamp back and ignore the
    // text in brackets. A stamp of 0 is written as "0 (None)".
    const QString local = stamp == 0 ? u"None"_s
                                     : locale.toString(time.date(), QLocale::ShortFormat) + u' '
            + locale.toString(time.time(), QLocale::ShortFormat);
    return WriteLibConfigValue(section, key, u"%1 (%2)"_s.arg(stamp).arg(local), reason);
}

bool SetSharedLibraryEnabled(bool enabled, QString *reason)
{
    // Disabling stores "0" and does not delete the key, because "0" is not an empty text.
    return WriteLibConfigNumber(u"Shared Library"_s, u"Enabled"_s, enabled ? 1 : 0, reason);
}
