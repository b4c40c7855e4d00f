/*
 * Turns the lists of the open checklist into the rows of the list reports' data tables. The
 * builders collect names through Entries, SubEntries or FlatList, fill the cells of a row by
 * column number and send it with AddRow. Tables that belong together are joined by id columns,
 * while ReportID is 0 wherever it occurs. Each builder returns whether its main table received a
 * row, so false means there is nothing to list. All of them need context.checklist; the two-level
 * lists and the task list also read context.filter, and only the sub-process table accepts a null
 * context.analysis.
 */
#include "reports/ReportTables.h"

#include "core/records/AnalysisInfo.h"
#include "core/records/SubProcessInfo.h"
#include "core/services/ChecklistService.h"
#include "reports/NameIds.h"
#include "reports/ReportContext.h"
#include "reports/ReportDataObject.h"
#include "reports/ReportDataTable.h"
#include "reports/ReportRecords.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int LIST_SOLUTIONS = 4;
// Entries the user deleted from the open analysis carry the marker bit; the lists leave them out.
constexpr int UNMARKED_VALUE = -3;
// UNMARKED_VALUE is the complement of this mask: -3 has every bit set except the one worth 2, so
// -3 & 2 is 0. The two constants have to change together.
constexpr int MARKER_MASK = 2;

// Collects the top-level names of a list in the order the checklist yields them. The position
// variable is handed back on each call, so it has to live outside the loop and start at -1 for
// every new walk.
QStringList Entries(const IDynamicChecklist &checklist, int list)
{
    QStringList names;
    int position = -1;
    QString name;
    while (checklist.NextItemByMask(list, position, name, nullptr, UNMARKED_VALUE, MARKER_MASK, nullptr))
        names.append(name);
    return names;
}

// Walks like Entries, but one level down: item names the entry whose sub-entries are wanted. For
// tasks it is a composed key, see BuildTaskListTables.
QStringList SubEntries(const IDynamicChecklist &checklist, int list, const QString &item)
{
    QStringList names;
    int position = -1;
    QString name;
    while (checklist.GetNext(list, position, item, name, nullptr, UNMARKED_VALUE, MARKER_MASK, nullptr))
        names.append(name);
    return names;
}

// The users and sub-processes lists keep their names as sub-entries of one empty-named entry.
QStringList FlatList(const IDynamicChecklist &checklist, int list)
{
    return SubEntries(checklist, list, QString());
}

// "Categories" and the sub-entry table of a two-level list (hazards, risk reduction methods): a
// category's id is its position among all categories, whether or not the filter shows it.
bool BuildTwoLevelTables(const SReportContext &context,
    int list,
    CReportDataObject &categories,
    CReportDataObject &details,
    const QString &detailsLabel,
    const QStringList &detailColumns,
    const QList<int> &detailLengths)
{
    const IDynamicChecklist &checklist = *context.checklist;
    CReportDataTable categoryTable(categories, u"Categories"_s, {u"CategoryID"_s, u"Category"_s}, {0, 250});
    CReportDataTable detailTable(details, detailsLabel, detailColumns, detailLengths);
    // An empty choice means no filter, so every category is shown.
    const QStringList &chosen = context.filter->m_hazardCategories;
    const QStringList names = Entries(checklist, list);
    // The id is the loop index, taken before the filter is applied. With categories A, B and C and
    // only C chosen, the single category row gets id 2, and so do its details. Counting only the
    // rows shown would give it 0 and change ids with the filter.
    for (qsizetype id = 0; id < names.size(); ++id) {
        const QString &category = names[id];
        if (!chosen.isEmpty() && !chosen.contains(category))
            continue;
        categoryTable.SetNumber(0, double(id));
        categoryTable.SetText(1, category);
        categoryTable.AddRow();
        for (const QString &name : SubEntries(checklist, list, category)) {
            detailTable.SetNumber(0, 0);
            detailTable.SetNumber(1, double(id));
            detailTable.SetText(2, name);
            // Only a caller that passes a fourth column gets descriptions: the hazards table has
            // four columns, the solutions table three, so no attribute is looked up for solutions.
            // The string is declared inside the loop so that one entry's description cannot carry
            // over to the next.
            if (detailColumns.size() > 3) {
                QString description;
                checklist.GetSubItemAttribute(list, category, name, u"description"_s, description);
                detailTable.SetText(3, description);
            }
            detailTable.AddRow();
        }
    }
    // Categories alone do not count: if no category shown has a sub-entry, the result is false
    // although category rows were sent.
    return detailTable.GetRowsSent() > 0;
}

} // namespace

