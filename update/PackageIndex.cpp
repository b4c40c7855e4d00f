/*
 * Reads and writes a package's index as a profile file, and converts its mode and date texts.
 * ReadPackageIndex takes the general values first and then the sections File1, File2 and so on
 * until one has no name, stopping early with an error and the section's number where an entry is
 * unusable. WritePackageIndex produces the same layout, numbering the sections without gaps.
 * FormatIndexDate writes the form that ParseIndexDate reads.
 */
#include "update/PackageIndex.h"

#include <QFile>
#include <QFileInfo>

#include "platform/profile/ProfileFile.h"
#include "update/IniText.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kGeneral = u"General"_s;
const QString kUpdater = u"Updater"_s;

QString FileSection(int n)
{
    return u"File%1"_s.arg(n);
}

// A decimal number made of digits only; nothing for any other text.
std::optional<int> DecimalNumber(QStringView text)
{
    // Nine digits reach at most 999999999, which fits an int, so the sum cannot overflow.
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// "a<separator>b<separator>c..." as exactly count decimal numbers.
std::optional<QList<int>> Numbers(QStringView text, QChar separator, int count)
{
    const QList<QStringView> parts = text.split(separator);
    // Empty parts count too: "3//2024" has three parts and fails on the middle one in
    // DecimalNumber.
    if (parts.size() != count)
        return std::nullopt;
    QList<int> numbers;
    for (const QStringView part : parts) {
        const std::optional<int> number = DecimalNumber(part);
        if (!number)
            return std::nullopt;
        numbers.append(*number);
    }
    return numbers;
}

} // namespace

SPackageIndexResult ReadPackageIndex(const QString &path)
{
    SPackageIndexResult result;
    CProfileFile file;
    // WritePackageIndex loads a path whose file it has just removed, so a successful Load does not
    // show that the file exists; the isFile test does.
    if (!QFileInfo(path).isFile() || !file.Load(path)) {
        result.error = PackageIndexError::Unreadable;
        return result;
    }
    const auto text = [&file](const QString &section, const QString &key) {
        return file.GetString(section, key, {}, UPDATE_INI_BUFFER);
    };
    SPackageIndex &index = result.index;
    index.productCode = text(kGeneral, u"ProductCode"_s);
    index.version = text(kGeneral, u"Version"_s);
    index.updaterVersion = text(kUpdater, u"Version"_s);
    index.updaterSource = text(kUpdater, u"Source"_s);

    for (int n = 1;; ++n) {
        const QString section = FileSection(n);
        SPackageFileEntry entry;
        entry.name = text(section, u"Name"_s);
        // The first section without a name ends the list, so sections after a gap are not read;
        // only a missing File1 is an error.
        if (entry.name.isEmpty()) {
            if (n == 1)
                result.error = PackageIndexError::NoFiles;
            break;
        }
        // Tested once a name is found, so exactly MAX_FILES entries pass. The entries read before
        // an error stay in the index.
        if (n > SPackageIndex::MAX_FILES) {
            result.error = PackageIndexError::TooManyFiles;
            result.errorSection = n;
            break;
        }
        entry.source = text(section, u"Source"_s);
        entry.target = text(section, u"Target"_s);
        if (entry.source.isEmpty() || entry.target.isEmpty()) {
            result.error = PackageIndexError::IncompleteFile;
            result.errorSection = n;
            break;
        }
        entry.version = text(section, u"Version"_s);
        entry.date = text(section, u"Date"_s);
        // The unsigned result is turned back to signed: "-8" scans as 4294967288 and is stored as
        // -8.
        entry.size = static_cast<qint32>(ScanUnsigned(text(section, u"Size"_s)));
        entry.mode = ParseFileMode(text(section, u"Mode"_s));
        index.files.push_back(std::move(entry));
    }
    return result;
}

