/*
 * Turns the analysis tree into the rows of the assessment report: one wide main table plus six
 * small lookup tables that give names to its ids. BuildAssessmentTables runs a walk that goes down
 * from sub-process to user, task and hazard, and each step hands the ids gathered so far to the
 * next. Where users, tasks or hazards are missing, a placeholder row takes their place unless the
 * filter rules it out. A row is filled cell by cell and reaches the table only at AddRow, after
 * the filters. The lookups built from gathered names are written last, when the walk is over.
 */
#include "reports/ReportTables.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

#include "base/LanguageText.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "core/records/TaskInfo.h"
#include "core/services/StringTable.h"
#include "reports/NameIds.h"
#include "reports/ReportContext.h"
#include "reports/ReportDataObject.h"
#include "reports/ReportDataTable.h"
#include "reports/ReportRecords.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Whether the filter's list holds the text, in any form of its letters.
bool ListHolds(const QStringList &list, const QString &text)
{
    return std::any_of(
        list.cbegin(), list.cend(), [&text](const QString &entry) { return SameText(entry, text, Qt::CaseSensitive); });
}

constexpr unsigned IDS_STATUS_NAMES = 196;

// The values are positions in AssMainColumns and kAssMainLengths, so all three must change
// together. The steps of 3 and 9 make room for columns without an enumerator of their own:
// PRE_DIM1 is 7, its two neighbours are 8 and 9, and PRE_RISK is 10. RESERVED1 is 22, which puts
// RESERVED_LONG1 at 31 and COLUMN_COUNT at 33.
enum AssMainColumn
{
    REPORT_ID,
    SUB_PROC_ID,
    USER_ID,
    TASK_ID,
    CATEGORY_ID,
    HAZARD_ID,
    FAILURE_MODE,
    PRE_DIM1,
    PRE_RISK = PRE_DIM1 + 3,
    PRE_RISK_VALUE,
    REDUCTION_METHODS,
    STATUS_ID,
    STATUS_ADD,
    POST_DIM1,
    POST_RISK = POST_DIM1 + 3,
    POST_RISK_VALUE,
    PERSON_RESPONSIBLE,
    SORT_KEY,
    RESERVED1,
    RESERVED_LONG1 = RESERVED1 + 9,
    RESERVED_LONG2,
    COLUMN_COUNT
};

const QStringList &AssMainColumns()
{
    static const QStringList columns{u"ReportID"_s,
        u"SubProcID"_s,
        u"UserID"_s,
        u"TaskID"_s,
        u"CategoryID"_s,
        u"HazardID"_s,
        u"FailureMode"_s,
        u"PreDim1"_s,
        u"PreDim2"_s,
        u"PreDim3"_s,
        u"PreRisk"_s,
        u"PreRiskValue"_s,
        u"ReductionMethods"_s,
        u"StatusID"_s,
        u"StatusAdd"_s,
        u"PostDim1"_s,
        u"PostDim2"_s,
        u"PostDim3"_s,
        u"PostRisk"_s,
        u"PostRiskValue"_s,
        u"PersonResponsible"_s,
        u"SortKey"_s,
        u"Reserved1"_s,
        u"Reserved2"_s,
        u"Reserved3"_s,
        u"Reserved4"_s,
        u"Reserved5"_s,
        u"Reserved6"_s,
        u"Reserved7"_s,
        u"Reserved8"_s,
        u"Reserved9"_s,
        u"ReservedLong1"_s,
        u"ReservedLong2"_s};
    return columns;
}

// Text cells a placeholder row leaves empty.
constexpr int kPlaceholderEmptyColumns[] = {FAILURE_MODE,
    PRE_DIM1,
    PRE_DIM1 + 1,
    PRE_DIM1 + 2,
    PRE_RISK,
    PRE_RISK_VALUE,
    REDUCTION_METHODS,
    STATUS_ADD,
    POST_DIM1,
    POST_DIM1 + 1,
    POST_DIM1 + 2,
    POST_RISK,
    POST_RISK_VALUE,
    PERSON_RESPONSIBLE,
    RESERVED1 + 4,
    RESERVED1 + 5,
    RESERVED1 + 6,
    RESERVED1 + 7,
    RESERVED_LONG1,
    RESERVED_LONG2};

