/*
 * Fills the three tables of the summary report in two passes. The counter first walks the analysis
 * tree, through sub-processes where there are any, then users, tasks and hazards, and gathers
 * totals, level counts, before-and-after pairs and the detail lines. The writer then turns these
 * into sections, blocks and lines that refer to each other by section and type number. The walk
 * must be finished before anything is written, because the totals are printed ahead of their
 * details.
 */
#include "reports/ReportTables.h"

#include <map>

#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "core/records/RiskModelBase.h"
#include "reports/ReportContext.h"
#include "reports/ReportDataObject.h"
#include "reports/ReportDataTable.h"
#include "reports/ReportRecords.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int INFO_FACTORS = 1;
constexpr int INFO_LEVEL_COUNT = 10;
constexpr int SECTION_SUMMARY = 1;
constexpr int SECTION_DETAILS = 2;
// Statuses 0 to 4 have a slot each; the extra slot at index 5 takes every other value.
constexpr int STATUS_COUNT = 5;

// One line of a block.
struct CSummaryEntry
{
    QString prefix;
    QString name;
    QString details;
    double nameColor = WHITE_COLOR;
    double detailsColor = WHITE_COLOR;
};
using CSummaryEntryList = QList<CSummaryEntry>;

CSummaryEntry Entry(const QString &name, int count, double nameColor = WHITE_COLOR)
{
    return {QString(), name, QString::number(count), nameColor, WHITE_COLOR};
}

// Counts per level of one phase, with the unassessed hazards apart.
struct SLevelCounts
{
    // Indexed by level. The size comes from the risk model's level count for the phase, so the
    // list is empty without a model.
    QList<int> levels;
    int unspecified = 0;
};

class CSummaryCounter
{
public:
    explicit CSummaryCounter(const SReportContext &context)
        : m_context(context)
        , m_model(context.riskModel)
    {
        m_factors = m_model ? m_model->GetInfo(INFO_FACTORS, 1, 0, 0, nullptr) : 0;
        for (int phase = 1; phase <= 2; ++phase) {
            const int count = m_model ? m_model->GetInfo(INFO_LEVEL_COUNT, phase, 0, 0, nullptr) : 0;
            // A negative level count is treated as none, since a list cannot have a negative size.
            m_counts[phase - 1].levels = QList<int>(std::max(count, 0), 0);
        }
    }

    void Run();

    // Held by reference: the context must outlive the counter, and the line builders read the
    // settings through it.
    const SReportContext &m_context;
    const CRiskModelBase *m_model;
    int m_factors = 0;
    bool m_hasSubProcesses = false;
    int m_subProcesses = 0;
    int m_users = 0;
    int m_tasks = 0;
    int m_hazards = 0;
    int m_statuses[STATUS_COUNT + 1] = {};
    SLevelCounts m_counts[2];
    // Key: level after + 100 x level before + 101 (-1 for an unassessed side).
    struct SPair
    {
        int before = -1;
        int after = -1;
        int count = 0;
    };
    // Key order decides the printed order. Before 2 and after 1 give 1 + 200 + 101 = 302; both
    // unassessed give -1 - 100 + 101 = 0. Keys stay distinct only while the level after is at most
    // 98: with 99, an unassessed hazard would share key 100 with level 0 before and unassessed
    // after.
    std::map<int, SPair> m_pairs;
    CSummaryEntryList m_subProcessLines;
    CSummaryEntryList m_userLines;
    CSummaryEntryList m_taskLines;

private:
    void WalkUsers(const CQVInfo &level, const QString &subProcessName);
    int CountLevel(int phase, const std::array<qint32, 3> &levels);
    void CountHazard(const CHazardInfo &hazard);
};

// A process analysis has sub-processes as children and users below them; otherwise the users hang
// directly on the root. Without an analysis all counts stay zero.
void CSummaryCounter::Run()
{
    const CAnalysisInfo *root = m_context.analysis;
    if (!root)
        return;
    const CQVChildArray &children = root->GetChildren();
    if (root->IsProcess()) {
        m_subProcesses = children.GetSize();
        m_hasSubProcesses = m_subProcesses > 0;
        for (int k = 0; k < children.GetSize(); ++k) {
            if (const CQVInfo *subProcess = children.GetAt(k))
                WalkUsers(*subProcess, subProcess->GetName());
        }
    } else {
        WalkUsers(*root, QString());
    }
}