bool WritePackageIndex(const QString &path, const SPackageIndex &index, QString *reason)
{
    // The old file goes first, since keys and sections left in it would otherwise mix with the new
    // ones.
    if (QFileInfo::exists(path) && !QFile::remove(path)) {
        if (reason)
            *reason = u"%1 cannot be replaced"_s.arg(path);
        return false;
    }
    CProfileFile file;
    if (!file.Load(path, reason))
        return false;
    bool ok = file.WriteString(kGeneral, u"ProductCode"_s, index.productCode, reason);
    const auto optional = [&](const QString &section, const QString &key, const QString &value) {
        // After the first failed write the later ones are skipped, so reason keeps the first
        // cause.
        if (ok && !value.isEmpty())
            ok = file.WriteString(section, key, value, reason);
    };
    optional(kGeneral, u"Version"_s, index.version);
    optional(kUpdater, u"Version"_s, index.updaterVersion);
    optional(kUpdater, u"Source"_s, index.updaterSource);
    int n = 0;
    for (const SPackageFileEntry &entry : index.files) {
        const QString section = FileSection(++n);
        // The name must not be empty: no Name key would be written, and ReadPackageIndex would end
        // the list here.
        optional(section, u"Name"_s, entry.name);
        optional(section, u"Source"_s, entry.source);
        optional(section, u"Target"_s, entry.target);
        optional(section, u"Version"_s, entry.version);
        optional(section, u"Date"_s, entry.date);
        optional(section, u"Size"_s, QString::number(entry.size));
        if (entry.mode)
            optional(section, u"Mode"_s, QString::number(*entry.mode & 0777, 8));
    }
    return ok && file.Save(reason);
}

std::optional<unsigned> ParseFileMode(const QString &text)
{
    bool ok = false;
    // Read as octal: "755" gives 0755, while "4755" exceeds 0777 and "789" has digits that are not
    // octal.
    const uint mode = text.toUInt(&ok, 8);
    // Permission bits only: set-user-id and the like are never installed from a package.
    if (!ok || text.isEmpty() || text.size() > 4 || mode > 0777)
        return std::nullopt;
    return mode;
}

std::optional<QDateTime> ParseIndexDate(const QString &text)
{
    const qsizetype blank = text.indexOf(u' ');
    const QStringView datePart = blank < 0 ? QStringView(text) : QStringView(text).left(blank);
    const QStringView timePart = blank < 0 ? QStringView() : QStringView(text).mid(blank + 1);

    // The order is month, day, year: "3/15/2024 9:05" is 15 March 2024, and without a time it
    // means midnight.
    const std::optional<QList<int>> date = Numbers(datePart, u'/', 3);
    if (!date)
        return std::nullopt;
    const int month = (*date)[0], day = (*date)[1], year = (*date)[2];
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1900 || year > 2050)
        return std::nullopt;
    // A day the month does not have (2/30) is no date either, rather than a day of the next month.
    const QDate calendarDate(year, month, day);
    if (!calendarDate.isValid())
        return std::nullopt;

    QTime time(0, 0);
    if (!timePart.isEmpty()) {
        // Seconds are not accepted: "9:05:30" has three parts.
        const std::optional<QList<int>> hourMinute = Numbers(timePart, u':', 2);
        if (!hourMinute || (*hourMinute)[0] > 23 || (*hourMinute)[1] > 59)
            return std::nullopt;
        time = QTime((*hourMinute)[0], (*hourMinute)[1]);
    }
    return QDateTime(calendarDate, time, Qt::LocalTime);
}

QString FormatIndexDate(const QDateTime &time)
{
    const QDateTime local = time.toLocalTime();
    // Only the minute is padded, as in "3/5/2024 9:05"; seconds are dropped, so a time read back
    // is cut to the minute.
    return u"%1/%2/%3 %4:%5"_s.arg(local.date().month())
        .arg(local.date().day())
        .arg(local.date().year())
        .arg(local.time().hour())
        .arg(local.time().minute(), 2, 10, QChar(u'0'));
}
