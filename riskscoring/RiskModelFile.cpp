// The .rmd file of a risk scoring system: an INI file with the sections General, Details, Factor1-3,
// Risk, RiskMap and Security. Factor and level numbers in key names are 1-based; numbers are unsigned
// decimal.

#include "riskscoring/RiskModel.h"

#include <QFileInfo>

#include "platform/profile/ProfileFile.h"
#include "riskscoring/FileTime.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Values are read into buffers of this many characters.
constexpr int kValueBuffer = 512;
// Ten values of at most ten digits, with their separators, take 118 characters at most, so a
// written line fits the read buffer.
constexpr int kMapValuesPerLine = 10;

const QString kGeneral = u"General"_s;
const QString kDetails = u"Details"_s;
const QString kRisk = u"Risk"_s;
const QString kRiskMap = u"RiskMap"_s;
const QString kSecurity = u"Security"_s;

// A map value as the C library reads it: leading blanks, an optional sign, then digits up to the
// first other character; no digits give 0.
quint32 MapValue(QStringView text)
{
    // Trimming lets a piece such as " 3", left by the ", " separator, read as 3.
    text = text.trimmed();
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text.front() == u'-';
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+'))
        ++i;
    // Unsigned arithmetic wraps on overflow: 4294967297 reads as 1.
    quint32 value = 0;
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i)
        value = value * 10 + quint32(text.at(i).digitValue());
    // A negative value becomes its 32-bit pattern, so "-1" gives 4294967295.
    return negative ? 0u - value : value;
}

QString Indexed(const QString &name, int n)
{
    return name + QString::number(n);
}

QString FactorSection(int k)
{
    return Indexed(u"Factor"_s, k);
}

// The system's name: the file name without ".rmd" and anything after it.
QString NameFromPath(const QString &path)
{
    QString name = QFileInfo(path).fileName();
    // The search is case-sensitive and takes the first match: "Plant.rmd.bak" gives "Plant", while
    // "Plant.RMD" stays whole.
    const qsizetype extension = name.indexOf(u".rmd"_s);
    if (extension >= 0)
        name.truncate(extension);
    return name;
}

// Typed reads from a loaded profile, with the default chosen by the caller. It holds only a
// reference, so the profile must outlive the reader.
class CRmdReader
{
public:
    explicit CRmdReader(const CProfileFile &file)
        : m_file(file)
    {
    }

    QString Text(const QString &section, const QString &key) const
    {
        return m_file.GetString(section, key, QString(), kValueBuffer);
    }
    int Int(const QString &section, const QString &key, int defaultValue) const
    {
        return m_file.GetInt(section, key, defaultValue);
    }
    quint32 UInt(const QString &section, const QString &key, quint32 defaultValue) const
    {
        // The value passes through int and back, which keeps its 32 bits, so defaults and values
        // above the int range survive the casts.
        return quint32(m_file.GetInt(section, key, int(defaultValue)));
    }

    // Map lines from key<1> up to the first absent or empty one; values in cell order, cells beyond
    // the last value 0, values beyond the last cell ignored.
    CSerializableUIntArray Map(const QString &key, int cells) const
    {
        CSerializableUIntArray map(cells, 0);
        int cell = 0;
        for (int n = 1; cell < cells; ++n) {
            const QString line = Text(kRiskMap, Indexed(key, n));
            if (line.isEmpty())
                break;
            // Empty pieces are skipped without using up a cell: "1,,2" fills two neighbouring
            // cells. A piece of blanks is not empty and counts as 0.
            for (const QStringView piece : QStringView(line).split(u',', Qt::SkipEmptyParts)) {
                if (cell >= cells)
                    break;
                map[cell++] = MapValue(piece);
            }
        }
        return map;
    }

private:
    const CProfileFile &m_file;
};

