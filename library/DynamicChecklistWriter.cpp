// Writing the changed lists back to the .qvd file.
#include "library/DynamicChecklist.h"

#include <QSet>

#include "library/ChecklistNames.h"
#include "library/SingleLineValue.h"
#include "platform/profile/ProfileFile.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Merges the changed lists into the checklist file and leaves its other sections alone. Save reads
// the file afresh, WriteLists replaces the sections of each list marked as changed, and only when
// all of that has succeeded is the file written and the change marks cleared. Entries flagged
// TEMPORARY are left out and the others are numbered from 1 without gaps. The line formats must
// stay in step with the reader, which parses what is written here.
constexpr quint8 TEMPORARY = ChecklistFlags::TEMPORARY;

// Only the value passes through SingleLineValue; key K, number 3 and value "Weld" give "K3=Weld".
QString Line(const QString &key, int number, const QString &value)
{
    return key + QString::number(number) + u'=' + SingleLineValue(value);
}

// The section with exactly these lines; no lines removes it. An existing section keeps its place in the
// file, so that a save changes only what changed.
bool ReplaceSection(CProfileFile &file, const QString &section, const QStringList &lines, QString *reason)
{
    if (lines.isEmpty()) {
        file.DeleteSection(SingleLineValue(section));
        return true;
    }
    return file.WriteSection(SingleLineValue(section), lines, reason);
}

} // namespace

// Returns true without touching the file when nothing is loaded or changed. On failure the change
// marks and m_deleteSecurity stay set, so a later call tries again; Load relies on the false
// result to keep the lists instead of rereading them.
bool CDynamicChecklist::Save(QString *reason)
{
    if (m_mode == 0 || m_changedLists == 0)
        return true;
    if (m_filePath.isEmpty()) {
        if (reason)
            *reason = u"The checklist has no file to be saved to."_s;
        return false;
    }
    CProfileFile file;
    // Starting from the file's present content preserves the sections that aren't rewritten. A
    // file that can't be read ends the save here, before anything could overwrite it.
    if (!file.Load(m_filePath, reason))
        return false;
    if (m_deleteSecurity)
        file.DeleteSection(u"Security"_s);
    if (!WriteLists(file, reason) || !file.Save(reason))
        return false;
    // Later saves must also delete what this one wrote beyond the categories the load met.
    for (int list = 0; list < ChecklistLists::COUNT; ++list) {
        // The end is one above the highest number in use, as in the reader. If the load met 2
        // categories (end 3) and 5 are saved now, it becomes 6. Count includes temporary
        // categories, so the end may be too high but not too low. This has to run before
        // ClearChangeBit, while the changed lists can still be told apart.
        if (IsListChanged(list) && m_lists[size_t(list)].Count() > 0)
            m_categoryEnd[size_t(list)] = qMax(m_categoryEnd[size_t(list)], m_lists[size_t(list)].Count() + 1);
    }
    m_deleteSecurity = false;
    m_saveTime = QDateTime::currentDateTime();
    ClearChangeBit(-1);
    BumpChecklistGeneration();
    return true;
}

// Nothing reads opportunities, so an empty list says nothing about the file's: only a list filled in
// this run (or written by an earlier save of it) replaces them.
bool CDynamicChecklist::WritesOpportunities() const
{
    // Save raises the end above 0 once it has written opportunities, so a list emptied afterwards
    // still gets here and has its old sections deleted.
    return IsListChanged(ChecklistLists::OPPORTUNITIES)
        && (m_lists[ChecklistLists::OPPORTUNITIES].Count() > 0 || m_categoryEnd[ChecklistLists::OPPORTUNITIES] > 0);
}

// The number advances only for permanent entries: A, a temporary B and C become numbers 1 and 2.
// The reader gives up a run after more than five missing numbers, and looks at number 1 alone to
// decide whether a user has tasks of their own, so the numbering mustn't keep the gaps.
QStringList CDynamicChecklist::PlainLines(const CChecklistItem &item, const QString &key) const
{
    QStringList lines;
    int number = 0;
    for (int i = 0; i < item.SubItems().Count(); ++i) {
        const CChecklistSubItem &sub = item.SubItems().At(i);
        if (!(sub.GetFlags() & TEMPORARY))
            lines.append(Line(key, ++number, sub.GetName()));
    }
    return lines;
}

