/*
 * Builds the control system table of the report, with a row for each system under "All Control
 * Systems" and another under each group it belongs to. The tree is first walked once to count how
 * hazards refer to systems and groups. Then the names for each heading are collected, filtered and
 * sorted, and each name is turned back into its record, scored and written. The same counts serve
 * all headings, so a system shows the same figures wherever it appears.
 */
#include "reports/ReportTables.h"

#include <QHash>

#include <algorithm>

#include "base/LanguageText.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "reports/ReportContext.h"
#include "reports/ReportDataObject.h"
#include "reports/ReportDataTable.h"
#include "reports/ReportRecords.h"
#include "riskscoring/BuiltInRiskModels.h"
#include "riskscoring/RiskModel.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int INFO_FACTORS = 1;
// The method whose third factor combines probability and avoidance.
constexpr int CSA_TYPE_COMBINED_FACTOR = 7;

// The not-applicable id is tested apart from the range, so that it can never count as a group.
bool IsGroupId(qint32 id)
{
    return id >= CCSASetInfo::FIRST_GROUP_ID && id != CCSAInfo::NOT_APPLICABLE_ID;
}

// How often hazards refer to each control system (directly or through a group) and to each group.
struct SReferenceCounts
{
    QHash<qint32, int> direct;
    QHash<qint32, int> throughGroup;
    QHash<qint32, int> groups;

    // Goes down the tree until it meets a hazard and does not look below it. A hazard assigned to
    // a group that lists two systems adds one to the group and one to throughGroup for each
    // system, and leaves direct alone. Systems with id 0 are not counted.
    void Count(const CQVInfo &item)
    {
        if (const auto *hazard = dynamic_cast<const CHazardInfo *>(&item)) {
            const bool grouped = IsGroupId(hazard->m_assignedCSAId);
            if (grouped)
                ++groups[hazard->m_assignedCSAId];
            for (const auto &record : hazard->m_controlSystems.Records()) {
                if (record->GetId() != 0)
                    ++(grouped ? throughGroup : direct)[record->GetId()];
            }
            return;
        }
        const CQVChildArray &children = item.GetChildren();
        for (int k = 0; k < children.GetSize(); ++k) {
            if (const CQVInfo *child = children.GetAt(k))
                Count(*child);
        }
    }
};

const QStringList &CSAColumns()
{
    static const QStringList columns = [] {
        QStringList names{u"ReportID"_s,
            u"Name"_s,
            u"Description"_s,
            u"Factor1"_s,
            u"Factor2"_s,
            u"Factor3"_s,
            u"Risk"_s,
            u"RiskValue"_s,
            u"RiskColor"_s,
            u"Comments"_s,
            u"PersonResponsible"_s,
            u"HazardCount"_s,
            u"SortKey"_s};
        for (int n = 1; n <= 9; ++n)
            names.append(u"Reserved"_s + QString::number(n));
        names << u"ReservedLong1"_s << u"ReservedLong2"_s;
        return names;
    }();
    return columns;
}

// The 24 entries follow CSAColumns: 13 named columns, nine reserved ones and two long ones. Only
// ReportID is written as a number and has length 0.
const QList<int> kCSALengths{
    0, 64, 250, 64, 64, 64, 64, 64, 64, 250, 250, 32, 32, 64, 64, 64, 64, 64, 64, 64, 64, 64, 250, 250};

} // namespace