void CSummaryCounter::WalkUsers(const CQVInfo &level, const QString &subProcessName)
{
    const QStringList &chosen = m_context.filter->m_users;
    const CQVChildArray &users = level.GetChildren();
    // Compares addresses: for an analysis that is not a process, Run passes the root itself, which
    // gets no sub-process line.
    const bool isSubProcess = &level != m_context.analysis;
    int kept = 0;
    // Runs once with a null user when the level has none, so the level still gets a line with 0
    // tasks. A user filter drops that pass unless it contains the empty name.
    for (int k = 0; k < std::max(users.GetSize(), 1); ++k) {
        const CQVInfo *user = users.IsEmpty() ? nullptr : users.GetAt(k);
        const QString userName = user ? user->GetName() : QString();
        if (!chosen.isEmpty() && !chosen.contains(userName))
            continue;
        if (user)
            ++kept;
        const int taskCount = user ? user->GetChildren().GetSize() : 0;
        m_tasks += taskCount;
        // Sub-process "Press" and user "Operator" give "Press/Operator"; if either name is empty,
        // the other stands without a slash.
        const QString userLine = !subProcessName.isEmpty() && !userName.isEmpty() ? subProcessName + u'/' + userName
                                                                                  : subProcessName + userName;
        m_userLines.append(Entry(userLine, taskCount));

        // As with users, one pass is made without a task, giving a line with the user's name and 0
        // hazards.
        for (int t = 0; t < std::max(taskCount, 1); ++t) {
            const CQVInfo *task = taskCount ? user->GetChildren().GetAt(t) : nullptr;
            const QString taskName = task ? task->GetName() : QString();
            const int hazardCount = task ? task->GetChildren().GetSize() : 0;
            m_hazards += hazardCount;
            m_taskLines.append(Entry(taskName.isEmpty() ? userLine : userLine + u'/' + taskName, hazardCount));
            for (int h = 0; h < hazardCount; ++h) {
                if (const auto *hazard = dynamic_cast<const CHazardInfo *>(task->GetChildren().GetAt(h)))
                    CountHazard(*hazard);
            }
        }
    }
    m_users += kept;
    if (isSubProcess)
        m_subProcessLines.append(Entry(subProcessName, kept));
}

// The level a hazard counts under (-1 unassessed); a level outside the system's is not counted.
int CSummaryCounter::CountLevel(int phase, const std::array<qint32, 3> &levels)
{
    SLevelCounts &counts = m_counts[phase - 1];
    const SRiskResult risk = ComputeRisk(m_model, phase, levels);
    if (risk.level < 0) {
        ++counts.unspecified;
        return -1;
    }
    // A level beyond the list is still returned, so it takes part in the change pairs although no
    // level line counts it.
    if (risk.level < counts.levels.size())
        ++counts.levels[risk.level];
    return risk.level;
}

void CSummaryCounter::CountHazard(const CHazardInfo &hazard)
{
    const int status = hazard.m_status;
    // A status of -1 or 7 goes to slot 5, which is printed as Unspecified.
    ++m_statuses[status >= 0 && status < STATUS_COUNT ? status : STATUS_COUNT];
    const int before = CountLevel(1, hazard.m_initialLevels);
    if (m_context.showPostAssessment) {
        const int after = CountLevel(2, hazard.m_finalLevels);
        // The first hazard with this pair of levels creates the entry with count 0; later ones
        // find the same key and only raise the count.
        SPair &pair = m_pairs[after + before * 100 + 101];
        pair.before = before;
        pair.after = after;
        ++pair.count;
    }
}

// Builds a heading line without a count, then one line per level from the highest index down, then
// the unassessed hazards. Levels with a count of 0 are listed too.
CSummaryEntryList LevelLines(const CSummaryCounter &counter, int phase, const QString &heading)
{
    const SLevelCounts &counts = counter.m_counts[phase - 1];
    const bool colored = counter.m_context.settings->m_colorOption != 0;
    CSummaryEntryList lines{{QString(), heading, QString(), WHITE_COLOR, WHITE_COLOR}};
    for (qsizetype level = counts.levels.size() - 1; level >= 0; --level) {
        const double color = colored ? double(RiskLevelColor(counter.m_model, phase, int(level))) : WHITE_COLOR;
        lines.append(Entry(RiskLevelName(counter.m_model, phase, int(level)), counts.levels[level], color));
    }
    lines.append(Entry(u"Unspecified"_s, counts.unspecified));
    return lines;
}

