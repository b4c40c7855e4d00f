#include "reports/ReportFilterModel.h"

#include <QSet>

#include <algorithm>

#include "base/LanguageText.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "core/records/RiskModelBase.h"
#include "core/services/ChecklistService.h"
#include "core/services/StringTable.h"
#include "core/util/SortedStringMap.h"
#include "reports/ReportCatalog.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_STATUS_NAMES = 196;
constexpr unsigned IDS_UNASSIGNED_PERSON = 975;
constexpr unsigned IDS_UNASSIGNED_CONTROL_SYSTEM = 1044;
constexpr unsigned IDS_PROCESS = 462;
constexpr unsigned IDS_PRODUCT = 266;
constexpr int INFO_LEVEL_COUNT = 10;
constexpr int INFO_LEVEL_AT_POSITION = 11;

// Display order of the rows; the final-risk row follows the initial one.
constexpr unsigned kRowOrder[] = {
    0x0001, 0x2000, 0x0080, 0x0800, 0x0002, 0x0200, 0x0004, 0x0008, 0x0010, 0x0100, 0x0400, 0x1000, 0x4000};

struct SSummaryText
{
    unsigned flags;
    unsigned id;
};
// Summary texts in the order they are listed; the final-risk row is flagged 0x20 here.
constexpr SSummaryText kSummaryTexts[] = {{0x0001 | 0x0080, 269},
    {0x2000, 1045},
    {0x0800, 1042},
    {0x0002, 270},
    {0x0200, 743},
    {0x0004, 271},
    {0x0020, 365},
    {0x0008, 272},
    {0x0010, 273},
    {0x0100, 443},
    {0x0400, 974},
    {0x1000 | 0x4000, 1043}};

const QStringList kRiskModelNames{u"ANSI B11.0 (TR3) Two Factor"_s,
    u"MIL STD 882 "_s,
    u"ANSI RIA R15.06-1999"_s,
    u"Canadian Robotics Z434"_s,
    u"quillestra Two Factor"_s,
    u"quillestra Three Factor"_s,
    u"SEMI S10 (2007)"_s,
    u"ANSI AIHA Z10 2005"_s,
    u"quantitative three factor, Haldrup"_s,
    u"quantitative three factor"_s,
    u"quantitative two factor"_s,
    u"Simple Two Factor"_s,
    u"Simple Three Factor"_s,
    u"Two factors with 5 levels"_s,
    u"Four factors"_s};

// Sorted ignoring case; caseSensitiveUnique keeps names that differ in case only.
class CSortedNames
{
public:
    explicit CSortedNames(bool caseSensitiveUnique)
        : m_exact(caseSensitiveUnique)
    {
    }
    // A name typed in another form of the same letters is the name listed already.
    void Add(const QString &name)
    {
        if (name.isEmpty())
            return;
        const QString key = TextKey(name, m_exact ? Qt::CaseSensitive : Qt::CaseInsensitive);
        if (m_keys.contains(key))
            return;
        m_keys.insert(key);
        m_map.Insert(name, 0);
    }
    QStringList Names() const { return m_map.GetNames(); }

private:
    bool m_exact;
    QSet<QString> m_keys;
    CSortedStringMap<int> m_map;
};

// Calls visit(user, task, hazard) over the analysis tree; task and hazard may be null.
template <typename Visit>
void WalkAnalysis(const CAnalysisInfo &analysis, Visit visit)
{
    auto walkUsers = [&visit](const CQVInfo &level) {
        const CQVChildArray &users = level.GetChildren();
        for (int u = 0; u < users.GetSize(); ++u) {
            const CQVInfo *user = users.GetAt(u);
            if (!user)
                continue;
            visit(user, nullptr, nullptr);
            const CQVChildArray &tasks = user->GetChildren();
            for (int t = 0; t < tasks.GetSize(); ++t) {
                const CQVInfo *task = tasks.GetAt(t);
                if (!task)
                    continue;
                visit(user, task, nullptr);
                const CQVChildArray &hazards = task->GetChildren();
                for (int h = 0; h < hazards.GetSize(); ++h) {
                    if (const auto *hazard = dynamic_cast<const CHazardInfo *>(hazards.GetAt(h)))
                        visit(user, task, hazard);
                }
            }
        }
    };
    if (analysis.IsProcess()) {
        const CQVChildArray &subProcesses = analysis.GetChildren();
        for (int k = 0; k < subProcesses.GetSize(); ++k) {
            if (const CQVInfo *subProcess = subProcesses.GetAt(k))
                walkUsers(*subProcess);
        }
    } else {
        walkUsers(analysis);
    }
}

SReportFilterRow MakeRow(unsigned flag, const QStringList &values, int firstValue = 2)
{
    SReportFilterRow row;
    row.flag = flag;
    row.values = values;
    row.firstValue = firstValue;
    return row;
}

bool IsUnassigned(const QString &text)
{
    return SameText(text, LoadResString(IDS_UNASSIGNED_PERSON), Qt::CaseInsensitive);
}