// One entry per column in the order of AssMainColumns, 33 in all. Zero stands at the columns
// written with SetNumber, which are the six ids in front and StatusID at position 13; the others
// hold text.
const QList<int> kAssMainLengths{0,
    0,
    0,
    0,
    0,
    0,
    250,
    64,
    64,
    64,
    64,
    32,
    250,
    0,
    64,
    64,
    64,
    64,
    64,
    32,
    250,
    32,
    64,
    64,
    64,
    64,
    64,
    64,
    64,
    64,
    64,
    250,
    250};

// Sort keys of the Status Report, by status 0-4: finished work last, open action items first.
QString StatusSortKey(int status)
{
    // Status 2 gets '1' and so sorts first, status 0 gets '5', and a status outside 0-4 gets '9',
    // which puts it behind the rest. The range test also keeps the array index in bounds.
    static const char16_t keys[] = {u'5', u'4', u'1', u'3', u'2'};
    return QString(QChar(status >= 0 && status <= 4 ? keys[status] : u'9'));
}

// With a group named G and the systems A and B the text is "G [A, B]"; without a group it is "A,
// B". Both parts go into one arg call, so a place marker inside the group name is not filled in by
// mistake.
QString ControlSystemText(const CHazardInfo &hazard)
{
    QStringList names;
    for (const auto &record : hazard.m_controlSystems.Records())
        names.append(record->GetName());
    const QString joined = names.join(u", "_s);
    if (!hazard.m_assignedGroupName.isEmpty())
        return u"%1 [%2]"_s.arg(hazard.m_assignedGroupName, joined);
    return joined;
}

// What the control-system filter compares: the group, else the first control system.
QString ControlSystemFilterName(const CHazardInfo &hazard)
{
    if (!hazard.m_assignedGroupName.isEmpty())
        return hazard.m_assignedGroupName;
    return hazard.m_controlSystems.GetSize() > 0 ? hazard.m_controlSystems.GetAt(0)->GetName() : QString();
}

class CAssessmentWalk
{
public:
    // The seven objects come in a fixed order: main table, sub-processes, users, tasks,
    // categories, hazards, statuses. Only the first two tables are opened here, since the others
    // wait for the end of the walk. The context, its filter and the object array are kept by
    // reference or pointer and must outlive this object.
    CAssessmentWalk(const SReportContext &context, CReportDataObject *const objects[7])
        : m_context(context)
        , m_filter(*context.filter)
        , m_model(context.riskModel)
        , m_objects(objects)
        , m_main(*objects[0], u"AssMain"_s, AssMainColumns(), kAssMainLengths)
        , m_subProcs(*objects[1], u"SubProcs"_s, {u"SubProcID"_s, u"SubProc"_s}, {0, 250})
    {
        m_computesValues = ComputesValues(m_model);
        m_colored = context.settings->m_colorOption != 0;
    }

    bool Run();

private:
    void WalkUsers(const CQVInfo &level, int subProcId);
    void WalkTasks(const CQVInfo *user, const CQVInfo &deepest, int subProcId, int userId, int &running);
    void SendRow(
        const CHazardInfo *hazard, const CQVInfo &deepest, int subProcId, int userId, int taskId, int &running);
    void FillRisk(int phase, const std::array<qint32, 3> &levels, int firstDim, SRiskResult &risk);
    void FinishLookups();
    // Texts that many rows share, each made once per table.
    const QString &RunningText(int running);
    const QString &ColorText(qint64 color);
    const QString &StatusDateText(const CHazardInfo &hazard);