// Joins up to ten values starting at first; the last line of a map may be shorter.
QString MapText(const CSerializableUIntArray &map, qsizetype first)
{
    QString line;
    const qsizetype end = std::min(first + kMapValuesPerLine, map.size());
    for (qsizetype i = first; i < end; ++i) {
        if (i > first)
            line += u", "_s;
        line += QString::number(map.at(i));
    }
    return line;
}

// Spreads the map over numbered keys as CRmdReader::Map expects them: 25 values under "Data"
// become Data1 and Data2 with ten each and Data3 with five. An empty map writes no key.
void WriteMap(CProfileFile &file, const QString &key, const CSerializableUIntArray &map)
{
    for (qsizetype first = 0, n = 1; first < map.size(); first += kMapValuesPerLine, ++n)
        file.WriteString(kRiskMap, Indexed(key, int(n)), MapText(map, first));
}

} // namespace

// Replaces this system with the one in the file and returns 1, or returns 0 with the reason in
// m_loadState. The order matters: the counts are checked before anything is sized or indexed by
// them, and the file is written to only at the very end.
int CRiskModel::LoadRmd(const QString &path)
{
    Clear();
    // Set before the first check, so a failed load still tells which file it was about.
    m_filePath = path;
    const QFileInfo info(path);
    CProfileFile file;
    if (!info.isFile() || !file.Load(path)) {
        m_loadState = LOAD_INVALID;
        return 0;
    }
    m_name = NameFromPath(path);
    const CRmdReader read(file);

    // Drops everything read so far but keeps the path and name. Both are copied first because
    // Clear comes in between, and the state is set last so that Clear cannot undo it. The 0 it
    // returns is the result of the load.
    auto refuse = [this](LoadState state) {
        const QString keptPath = m_filePath;
        const QString keptName = m_name;
        Clear();
        m_filePath = keptPath;
        m_name = keptName;
        m_loadState = state;
        return 0;
    };

    // A file without the key gives -1, which is accepted and treated as an old file, as is schema
    // 0.
    const int schema = read.Int(kGeneral, u"Schema"_s, -1);
    if (schema > CURRENT_SCHEMA)
        return refuse(LOAD_NEWER);
    if (schema < -1)
        return refuse(LOAD_INVALID);

    m_description = read.Text(kGeneral, u"Description"_s);
    m_id = read.Text(kGeneral, u"Id"_s);
    const quint32 low = read.UInt(kGeneral, u"LastModifiedLow"_s, 0);
    const quint32 high = read.UInt(kGeneral, u"LastModifiedHigh"_s, 0);
    m_lastModified = (quint64(high) << 32) | low;

    m_factors = read.Int(kDetails, u"Factors"_s, 0);
    m_order = read.Int(kDetails, u"Order"_s, 1);
    m_riskCalculation = read.Int(kDetails, u"RiskCalculation"_s, CALC_MAP);
    m_displayMode = read.Int(kDetails, u"DisplayMode"_s, 0);
    m_postDisplayMode = read.Int(kDetails, u"PostDisplayMode"_s, 0);
    m_prefix = read.Int(kDetails, u"Prefix"_s, PREFIX_NONE);
    m_postPhase = read.Int(kDetails, u"PostPhase"_s, 0);
    // m_levels has room for three factors, so this must precede the loop that indexes it. A system
    // without factors is refused too.
    if (m_factors < 1 || m_factors > 3)
        return refuse(LOAD_INVALID);

    const bool oldFile = schema < 1;
    // This needs the factor count and the common prefix read above, and may replace the display
    // modes just read.
    if (oldFile)
        ApplyOldFileRules();

    for (int k = 1; k <= m_factors; ++k) {
        const QString section = FactorSection(k);
        m_factorTitles.append(read.Text(section, u"Title"_s));
        // For an old file the rules above have already filled both arrays, one entry per factor;
        // appending here would double them.
        if (!oldFile) {
            m_factorPrefixes.append(read.UInt(section, u"Prefix"_s, PREFIX_NONE));
            m_postIndex.append(read.UInt(section, u"PostIndex"_s, quint32(k)));
        }
        const int count = read.Int(section, u"Levels"_s, 0);
        // Checked before the loop, so a huge count in the file cannot make it append without
        // limit. A negative count simply gives no levels.
        if (count > MAX_LEVELS)
            return refuse(LOAD_INVALID);
        SFactorLevels &levels = m_levels[k - 1];
        for (int n = 1; n <= count; ++n) {
            levels.names.append(read.Text(section, Indexed(u"Name"_s, n)));
            levels.descriptions.append(read.Text(section, Indexed(u"Description"_s, n)));
            levels.values.append(read.UInt(section, Indexed(u"Value"_s, n), 0));
            // An absent colour falls back to the same value that SaveRmd uses for a missing entry.
            levels.colors.append(read.UInt(section, Indexed(u"Color"_s, n), 0xFFFFFF));
        }
    }

    m_riskTitle = read.Text(kRisk, u"Title"_s);
    m_riskDescriptionTitle = read.Text(kRisk, u"DescriptionTitle"_s);
    const int riskCount = read.Int(kRisk, u"Levels"_s, 0);
    if (riskCount > MAX_LEVELS)
        return refuse(LOAD_INVALID);
    for (int n = 1; n <= riskCount; ++n) {
        m_riskNames.append(read.Text(kRisk, Indexed(u"Name"_s, n)));
        m_riskDescriptions.append(read.Text(kRisk, Indexed(u"Description"_s, n)));
        m_riskThresholds.append(read.UInt(kRisk, Indexed(u"Value"_s, n), 0));
        m_riskColors.append(read.UInt(kRisk, Indexed(u"Color"_s, n), 0));
        m_default.append(read.UInt(kRisk, Indexed(u"Default"_s, n), 1));
        if (!oldFile)
            m_postDefault.append(read.UInt(kRisk, Indexed(u"PostDefault"_s, n), 1));
    }
    // Old files have a single set of defaults, which serves both phases.
    if (oldFile)
        m_postDefault = m_default;

    // CellCount sizes the maps, so the counts must be known to be within limits before it is used.
    if (!CountsWithinLimits())
        return refuse(LOAD_INVALID);
    const int cells = CellCount();
    m_preMap = read.Map(u"Data"_s, cells);
    // PostData counts only when phase 2 is switched on in a file of the current kind; otherwise
    // the phase-2 map is a copy of the phase-1 map.
    m_postMap = !oldFile && m_postPhase == 1 ? read.Map(u"PostData"_s, cells) : m_preMap;

    // Here -1 means that the file has no such setting; SaveRmd leaves the key out again for that
    // value.
    m_readOnlyPreRisk = read.Int(kDetails, u"ReadOnlyPreRisk"_s, -1);
    m_readOnlyPostRisk = read.Int(kDetails, u"ReadOnlyPostRisk"_s, -1);
    m_readOnly = read.Int(kSecurity, u"ReadOnly"_s, 0);
    m_password = read.Text(kSecurity, u"Password"_s);
    // Derived in the same way as when loading from an archive: read-only mark and password
    // together make the lock.
    m_locked = m_readOnly != 0 && !m_password.isEmpty() ? 1 : 0;

    // A file without its time stamp takes the file's own time, written into the file without
    // changing the file's time. Only a file that was accepted is written to.
    if (low == 0 || high == 0)
        UpdateLastModified(1);
    // The load counts as successful even if the time stamp could not be written back.
    return 1;
}