// The values a row's choice stands for: the ticked ones for "Selected", else the one chosen.
QList<int> ChosenPositions(const SReportFilterRow &row)
{
    if (row.choice == 1)
        return row.ticked;
    const int position = row.choice - row.firstValue;
    if (position >= 0 && position < row.values.size())
        return {position};
    return {};
}

QList<unsigned> RiskRange(const SReportFilterRow &row)
{
    auto index = [&row](int position) { return unsigned(row.levelIndexes.value(position, -1)); };
    if (row.choice == 1)
        return {index(row.low), index(row.high)};
    const int position = row.choice - row.firstValue;
    return position >= 0 && position < row.levelIndexes.size() ? QList<unsigned>{index(position)} : QList<unsigned>{};
}

} // namespace

int FindStringIndex(const QStringList &strings, const QString &text)
{
    return int(strings.indexOf(text));
}

void CReportFilterModel::Fill(
    const CAnalysisInfo *analysis, const CRiskModelBase *model, const IDynamicChecklist &checklist, bool showPost)
{
    m_showPostAssessment = showPost;
    CSortedNames users(false), tasks(false), hazards(false), persons(true), groups(true), firstSystems(true);
    QStringList hazardNames;
    QStringList hazardCategories;
    QHash<QString, int> hazardIndex;
    if (analysis) {
        WalkAnalysis(*analysis, [&](const CQVInfo *user, const CQVInfo *task, const CHazardInfo *hazard) {
            if (!task) {
                users.Add(user->GetName());
                return;
            }
            if (!hazard) {
                tasks.Add(task->GetName());
                return;
            }
            const QString text = u"%1 [%2]"_s.arg(hazard->GetName(), hazard->m_category);
            const QString key = TextKey(text, Qt::CaseInsensitive);
            if (!hazardIndex.contains(key)) {
                hazardIndex.insert(key, int(hazardNames.size()));
                hazardNames.append(hazard->GetName());
                hazardCategories.append(hazard->m_category);
            }
            hazards.Add(text);
            persons.Add(hazard->m_personResponsible.isEmpty() ? LoadResString(IDS_UNASSIGNED_PERSON)
                                                              : hazard->m_personResponsible);
            if (!hazard->m_assignedGroupName.isEmpty())
                groups.Add(hazard->m_assignedGroupName);
            else if (hazard->m_controlSystems.GetSize() > 0)
                firstSystems.Add(hazard->m_controlSystems.GetAt(0)->GetName());
            else
                firstSystems.Add(LoadResString(IDS_UNASSIGNED_CONTROL_SYSTEM));
        });
    }

    m_rows.clear();
    m_rows.append(MakeRow(0x0001, users.Names()));
    m_rows.append(MakeRow(0x2000, tasks.Names(), 3));

    CSortedNames checklistUsers(false);
    {
        int position = -1;
        QString name;
        while (checklist.GetNext(ChecklistLists::USERS, position, QString(), name, nullptr, -3, 2, nullptr))
            checklistUsers.Add(name);
    }
    m_rows.append(MakeRow(0x0080, checklistUsers.Names()));

    SReportFilterRow hazardRow = MakeRow(0x0800, hazards.Names());
    for (const QString &text : hazardRow.values) {
        const int index = hazardIndex.value(TextKey(text, Qt::CaseInsensitive));
        hazardRow.hazardNames.append(hazardNames[index]);
        hazardRow.hazardCategories.append(hazardCategories[index]);
    }
    m_rows.append(hazardRow);

    m_rows.append(MakeRow(0x0002, LoadResString(IDS_STATUS_NAMES).split(u'\n', Qt::SkipEmptyParts)));
    m_rows.append(MakeRow(0x0200, {u"Summary"_s, u"Details"_s}));

    SReportFilterRow risk = MakeRow(0x0004, {});
    const int levels = model ? model->GetInfo(INFO_LEVEL_COUNT, 1, 0, 0, nullptr) : 0;
    for (int position = 0; position < levels; ++position) {
        QString name;
        model->GetInfo(INFO_LEVEL_AT_POSITION, 1, 0, position, &name);
        if (name.isEmpty())
            continue;
        risk.values.append(name);
        risk.levelIndexes.append(model->GetLevelIndex(1, 0, position));
    }
    risk.high = std::max(0, int(risk.values.size()) - 1);
    m_rows.append(risk);
    m_finalRisk = risk;
    m_finalRisk.finalRisk = true;

    m_rows.append(MakeRow(0x0008, {LoadResString(IDS_PROCESS), LoadResString(IDS_PRODUCT)}));

    QStringList categories;
    {
        int position = -1;
        QString name;
        while (checklist.NextItemByMask(ChecklistLists::HAZARDS, position, name, nullptr, -3, 2, nullptr)) {
            if (!name.isEmpty())
                categories.append(name);
        }
    }
    m_rows.append(MakeRow(0x0010, categories));
    m_rows.append(MakeRow(0x0100, kRiskModelNames));
    m_rows.append(MakeRow(0x0400, persons.Names()));

    m_rows.append(MakeRow(0x1000, groups.Names() + firstSystems.Names()));

    CSortedNames groupNames(true), systemNames(true);
    if (analysis) {
        for (const auto &group : analysis->GetControlSystemGroups().Groups())
            groupNames.Add(group->GetName());
        for (const auto &record : analysis->GetControlSystems().Records()) {
            if (record->GetId() != CCSAInfo::NOT_APPLICABLE_ID)
                systemNames.Add(record->GetName());
        }
    }
    m_rows.append(MakeRow(0x4000, groupNames.Names() + systemNames.Names()));
}