    const SReportContext &m_context;
    const CReportFilter &m_filter;
    const CRiskModelBase *m_model;
    CReportDataObject *const *m_objects;
    CReportDataTable m_main;
    CReportDataTable m_subProcs;
    // Each hands out an id per name during the walk. FinishLookups later writes Names() in order,
    // numbered from 1, so the ids have to agree with those positions. Zero stays free for rows
    // that have no such record.
    CNameIds m_users, m_tasks, m_categories, m_hazards;
    QStringList m_runningTexts;
    QHash<qint64, QString> m_colorTexts;
    QHash<int, QString> m_dateTexts;
    bool m_computesValues = false;
    bool m_colored = false;
};

bool CAssessmentWalk::Run()
{
    const QString unspecified = m_context.settings->m_unspecifiedItemText;
    // Row zero is the entry that main rows refer to when the analysis is not a process, because
    // WalkUsers then gets 0 as the sub-process id.
    m_subProcs.SetNumber(0, 0);
    m_subProcs.SetText(1, unspecified);
    m_subProcs.AddRow();

    const CAnalysisInfo *root = m_context.analysis;
    if (root) {
        const CQVChildArray &children = root->GetChildren();
        if (root->IsProcess()) {
            for (int k = 0; k < children.GetSize(); ++k) {
                const CQVInfo *subProcess = children.GetAt(k);
                if (!subProcess)
                    continue;
                // The id is the place in the child list plus one, so a null child leaves a gap:
                // with the second of three missing, the ids are 1 and 3. The main rows below this
                // sub-process carry the same number.
                m_subProcs.SetNumber(0, k + 1);
                m_subProcs.SetText(1, subProcess->GetName());
                m_subProcs.AddRow();
                WalkUsers(*subProcess, k + 1);
            }
        } else {
            WalkUsers(*root, 0);
        }
    }
    // Without a single main row the build reports false and skips the remaining lookups. The
    // sub-process rows have already been added by then.
    if (m_main.GetRowsSent() == 0)
        return false;
    FinishLookups();
    return true;
}

void CAssessmentWalk::WalkUsers(const CQVInfo &level, int subProcId)
{
    const CQVChildArray &users = level.GetChildren();
    if (users.IsEmpty()) {
        // The placeholder stands for the missing users only while nothing is filtered.
        if (m_filter.m_flags & 0xFFFF)
            return;
        // There is no user record here, so the level itself lends its number to the placeholder,
        // and user id 0 points to the unspecified entry.
        int running = 1;
        WalkTasks(nullptr, level, subProcId, 0, running);
        return;
    }
    for (int k = 0; k < users.GetSize(); ++k) {
        const CQVInfo *user = users.GetAt(k);
        if (!user)
            continue;
        if (!m_filter.m_users.isEmpty() && !ListHolds(m_filter.m_users, user->GetName()))
            continue;
        const int userId = m_users.IdOf(user->GetName());
        // Running numbers start again at 1 for each user and go on across that user's tasks,
        // because WalkTasks takes the counter by reference. A task with two hazards, an empty task
        // and a task with one hazard give 1, 2, 3 and 4 when nothing is filtered.
        int running = 1;
        WalkTasks(user, *user, subProcId, userId, running);
    }
}

