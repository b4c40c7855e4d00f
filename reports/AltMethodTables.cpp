/*
 * Fills two report tables from the CAltMethodInfo of an analysis: AMMain, a single wide row, and
 * AMTasksMain, one row per task. For AMMain, AMColumns lays out the columns, Letters and
 * SequentialLetters pack groups of check values into short strings, and the texts go beside them.
 * AMTasksMain takes its tasks from a stored list or from the tree of the analysis. With a null
 * analysis the first table still gets its row, made from default values, while the second gets
 * none.
 */
#include "reports/ReportTables.h"

#include "core/records/AltMethodInfo.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/TaskInfo.h"
#include "reports/ReportContext.h"
#include "reports/ReportDataObject.h"
#include "reports/ReportDataTable.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QStringList kLetterColumns{u"FeasData"_s,
    u"JustData"_s,
    u"RAData"_s,
    u"CSData"_s,
    u"CSEvalData"_s,
    u"TamperData"_s,
    u"FaultData"_s,
    u"ExclData"_s,
    u"IBPData"_s,
    u"ProgramData"_s,
    u"ReviewData"_s,
    u"TechFData"_s};

const QStringList kStringColumns{u"FeasString1"_s,
    u"JustString1"_s,
    u"JustString2"_s,
    u"JustString3"_s,
    u"JustString4"_s,
    u"RAString1"_s,
    u"CSString1"_s,
    u"CSEvalString1"_s,
    u"CSEvalString2"_s,
    u"TamperString1"_s,
    u"FaultString1"_s,
    u"ExclString1"_s,
    u"ExclString2"_s,
    u"IBPString1"_s,
    u"IBPString2"_s,
    u"ProgramString1"_s,
    u"ReviewString1"_s,
    u"ReviewString2"_s,
    u"TechFString1"_s};

// The two lists run in parallel, so a column and its length have to be added together. The result
// is 83 columns: ReportID, 12 of letters, 19 of strings, 30 for tasks, TaskMore and 20 reserved
// ones.
void AMColumns(QStringList &columns, QList<int> &lengths)
{
    columns = {u"ReportID"_s};
    lengths = {0};
    for (const QString &name : kLetterColumns) {
        columns << name;
        lengths << 32;
    }
    for (const QString &name : kStringColumns) {
        columns << name;
        lengths << 250;
    }
    // These 30 columns and TaskMore have to stay adjacent and in front of the reserved ones, since
    // BuildAltMethodTable picks them as one run of 31.
    for (int n = 1; n <= 10; ++n) {
        const QString number = QString::number(n);
        columns << u"TaskSub"_s + number << u"TaskUser"_s + number << u"TaskTask"_s + number;
        lengths << 250 << 250 << 250;
    }
    columns << u"TaskMore"_s;
    lengths << 32;
    for (int n = 1; n <= 20; ++n) {
        columns << u"ReservedData"_s + QString::number(n);
        lengths << 250;
    }
}

// One letter per checked value, in letter order: letter i stands for the 1-based check value
// values[i] ("a" for values[0]...); 0 skips a letter.
template <size_t N>
QString Letters(const std::array<qint32, N> &checks, std::initializer_list<int> values)
{
    QString text;
    char16_t letter = u'a';
    for (int value : values) {
        if (value > 0 && size_t(value) <= N && checks[size_t(value - 1)] != 0)
            text += QChar(letter);
        // Advances for skipped and unchecked values too, so a letter belongs to a position in
        // values: {1, 0, 3} with checks 1 to 3 set gives "ac".
        ++letter;
    }
    return text;
}

// The letter follows the index directly: set checks at indexes 0 and 2 give "ac", and no set check
// gives an empty string.
template <size_t N>
QString SequentialLetters(const std::array<qint32, N> &checks)
{
    QString text;
    for (size_t i = 0; i < N; ++i) {
        if (checks[i] != 0)
            text += QChar(char16_t(u'a' + i));
    }
    return text;
}

QString ControlSystemNames(const CAnalysisInfo &analysis)
{
    QStringList names;
    // Names come in the order of the ids; an id without a record is left out, so the list can be
    // shorter than the ids or empty.
    for (quint32 id : analysis.GetAltMethod().ControlSystemIds) {
        if (const CCSAInfo *record = analysis.GetControlSystems().FindById(qint32(id)))
            names.append(record->GetName());
    }
    return names.join(u", "_s);
}

} // namespace