SReportFilterRow *CReportFilterModel::Row(unsigned flag)
{
    for (SReportFilterRow &row : m_rows) {
        if (row.flag == flag)
            return &row;
    }
    return nullptr;
}

QList<SReportFilterRow *> CReportFilterModel::RowsFor(unsigned filterFlags)
{
    QList<SReportFilterRow *> rows;
    for (unsigned flag : kRowOrder) {
        if (!(filterFlags & flag))
            continue;
        if (SReportFilterRow *row = Row(flag))
            rows.append(row);
        if (flag == 0x0004 && m_showPostAssessment)
            rows.append(&m_finalRisk);
    }
    return rows;
}

QList<const SReportFilterRow *> CReportFilterModel::RowsFor(unsigned filterFlags) const
{
    QList<const SReportFilterRow *> rows;
    for (SReportFilterRow *row : const_cast<CReportFilterModel *>(this)->RowsFor(filterFlags))
        rows.append(row);
    return rows;
}

std::unique_ptr<CReportFilter> CReportFilterModel::BuildFilter(int reportId) const
{
    auto filter = std::make_unique<CReportFilter>();
    unsigned filterFlags = 0;
    GetReportCatalog().GetFilterFlags(reportId, filterFlags);
    for (const SReportFilterRow *row : RowsFor(filterFlags)) {
        if (row->choice == 0)
            continue;
        const QList<int> chosen = ChosenPositions(*row);
        auto texts = [&row, &chosen](bool unassignedEmpty) {
            QStringList list;
            for (int position : chosen) {
                const QString &text = row->values[position];
                list.append(unassignedEmpty && IsUnassigned(text) ? QString() : text);
            }
            return list;
        };
        auto indexes = [&chosen] {
            QList<unsigned> list;
            for (int position : chosen)
                list.append(unsigned(position));
            return list;
        };
        if (row->finalRisk) {
            filter->m_flags |= CReportFilter::FINAL_RISK;
            filter->m_finalRisk = RiskRange(*row);
            continue;
        }
        switch (row->flag) {
        case 0x0001:
        case 0x0080:
            filter->m_flags |= CReportFilter::USERS;
            filter->m_users = texts(false);
            break;
        case 0x2000:
            filter->m_flags |= CReportFilter::TASKS;
            if (row->choice == 2)
                filter->m_altMethodTasksOnly = 1;
            else
                filter->m_tasks = texts(false);
            break;
        case 0x0800:
            filter->m_flags |= CReportFilter::HAZARDS;
            for (int position : chosen) {
                filter->m_hazardFilterCategories.append(row->hazardCategories[position]);
                filter->m_hazardFilterNames.append(row->hazardNames[position]);
            }
            break;
        case 0x0002:
            filter->m_flags |= CReportFilter::STATUSES;
            filter->m_statuses = indexes();
            break;
        case 0x0200:
            filter->m_flags |= CReportFilter::SECTIONS;
            filter->m_sections = indexes();
            break;
        case 0x0100:
            filter->m_flags |= CReportFilter::RISK_MODELS;
            filter->m_riskModels = indexes();
            break;
        case 0x0004:
            filter->m_flags |= CReportFilter::INITIAL_RISK;
            filter->m_initialRisk = RiskRange(*row);
            break;
        case 0x0008:
            filter->m_flags |= CReportFilter::ANALYSIS_TYPES;
            filter->m_analysisTypes = indexes();
            break;
        case 0x0010:
            filter->m_flags |= CReportFilter::HAZARD_CATEGORIES;
            filter->m_hazardCategories = texts(false);
            break;
        case 0x0400:
            filter->m_flags |= CReportFilter::PERSONS;
            filter->m_persons = texts(true);
            break;
        case 0x1000:
        case 0x4000:
            filter->m_flags |= row->flag;
            filter->m_controlSystems = texts(true);
            break;
        default:
            break;
        }
    }
    unsigned category = 0;
    GetReportCatalog().GetCategory(reportId, category);
    if (category == 6 || category == 7) {
        filter->m_flags |= CReportFilter::ANALYSIS_KINDS;
        filter->m_analysisKinds = category == 6 ? QList<unsigned>{1} : QList<unsigned>{2, 3};
    }
    return filter;
}

QString CReportFilterModel::GetFilterSummary(unsigned filterFlags) const
{
    unsigned active = 0;
    for (const SReportFilterRow *row : RowsFor(filterFlags)) {
        if (row->choice != 0)
            active |= row->finalRisk ? 0x0020 : row->flag;
    }
    QStringList parts;
    for (const SSummaryText &text : kSummaryTexts) {
        if (active & text.flags)
            parts.append(LoadResString(text.id));
    }
    return parts.join(u", "_s);
}