void CAssessmentWalk::WalkTasks(const CQVInfo *user, const CQVInfo &deepest, int subProcId, int userId, int &running)
{
    const CQVChildArray *tasks = user ? &user->GetChildren() : nullptr;
    if (!tasks || tasks->IsEmpty()) {
        // This placeholder has no task, so any flag besides USERS rules it out. SendRow makes a
        // similar test that also allows TASKS, for tasks that have no hazards.
        if (m_filter.m_flags & ~CReportFilter::USERS)
            return;
        SendRow(nullptr, deepest, subProcId, userId, 0, running);
        return;
    }
    for (int k = 0; k < tasks->GetSize(); ++k) {
        const CQVInfo *task = tasks->GetAt(k);
        if (!task)
            continue;
        if (m_filter.m_altMethodTasksOnly) {
            const auto *taskInfo = dynamic_cast<const CTaskInfo *>(task);
            // A record that is not a CTaskInfo cannot show that it is selected, so it is dropped
            // together with the unselected ones.
            if (!taskInfo || taskInfo->GetSelected() == 0)
                continue;
        }
        if (!m_filter.m_tasks.isEmpty() && !ListHolds(m_filter.m_tasks, task->GetName()))
            continue;
        const int taskId = m_tasks.IdOf(task->GetName());
        const CQVChildArray &hazards = task->GetChildren();
        if (hazards.IsEmpty()) {
            SendRow(nullptr, *task, subProcId, userId, taskId, running);
            continue;
        }
        for (int h = 0; h < hazards.GetSize(); ++h) {
            // The record two rows ahead, then its texts once the record is there.
            if (h + 2 < hazards.GetSize())
                PrefetchHazardRecord(hazards.GetAt(h + 2));
            if (h + 1 < hazards.GetSize()) {
                if (const auto *next = dynamic_cast<const CHazardInfo *>(hazards.GetAt(h + 1)))
                    PrefetchHazardTexts(*next);
            }
            const auto *hazard = dynamic_cast<const CHazardInfo *>(hazards.GetAt(h));
            // Null children and children of another type are passed over without a placeholder;
            // that row is sent only when the hazard list itself is empty.
            if (hazard)
                SendRow(hazard, *hazard, subProcId, userId, taskId, running);
        }
    }
}

// Fills five neighbouring cells from firstDim on: three factor names, the risk name and the risk
// value. Phase 1 lands in columns 7 to 11 and phase 2 in 15 to 19. The result also goes back
// through risk, because SendRow needs it for the sort key and the range filters.
void CAssessmentWalk::FillRisk(int phase, const std::array<qint32, 3> &levels, int firstDim, SRiskResult &risk)
{
    for (int k = 0; k < 3; ++k)
        m_main.SetText(firstDim + k, FactorLevelName(m_model, phase, k + 1, levels[size_t(k)]));
    risk = ComputeRisk(m_model, phase, levels);
    const int riskColumn = firstDim + 3;
    m_main.SetText(riskColumn, RiskLevelName(m_model, phase, risk.level));
    m_main.SetText(riskColumn + 1,
        m_computesValues && risk.value >= 0 ? u"(%1)"_s.arg(RiskValueText(m_model, risk.value)) : QString());
    // A negative level has no colour to look up, so it falls back to white, as does a report with
    // colours turned off. The colour goes out as decimal text in a reserved column of its own for
    // each phase.
    const double color =
        m_colored && risk.level >= 0 ? double(RiskLevelColor(m_model, phase, risk.level)) : WHITE_COLOR;
    m_main.SetText(phase == 1 ? RESERVED1 + 2 : RESERVED1 + 3, ColorText(qint64(color)));
}

const QString &CAssessmentWalk::RunningText(int running)
{
    // Extends the list up to the number asked for, so entry n - 1 holds the text of n. The number
    // must be at least 1.
    while (m_runningTexts.size() < running)
        m_runningTexts.append(QString::number(m_runningTexts.size() + 1));
    return m_runningTexts[running - 1];
}

const QString &CAssessmentWalk::ColorText(qint64 color)
{
    auto found = m_colorTexts.constFind(color);
    if (found == m_colorTexts.constEnd())
        found = m_colorTexts.insert(color, QString::number(color));
    return *found;
}

const QString &CAssessmentWalk::StatusDateText(const CHazardInfo &hazard)
{
    // The cache is keyed by the status date, so hazards with the same date share the text
    // formatted for the first of them.
    const int days = hazard.GetStatusDate();
    auto found = m_dateTexts.constFind(days);
    if (found == m_dateTexts.constEnd()) {
        QString text;
        hazard.FormatStatusDate(text);
        found = m_dateTexts.insert(days, text);
    }
    return *found;
}

