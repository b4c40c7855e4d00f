/*
 * Answers what a control system's factor lists show and what their choices mean, by putting
 * numbered GetInfo requests to the risk model passed in. Levels are stored from 0 upwards with -1
 * for none, lists are shown by position, and PositionOfLevel and LevelOfPosition convert between
 * the two. IEC 62061 (IsSil) is the exception running through the code: its lists 3 and 4 come
 * from constants here, not from the system. SystemFactorCount gives 0 for a null or unloaded
 * system, so the range checks built on it also stop a null pointer from being used. Nothing is
 * kept between calls.
 */
#include "controlsystems/CSAMethods.h"

#include <algorithm>

#include "assessment/AssessChoiceLists.h"
#include "core/records/CSAInfo.h"
#include "core/records/CSAMethodType.h"
#include "core/records/RiskModelBase.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Which piece of information GetInfo is asked for, passed as its first argument. The factor and
// the level or position follow, and titles and names come back through the string pointer.
constexpr int INFO_FACTOR_COUNT = 1;
constexpr int INFO_FACTOR_TITLE = 5;
constexpr int INFO_LEVEL_NAME = 8;
constexpr int INFO_LEVEL_COUNT = 10;
constexpr int INFO_NAME_AT_POSITION = 11;
constexpr int PHASE_BEFORE = 1;

// IEC 62061 scores probability (classes 1-5) and avoidance (classes 1, 3, 4) in lists of their own,
// highest class first; its system joins them into one factor.
constexpr int PROBABILITY_LEVELS = 5;
constexpr int AVOIDANCE_LEVELS = 3;

bool IsSil(int type)
{
    return type == CSAMethodType::SAFETY_INTEGRITY_LEVELS;
}

int SystemFactorCount(const CRiskModelBase *system)
{
    if (!system || !system->IsLoaded())
        return 0;
    return system->GetInfo(INFO_FACTOR_COUNT, PHASE_BEFORE, 0, 0, nullptr);
}

int LevelCount(const CRiskModelBase *system, int factor)
{
    return system ? system->GetInfo(INFO_LEVEL_COUNT, PHASE_BEFORE, factor, 0, nullptr) : 0;
}

// The levels factor list 1-4 offers.
int ListLevelCount(const CRiskModelBase *system, int type, int factor)
{
    // Past this check the system is known to be non-null and loaded, because FactorListCount is 0
    // otherwise.
    if (factor < 1 || factor > CSAMethods::FactorListCount(system, type))
        return 0;
    if (IsSil(type) && factor == 3)
        return PROBABILITY_LEVELS;
    if (IsSil(type) && factor == 4)
        return AVOIDANCE_LEVELS;
    return LevelCount(system, factor);
}

// Returns a reference, so the caller changes the record in place. The factor must be 1 to 4: any
// other number would land on m_factor4.
qint32 &FactorField(CCSAInfo &record, int factor)
{
    switch (factor) {
    case 1:
        return record.m_factor1;
    case 2:
        return record.m_factor2;
    case 3:
        return record.m_factor3;
    default:
        return record.m_factor4;
    }
}

} // namespace

