/*
 * Turns the control systems of an analysis into display rows and writes a row's check back into
 * the alternative method's chosen ids. BuildAltControlSystemRows takes each row's last text from
 * AltDesignSpecification, which scores the record's factors with the given risk model. The rows
 * are copies, so a change through SetAltControlSystemChecked shows only in rows built afterwards.
 */
#include "altmethod/AltControlSystems.h"

#include <algorithm>
#include <array>

#include "altmethod/AltListStringIds.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/CSAMethodType.h"
#include "core/records/RiskModelBase.h"
#include "core/services/StringTable.h"
#include "core/util/SortedStringMap.h"
#include "reports/ReportContext.h"
#include "riskscoring/BuiltInRiskModels.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int INFO_FACTORS = 1;

} // namespace

QList<SAltControlSystemRow> BuildAltControlSystemRows(const CAnalysisInfo &analysis, const CRiskModelBase *system)
{
    CSortedStringMap<const CCSAInfo *> order;
    for (const auto &record : analysis.GetControlSystems().Records()) {
        if (record->GetId() != CCSAInfo::NOT_APPLICABLE_ID)
            order.Insert(record->GetName(), record.get());
    }
    const QList<quint32> &chosen = analysis.GetAltMethod().ControlSystemIds;
    QList<SAltControlSystemRow> rows;
    for (const CCSAInfo *record : order.GetValues()) {
        rows.append({record->GetId(),
            record->GetName(),
            AltDesignSpecification(*record, system, analysis.GetControlSystemMethod()),
            chosen.contains(quint32(record->GetId()))});
    }
    return rows;
}

void SetAltControlSystemChecked(CAnalysisInfo &analysis, qint32 id, bool checked)
{
    CAltMethodInfo &method = analysis.GetAltMethod();
    const quint32 key = quint32(id);
    // Removing asks for no existing record, so the id of a deleted control system can still be
    // taken out; only adding checks the id against the analysis.
    if (!checked)
        method.ControlSystemIds.removeAll(key);
    else if (!method.ControlSystemIds.contains(key) && id != CCSAInfo::NOT_APPLICABLE_ID
        && analysis.GetControlSystems().FindById(id))
        method.ControlSystemIds.append(key);
}

QString AltDesignSpecification(const CCSAInfo &record, const CRiskModelBase *system, int methodType)
{
    if (!system || !system->IsLoaded())
        return {};
    // The clamp keeps factor - 1 inside the three entries of levels: an answer of 5 shows three
    // factors, an answer of 0 shows one.
    const int factors = std::clamp(system->GetInfo(INFO_FACTORS, 1, 0, 0, nullptr), 1, 3);
    // The IEC 62061 method keeps probability and avoidance apart; its system scores them as one factor.
    const qint32 third = methodType == CSAMethodType::SAFETY_INTEGRITY_LEVELS
        ? CombinedLevelIndex(record.m_factor3, record.m_factor4)
        : record.m_factor3;
    // All three levels go into the scoring whatever the factor count is; the count only limits the
    // names in the brackets.
    const std::array<qint32, 3> levels{record.m_factor1, record.m_factor2, third};
    const SRiskResult risk = ComputeRisk(system, 1, levels);
    QString text = risk.level >= 0 ? RiskLevelName(system, 1, risk.level) : LoadResString(IDS_AM_INCOMPLETE);
    text += u" [ "_s;
    for (int factor = 1; factor <= factors; ++factor) {
        if (factor > 1)
            text += u" / "_s;
        // Factors count from 1 and the array from 0, so factor 2 reads levels[1].
        text += FactorLevelName(system, 1, factor, levels[size_t(factor - 1)]);
    }
    return text + u" ]"_s;
}
