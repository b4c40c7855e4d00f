/*
 * Holds the state of one scoring system and answers numbered queries about it. Callers name a
 * factor by its display position in a phase, while the arrays are kept in stored order: GetInfo
 * and GetLevelIndex translate through StoredFactor first, whereas SetInfo takes the stored factor
 * directly. Factor 0 stands for the risk levels throughout. The thresholds fix how many risk
 * levels there are and a factor's values how many levels it has; the parallel lists may be
 * shorter, so they are read with a default or a bounds test. A factor count of 0 means nothing is
 * loaded.
 */
#include "riskscoring/RiskModel.h"

#include <algorithm>

#include "library/LibraryPassword.h"
#include "riskscoring/RiskModelList.h"

using namespace Qt::Literals::StringLiterals;

IMPLEMENT_SERIAL(CRiskModel, CRiskModelBase, VERSIONABLE_SCHEMA | CRiskModel::CURRENT_SCHEMA);

namespace {

// Core records find the open analysis's system through their base: it is the list's current system.
// Installed during static initialisation, so it holds wherever this module is linked.
const struct CCurrentRiskModelRegistration
{
    CCurrentRiskModelRegistration()
    {
        // The list is asked again at each call, so a change of the current system is seen without
        // installing the source anew.
        InstallCurrentRiskModelSource([]() -> CRiskModelBase * { return GetRiskModelList().GetCurrent(); });
    }
} g_currentRiskModelRegistration;

const QString kThreeFactorCategoryId = u"{4FBB7EA0-325E-11d5-BEF3-00A0CC272509}"_s;
const QString kSemiconductorIds[] = {
    u"{C6EEBD00-33F0-11d5-BEF3-00A0CC272509}"_s,
    u"{C6EEBD01-33F0-11d5-BEF3-00A0CC272509}"_s,
};
const QString kRoboticsIds[] = {
    u"{CE77B9A0-9723-11d5-BEF7-00A0CC272509}"_s,
    u"{CE77B9A1-9723-11d5-BEF7-00A0CC272509}"_s,
};

// Only case is ignored: braces and hyphens must match, so an Id written without its braces is a
// different one.
bool SameId(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A number in hundredths as "2" or "2.50".
QString Hundredths(quint32 value)
{
    // 200 gives "2" and 250 gives "2.50"; whole values take the integer path and show no decimals.
    if (value % 100 == 0)
        return QString::number(value / 100);
    return QString::asprintf("%.02f", value / 100.0);
}

template <class List>
bool InRange(const List &list, int index)
{
    return index >= 0 && index < list.size();
}

} // namespace

CRiskModel::CRiskModel()
{
    Clear();
}

CRiskModel::CRiskModel(const QString &rmdPath)
{
    LoadRmd(rmdPath);
}

void CRiskModel::Clear()
{
    m_filePath.clear();
    // Neither 0 nor 1 means automatic: GetInfo code 22 then decides from the risk map.
    m_readOnlyPreRisk = -1;
    m_readOnlyPostRisk = -1;
    m_loadState = LOAD_OK;
    m_name.clear();
    m_description.clear();
    m_id.clear();
    m_lastModified = 0;
    // This alone makes IsLoaded false, so GetInfo and SetInfo answer 0 until a factor count is set
    // again.
    m_factors = 0;
    m_order = 1;
    m_prefix = PREFIX_NONE;
    m_riskCalculation = CALC_MAP;
    m_factorTitles.clear();
    m_postIndex.clear();
    m_factorPrefixes.clear();
    for (SFactorLevels &levels : m_levels)
        levels = {};
    m_riskTitle.clear();
    m_riskNames.clear();
    m_riskThresholds.clear();
    m_riskColors.clear();
    m_riskDescriptionTitle.clear();
    m_riskDescriptions.clear();
    m_default.clear();
    m_postDefault.clear();
    m_preMap.clear();
    m_postMap.clear();
    m_postPhase = 0;
    m_displayMode = 0;
    m_postDisplayMode = 0;
    m_readOnly = 0;
    m_locked = 0;
    m_password.clear();
}

void CRiskModel::Copy(const CRiskModelBase &base)
{
    // Without this test a copy onto itself would clear the source before it is read.
    if (&base == this)
        return;
    // Clear resets the load state to LOAD_OK, so it is kept aside and put back: the state tells
    // how this object was loaded, not how the source was.
    const int loadState = m_loadState;
    Clear();
    m_loadState = loadState;
    // A source of another class gives a null pointer here, and this system is then left cleared
    // with its load state kept.
    const auto *source = dynamic_cast<const CRiskModel *>(&base);
    if (!source)
        return;
    const CRiskModel &other = *source;
    m_filePath = other.m_filePath;
    m_readOnlyPreRisk = other.m_readOnlyPreRisk;
    m_readOnlyPostRisk = other.m_readOnlyPostRisk;
    m_loadState = loadState;
    m_name = other.m_name;
    m_description = other.m_description;
    m_id = other.m_id;
    m_lastModified = other.m_lastModified;
    m_factors = other.m_factors;
    m_order = other.m_order;
    m_prefix = other.m_prefix;
    // Every field is listed by hand here, in Clear and in Compare, so a new member has to be added
    // to each of them that should know it.
    m_riskCalculation = other.m_riskCalculation;
    m_factorTitles = other.m_factorTitles;
    m_postIndex = other.m_postIndex;
    m_factorPrefixes = other.m_factorPrefixes;
    m_levels = other.m_levels;
    m_riskTitle = other.m_riskTitle;
    m_riskNames = other.m_riskNames;
    m_riskThresholds = other.m_riskThresholds;
    m_riskColors = other.m_riskColors;
    m_riskDescriptionTitle = other.m_riskDescriptionTitle;
    m_riskDescriptions = other.m_riskDescriptions;
    m_default = other.m_default;
    m_postDefault = other.m_postDefault;
    m_preMap = other.m_preMap;
    m_postMap = other.m_postMap;
    m_postPhase = other.m_postPhase;
    m_displayMode = other.m_displayMode;
    m_postDisplayMode = other.m_postDisplayMode;
    m_readOnly = other.m_readOnly;
    m_locked = other.m_locked;
    m_password = other.m_password;
}

bool CRiskModel::IsThreeFactorCategoryId() const
{
    return SameId(m_id, kThreeFactorCategoryId);
}

bool CRiskModel::IsSemiconductorModelId() const
{
    return std::any_of(std::begin(kSemiconductorIds), std::end(kSemiconductorIds), [this](const QString &id) {
        return SameId(m_id, id);
    });
}

bool CRiskModel::IsRoboticsModelId(int which) const
{
    if (which == 0 || which == 1)
        return SameId(m_id, kRoboticsIds[which]);
    // A number other than 0, 1 or -1 matches nothing; the test above also keeps it from indexing
    // past the two Ids.
    return which == -1 && (SameId(m_id, kRoboticsIds[0]) || SameId(m_id, kRoboticsIds[1]));
}

// Translates a display position into a stored factor. With a phase-2 order of {2, 3, 1}, position
// 1 gives factor 2 in phase 2 and factor 1 in phase 1. When the system has no phase-2 settings of
// its own, both phases use the stored order.
int CRiskModel::StoredFactor(int phase, int position) const
{
    if (position == 0)
        return 0;
    if (position < 0 || position > m_factors)
        return -1;
    if (!UsesPostPhase(phase))
        return position;
    // The phase-2 factor order comes from the file: an entry that names no factor shows nothing.
    const qsizetype slot = position - 1;
    if (slot >= m_postIndex.size())
        return -1;
    const quint32 stored = m_postIndex.at(slot);
    // The range is tested on the unsigned value, before the cast, so a huge entry cannot turn into
    // a negative factor number.
    return stored >= 1 && stored <= quint32(m_factors) ? int(stored) : -1;
}

int CRiskModel::LevelCount(int storedFactor) const
{
    if (storedFactor == 0)
        return RiskLevelCount();
    // A missing factor has no levels, so callers may pass on the -1 of StoredFactor and get 0.
    if (storedFactor < 1 || storedFactor > m_factors)
        return 0;
    return int(m_levels[storedFactor - 1].values.size());
}

int CRiskModel::CellCount() const
{
    if (m_factors < 1 || m_factors > 3)
        return 0;
    qint64 cells = 1;
    for (int k = 1; k <= m_factors; ++k)
        cells *= LevelCount(k);
    // The product is formed in 64 bits and capped before it is narrowed: 200 x 200 x 200 levels
    // would be 8,000,000 cells and give 1,000,000.
    return int(std::min<qint64>(cells, MAX_MAP_CELLS));
}

bool CRiskModel::CountsWithinLimits() const
{
    if (m_factors < 0 || m_factors > 3 || RiskLevelCount() > MAX_LEVELS)
        return false;
    qint64 cells = 1;
    // All three slots are checked, also those beyond the factor count, because a file or archive
    // may have filled them.
    for (const SFactorLevels &levels : m_levels) {
        // The longest of the four lists counts, so an overlong name or colour list is refused even
        // when the values are few.
        const qsizetype count =
            std::max({levels.names.size(), levels.values.size(), levels.colors.size(), levels.descriptions.size()});
        if (count > MAX_LEVELS)
            return false;
        // An empty slot counts as 1, or it would make the whole product 0 and hide the other
        // factors. Since each count was held to 1000 just before, the product stays within 64
        // bits. 100 x 100 x 100 just passes, 101 x 100 x 100 does not.
        cells *= std::max<qsizetype>(levels.values.size(), 1);
    }
    return cells <= MAX_MAP_CELLS && m_preMap.size() <= MAX_MAP_CELLS && m_postMap.size() <= MAX_MAP_CELLS;
}

int CRiskModel::PrefixStyle(int storedFactor) const
{
    if (storedFactor == 0)
        return m_prefix;
    // A factor without an entry of its own shows no prefix; it does not fall back on the style of
    // the risk levels.
    return int(m_factorPrefixes.value(storedFactor - 1, PREFIX_NONE));
}

// Builds the name, for one built-in system also the description, and in the formula modes a note
// in brackets with the level's number. The index is a stored one, and storedFactor must be 0 or an
// existing factor, since it indexes m_levels unchecked.
QString CRiskModel::LevelLabel(int phase, int storedFactor, int index) const
{
    const bool risk = storedFactor == 0;
    const QStringList &names = risk ? m_riskNames : m_levels[storedFactor - 1].names;
    const QStringList &descriptions = risk ? m_riskDescriptions : m_levels[storedFactor - 1].descriptions;
    QString label = names.value(index);
    const int displayMode = UsesPostPhase(phase) ? m_postDisplayMode : m_displayMode;
    const QString description = descriptions.value(index);
    if (displayMode != 0 && !description.isEmpty() && IsThreeFactorCategoryId())
        label = label + u' ' + description;
    // With a map the level values take no part in the result, so the label carries no number.
    if (m_riskCalculation <= CALC_MAP)
        return label;

    QString note;
    if (!risk) {
        note = Hundredths(m_levels[storedFactor - 1].values.value(index));
    } else {
        const int count = RiskLevelCount();
        const quint32 threshold = m_riskThresholds.value(index);
        // A risk level shows the range it covers. Thresholds 0, 300 and 600 give "0 - 2", "3 - 5"
        // and "6+". A single risk level takes the second branch, as it has no next threshold to
        // end at. The upper ends are made signed before 1 is taken off, because an unsigned 0 - 1
        // would wrap to a huge number.
        if (index == 0 && count > 1)
            note = u"0 - %1"_s.arg(qint64(m_riskThresholds.value(1) / 100) - 1);
        else if (index == count - 1)
            note = Hundredths(threshold) + u'+';
        else
            note = u"%1 - %2"_s.arg(Hundredths(threshold)).arg(qint64(m_riskThresholds.value(index + 1) / 100) - 1);
    }
    return label + u" ("_s + note + u')';
}

QString CRiskModel::PrefixedLabel(int storedFactor, int position) const
{
    // The prefix counts display positions; Order 0 offers the levels last stored first.
    const int count = LevelCount(storedFactor);
    // With four levels in reversed order, position 0 shows stored level 3 but is still numbered
    // "1" or lettered "A".
    const int stored = m_order == 1 ? position : count - position - 1;
    const QStringList &names = storedFactor == 0 ? m_riskNames : m_levels[storedFactor - 1].names;
    const QString name = names.value(stored);
    switch (PrefixStyle(storedFactor)) {
    case PREFIX_NUMBER:
        return u"%1 - %2"_s.arg(position + 1).arg(name);
    case PREFIX_LETTER:
        return QChar(char16_t(u'A' + position)) + u" - "_s + name;
    default:
        return name;
    }
}

// Tells whether each risk level is named by exactly one cell. The map has as many cells as there
// are risk levels, so it is enough that no cell is out of range and none repeats: for three levels
// {2, 0, 1} passes and {0, 0, 2} fails.
bool CRiskModel::IsOneToOne(const CSerializableUIntArray &map) const
{
    const int count = RiskLevelCount();
    if (map.size() != count)
        return false;
    std::vector<bool> seen(size_t(count), false);
    for (const quint32 cell : map) {
        // The range test must come first, as it guards the index into seen.
        if (cell >= quint32(count) || seen[cell])
            return false;
        seen[cell] = true;
    }
    return true;
}

int CRiskModel::GetLevelIndex(int phase, int factor, int position) const
{
    if (factor < 0 || position < 0 || factor > m_factors)
        return -1;
    // A position that shows no factor has a count of 0 here, so the next test turns it into -1.
    const int count = LevelCount(StoredFactor(phase, factor));
    if (position >= count)
        return -1;
    return m_order == 1 ? position : count - position - 1;
}

// Codes (factor 0 = the risk levels, k = a factor by display position of the phase):
//  0 name, 1 Factors, 2 dimension text, 3 Description, 4 display mode, 5 title, 6 risk description
//  title, 7 level description, 8 level name, 9 level label, 10 level count, 11 prefixed label of a
//  display position, 12 all prefixed labels, 13 threshold or level value, 14 colour, 15 largest level
//  count, 16 Order, 17 prefix style, 18 RiskCalculation, 19/20 a number (passed as factor) in
//  hundredths as text / sortable text, 21 stored factor of a position, 22 risk level read-only,
//  23 risk level by name, 24 display position of a stored factor.
int CRiskModel::GetInfo(int code, int phase, int factor, int index, QString *text, quint32 *value) const
{
    if (!IsLoaded())
        return 0;
    if (factor < 0 || factor > m_factors) {
        // Codes 19 and 20 pass a number in place of the factor.
        if (code != 19 && code != 20) {
            if (text)
                text->clear();
            return 0;
        }
    }

    // Text codes return 1 when the text was delivered and 0 when the caller gave nowhere to put
    // it.
    auto setText = [text](const QString &result) {
        if (!text)
            return 0;
        *text = result;
        return 1;
    };

    switch (code) {
    case 0:
        return setText(m_name);
    case 1:
        return m_factors;
    case 2: {
        const int r = RiskLevelCount();
        if (m_factors == 1)
            return setText(u"[%1] x %2"_s.arg(LevelCount(1)).arg(r));
        if (m_factors == 2)
            return setText(u"[%1 x %2] x %3"_s.arg(LevelCount(1)).arg(LevelCount(2)).arg(r));
        return setText(u"[%1 x %2 x %3] x %4"_s.arg(LevelCount(1)).arg(LevelCount(2)).arg(LevelCount(3)).arg(r));
    }
    case 3:
        return setText(m_description);
    case 4:
        return UsesPostPhase(phase) ? m_postDisplayMode : m_displayMode;
    case 15: {
        int largest = -1;
        for (int k = 1; k <= m_factors; ++k)
            largest = std::max(largest, LevelCount(k));
        return largest;
    }
    case 16:
        return m_order;
    case 18:
        return m_riskCalculation;
    case 19:
        // The factor argument is the number itself here: 150 gives "1.50". A negative one gives an
        // empty text but still counts as answered.
        return setText(factor < 0 ? QString() : Hundredths(quint32(factor)));
    case 20:
        if (factor < 0)
            return setText(QString());
        // Both forms are padded with zeros to twelve characters, so sorting them as text sorts
        // them by number: 1500 becomes "000000015.00" and 150 becomes "000000001.50".
        if (factor % 100 == 0)
            return setText(QString::asprintf("%09d.00", factor / 100));
        return setText(QString::asprintf("%012.02f", factor / 100.0));
    case 22: {
        const int mark = phase == 1 ? m_readOnlyPreRisk : m_readOnlyPostRisk;
        // An explicit mark of 0 or 1 overrides what the map suggests.
        if (mark == 0 || mark == 1)
            return mark;
        // Automatic: the analyst may pick the risk level only where it names one cell of the map.
        return IsOneToOne(phase == 1 ? m_preMap : m_postMap) ? 0 : 1;
    }
    case 24: {
        if (factor == 0)
            return 0;
        if (!UsesPostPhase(phase))
            return factor;
        // The reverse of StoredFactor: with the order {2, 3, 1}, stored factor 3 is found at
        // position 2. The first match wins, and 0 means the phase does not show the factor.
        for (int k = 0; k < m_factors && k < m_postIndex.size(); ++k) {
            if (m_postIndex.at(k) == quint32(factor))
                return k + 1;
        }
        return 0;
    }
    default:
        break;
    }

    if (factor == 0) {
        switch (code) {
        case 6:
            return setText(m_riskDescriptionTitle);
        case 23:
            // Here text is the input. The name must match exactly, case included; the first of
            // equal names is taken and -1 means none was found.
            return text ? int(m_riskNames.indexOf(*text)) : -1;
        default:
            break;
        }
    } else {
        switch (code) {
        case 21:
            return StoredFactor(phase, factor);
        default:
            break;
        }
    }

    const int stored = StoredFactor(phase, factor);
    // A phase-2 position that names no factor ends here with an empty text, so the caller does not
    // go on showing an earlier one.
    if (stored < 0) {
        if (text)
            text->clear();
        return 0;
    }
    const bool risk = stored == 0;
    const int count = LevelCount(stored);
    // Null for the risk levels, so each use below has to sit behind the test of risk.
    const SFactorLevels *levels = risk ? nullptr : &m_levels[stored - 1];
    const bool inside = index >= 0 && index < count;

    switch (code) {
    case 5:
        return setText(risk ? m_riskTitle : m_factorTitles.value(stored - 1));
    case 7:
        if (!inside)
            return 0;
        return setText((risk ? m_riskDescriptions : levels->descriptions).value(index));
    case 8:
        if (!inside)
            return 0;
        return setText((risk ? m_riskNames : levels->names).value(index));
    case 9:
        if (!inside) {
            setText(QString());
            return 0;
        }
        return setText(LevelLabel(phase, stored, index));
    case 10:
        return count;
    case 11:
        if (!inside)
            return 0;
        // For this code the index is a display position, while codes 7, 8, 9, 13 and 14 take a
        // stored level index. GetLevelIndex converts the one into the other.
        return setText(PrefixedLabel(stored, index));
    case 12: {
        QString all;
        // Each label ends with a line feed, the last one too, so a split at line feeds yields an
        // empty piece at the end.
        for (int position = 0; position < count; ++position)
            all += PrefixedLabel(stored, position) + u'\n';
        return setText(all);
    }
    case 13:
        if (!inside)
            return 0;
        return int((risk ? m_riskThresholds : levels->values).value(index));
    case 14:
        // The colour goes out through value and the result only tells success, because a colour of
        // 0 is black and could not be told from a refusal.
        if (!inside || !value)
            return 0;
        *value = (risk ? m_riskColors : levels->colors).value(index);
        return 1;
    case 17:
        return PrefixStyle(stored);
    default:
        return 1;
    }
}

// Changes the system in memory only; neither the file nor the last-modified time is touched. There
// is no phase argument, so factor is a stored factor and index a stored level index.
int CRiskModel::SetInfo(int code, int factor, int index, const QString *text, quint32 value)
{
    if (!IsLoaded())
        return 0;
    switch (code) {
    case 0:
        if (!text)
            return 0;
        m_name = *text;
        return 1;
    case 3:
        if (!text)
            return 0;
        m_description = *text;
        return 1;
    case 16:
        m_order = int(value);
        return 1;
    case 17:
        m_prefix = int(value);
        // One call sets the style of the risk levels and of each factor that has an entry; the
        // list is not extended.
        for (quint32 &style : m_factorPrefixes)
            style = value;
        return 1;
    case 18:
        m_riskCalculation = int(value);
        return 1;
    default:
        break;
    }

    if (factor < 0 || factor > m_factors)
        return 0;
    const bool risk = factor == 0;
    SFactorLevels *levels = risk ? nullptr : &m_levels[factor - 1];
    const int count = LevelCount(factor);
    // The count comes from the values or the thresholds, so it says nothing about the length of
    // the other lists. That is why setAt also tests the list it writes to: with four values but
    // three names, naming level 3 is refused.
    const bool inside = index >= 0 && index < count;

    auto setAt = [&](auto &list, const auto &item) {
        // A list shorter than the level count (a malformed archive) is not grown here.
        if (!inside || !InRange(list, index))
            return 0;
        list[index] = item;
        return 1;
    };

    switch (code) {
    case 5:
        if (!text)
            return 0;
        if (risk) {
            m_riskTitle = *text;
            return 1;
        }
        // The comma expression stores the title and then yields 1; a missing title entry yields 0.
        return InRange(m_factorTitles, factor - 1) ? (m_factorTitles[factor - 1] = *text, 1) : 0;
    case 6:
        if (!risk || !text)
            return 0;
        m_riskDescriptionTitle = *text;
        return 1;
    case 7:
        return text ? setAt(risk ? m_riskDescriptions : levels->descriptions, *text) : 0;
    case 8:
        return text ? setAt(risk ? m_riskNames : levels->names, *text) : 0;
    case 13:
        return setAt(risk ? m_riskThresholds : levels->values, value);
    case 14:
        return setAt(risk ? m_riskColors : levels->colors, value);
    default:
        return 0;
    }
}

int CRiskModel::Compare(const CRiskModel &other, quint32 mask) const
{
    if (mask == 0)
        return 0;
    // Only a mask of exactly 1 gives an ordering. Together with other bits, bit 1 merely reports
    // that the times differ.
    if (mask == 1)
        return m_lastModified < other.m_lastModified ? -1 : m_lastModified > other.m_lastModified ? 1 : 0;

    quint32 differs = 0;
    // Records a difference only when the mask asks for it. The comparison itself has already run
    // by then, since it is passed in as an argument.
    auto check = [&](quint32 bit, bool different) {
        if ((mask & bit) && different)
            differs |= bit;
    };
    // Takes a pointer to one of the four lists and compares it in all three slots, whatever the
    // factor count.
    auto anySlot = [this, &other](auto member) {
        for (size_t k = 0; k < m_levels.size(); ++k) {
            if (m_levels[k].*member != other.m_levels[k].*member)
                return true;
        }
        return false;
    };

    check(0x1, m_lastModified != other.m_lastModified);
    check(0x2, m_name != other.m_name);
    check(0x4, m_description != other.m_description);
    check(0x8, m_id != other.m_id);
    check(0x10, m_factors != other.m_factors);
    check(0x20, m_order != other.m_order);
    check(0x40, m_riskCalculation != other.m_riskCalculation);
    check(0x80, m_factorTitles != other.m_factorTitles);
    check(0x100, m_factorPrefixes != other.m_factorPrefixes);
    check(0x200, anySlot(&SFactorLevels::names));
    check(0x400, anySlot(&SFactorLevels::values));
    check(0x800, anySlot(&SFactorLevels::colors));
    check(0x1000, anySlot(&SFactorLevels::descriptions));
    check(0x2000, m_riskTitle != other.m_riskTitle);
    check(0x4000, m_riskDescriptionTitle != other.m_riskDescriptionTitle);
    check(0x8000, m_riskNames != other.m_riskNames);
    check(0x10000, m_riskDescriptions != other.m_riskDescriptions);
    check(0x20000, m_riskThresholds != other.m_riskThresholds);
    check(0x40000, m_riskColors != other.m_riskColors);
    check(0x80000, m_prefix != other.m_prefix);
    // The outer test keeps the passwords from being decoded when nobody asked. They are compared
    // decoded, so two stored texts that decode to the same password count as equal.
    if (mask & 0x400000) {
        check(0x400000,
            m_readOnly != other.m_readOnly || m_locked != other.m_locked
                || DecodeLibraryPassword(m_password) != DecodeLibraryPassword(other.m_password));
    }
    check(0x800000,
        m_default != other.m_default || m_postDefault != other.m_postDefault || m_postIndex != other.m_postIndex
            || m_preMap != other.m_preMap || m_postMap != other.m_postMap || m_displayMode != other.m_displayMode
            || m_postDisplayMode != other.m_postDisplayMode || m_readOnlyPreRisk != other.m_readOnlyPreRisk
            || m_readOnlyPostRisk != other.m_readOnlyPostRisk);

    // The level counts are compared whatever the mask asks, once it asks anything.
    for (int k = 0; k < 3; ++k) {
        // These two bits can come back without being in the mask: asked for names alone (0x2), two
        // systems with equal names but different level counts still return 0x100000. A caller that
        // wants only its own aspects has to mask the result.
        if (m_levels[k].values.size() != other.m_levels[k].values.size())
            differs |= 0x100000;
    }
    if (RiskLevelCount() != other.RiskLevelCount())
        differs |= 0x200000;
    // The highest bit in use is 0x800000, so the result is never negative here; -1 comes only from
    // the ordering above.
    return int(differs);
}
