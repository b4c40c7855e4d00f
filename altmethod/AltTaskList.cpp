/*
 * Supplies the rows of the task list from one of two sources and edits the hand-made one. The edit
 * functions work on the record's Tasks whether or not manual selection is on. Rows point at the
 * tasks and entries themselves, so they must be built again after an entry is removed.
 */
#include "altmethod/AltTaskList.h"

#include <utility>

#include "altmethod/TaggedTaskWalk.h"
#include "core/records/AltMethodInfo.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/IdKeyedArray.h"
#include "core/records/TaskInfo.h"

namespace {

// The image of a hand-made entry in the task images.
constexpr int ENTRY_IMAGE = 2;

bool IsRow(const CAltMethodInfo &method, int row)
{
    // Move passes its target here as well, so -1 and the size itself must both be refused.
    return row >= 0 && size_t(row) < method.Tasks.size();
}

} // namespace

QList<SAltTaskRow> BuildAltTaskRows(const CAnalysisInfo &analysis)
{
    QList<SAltTaskRow> rows;
    const CAltMethodInfo &method = analysis.GetAltMethod();
    if (method.ManualTaskSelection != 0) {
        // A row takes the sub-process before the user, while CAMTaskInfo and the edit functions
        // take the user first. All are strings, so a mix-up would still compile.
        for (const auto &entry : method.Tasks)
            rows.append({entry->Task, entry->SubProcess, entry->User, ENTRY_IMAGE, nullptr, entry.get()});
        return rows;
    }
    for (const STaggedTask &tagged : WalkTaggedTasks(analysis)) {
        rows.append({tagged.task->GetName(),
            tagged.subProcess ? tagged.subProcess->GetName() : QString(),
            tagged.user->GetName(),
            tagged.task->GetTreeImage(),
            tagged.task,
            nullptr});
    }
    return rows;
}

namespace AltTaskList {

int Add(CAltMethodInfo &method, const QString &task, const QString &user, const QString &subProcess)
{
    method.Tasks.push_back(std::make_unique<CAMTaskInfo>(
        task.left(MAX_TEXT_LENGTH), user.left(MAX_TEXT_LENGTH), subProcess.left(MAX_TEXT_LENGTH)));
    return int(method.Tasks.size()) - 1;
}

bool Replace(CAltMethodInfo &method, int row, const QString &task, const QString &user, const QString &subProcess)
{
    if (!IsRow(method, row))
        return false;
    CAMTaskInfo &entry = *method.Tasks[size_t(row)];
    entry.Task = task.left(MAX_TEXT_LENGTH);
    entry.User = user.left(MAX_TEXT_LENGTH);
    entry.SubProcess = subProcess.left(MAX_TEXT_LENGTH);
    return true;
}

bool Remove(CAltMethodInfo &method, int row)
{
    // The row check must stay on the left: it keeps Tasks from being indexed with a row that does
    // not exist.
    return IsRow(method, row) && RemoveAndDeleteObject(method.Tasks, method.Tasks[size_t(row)].get());
}

int Move(CAltMethodInfo &method, int row, bool up)
{
    const int target = up ? row - 1 : row + 1;
    if (!IsRow(method, row) || !IsRow(method, target))
        return -1;
    // Only the owning pointers change places. The entries stay where they are in memory, so
    // pointers to them remain valid.
    std::swap(method.Tasks[size_t(row)], method.Tasks[size_t(target)]);
    return target;
}

} // namespace AltTaskList