void CAssessmentWalk::SendRow(
    const CHazardInfo *hazard, const CQVInfo &deepest, int subProcId, int userId, int taskId, int &running)
{
    const unsigned flags = m_filter.m_flags;
    if (!hazard && (flags & ~(CReportFilter::USERS | CReportFilter::TASKS)))
        return;
    // A placeholder has no status, so any status filter rejects it. Rows turned away up to this
    // point do not use up a running number.
    if (!m_filter.m_statuses.isEmpty() && (!hazard || !m_filter.m_statuses.contains(unsigned(hazard->m_status))))
        return;

    m_main.SetNumber(REPORT_ID, 0);
    m_main.SetNumber(SUB_PROC_ID, subProcId);
    m_main.SetNumber(USER_ID, userId);
    m_main.SetNumber(TASK_ID, taskId);
    m_main.SetText(RESERVED1, RunningText(running));
    // The number is taken before the remaining filters run, so a hazard they reject still counts
    // and the rows that are sent can show a gap.
    ++running;
    QString number;
    deepest.GetNumber(number);
    m_main.SetText(RESERVED1 + 1, number);

    SRiskResult pre;
    SRiskResult post;
    QString controlFilterName;
    if (hazard) {
        if (!m_filter.m_hazardFilterNames.isEmpty()) {
            bool found = false;
            for (qsizetype i = 0; i < m_filter.m_hazardFilterNames.size() && !found; ++i) {
                // Name and category at the same index form a pair and must both match. value(i)
                // gives an empty string when the category list is the shorter one, where a plain
                // index would be out of range.
                found = SameText(m_filter.m_hazardFilterNames[i], hazard->GetName(), Qt::CaseInsensitive)
                    && SameText(m_filter.m_hazardFilterCategories.value(i), hazard->m_category, Qt::CaseInsensitive);
            }
            if (!found)
                return;
        }
        m_main.SetNumber(CATEGORY_ID, m_categories.IdOf(hazard->m_category));
        m_main.SetNumber(HAZARD_ID, m_hazards.IdOf(hazard->GetName()));
        m_main.SetText(FAILURE_MODE, hazard->m_cause);
        FillRisk(1, hazard->m_initialLevels, PRE_DIM1, pre);
        FillRisk(2, hazard->m_finalLevels, POST_DIM1, post);

        // The measures run on over two reserved columns.
        const QString &measures = hazard->m_measures;
        // The cuts are at 250 and at 314, which is 250 + 64: a text of 340 characters becomes
        // pieces of 250, 64 and 26. A shorter text gives empty pieces, so all three cells are set
        // in any case.
        m_main.SetText(REDUCTION_METHODS, measures.left(250));
        m_main.SetText(RESERVED1 + 5, measures.mid(250, 64));
        m_main.SetText(RESERVED1 + 6, measures.size() > 314 ? measures.mid(314) : QString());

        // Id 0 is the blank first row of the status lookup, so status 0 becomes id 1 and gets the
        // first status name.
        m_main.SetNumber(STATUS_ID, hazard->m_status + 1);
        QString statusAdd;
        const int status = hazard->m_status;
        if (status == CHazardInfo::STATUS_COMPLETE || status == CHazardInfo::STATUS_TBD
            || status == CHazardInfo::STATUS_ACTION_ITEM)
            statusAdd = StatusDateText(*hazard);
        else if (status == CHazardInfo::STATUS_ONGOING)
            hazard->GetFrequencyText(statusAdd);
        m_main.SetText(STATUS_ADD, statusAdd);
        m_main.SetText(PERSON_RESPONSIBLE, hazard->m_personResponsible);

        const QString controlText = ControlSystemText(*hazard);
        m_main.SetText(RESERVED1 + 4, controlText.left(64));
        m_main.SetText(RESERVED1 + 7, controlText.size() > 64 ? controlText.mid(64) : QString());
        controlFilterName = ControlSystemFilterName(*hazard);

        switch (m_context.settings->m_sortMode) {
        case 1:
            // The sort key uses the results that FillRisk stored in pre and post, so this has to
            // come after both calls.
            m_main.SetText(SORT_KEY, RiskSortKey(m_model, m_context.showPostAssessment ? post : pre));
            break;
        case 2:
            m_main.SetText(SORT_KEY, StatusSortKey(status));
            break;
        default:
            break;
        }
        m_main.SetText(RESERVED_LONG1, hazard->m_comments);
        m_main.SetText(RESERVED_LONG2, hazard->m_reference);
    } else {
        // Id 0 leads to row zero of each lookup. Apart from the sort key, this branch writes the
        // same cells as the hazard branch, so the content of a row does not depend on the kind of
        // row before it. A cell added to one branch belongs in the other too.
        m_main.SetNumber(CATEGORY_ID, 0);
        m_main.SetNumber(HAZARD_ID, 0);
        for (int column : kPlaceholderEmptyColumns)
            m_main.SetText(column, QString());
        if (m_context.settings->m_sortMode != 0)
            m_main.SetText(SORT_KEY, QString());
        m_main.SetNumber(STATUS_ID, 0);
        m_main.SetText(RESERVED1 + 2, u"16777215"_s);
        m_main.SetText(RESERVED1 + 3, u"16777215"_s);
    }
    m_main.SetText(RESERVED1 + 8, QString());

    // A placeholder meets these filters as level -1, with an empty person and an empty control
    // system name. They stand this late because the levels and that name are known only after the
    // hazard branch has run.
    if (!RiskRangePasses(m_filter.m_initialRisk, hazard ? pre.level : -1))
        return;
    if (!RiskRangePasses(m_filter.m_finalRisk, hazard ? post.level : -1))
        return;
    if (!m_filter.m_persons.isEmpty()
        && !ListHolds(m_filter.m_persons, hazard ? hazard->m_personResponsible : QString()))
        return;
    if (!m_filter.m_controlSystems.isEmpty() && !ListHolds(m_filter.m_controlSystems, controlFilterName))
        return;
    m_main.AddRow();
}