bool BuildAltMethodTable(const SReportContext &context, CReportDataObject &object)
{
    QStringList columns;
    QList<int> lengths;
    AMColumns(columns, lengths);
    CReportDataTable table(object, u"AMMain"_s, columns, lengths);
    table.SetNumber(0, 0);
    // TaskSub1 is at index 32, so 31 columns reach up to TaskMore at index 62. Each gets its own
    // name as its text.
    for (const QString &name : columns.mid(columns.indexOf(u"TaskSub1"_s), 31))
        table.SetText(name, name);
    // ReservedData1 to ReservedData11 are left out because they get values further down.
    for (int n = 12; n <= 20; ++n)
        table.SetText(u"ReservedData"_s + QString::number(n), u"ReservedData"_s + QString::number(n));

    // Stands in when there is no analysis, so that the code below can read am without checking
    // each time.
    const CAltMethodInfo empty;
    const CAltMethodInfo &am = context.analysis ? context.analysis->GetAltMethod() : empty;
    table.SetText(u"FeasData"_s, SequentialLetters(am.Feasibility));
    // Checks 3 to 13 come first as a to k, then 1 and 2 as l and m: checks 1 and 3 together give
    // "al".
    table.SetText(u"JustData"_s, Letters(am.Justification, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 2, 14, 15}));
    // The flag supplies the leading a or b, and the two zeros keep those letters from being used
    // again: a separate assessment with checks 1 and 3 gives "bce".
    table.SetText(
        u"RAData"_s, (am.RiskAssessmentSeparate ? u"b"_s : u"a"_s) + Letters(am.RiskAssessment, {0, 0, 1, 2, 3, 4}));
    table.SetText(u"CSData"_s,
        (am.ControlSystemSeparate ? u"b"_s : u"a"_s) + (am.ControlSystemAssessmentAttached ? u"c"_s : QString()));
    // The last two change places: check 8 gives g and check 7 gives h.
    table.SetText(u"CSEvalData"_s, Letters(am.Evaluation, {1, 2, 3, 4, 5, 6, 8, 7}));
    table.SetText(u"TamperData"_s, SequentialLetters(am.Tamper));
    table.SetText(u"FaultData"_s, SequentialLetters(am.FaultAnnunciation));
    // Checks 2, 4 and 7 are not sent, but the zeros hold their places, so check 3 is still c and
    // check 8 still h.
    table.SetText(u"ExclData"_s, Letters(am.Exclusivity, {1, 0, 3, 0, 5, 6, 0, 8}));
    table.SetText(u"IBPData"_s, SequentialLetters(am.BestPractice));
    table.SetText(u"ProgramData"_s, SequentialLetters(am.Program));
    QString review;
    if (am.ReviewedByQualifiedPerson)
        review += u'a';
    // The attachment counts only together with the reviewer: without the first flag neither a nor
    // b appears.
    if (am.ReviewedByQualifiedPerson && am.QualificationsAttached)
        review += u'b';
    if (am.SeveralPersonsInvolved)
        review += u'c';
    if (am.ReviewOther)
        review += u'd';
    table.SetText(u"ReviewData"_s, review);
    table.SetText(u"TechFData"_s, SequentialLetters(am.TechnicalFile));
    table.SetText(u"ReservedData7"_s, SequentialLetters(am.FunctionalSafety));
    table.SetText(u"ReservedData10"_s, SequentialLetters(am.Procedures));

    // Array positions and column numbers do not run alike: FeasString1 takes element 2, while
    // elements 0 and 1 go to reserved columns. TamperString1 and ExclString2 are paired in the
    // same uneven way, so the pairs cannot be turned into a loop over the index.
    table.SetText(u"FeasString1"_s, am.FeasibilityText[2]);
    table.SetText(u"ReservedData2"_s, am.FeasibilityText[0]);
    table.SetText(u"ReservedData3"_s, am.FeasibilityText[1]);
    for (int n = 0; n < 4; ++n)
        table.SetText(u"JustString"_s + QString::number(n + 1), am.JustificationText[size_t(n)]);
    table.SetText(u"RAString1"_s, am.RiskAssessmentLocation);
    table.SetText(u"CSString1"_s, am.ControlSystemLocation);
    table.SetText(u"ReservedData1"_s, context.analysis ? ControlSystemNames(*context.analysis) : QString());
    QString explanation = am.EvaluationExplanation;
    // Keeps the text within 64 characters: 64 stay whole, while 65 become the first 61 and three
    // dots.
    if (explanation.size() > 64)
        explanation = explanation.left(61) + u"..."_s;
    table.SetText(u"CSEvalString1"_s, explanation);
    table.SetText(u"CSEvalString2"_s, am.EvaluationComponents);
    table.SetText(u"TamperString1"_s, am.TamperText[1]);
    table.SetText(u"ReservedData5"_s, am.TamperText[0]);
    table.SetText(u"FaultString1"_s, am.FaultAnnunciationText);
    table.SetText(u"ExclString1"_s, am.ExclusivityText[0]);
    table.SetText(u"ReservedData6"_s, am.ExclusivityText[1]);
    table.SetText(u"ExclString2"_s, am.ExclusivityText[2]);
    table.SetText(u"IBPString1"_s, am.BestPracticeText[0]);
    table.SetText(u"IBPString2"_s, am.BestPracticeText[1]);
    table.SetText(u"ProgramString1"_s, am.ProgramText[0]);
    table.SetText(u"ReservedData4"_s, am.ProgramText[1]);
    table.SetText(u"ReviewString1"_s, am.QualifiedPerson);
    table.SetText(u"ReviewString2"_s, am.ReviewOtherText);
    table.SetText(u"TechFString1"_s, am.TechnicalFileOtherText);
    table.SetText(u"ReservedData8"_s, am.FunctionalSafetyText);
    table.SetText(u"ReservedData11"_s, am.ProceduresText);
    table.SetText(u"ReservedData9"_s, am.ContentDescription);
    table.AddRow();
    return true;
}