// Files written before the phase-2 settings and the per-factor prefixes existed.
void CRiskModel::ApplyOldFileRules()
{
    if (IsThreeFactorCategoryId()) {
        m_displayMode = 1;
        m_postDisplayMode = 1;
    }
    // Both arrays are rebuilt from empty, so each ends with exactly one entry per factor whatever
    // they held before.
    m_factorPrefixes.clear();
    m_postIndex.clear();
    for (int k = 1; k <= m_factors; ++k) {
        // Each factor inherits the common prefix, and the phase-2 index maps each factor to
        // itself: 1, 2, 3 for three factors.
        m_factorPrefixes.append(quint32(m_prefix));
        m_postIndex.append(quint32(k));
    }
    // This has to follow the loop, which still needs the old m_prefix. With three factors and
    // common prefix P, the result is PREFIX_NUMBER, P, P, and the common prefix is then reset.
    if (IsSemiconductorModelId() && !m_factorPrefixes.isEmpty()) {
        m_factorPrefixes[0] = PREFIX_NUMBER;
        m_prefix = PREFIX_NONE;
    }
}

// Writes the system to path and returns 1 only if the tracked writes and the final save succeed.
// The system takes over the path and the name derived from it, even when saving fails.
int CRiskModel::SaveRmd(const QString &path)
{
    m_filePath = path;
    m_name = NameFromPath(path);
    CProfileFile file;
    // The existing content is loaded first, so sections other than those deleted below are carried
    // over.
    if (!file.Load(path))
        return 0;

    // All three factor sections go, whatever the current count. Otherwise a system reduced from
    // three factors to two would leave its old Factor3 behind, and shortened level lists would
    // leave stale numbered keys.
    for (const QString &section :
        {kGeneral, kDetails, kRiskMap, kSecurity, FactorSection(1), FactorSection(2), FactorSection(3), kRisk})
        file.DeleteSection(section);

    // Phase-2 keys are written only when phase 2 is on. For a file without them, LoadRmd's
    // defaults give phase 0, each factor's own number as its index, and a copied map.
    const bool postPhase = m_postPhase == 1;
    auto number = [](quint32 value) { return QString::number(value); };
    // Signed fields are written as the unsigned decimal of their bits, and read back the same way.
    auto bits = [](int value) { return QString::number(quint32(value)); };

    bool written = true;
    auto write = [&](const QString &section, const QString &key, const QString &value) {
        // WriteString stands first in the condition so that it still runs after an earlier
        // failure; swapping the operands would skip all later writes.
        written = file.WriteString(section, key, value) && written;
    };

    write(kGeneral, u"Description"_s, m_description);
    write(kGeneral, u"Id"_s, m_id);
    write(kGeneral, u"LastModifiedLow"_s, number(quint32(m_lastModified)));
    write(kGeneral, u"LastModifiedHigh"_s, number(quint32(m_lastModified >> 32)));
    write(kGeneral, u"Schema"_s, bits(CURRENT_SCHEMA));

    write(kDetails, u"Factors"_s, bits(m_factors));
    write(kDetails, u"Order"_s, bits(m_order));
    write(kDetails, u"Prefix"_s, bits(m_prefix));
    write(kDetails, u"RiskCalculation"_s, bits(m_riskCalculation));
    write(kDetails, u"DisplayMode"_s, bits(m_displayMode));
    if (postPhase) {
        write(kDetails, u"PostPhase"_s, bits(m_postPhase));
        write(kDetails, u"PostDisplayMode"_s, bits(m_postDisplayMode));
    }

    WriteMap(file, u"Data"_s, m_preMap);
    if (postPhase)
        WriteMap(file, u"PostData"_s, m_postMap);

    // The second condition protects m_levels, which has three entries.
    for (int k = 1; k <= m_factors && k <= 3; ++k) {
        const QString section = FactorSection(k);
        const SFactorLevels &levels = m_levels[k - 1];
        // value() with an index past the end returns a default, so arrays shorter than the counts
        // do not break the save.
        write(section, u"Title"_s, m_factorTitles.value(k - 1));
        write(section, u"Prefix"_s, number(m_factorPrefixes.value(k - 1, PREFIX_NONE)));
        if (postPhase)
            write(section, u"PostIndex"_s, number(m_postIndex.value(k - 1, quint32(k))));
        const int count = LevelCount(k);
        write(section, u"Levels"_s, bits(count));
        for (int n = 1; n <= count; ++n) {
            write(section, Indexed(u"Name"_s, n), levels.names.value(n - 1));
            write(section, Indexed(u"Description"_s, n), levels.descriptions.value(n - 1));
            write(section, Indexed(u"Value"_s, n), number(levels.values.value(n - 1)));
            write(section, Indexed(u"Color"_s, n), number(levels.colors.value(n - 1, 0xFFFFFF)));
        }
    }

    write(kRisk, u"Title"_s, m_riskTitle);
    write(kRisk, u"DescriptionTitle"_s, m_riskDescriptionTitle);
    const int riskCount = RiskLevelCount();
    write(kRisk, u"Levels"_s, bits(riskCount));
    for (int n = 1; n <= riskCount; ++n) {
        write(kRisk, Indexed(u"Name"_s, n), m_riskNames.value(n - 1));
        write(kRisk, Indexed(u"Description"_s, n), m_riskDescriptions.value(n - 1));
        write(kRisk, Indexed(u"Value"_s, n), number(m_riskThresholds.value(n - 1)));
        write(kRisk, Indexed(u"Color"_s, n), number(m_riskColors.value(n - 1)));
        write(kRisk, Indexed(u"Default"_s, n), number(m_default.value(n - 1, 1)));
        if (postPhase)
            write(kRisk, Indexed(u"PostDefault"_s, n), number(m_postDefault.value(n - 1, 1)));
    }

    // Leaving out -1 keeps "not set" distinct from an explicit 0 when the file is read again.
    if (m_readOnlyPreRisk != -1)
        write(kDetails, u"ReadOnlyPreRisk"_s, bits(m_readOnlyPreRisk));
    if (m_readOnlyPostRisk != -1)
        write(kDetails, u"ReadOnlyPostRisk"_s, bits(m_readOnlyPostRisk));
    // Any non-zero mark is stored as 1.
    if (m_readOnly != 0)
        write(kSecurity, u"ReadOnly"_s, u"1"_s);
    // The password depends on the lock, not on the read-only mark alone.
    if (m_locked != 0)
        write(kSecurity, u"Password"_s, m_password);

    return written && file.Save() ? 1 : 0;
}

