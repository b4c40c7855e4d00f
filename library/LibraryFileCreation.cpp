/*
 * Writes a checklist file with its description and, when a source checklist is named, fills it
 * with the source's unmarked entries. CreateChecklistFile resolves both names, writes the
 * description, loads both checklists and hands them to Seed, which works list by list through
 * CopyEntries and CopyCategories. The seeding happens on the loaded checklists, and the final Save
 * brings it to the file.
 */
#include "library/LibraryFileCreation.h"

#include "library/DynamicChecklist.h"
#include "library/LibraryPaths.h"
#include "library/SingleLineValue.h"
#include "platform/profile/Profile.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int LIBRARY_MODE = 3;
// Unmarked entries, temporary or not: (flags & 2) == (-3 & 2).
constexpr int UNMARKED_VALUE = -3;
// In -3 only the bit of value 2 is clear, so the comparison asks for that bit to be 0 and ignores
// the others.
constexpr int UNMARKED_MASK = ChecklistFlags::MARKED;

// A name typed by the user is a file of the library folder; code passes whole paths.
QString ResolveChecklist(const QString &nameOrPath)
{
    // Either separator makes it a path: "Press" goes through GetChecklistPath, while
    // "/tmp/Press.qvd" is returned as it stands.
    if (nameOrPath.contains(u'/') || nameOrPath.contains(u'\\'))
        return nameOrPath;
    return GetChecklistPath(nameOrPath);
}

// Copies the unmarked sub-items of the source's item into the target's item of targetName, which is
// added when missing; with attribute set, that attribute goes along.
void CopyEntries(const CDynamicChecklist &source,
    CDynamicChecklist &target,
    int list,
    const QString &sourceItem,
    const QString &targetItem,
    const QString &attribute = QString())
{
    if (source.FindItem(list, sourceItem) < 0)
        return;
    // Added before the loop, so a category whose sub-items are all marked still arrives, without
    // entries.
    target.AddItem(list, targetItem, false);
    int index = -1;
    QString name;
    while (source.GetNext(list, index, sourceItem, name, nullptr, UNMARKED_VALUE, UNMARKED_MASK, nullptr)) {
        target.AddSubItem(list, targetItem, name, false);
        QString value;
        if (!attribute.isEmpty() && source.GetSubItemAttribute(list, sourceItem, name, attribute, value))
            target.SetSubItemAttribute(list, targetItem, name, attribute, value);
    }
}

void CopyCategories(const CDynamicChecklist &source, CDynamicChecklist &target, int list, const QString &attribute)
{
    int index = -1;
    QString category;
    while (source.NextItemByMask(list, index, category, nullptr, UNMARKED_VALUE, UNMARKED_MASK, nullptr))
        CopyEntries(source, target, list, category, category, attribute);
}

void Seed(const CDynamicChecklist &source, CDynamicChecklist &target, const SChecklistSeed &seed)
{
    using namespace ChecklistLists;
    if (seed.subProcesses)
        CopyEntries(source, target, SUB_PROCESSES, QString(), QString());
    if (seed.users) {
        CopyEntries(source, target, USERS, QString(), QString());
        int index = -1;
        QString user;
        // A user's own tasks sit under the item "user\section". The section name is asked of each
        // checklist separately, as the two may differ. Without seed.tasks the loop ends before its
        // first step.
        while (seed.tasks
            && source.GetNext(USERS, index, QString(), user, nullptr, UNMARKED_VALUE, UNMARKED_MASK, nullptr)) {
            CopyEntries(source,
                target,
                TASKS,
                user + u'\\' + source.GetTaskSectionName(),
                user + u'\\' + target.GetTaskSectionName());
        }
    }
    if (seed.tasks)
        CopyEntries(source, target, TASKS, QString(), QString());
    if (seed.hazards)
        CopyCategories(source, target, HAZARDS, u"description"_s);
    if (seed.riskReduction)
        CopyCategories(source, target, RISK_REDUCTION, QString());
}

} // namespace

bool CreateChecklistFile(const QString &nameOrPath,
    const QString &description,
    const QString &source,
    const SChecklistSeed &seed,
    QString *reason)
{
    const QString path = ResolveChecklist(nameOrPath);
    if (path.isEmpty()) {
        if (reason)
            *reason = u"The checklist name is not a plain file name."_s;
        return false;
    }
    // Written before anything is loaded: a file that cannot be written ends the call here, and the
    // later Load of the same path finds the description in place.
    if (!WriteProfileString(path, u"General"_s, u"Description"_s, SingleLineValue(description), reason))
        return false;
    if (source.isEmpty())
        return true;

    CDynamicChecklist from;
    from.Load(LIBRARY_MODE, ResolveChecklist(source));
    CDynamicChecklist created;
    created.Load(LIBRARY_MODE, path);
    Seed(from, created, seed);
    return created.Save(reason);
}