// Lists each change of level on its own line, and sums up the unchanged hazards and those
// unassessed on both sides at the end. The result is empty when no pairs were counted.
CSummaryEntryList ChangeLines(const CSummaryCounter &counter)
{
    auto name = [&counter](int phase, int level) {
        return level < 0 ? u"Unspecified"_s : RiskLevelName(counter.m_model, phase, level);
    };
    CSummaryEntryList lines;
    int unchanged = 0;
    int bothUnspecified = 0;
    // Backwards through the keys, the highest level before comes first and, within it, the highest
    // level after: 2 to 1 (302), 2 to 0 (301), then 1 to 0 (201).
    for (auto it = counter.m_pairs.rbegin(); it != counter.m_pairs.rend(); ++it) {
        const auto &pair = it->second;
        // Must come before the equality test, which -1 and -1 would also pass, adding these
        // hazards to the unchanged ones.
        if (it->first == 0) {
            bothUnspecified = pair.count;
            continue;
        }
        if (pair.before == pair.after) {
            unchanged += pair.count;
            continue;
        }
        lines.append(Entry(u"%1 to %2"_s.arg(name(1, pair.before), name(2, pair.after)), pair.count));
    }
    if (unchanged)
        lines.append(Entry(u"No change in risk level"_s, unchanged));
    if (bothUnspecified)
        lines.append(Entry(u"Both Unspecified"_s, bothUnspecified));
    return lines;
}

class CSummaryWriter
{
public:
    // All three objects must be present, as they are dereferenced here. The column numbers used in
    // Section and Block are positions in these name lists, so a reordered column must be changed
    // in both places.
    CSummaryWriter(CReportDataObject *const objects[3])
        : m_data(*objects[0],
            u"Data"_s,
            {u"ReportID"_s,
                u"SectionID"_s,
                u"TypeID"_s,
                u"Prefix"_s,
                u"Name"_s,
                u"NameColor"_s,
                u"Details"_s,
                u"DetailsColor"_s,
                u"ReservedLong1"_s,
                u"ReservedLong2"_s,
                u"Reserved1"_s,
                u"Reserved2"_s,
                u"Reserved3"_s,
                u"Reserved4"_s,
                u"Reserved5"_s},
            {0, 0, 0, 64, 250, 0, 64, 0, 0, 0, 64, 64, 64, 64, 64})
        , m_sections(
              *objects[1], u"SummarySections"_s, {u"SectionID"_s, u"SectionName"_s, u"SectionFooter"_s}, {0, 250, 250})
        , m_types(*objects[2],
              u"SummaryTypes"_s,
              {u"TypeID"_s, u"TypeName"_s, u"TypeDetails"_s, u"TypeFooter"_s},
              {0, 250, 64, 250})
    {
    }

    void Section(int id, const QString &name)
    {
        m_sections.SetNumber(0, id);
        m_sections.SetText(1, name);
        m_sections.SetText(2, QString());
        m_sections.AddRow();
    }

    // Adds one row for the block and one data row per line, in list order. The block's row holds
    // no section number, so type numbers must not repeat between sections. A block without lines
    // still gets its own row.
    void Block(int section,
        int type,
        const QString &name,
        const QString &details,
        const QString &footer,
        const CSummaryEntryList &lines)
    {
        // The Details section shifts the counts right of names longer than 40 characters, in steps
        // of 12.
        qsizetype indent = 0;
        if (section == SECTION_DETAILS) {
            qsizetype longest = 0;
            for (const CSummaryEntry &line : lines)
                longest = std::max(longest, line.name.size());
            // Rounds the excess up to a multiple of 12: a longest name of 41 to 52 characters
            // gives 12 spaces, and 53 gives 24.
            if (longest > 40)
                indent = (longest - 40 + 11) / 12 * 12;
        }
        const QString spaces(indent, u' ');
        m_types.SetNumber(0, type);
        m_types.SetText(1, name);
        // The block's total moves by the same spaces as the counts below it, which keeps them
        // aligned.
        m_types.SetText(2, spaces + details);
        m_types.SetText(3, footer);
        m_types.AddRow();
        for (const CSummaryEntry &line : lines) {
            m_data.SetNumber(0, 0);
            m_data.SetNumber(1, section);
            m_data.SetNumber(2, type);
            m_data.SetText(3, line.prefix);
            m_data.SetText(4, line.name);
            m_data.SetNumber(5, line.nameColor);
            m_data.SetText(6, spaces + line.details);
            m_data.SetNumber(7, line.detailsColor);
            m_data.AddRow();
        }
    }

private:
    CReportDataTable m_data;
    CReportDataTable m_sections;
    CReportDataTable m_types;
};

} // namespace

