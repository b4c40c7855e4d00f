/*
 * Checks that the marks of a checklist survive the trip through a list of deleted items. Fill
 * builds the same unmarked checklist on each call, CollectFromChecklist reads marks into the list,
 * ApplyToChecklist sets them on another checklist, and Describe turns a list into text so that two
 * lists can be compared line by line.
 */
#include "core/records/DeletedItem.h"
#include "core/services/MemoryChecklist.h"

#include <QStringList>

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

void Fill(CMemoryChecklist &checklist)
{
    checklist.AddItem(ChecklistLists::USERS, QString(), false);
    for (const QString &user : {u"Operator"_s, u"Technician"_s, u"Cleaner"_s})
        checklist.AddSubItem(ChecklistLists::USERS, QString(), user, false);
    for (const QString &category : {u"Mechanical"_s, u"Electrical"_s}) {
        checklist.AddItem(ChecklistLists::HAZARDS, category, false);
        checklist.AddSubItem(ChecklistLists::HAZARDS, category, u"Crushing"_s, false);
        checklist.AddSubItem(ChecklistLists::HAZARDS, category, u"Shock"_s, false);
    }
}

QStringList Describe(const CDeletedItemList &list)
{
    QStringList lines;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CDeletedItem &item = list.GetAt(i);
        lines << u"%1 [%2] [%3]"_s.arg(item.GetList()).arg(item.GetEntry(), item.GetSubEntry());
    }
    return lines;
}

} // namespace

TEST(DeletedItemList, CollectsMarkedEntriesBeforeMarkedSubEntries)
{
    CMemoryChecklist checklist;
    Fill(checklist);
    // Marked in the reverse of checklist order; the expected lines still put Operator before
    // Cleaner, so collecting follows the checklist and not the order of marking.
    checklist.SetMarkFlag(ChecklistLists::USERS, QString(), u"Cleaner"_s, true);
    checklist.SetMarkFlag(ChecklistLists::USERS, QString(), u"Operator"_s, true);
    checklist.SetMarkFlag(ChecklistLists::HAZARDS, u"Mechanical"_s, u"Shock"_s, true);
    checklist.SetMarkFlag(ChecklistLists::HAZARDS, u"Electrical"_s, u"Shock"_s, true);
    checklist.SetMarkFlag(ChecklistLists::HAZARDS, u"Electrical"_s, QString(), true);

    CDeletedItemList list;
    // An item left from before must be gone after collecting, which replaces the list's content.
    list.Add(std::make_unique<CDeletedItem>(5, u"stale"_s, u"stale"_s));
    list.CollectFromChecklist(checklist);
    // A marked entry stands for its sub-entries: Electrical's marked Shock is not listed again.
    EXPECT_EQ(Describe(list),
        (QStringList{u"0 [] [Operator]"_s, u"0 [] [Cleaner]"_s, u"2 [Electrical] []"_s, u"2 [Mechanical] [Shock]"_s}));

    CMemoryChecklist reloaded;
    // Filled anew, this checklist has no marks, so what is collected from it can only come from
    // the applied list.
    Fill(reloaded);
    list.ApplyToChecklist(reloaded);
    CDeletedItemList again;
    again.CollectFromChecklist(reloaded);
    EXPECT_EQ(Describe(again), Describe(list));
}

TEST(DeletedItemList, ApplyIgnoresListsAndEntriesTheChecklistLacks)
{
    CMemoryChecklist checklist;
    Fill(checklist);
    CDeletedItemList list;
    // Two items name lists that do not exist, the third an unknown entry, the fourth a sub-entry
    // under an empty category that Fill does not add to the hazards.
    list.Add(std::make_unique<CDeletedItem>(99, QString(), u"Operator"_s));
    list.Add(std::make_unique<CDeletedItem>(-1, QString(), u"Operator"_s));
    list.Add(std::make_unique<CDeletedItem>(ChecklistLists::USERS, u"Nobody"_s, QString()));
    list.Add(std::make_unique<CDeletedItem>(ChecklistLists::HAZARDS, QString(), u"Thermal"_s));
    list.ApplyToChecklist(checklist);
    CDeletedItemList marks;
    marks.CollectFromChecklist(checklist);
    EXPECT_EQ(marks.GetCount(), 0);
}