bool BuildCSATable(const SReportContext &context, CReportDataObject &object)
{
    CReportDataTable table(object, u"CSAMain"_s, CSAColumns(), kCSALengths);
    const CAnalysisInfo *analysis = context.analysis;
    if (!analysis)
        return false;
    const int type = analysis->GetControlSystemMethod();
    const CRiskModelBase *model = GetBuiltInSafetyRiskModel(type, true);
    // A model that is not loaded is treated like none at all. From here on the pointer may be
    // null, and the scoring and naming helpers receive it that way.
    if (model && !model->IsLoaded())
        model = nullptr;
    const bool combined = type == CSA_TYPE_COMBINED_FACTOR;
    const bool computesValues = ComputesValues(model);
    const bool colored = context.settings->m_colorOption != 0;

    SReferenceCounts counts;
    counts.Count(*analysis);

    const CCSAList &systems = analysis->GetControlSystems();
    const QStringList &chosen = context.filter->m_controlSystems;
    // Accepts a null record, so a group member whose id finds no system simply drops out. An empty
    // filter list lets all names through except that of the not-applicable entry.
    auto addName = [&chosen](QStringList &names, const CCSAInfo *record) {
        if (record && record->GetId() != CCSAInfo::NOT_APPLICABLE_ID
            && (chosen.isEmpty() || chosen.contains(record->GetName())))
            names.append(record->GetName());
    };

    struct SPass
    {
        QString name;
        const CCSASetInfo *group = nullptr;
        QStringList names;
    };
    QList<SPass> passes;
    // This pass has no group, which leaves Reserved6 empty in its rows. A group without accepted
    // names still gets a pass but produces no rows.
    SPass all{u"All Control Systems"_s, nullptr, {}};
    for (const auto &record : systems.Records())
        addName(all.names, record.get());
    passes.append(all);
    for (const auto &group : analysis->GetControlSystemGroups().Groups()) {
        SPass pass{group->GetName(), group.get(), {}};
        const CCSAMemberList &members = group->GetMembers();
        for (qsizetype i = 0; i < members.GetSize(); ++i)
            addName(pass.names, systems.FindById(qint32(members.GetAt(i))));
        passes.append(pass);
    }

    for (SPass &pass : passes) {
        // Sorting happens within each pass, so the headings keep their order: all systems first,
        // then the groups as the analysis stores them.
        std::stable_sort(pass.names.begin(), pass.names.end(), [](const QString &a, const QString &b) {
            return CompareText(a, b) < 0;
        });
        for (const QString &name : pass.names) {
            const CCSAInfo *record = systems.FindByName(name);
            if (!record)
                continue;
            // The combined method folds the third and fourth factor into one level index for
            // scoring only. The printed cells still show the two factors separately, in columns 5
            // and Reserved8.
            const int factor3 = combined ? CombinedLevelIndex(record->m_factor3, record->m_factor4) : record->m_factor3;
            const SRiskResult risk = ComputeRisk(model, 1, {record->m_factor1, record->m_factor2, factor3});

            table.SetNumber(0, 0);
            table.SetText(1, record->GetName());
            table.SetText(2, record->m_description);
            table.SetText(3, FactorLevelName(model, 1, 1, record->m_factor1));
            table.SetText(4, FactorLevelName(model, 1, 2, record->m_factor2));
            if (combined) {
                const int level = record->m_factor3;
                // Stored levels count from 0 and are printed from 1, so 0-4 appear as 1-5 and
                // anything else stays blank.
                table.SetText(5, level >= 0 && level <= 4 ? QString::number(level + 1) : QString());
            } else {
                table.SetText(5, FactorLevelName(model, 1, 3, record->m_factor3));
            }
            table.SetText(6, RiskLevelName(model, 1, risk.level));
            table.SetText(
                7, computesValues && risk.value >= 0 ? u"(%1)"_s.arg(RiskValueText(model, risk.value)) : QString());
            const double color =
                colored && risk.level >= 0 ? double(RiskLevelColor(model, 1, risk.level)) : WHITE_COLOR;
            table.SetText(8, QString::number(qint64(color)));
            table.SetText(9, record->m_comments);
            table.SetText(10, record->m_person);
            // Only hazards that name the system without a group are counted here; those that reach
            // it through a group go to Reserved7.
            table.SetText(11, QString::number(counts.direct.value(record->GetId())));
            if (context.settings->m_sortMode == 1)
                table.SetText(12, RiskSortKey(model, risk));
            table.SetText(u"Reserved1"_s, QString::number(type));
            table.SetText(u"Reserved2"_s, record->m_resultsAchieved);
            table.SetText(u"Reserved3"_s, record->m_source);
            table.SetText(u"Reserved4"_s, record->GetStatusColorName(-1));
            table.SetText(u"Reserved5"_s, pass.name);
            table.SetText(u"Reserved6"_s,
                pass.group ? u"(%1 hazard association(s))"_s.arg(counts.groups.value(pass.group->GetId())) : QString());
            table.SetText(u"Reserved7"_s, QString::number(counts.throughGroup.value(record->GetId())));
            if (combined) {
                // The printed figures skip 2, so they come from a table and not from adding one:
                // level 1 prints as 3 and level 2 as 4.
                static const QString factor4Texts[] = {u"1"_s, u"3"_s, u"4"_s};
                const int level = record->m_factor4;
                table.SetText(u"Reserved8"_s, level >= 0 && level <= 2 ? factor4Texts[level] : QString());
            }
            table.SetText(u"Reserved9"_s, QString());
            table.SetText(u"ReservedLong1"_s, QString());
            table.SetText(u"ReservedLong2"_s, QString());
            // The risk filter decides last, when the cells are already filled; a rejected row is
            // just not added, and the next system overwrites them.
            if (RiskRangePasses(context.filter->m_initialRisk, risk.level))
                table.AddRow();
        }
    }
    return table.GetRowsSent() > 0;
}