// Lists the hazard categories alone, without the category filter that BuildTwoLevelTables applies.
// The first column here is the ReportID, not a category id.
bool BuildCategoryTable(const SReportContext &context, CReportDataObject &object)
{
    CReportDataTable table(object, u"Categories"_s, {u"ReportID"_s, u"Category"_s}, {0, 250});
    for (const QString &name : Entries(*context.checklist, ChecklistLists::HAZARDS)) {
        table.SetNumber(0, 0);
        table.SetText(1, name);
        table.AddRow();
    }
    return table.GetRowsSent() > 0;
}

bool BuildHazardListTables(const SReportContext &context, CReportDataObject &categories, CReportDataObject &hazards)
{
    return BuildTwoLevelTables(context,
        ChecklistLists::HAZARDS,
        categories,
        hazards,
        u"Hazards"_s,
        {u"ReportID"_s, u"CategoryID"_s, u"Hazard"_s, u"Description"_s},
        {0, 0, 250, 250});
}

// Works as the hazard list does, on another list and without a description column.
bool BuildSolutionListTables(const SReportContext &context, CReportDataObject &categories, CReportDataObject &solutions)
{
    return BuildTwoLevelTables(context,
        LIST_SOLUTIONS,
        categories,
        solutions,
        u"Solutions"_s,
        {u"ReportID"_s, u"CategoryID"_s, u"Solution"_s},
        {0, 0, 250});
}

// Writes one user per row into User1 and leaves User2 and User3 as empty texts; the second object
// receives the heading for the first column.
bool BuildUserListTables(const SReportContext &context, CReportDataObject &users, CReportDataObject &columns)
{
    CReportDataTable userTable(
        users, u"Users"_s, {u"ReportID"_s, u"User1"_s, u"User2"_s, u"User3"_s}, {0, 250, 250, 250});
    for (const QString &name : FlatList(*context.checklist, ChecklistLists::USERS)) {
        userTable.SetNumber(0, 0);
        userTable.SetText(1, name);
        userTable.SetText(2, QString());
        userTable.SetText(3, QString());
        userTable.AddRow();
    }
    CReportDataTable columnTable(
        columns, u"Columns"_s, {u"ReportID"_s, u"Column1"_s, u"Column2"_s, u"Column3"_s}, {0, 128, 128, 128});
    columnTable.SetNumber(0, 0);
    columnTable.SetText(1, u"User"_s);
    columnTable.AddRow();
    // The heading row is sent even for an empty list, so only the user rows can tell whether there
    // is anything to print.
    return userTable.GetRowsSent() > 0;
}

