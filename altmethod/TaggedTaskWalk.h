#pragma once

#include <QList>
#include <QStringList>

class CAnalysisInfo;
class CQVInfo;
class CTaskInfo;

// A task tagged for the alternative method on the Identify Hazards page, with the items above it.
struct STaggedTask
{
    CTaskInfo *task = nullptr;
    CQVInfo *user = nullptr;
    CQVInfo *subProcess = nullptr; // null outside a process analysis
};

// The tagged tasks in the order the analysis shows them: for a process analysis each sub-process, each
// of its users and each of their tasks; otherwise each user and each of its tasks.
QList<STaggedTask> WalkTaggedTasks(const CAnalysisInfo &analysis);
