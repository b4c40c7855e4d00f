/*
 * Collects the selected tasks of an analysis, each with its user and, in a process analysis, its
 * sub-process. WalkTaggedTasks picks the level where users are found, and the two helpers append
 * to one shared list, so the result keeps the order of the children.
 */
#include "altmethod/TaggedTaskWalk.h"

#include "core/records/AnalysisInfo.h"
#include "core/records/QVChildArray.h"
#include "core/records/SubProcessInfo.h"
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"

namespace {

void AddTaggedTasksOfUser(CQVInfo &user, CQVInfo *subProcess, QList<STaggedTask> &tasks)
{
    const CQVChildArray &children = user.GetChildren();
    for (int k = 0; k < children.GetSize(); ++k) {
        // Children of another type give null from the cast and are skipped.
        auto *task = dynamic_cast<CTaskInfo *>(children.GetAt(k));
        if (task && task->GetSelected() != 0)
            tasks.append({task, &user, subProcess});
    }
}

void AddTaggedTasksOfUsers(const CQVInfo &parent, CQVInfo *subProcess, QList<STaggedTask> &tasks)
{
    const CQVChildArray &children = parent.GetChildren();
    for (int k = 0; k < children.GetSize(); ++k) {
        if (auto *user = dynamic_cast<CUserInfo *>(children.GetAt(k)))
            AddTaggedTasksOfUser(*user, subProcess, tasks);
    }
}

} // namespace

QList<STaggedTask> WalkTaggedTasks(const CAnalysisInfo &analysis)
{
    QList<STaggedTask> tasks;
    if (!analysis.IsProcess()) {
        // Outside a process analysis the users hang directly under the analysis, so it serves as
        // the parent itself.
        AddTaggedTasksOfUsers(analysis, nullptr, tasks);
        return tasks;
    }
    const CQVChildArray &children = analysis.GetChildren();
    for (int k = 0; k < children.GetSize(); ++k) {
        if (auto *subProcess = dynamic_cast<CSubProcessInfo *>(children.GetAt(k)))
            AddTaggedTasksOfUsers(*subProcess, subProcess, tasks);
    }
    return tasks;
}