// Stops at the first section that can't be written and returns false; Save then doesn't write the
// file.
bool CDynamicChecklist::WriteLists(CProfileFile &file, QString *reason) const
{
    using namespace ChecklistLists;
    const SChecklistNames &names = GetChecklistNames();
    if (IsListChanged(USERS)) {
        const CChecklistItem *users = Item(USERS, QString());
        if (!ReplaceSection(file, m_sections.users, users ? PlainLines(*users, names.user) : QStringList(), reason))
            return false;
    }
    if (IsListChanged(TASKS) && !WriteTasks(file, reason))
        return false;
    // Load reads sub-processes in mode 3 only. In another mode the list says nothing about the
    // file, and writing it could remove the section.
    if (IsListChanged(SUB_PROCESSES) && m_mode == 3) {
        QStringList lines;
        const int holder = FindItem(SUB_PROCESSES, QString());
        for (int i = 0, number = 0; holder >= 0 && i < m_lists[SUB_PROCESSES].At(holder).SubItems().Count(); ++i) {
            if (!(m_lists[SUB_PROCESSES].At(holder).SubItems().At(i).GetFlags() & TEMPORARY))
                lines.append(Line(names.subProcess, ++number, FormatSubItemValue(SUB_PROCESSES, holder, i)));
        }
        // Robots of older files stay where they are: the next load prefers the sub-processes.
        if (!ReplaceSection(file, m_sections.subProcesses, lines, reason))
            return false;
    }
    // The && chain ends at the first failure. Hazards are the one list here written with
    // attributes; the other three store bare names.
    return (!IsListChanged(HAZARDS) || WriteCategories(file, HAZARDS, names.hazardCategory, names.hazard, true, reason))
        && (!IsListChanged(RISK_REDUCTION)
            || WriteCategories(file, RISK_REDUCTION, names.solutionCategory, names.solution, false, reason))
        && (!IsListChanged(SAFETY_FUNCTIONS)
            || WriteCategories(
                file, SAFETY_FUNCTIONS, names.safetyFunctionCategory, names.safetyFunction, false, reason))
        && (!WritesOpportunities()
            || WriteCategories(file, OPPORTUNITIES, names.opportunityCategory, names.opportunity, false, reason));
}

bool CDynamicChecklist::WriteTasks(CProfileFile &file, QString *reason) const
{
    using namespace ChecklistLists;
    const QString &task = GetChecklistNames().task;
    const CChecklistItem *defaults = Item(TASKS, QString());
    if (!ReplaceSection(file, m_sections.tasks, defaults ? PlainLines(*defaults, task) : QStringList(), reason))
        return false;

    // The task sections of the permanent users, with their permanent tasks. Every other user task
    // section goes: its user was deleted, renamed or is temporary.
    const QString suffix = u'\\' + m_sections.tasks;
    // Holds the section names in the form they are written to the file, case-folded, so that the
    // sweep below recognises a section even if the file spells it in another case.
    QSet<QString> written;
    const CChecklistItem *users = Item(USERS, QString());
    for (int i = 0; users && i < users->SubItems().Count(); ++i) {
        const CChecklistSubItem &user = users->SubItems().At(i);
        if (user.GetFlags() & TEMPORARY)
            continue;
        const QString section = user.GetName() + suffix;
        const CChecklistItem *tasks = Item(TASKS, UserTaskItemName(user.GetName()));
        // A user with no permanent tasks yields no lines, which makes ReplaceSection remove the
        // section.
        const QStringList lines = tasks && !(tasks->GetFlags() & TEMPORARY) ? PlainLines(*tasks, task) : QStringList();
        if (!ReplaceSection(file, section, lines, reason))
            return false;
        if (!lines.isEmpty())
            written.insert(SingleLineValue(section).toCaseFolded());
    }
    for (const QString &section : file.SectionNames()) {
        // The suffix starts with a backslash, so the section of the default tasks doesn't match it
        // and survives.
        if (section.endsWith(suffix, Qt::CaseInsensitive) && !written.contains(section.toCaseFolded()))
            file.DeleteSection(section);
    }
    return true;
}

// Renumbers the permanent categories from 1, one section each, and then deletes the numbers left
// over.
bool CDynamicChecklist::WriteCategories(
    CProfileFile &file, int list, const QString &prefix, const QString &key, bool encoded, QString *reason) const
{
    const List &categories = m_lists[size_t(list)];
    int number = 0;
    for (int i = 0; i < categories.Count(); ++i) {
        const CChecklistItem &category = categories.At(i);
        if (category.GetFlags() & TEMPORARY)
            continue;
        // The reader skips a section that has no name line. This line also keeps a category
        // without entries in the file.
        QStringList lines{GetChecklistNames().name + u'=' + SingleLineValue(category.GetName())};
        for (int j = 0, entry = 0; j < category.SubItems().Count(); ++j) {
            const CChecklistSubItem &sub = category.SubItems().At(j);
            if (!(sub.GetFlags() & TEMPORARY))
                lines.append(Line(key, ++entry, encoded ? FormatSubItemValue(list, i, j) : sub.GetName()));
        }
        if (!file.WriteSection(prefix + QString::number(++number), lines, reason))
            return false;
    }
    // Leftover sections would come back at the next load. With 1 category written and an end of 6,
    // sections 2 to 7 are deleted.
    for (int stale = number + 1; stale <= m_categoryEnd[size_t(list)] + 1; ++stale)
        file.DeleteSection(prefix + QString::number(stale));
    return true;
}

// The counterpart of ParseSubItemValue: single bars separate the parts and bars within the text
// are doubled. The name "A|B" with Details "x|y" gives "A||B|Details=x||y". Attribute names are
// written unescaped, and the reader ends them at the first equals sign, so they mustn't contain
// one. An invalid index gives an empty string.
QString CDynamicChecklist::FormatSubItemValue(int list, int itemIndex, int subItemIndex) const
{
    const CChecklistItem *item = GetItemAt(list, itemIndex);
    if (!item || !item->SubItems().IsValidIndex(subItemIndex))
        return {};
    const CChecklistSubItem &sub = item->SubItems().At(subItemIndex);
    QString value = EscapeBars(sub.GetName());
    for (const auto &[name, text] : sub.GetAttributes())
        value += u'|' + name + u'=' + EscapeBars(text);
    return value;
}