void FillLookup(CReportDataObject &object,
    const QString &label,
    const QString &idColumn,
    const QString &nameColumn,
    const QString &rowZero,
    const QStringList &names)
{
    CReportDataTable table(object, label, {idColumn, nameColumn}, {0, 250});
    table.SetNumber(0, 0);
    table.SetText(1, rowZero);
    table.AddRow();
    for (qsizetype i = 0; i < names.size(); ++i) {
        table.SetNumber(0, double(i + 1));
        table.SetText(1, names[i]);
        table.AddRow();
    }
}

void CAssessmentWalk::FinishLookups()
{
    const QString unspecified = m_context.settings->m_unspecifiedItemText;
    FillLookup(*m_objects[2], u"Users"_s, u"UserID"_s, u"User"_s, unspecified, m_users.Names());
    FillLookup(*m_objects[3], u"Tasks"_s, u"TaskID"_s, u"Task"_s, unspecified, m_tasks.Names());
    FillLookup(*m_objects[4], u"HazardCats"_s, u"CategoryID"_s, u"Category"_s, QString(), m_categories.Names());
    FillLookup(*m_objects[5], u"Hazards"_s, u"HazardID"_s, u"Hazard"_s, unspecified, m_hazards.Names());
    // The status names arrive as one string with a name on each line. Their order gives the ids
    // from 1 up, matching the m_status + 1 written by SendRow.
    QStringList statuses = LoadResString(IDS_STATUS_NAMES).split(u'\n', Qt::SkipEmptyParts);
    FillLookup(*m_objects[6], u"Statuses"_s, u"StatusID"_s, u"Status"_s, QString(), statuses);
}

} // namespace

// The result tells whether at least one assessment row was sent. The filter and the settings in
// the context must be set, while a null analysis is accepted and gives false.
bool BuildAssessmentTables(const SReportContext &context, CReportDataObject *const objects[7])
{
    CAssessmentWalk walk(context, objects);
    return walk.Run();
}
