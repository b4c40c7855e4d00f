#pragma once

#include <QList>
#include <QString>

class CAltMethodInfo;
class CAMTaskInfo;
class CAnalysisInfo;
class CTaskInfo;

// One row of the alternative method's list of tasks.
struct SAltTaskRow
{
    QString task;
    QString subProcess;
    QString user;
    int image = 0; // in the task images: the tagged task's tree image, 2 for a hand-made entry
    CTaskInfo *tagged = nullptr; // the task of the analysis, without Manual Task Selection
    CAMTaskInfo *entry = nullptr; // the hand-made entry, with Manual Task Selection
};

// The rows of the List of Tasks topic: the hand-made entries in their order while Manual Task
// Selection is set, else the tasks tagged in the analysis in the order it shows them. The hand-made
// entries stay in the record whichever list is shown.
QList<SAltTaskRow> BuildAltTaskRows(const CAnalysisInfo &analysis);

// Edits of the hand-made list. Rows are positions in it; a row that does not exist changes nothing.
namespace AltTaskList {

// The longest task, user and sub-process text an entry takes.
constexpr qsizetype MAX_TEXT_LENGTH = 128;

// Appends an entry; returns its row.
int Add(CAltMethodInfo &method, const QString &task, const QString &user, const QString &subProcess);
bool Replace(CAltMethodInfo &method, int row, const QString &task, const QString &user, const QString &subProcess);
bool Remove(CAltMethodInfo &method, int row);
// Moves the entry one place towards the start (up) or the end; returns its new row, or -1 when it is
// already first (last) and nothing moved.
int Move(CAltMethodInfo &method, int row, bool up);

} // namespace AltTaskList