namespace CSAMethods {

QList<SMethod> PageMethods()
{
    return {{CSAMethodType::CATEGORIES, u"Categories (ANSI B11.26 - 2024)"_s},
        {CSAMethodType::PERFORMANCE_LEVELS, u"Performance Levels (ISO 13849-1: 2023)"_s},
        {CSAMethodType::CONTROL_RELIABILITY, u"Control Reliability (ANSI R15.06:1999)"_s},
        {CSAMethodType::ROBOTIC_SYSTEMS, u"Robotic systems (ANSI RIA R15.306-2016)"_s},
        {CSAMethodType::VOSSLINE, u"Vossline Control System Assessment"_s},
        {CSAMethodType::SAFETY_INTEGRITY_LEVELS, u"Safety Integrity Levels (IEC 62061)"_s}};
}

QList<SMethod> DialogMethods()
{
    return {{CSAMethodType::CATEGORIES, u"Categories (EN954, ISO 13849-1:1999)"_s},
        {CSAMethodType::PERFORMANCE_LEVELS, u"Performance Levels (ISO 13849-1: 2015)"_s},
        {CSAMethodType::CONTROL_RELIABILITY, u"Control Reliability (ANSI RIA R15.06-1999)"_s},
        {CSAMethodType::ROBOTIC_SYSTEMS, u"Robotic systems (ANSI RIA R15.306-2015)"_s},
        {CSAMethodType::VOSSLINE, u"Vossline Control System Assessment"_s}};
}

bool AreCompatible(int from, int to)
{
    // Tested first, because the last line would otherwise accept IEC 62061 against itself.
    if (from == CSAMethodType::SAFETY_INTEGRITY_LEVELS || to == CSAMethodType::SAFETY_INTEGRITY_LEVELS)
        return false;
    const auto shared = [](int type) { return type >= 0 && type <= CSAMethodType::WITHDRAWN_R15306_DRAFT; };
    if (shared(from) && shared(to))
        return true;
    return from == to;
}

int FactorListCount(const CRiskModelBase *system, int type)
{
    const int count = SystemFactorCount(system);
    // A missing system stays at 0 instead of becoming 4, so the split lists appear only with a
    // loaded system.
    return IsSil(type) && count > 0 ? 4 : count;
}

QString FactorLabel(const CRiskModelBase *system, int type, int factor)
{
    if (IsSil(type) && FactorListCount(system, type) == 4) {
        if (factor == 3)
            return u"Probability:"_s;
        if (factor == 4)
            return u"Avoidance:"_s;
    }
    // With a factor count of 0 every factor ends here, before the system pointer is used below.
    if (factor < 1 || factor > std::min(SystemFactorCount(system), 3))
        return u"N/A"_s;
    QString title;
    system->GetInfo(INFO_FACTOR_TITLE, PHASE_BEFORE, factor, 0, &title);
    return title + u':';
}

QString ResultLabel(int type)
{
    return IsSil(type) ? u"Safety Integrity Level"_s : u"Design Specification"_s;
}

QStringList FactorChoices(const CRiskModelBase *system, int type, int factor)
{
    // Position 0 shows class 5, stored as level 4, and position 4 shows class 1, stored as level
    // 0. This order has to match the reversal in PositionOfLevel.
    if (IsSil(type) && factor == 3 && ListLevelCount(system, type, factor) > 0)
        return {u"5"_s, u"4"_s, u"3"_s, u"2"_s, u"1"_s};
    // There is no class 2, so stored levels 2, 1 and 0 stand for classes 4, 3 and 1.
    if (IsSil(type) && factor == 4 && ListLevelCount(system, type, factor) > 0)
        return {u"4"_s, u"3"_s, u"1"_s};
    QStringList choices;
    if (factor < 1 || factor > 3 || factor > SystemFactorCount(system))
        return choices;
    QString name;
    // The system sets the end of the list: the first position for which it returns 0 stops the
    // loop.
    for (int position = 0; system->GetInfo(INFO_NAME_AT_POSITION, PHASE_BEFORE, factor, position, &name); ++position)
        choices.append(name);
    return choices;
}

// In the avoidance list with its 3 levels, stored level 2 gives position 3 - 1 - 2 = 0 and stored
// level 0 gives position 2.
int PositionOfLevel(const CRiskModelBase *system, int type, int factor, int level)
{
    const int count = ListLevelCount(system, type, factor);
    if (level < 0 || level >= count)
        return -1;
    // The probability and avoidance lists show the highest class first.
    if (IsSil(type) && factor >= 3)
        return count - 1 - level;
    return system->GetLevelIndex(PHASE_BEFORE, factor, level);
}

int LevelOfPosition(const CRiskModelBase *system, int type, int factor, int position)
{
    // The conversion is its own inverse: a descending list reverses both ways.
    return PositionOfLevel(system, type, factor, position);
}

QString DesignSpecification(const CRiskModelBase *system, int type, const CCSAInfo &record)
{
    QString text;
    if (!system || !system->IsLoaded())
        return text;
    GetControlSystemRiskText(record, system, type, text);
    return text;
}

QStringList ResultNames(const CRiskModelBase *system)
{
    QStringList names;
    if (!system || !system->IsLoaded())
        return names;
    // Factor 0 addresses the result itself, here and in the name request below.
    const int count = system->GetInfo(INFO_LEVEL_COUNT, PHASE_BEFORE, 0, 0, nullptr);
    for (int level = 0; level < count; ++level) {
        QString name;
        system->GetInfo(INFO_LEVEL_NAME, PHASE_BEFORE, 0, level, &name);
        names.append(name);
    }
    return names;
}

// Puts -1 in place of a level that does not fit; a level that is -1 already is below any count and
// stays. Under IEC 62061 a fourth factor of 3 is cleared, while 2 is kept. A factor without a list
// has count 0, so even level 0 goes, and a null or unloaded system clears all four.
void FitFactorsToMethod(CCSAInfo &record, const CRiskModelBase *system, int type)
{
    for (int factor = 1; factor <= 4; ++factor) {
        qint32 &level = FactorField(record, factor);
        if (level >= ListLevelCount(system, type, factor))
            level = -1;
    }
}

} // namespace CSAMethods