// The four objects are taken by position: main rows, product types, users, tasks. A main row holds
// only ids; the names go into the other three tables, which is why users and tasks are written
// last, once every id has been given out.
bool BuildTaskListTables(const SReportContext &context, CReportDataObject *const objects[4])
{
    const IDynamicChecklist &checklist = *context.checklist;
    CReportDataTable main(*objects[0], u"TaskMain"_s, {u"ReportID"_s, u"ProductTypeID"_s, u"UserID"_s, u"TaskID"_s});
    CReportDataTable productType(*objects[1], u"ProductType"_s, {u"ProductTypeID"_s, u"ProductType"_s}, {0, 250});
    // The single product type has id 0, the value every main row puts into its ProductTypeID
    // column.
    productType.SetNumber(0, 0);
    productType.SetText(1, u"Product/Process"_s);
    productType.AddRow();

    CNameIds users;
    CNameIds tasks;
    const QStringList &chosen = context.filter->m_users;
    const QString firstName = checklist.GetFirstName();
    for (const QString &user : FlatList(checklist, ChecklistLists::USERS)) {
        if (!chosen.isEmpty() && !chosen.contains(user))
            continue;
        // The id is given before the tasks are read, so a chosen user without tasks still appears
        // in the Users table but has no main row.
        const int userId = users.IdOf(user);
        // A user's tasks are stored under the user name, a backslash and the checklist's first
        // name; a different separator would find no entry.
        for (const QString &task : SubEntries(checklist, ChecklistLists::TASKS, user + u'\\' + firstName)) {
            main.SetNumber(0, 0);
            main.SetNumber(1, 0);
            main.SetNumber(2, userId);
            // A task shared by users keeps one id. If the first two users both have only the task
            // Weld, the main rows pair user 1 with task 1 and user 2 with task 1, and Tasks lists
            // Weld once.
            main.SetNumber(3, tasks.IdOf(task));
            main.AddRow();
        }
    }

    auto fill = [](CReportDataObject &object,
                    const QString &label,
                    const QString &id,
                    const QString &column,
                    const QStringList &names) {
        CReportDataTable table(object, label, {id, column}, {0, 250});
        for (qsizetype i = 0; i < names.size(); ++i) {
            // Must reproduce the ids CNameIds gave out: its default first id is 1, so the name at
            // index 0 is written as 1. Another first id there would need the same offset here.
            table.SetNumber(0, double(i + 1));
            table.SetText(1, names[i]);
            table.AddRow();
        }
    };
    fill(*objects[2], u"Users"_s, u"UserID"_s, u"User"_s, users.Names());
    fill(*objects[3], u"Tasks"_s, u"TaskID"_s, u"Task"_s, tasks.Names());
    return main.GetRowsSent() > 0;
}

// Has two sources: for report category 3 the checklist's own list of sub-processes, otherwise the
// sub-processes contained in the open analysis, with their type, values and completion. The
// details text comes from the checklist by name in both cases.
bool BuildSubProcessTable(const SReportContext &context, CReportDataObject &object)
{
    const IDynamicChecklist &checklist = *context.checklist;
    const QStringList columns{
        u"ReportID"_s, u"SubProc"_s, u"Details"_s, u"Reserved1"_s, u"Reserved2"_s, u"Reserved3"_s, u"Reserved4"_s};
    CReportDataTable table(object, u"SubProcs"_s, columns, {0, 250, 250, 250, 250, 250, 250});
    auto details = [&checklist](const QString &name) {
        QString text;
        // The empty item name addresses the same entry that FlatList reads its names from.
        checklist.GetSubItemAttribute(ChecklistLists::SUB_PROCESSES, QString(), name, u"Details"_s, text);
        return text;
    };

    if (context.category == 3) {
        for (const QString &name : FlatList(checklist, ChecklistLists::SUB_PROCESSES)) {
            table.SetNumber(0, 0);
            table.SetText(1, name);
            table.SetText(2, details(name));
            table.AddRow();
        }
        return table.GetRowsSent() > 0;
    }

    // Without an analysis, or with one that is not a process, no row is sent and the function
    // returns false.
    if (context.analysis && context.analysis->IsProcess()) {
        const CQVChildArray &children = context.analysis->GetChildren();
        for (int k = 0; k < children.GetSize(); ++k) {
            // The children are not all assumed to be sub-processes: the cast yields null for
            // another type or a null entry, and the loop passes over it.
            const auto *subProcess = dynamic_cast<const CSubProcessInfo *>(children.GetAt(k));
            if (!subProcess)
                continue;
            const CSubProcessData &data = subProcess->GetData();
            table.SetNumber(0, 0);
            table.SetText(1, subProcess->GetName());
            table.SetText(2, details(subProcess->GetName()));
            QString type;
            GetSubProcessTypeName(data.GetType(), type);
            table.SetText(3, type);
            QString value1;
            QString value2;
            data.FormatAnalysisValueFixed(1, value1);
            data.FormatAnalysisValueFixed(2, value2);
            table.SetText(4, value1);
            table.SetText(5, value2);
            QString completion;
            data.FormatCompletion(completion);
            table.SetText(6, completion);
            table.AddRow();
        }
    }
    return table.GetRowsSent() > 0;
}