bool BuildSummaryTables(const SReportContext &context, CReportDataObject *const objects[3])
{
    CSummaryCounter counter(context);
    counter.Run();

    const QList<unsigned> &sections = context.filter->m_sections;
    // An empty section filter selects both sections; otherwise 0 selects the summary and 1 the
    // details.
    const bool summary = sections.isEmpty() || sections.contains(0u);
    const bool details = sections.isEmpty() || sections.contains(1u);
    const bool post = context.showPostAssessment;
    const QString footer = u"(risk levels are a function of risk scoring system)"_s;

    CSummaryWriter writer(objects);
    if (summary)
        writer.Section(SECTION_SUMMARY, u"Summary"_s);
    if (details)
        writer.Section(SECTION_DETAILS, u"Details"_s);

    if (summary) {
        CSummaryEntryList counts;
        if (counter.m_hasSubProcesses)
            counts.append(Entry(u"Total Sub-processes (machines)"_s, counter.m_subProcesses));
        counts.append(Entry(u"Total Users"_s, counter.m_users));
        counts.append(Entry(u"Total Tasks"_s, counter.m_tasks));
        counts.append(Entry(u"Total Hazards (Task-Hazard pairs)"_s, counter.m_hazards));
        writer.Block(SECTION_SUMMARY, 1, u"Item Counts"_s, QString(), QString(), counts);
        // Without the post-assessment setting blocks 2 and 4 are left out and the others keep
        // their numbers; block 3 then speaks of plain risks, as there is no second phase to tell
        // them from.
        if (post) {
            writer.Block(SECTION_SUMMARY,
                2,
                u"Residual Risks"_s,
                QString(),
                footer,
                LevelLines(counter, 2, u"Number of residual risks that are:"_s));
        }
        writer.Block(SECTION_SUMMARY,
            3,
            post ? u"Initial Risks"_s : u"Risks"_s,
            QString(),
            footer,
            LevelLines(counter, 1, post ? u"Number of initial risks that are:"_s : u"Number of risks that are:"_s));
        if (post)
            writer.Block(SECTION_SUMMARY, 4, u"Change in risk levels"_s, QString(), footer, ChangeLines(counter));
        CSummaryEntryList statuses;
        // Indexed by status, so the order must follow the status values and the last name belongs
        // to the extra slot.
        const QString names[] = {
            u"Complete"_s, u"On-going"_s, u"In-process"_s, u"TBD"_s, u"Action Item"_s, u"Unspecified"_s};
        for (int status = 0; status <= STATUS_COUNT; ++status)
            statuses.append(Entry(names[status], counter.m_statuses[status]));
        writer.Block(SECTION_SUMMARY, 5, u"Status"_s, QString(), QString(), statuses);
    }

    if (details) {
        if (counter.m_hasSubProcesses) {
            writer.Block(SECTION_DETAILS,
                10,
                u"Total Users"_s,
                QString::number(counter.m_users),
                QString(),
                counter.m_subProcessLines);
        }
        writer.Block(
            SECTION_DETAILS, 11, u"Total Tasks"_s, QString::number(counter.m_tasks), QString(), counter.m_userLines);
        writer.Block(SECTION_DETAILS,
            12,
            u"Total Hazards"_s,
            QString::number(counter.m_hazards),
            QString(),
            counter.m_taskLines);
    }
    // Zero counts are a valid summary, so an analysis without hazards is not reported as having no
    // records.
    return true;
}
