/*
 * Applies a new lean configuration or distance unit to an analysis and brings the second values
 * stored in its sub-process records into line with it; it also finds free names for new
 * sub-processes. Both changes put their question through a callback, so nothing here shows a
 * dialog itself. AnyLeanValue2 decides whether there is anything to ask about, and null records in
 * the list are skipped.
 */
#include "workspace/lean/LeanModelChange.h"

#include "core/records/AnalysisInfo.h"
#include "core/records/LeanValues.h"
#include "core/records/SubProcessInfo.h"
#include "core/services/StringTable.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_CONVERT_DISTANCES = 865;
constexpr unsigned IDS_CLEAR_WAIT_TIMES = 868;
constexpr unsigned IDS_CLEAR_DISTANCES = 870;
constexpr int UNIT_COUNT = 4;
constexpr int MAX_TYPED_NUMBER = 999;

// The row is the old unit, the column the new one: 2.5 m in feet is 2.5 * [3][2] = 2.5 *
// 3.280839895, about 8.2.
constexpr double kDistanceFactors[UNIT_COUNT][UNIT_COUNT] = {
    {1.0, 0.393700787, 0.032808399, 0.01},
    {2.54, 1.0, 0.083333333, 0.0254},
    {30.48, 12.0, 1.0, 0.3048},
    {100.0, 39.37007874, 3.280839895, 1.0},
};

bool HasValue2(const CSubProcessInfo &record)
{
    return !record.GetData().GetValue(u"AnalysisData2"_s).isEmpty();
}

} // namespace

double DistanceUnitFactor(int from, int to)
{
    if (from < 0 || from >= UNIT_COUNT || to < 0 || to >= UNIT_COUNT)
        return 1.0;
    return kDistanceFactors[from][to];
}

bool AnyLeanValue2(const QList<CSubProcessInfo *> &records)
{
    for (const CSubProcessInfo *record : records) {
        if (record && HasValue2(*record))
            return true;
    }
    return false;
}

bool ChangeLeanConfiguration(CAnalysisInfo &analysis,
    const QList<CSubProcessInfo *> &records,
    int configuration,
    const std::function<bool(unsigned messageId)> &confirm)
{
    if (configuration != analysis.GetLeanDataConfig() && AnyLeanValue2(records)) {
        if (!confirm(configuration == 0 ? IDS_CLEAR_WAIT_TIMES : IDS_CLEAR_DISTANCES))
            return false;
        // Runs before the new configuration is stored, so an old distance is never read as a wait
        // time or the reverse.
        for (CSubProcessInfo *record : records) {
            if (record)
                record->GetData().SetValue(u"AnalysisData2"_s, QString());
        }
    }
    analysis.SetLeanDataConfig(configuration);
    return true;
}

bool ChangeLeanDistanceUnit(CAnalysisInfo &analysis,
    const QList<CSubProcessInfo *> &records,
    int unit,
    const std::function<bool(const QString &message)> &convert)
{
    // Read before the setter overwrites it; the names and the factor below need the old unit.
    const int old = analysis.GetLeanDistanceUnits();
    analysis.SetLeanDistanceUnits(unit);
    if (analysis.GetLeanDataConfig() != 0 || unit == old || !AnyLeanValue2(records))
        return false;
    QString oldName;
    QString newName;
    GetDistanceUnitName(old, oldName, false);
    GetDistanceUnitName(unit, newName, false);
    // Declining leaves the numbers as they are, but the new unit is already set: 45 cm then reads
    // as 45 of the new unit.
    if (!convert(FillPrintfFields(LoadResString(IDS_CONVERT_DISTANCES), {oldName, newName, oldName, newName})))
        return false;
    const double factor = DistanceUnitFactor(old, unit);
    for (CSubProcessInfo *record : records) {
        // Skipping records without a value keeps them empty instead of storing a number in them.
        if (record && HasValue2(*record))
            record->GetData().SetAnalysisValue(2, float(record->GetData().GetAnalysisValue(2) * factor));
    }
    return true;
}

QString NextTypedSubProcessName(int type, const QStringList &names)
{
    QString typeName;
    GetSubProcessTypeName(type, typeName);
    // With "Delay1" and "delay2" taken, the type name "Delay" gives "Delay3"; a gap left by a
    // deleted name is filled first.
    for (int n = 1; n <= MAX_TYPED_NUMBER; ++n) {
        const QString name = typeName + QString::number(n);
        if (!names.contains(name, Qt::CaseInsensitive))
            return name;
    }
    return {};
}