bool BuildAltMethodTasksTable(const SReportContext &context, CReportDataObject &object)
{
    CReportDataTable table(
        object, u"AMTasksMain"_s, {u"ReportID"_s, u"Subprocess"_s, u"User"_s, u"Task"_s}, {0, 250, 250, 250});
    const CAnalysisInfo *analysis = context.analysis;
    if (!analysis)
        return true;
    // The indexes 1 to 3 follow the column list given to the table above and have to change with
    // it.
    auto send = [&table](const QString &subProcess, const QString &user, const QString &task) {
        table.SetNumber(0, 0);
        table.SetText(1, subProcess);
        table.SetText(2, user);
        table.SetText(3, task);
        table.AddRow();
    };
    const CAltMethodInfo &am = analysis->GetAltMethod();
    // A manual selection uses the stored list alone; the selected flags in the tree are not looked
    // at.
    if (am.ManualTaskSelection) {
        for (const auto &task : am.Tasks)
            send(task->SubProcess, task->User, task->Task);
        return true;
    }
    auto walkUsers = [&send](const CQVInfo &level, const QString &subProcess) {
        const CQVChildArray &users = level.GetChildren();
        for (int u = 0; u < users.GetSize(); ++u) {
            const CQVInfo *user = users.GetAt(u);
            if (!user)
                continue;
            const CQVChildArray &tasks = user->GetChildren();
            for (int t = 0; t < tasks.GetSize(); ++t) {
                // The cast gives null for a child that is not a task, and such a child is skipped
                // like an unselected one.
                const auto *task = dynamic_cast<const CTaskInfo *>(tasks.GetAt(t));
                if (task && task->GetSelected() != 0)
                    send(subProcess, user->GetName(), task->GetName());
            }
        }
    };
    const CQVChildArray &children = analysis->GetChildren();
    // In a process the children are subprocesses with the users below them; otherwise the users
    // hang directly under the analysis and the Subprocess text is empty.
    if (analysis->IsProcess()) {
        for (int k = 0; k < children.GetSize(); ++k) {
            if (const CQVInfo *subProcess = children.GetAt(k))
                walkUsers(*subProcess, subProcess->GetName());
        }
    } else {
        walkUsers(*analysis, QString());
    }
    return true;
}