// Brings the stored time and the file's own time into agreement. Flag 0 gives the file the time
// held in m_lastModified; any other flag takes the file's time into m_lastModified and writes it
// into the file. Both use m_filePath, so a load or save must have set it.
bool CRiskModel::UpdateLastModified(int flag)
{
    if (flag == 0) {
        const std::optional<timespec> time = TimespecFromLocalFileTime(m_lastModified);
        // A time that cannot be converted leaves the file alone and returns false.
        return time && SetFileWriteTime(m_filePath, *time);
    }

    // Read before the save below, which would otherwise replace the time being recorded.
    const std::optional<timespec> fileTime = GetFileWriteTime(m_filePath);
    if (!fileTime)
        return false;
    m_lastModified = LocalFileTimeFromTimespec(*fileTime);
    CProfileFile file;
    if (!file.Load(m_filePath))
        return false;
    // The chain stops at the first failure, so a half-written stamp is not saved.
    const bool written = file.WriteString(kGeneral, u"LastModifiedLow"_s, QString::number(quint32(m_lastModified)))
        && file.WriteString(kGeneral, u"LastModifiedHigh"_s, QString::number(quint32(m_lastModified >> 32)))
        && file.Save();
    // The stamp is not a change of the system: the file keeps its time.
    SetFileWriteTime(m_filePath, *fileTime);
    return written;
}

// Marks the system as changed now, in memory only. SaveRmd writes the value into the file's keys,
// and UpdateLastModified(0) applies it to the file's own time.
void CRiskModel::TouchLastModified()
{
    m_lastModified = CurrentLocalFileTime();
}
