#include "core/formats/VersionInfo.h"

#include <array>
#include <limits>

#include <QFile>
#include <QFileInfo>

#include "core/formats/ElfVersionNote.h"
#include "core/formats/PeImage.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Where the system's default language is asked for, US English stands in: it is the language of the
// program's own texts, whatever the machine's locale.
constexpr quint16 DEFAULT_LANGUAGE = 0x0409;
constexpr quint16 ANSI_CODE_PAGE = 1252;
constexpr quint16 UNICODE_CODE_PAGE = 1200;
// Callers compared values read into a path-sized buffer; longer values are cut to it.
constexpr int MAX_VALUE_LENGTH = 260;

QString TableKey(quint16 language, quint16 codePage)
{
    return u"%1%2"_s.arg(language, 4, 16, QChar(u'0')).arg(codePage, 4, 16, QChar(u'0')).toUpper();
}

// The decimal number at the start of token, as the C library reads one; 0 when there is none.
int LeadingNumber(QStringView token)
{
    token = token.trimmed();
    bool negative = false;
    if (!token.isEmpty() && (token.front() == u'-' || token.front() == u'+')) {
        negative = token.front() == u'-';
        token = token.sliced(1);
    }
    qint64 value = 0;
    for (QChar c : token) {
        if (c < u'0' || c > u'9')
            break;
        value = std::min<qint64>(value * 10 + (c.unicode() - u'0'), std::numeric_limits<int>::max());
    }
    return int(negative ? -value : value);
}

quint32 PackVersion(int high, int low)
{
    return (quint32(std::clamp(high, 0, 0xFFFF)) << 16) | quint32(std::clamp(low, 0, 0xFFFF));
}

} // namespace

CFileVersionInfo::CFileVersionInfo(const QString &path)
{
    // Only regular files: opening a pipe or device to look for a version would block or read forever.
    if (QFileInfo(path).isFile()) {
        QFile file(path);
        const qint64 size = file.open(QIODevice::ReadOnly) ? file.size() : 0;
        if (uchar *mapped = size > 0 ? file.map(0, size) : nullptr) {
            const QByteArrayView image(mapped, size);
            if (IsPortableExecutable(image)) {
                if (const auto resource = FindPeVersionResource(image)) {
                    if (auto record = ParseVersionResource(*resource)) {
                        m_record = std::move(*record);
                        m_loaded = true;
                    }
                }
            } else if (const auto pairs = ReadElfVersionNote(image)) {
                LoadElfNote(*pairs);
            }
            file.unmap(mapped);
        }
    }
    m_translations = m_record.translations.value_or(
        QList<CVersionTranslation>{{DEFAULT_LANGUAGE, ANSI_CODE_PAGE}, {DEFAULT_LANGUAGE, UNICODE_CODE_PAGE}});
}

// The note holds the string values only; the fixed part is filled from the version texts so that
// both kinds of file answer alike.
void CFileVersionInfo::LoadElfNote(const QList<std::pair<QString, QString>> &pairs)
{
    CVersionStringTable table{TableKey(DEFAULT_LANGUAGE, UNICODE_CODE_PAGE), {}};
    for (const auto &[name, value] : pairs)
        table.entries.append({name.toUpper(), value});
    m_record.tables = {table};
    m_record.translations = QList<CVersionTranslation>{{DEFAULT_LANGUAGE, UNICODE_CODE_PAGE}};

    CFixedFileInfo &fixed = m_record.fixed;
    fixed.signature = CFixedFileInfo::SIGNATURE;
    fixed.strucVersion = 0x10000;
    const auto versionOf = [&](const QString &name, quint32 &ms, quint32 &ls) {
        int major = 0, minor = 0, build = 0, revision = 0;
        ParseVersionText(FindInTable(table.key, name).value_or(QString()), major, minor, build, revision);
        ms = PackVersion(major, minor);
        ls = PackVersion(build, revision);
    };
    versionOf(u"FILEVERSION"_s, fixed.fileVersionMS, fixed.fileVersionLS);
    versionOf(u"PRODUCTVERSION"_s, fixed.productVersionMS, fixed.productVersionLS);
    m_loaded = true;
}

std::optional<QString> CFileVersionInfo::FindInTable(const QString &tableKey, const QString &upperName) const
{
    for (const CVersionStringTable &table : m_record.tables) {
        if (table.key.compare(tableKey, Qt::CaseInsensitive) != 0)
            continue;
        for (const auto &[name, value] : table.entries) {
            if (name == upperName)
                return value;
        }
    }
    return std::nullopt;
}

// A bare name found in no table of the translation table: the first table that has it answers,
// unless the table of the default language in Unicode has it too.
std::optional<QString> CFileVersionInfo::FindInAnyTable(const QString &upperName) const
{
    if (auto value = FindInTable(TableKey(DEFAULT_LANGUAGE, UNICODE_CODE_PAGE), upperName))
        return value;
    for (const CVersionStringTable &table : m_record.tables) {
        if (auto value = FindInTable(table.key, upperName))
            return value;
    }
    return std::nullopt;
}

std::optional<QString> CFileVersionInfo::GetStringValue(const QString &name) const
{
    if (!m_loaded)
        return std::nullopt;
    const QString upperName = name.toUpper();
    const qsizetype separator = upperName.indexOf(u'\\');
    if (separator >= 0)
        return FindInTable(upperName.first(separator), upperName.sliced(separator + 1));

    for (const CVersionTranslation &translation : m_translations) {
        if (auto value = FindInTable(TableKey(translation.language, translation.codePage), upperName))
            return value;
    }
    return FindInAnyTable(upperName);
}

void ParseVersionText(const QString &text, int &major, int &minor, int &build, int &revision)
{
    const std::array<int *, 4> numbers{&major, &minor, &build, &revision};
    std::size_t next = 0;
    for (QStringView token : QStringView(text).tokenize(u'.')) {
        for (QStringView part : token.tokenize(u',', Qt::SkipEmptyParts)) {
            if (next < numbers.size())
                *numbers[next++] = LeadingNumber(part);
        }
    }
}

int CompareVersionStrings(const QString &first, const QString &second)
{
    std::array<int, 4> a{-1, -1, -1, 0};
    std::array<int, 4> b{-1, -1, -1, 0};
    ParseVersionText(first, a[0], a[1], a[2], a[3]);
    ParseVersionText(second, b[0], b[1], b[2], b[3]);
    if (a == b)
        return 0;
    return a > b ? 1 : -1;
}

int CompareFileVersion(const QString &version, const QString &path, const QString &valueName)
{
    const auto value = CFileVersionInfo(path).GetStringValue(valueName);
    if (!value)
        return 3;
    return CompareVersionStrings(version, value->left(MAX_VALUE_LENGTH));
}
