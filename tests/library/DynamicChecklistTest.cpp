/*
 * Exercises CDynamicChecklist, an ordered two-level store of items and sub-items in numbered
 * lists, together with the process-wide active checklist. Most tests build a small known set of
 * entries, edit it, then compare return codes, names gathered by stepping through the list, the
 * count of pending changes and a log of observer calls. That log is a global, because the observer
 * is a plain function, so the fixture empties it before use. The last tests leave the fixture
 * aside and use the shared active checklist, one of them in a process of its own.
 */
#include "library/DynamicChecklist.h"

#include <QLocale>

#include <gtest/gtest.h>

#include "core/services/ChecklistService.h"
#include "core/settings/ScopedSettingsStore.h"
#include "library/ActiveChecklist.h"
#include "library/LibraryPaths.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int USERS = ChecklistLists::USERS;
constexpr int HAZARDS = ChecklistLists::HAZARDS;

// One observer call as it arrived. The context pointer shows which registration heard it, and the
// defaulted comparison lets a whole log be checked against an expected vector in one step, order
// included.
struct Told
{
    int kind;
    int list;
    void *context;
    bool operator==(const Told &) const = default;
};
std::vector<Told> g_told;

void Record(int kind, int list, void *context)
{
    g_told.push_back({kind, list, context});
}

// Gathers the sub-item names the checklist yields for a flag filter. The index starts at -1,
// before the first entry, and GetNext moves it on by reference until it returns false, so a
// missing item gives an empty list. A value and mask of 0 let every entry through.
QStringList SubItemNames(const CDynamicChecklist &checklist, int list, const QString &item, int value, int mask)
{
    QStringList names;
    int index = -1;
    QString name;
    while (checklist.GetNext(list, index, item, name, nullptr, value, mask, nullptr))
        names.append(name);
    return names;
}

QStringList ItemNames(const CDynamicChecklist &checklist, int list, int value, int mask)
{
    QStringList names;
    int index = -1;
    QString name;
    while (checklist.NextItemByMask(list, index, name, nullptr, value, mask, nullptr))
        names.append(name);
    return names;
}

class DynamicChecklistTest : public testing::Test
{
protected:
    // The log outlives a single test, so it is emptied before this checklist registers. Passing
    // the fixture as context lets tests tell this registration from a second one of the same
    // function.
    DynamicChecklistTest()
    {
        g_told.clear();
        m_checklist.AddObserver(Record, this);
    }

    // Users Ann and Bob under the unnamed item of list 0; category Mechanical with Crushing in list 2.
    void AddBasics()
    {
        m_checklist.AddItem(USERS, QString(), false);
        m_checklist.AddSubItem(USERS, QString(), u"Ann"_s, false);
        m_checklist.AddSubItem(USERS, QString(), u"Bob"_s, false);
        m_checklist.AddItem(HAZARDS, u"Mechanical"_s, false);
        m_checklist.AddSubItem(HAZARDS, u"Mechanical"_s, u"Crushing"_s, false);
        // Adding permanent entries leaves pending changes and log records behind. Both are wiped
        // here, -1 standing for all lists, so that a test counts only its own edits.
        m_checklist.ClearChangeBit(-1);
        g_told.clear();
    }

    // Declared before the checklist so that it is built first and destroyed last; the checklist's
    // change code depends on a setting kept in this store.
    CScopedSettingsStore m_settings;
    CDynamicChecklist m_checklist;
};

} // namespace

TEST_F(DynamicChecklistTest, NamesAreUniqueIgnoringCase)
{
    AddBasics();
    EXPECT_EQ(m_checklist.AddItem(HAZARDS, u"MECHANICAL"_s, false), -1);
    EXPECT_EQ(m_checklist.AddSubItem(HAZARDS, u"mechanical"_s, u"CRUSHING"_s, false), -1);
    // Adding under an item that does not exist is refused and does not create the item, as the
    // look-up of Electrical below confirms. Refused additions leave no pending change either.
    EXPECT_EQ(m_checklist.AddSubItem(HAZARDS, u"Electrical"_s, u"Shock"_s, false), -1);
    EXPECT_EQ(m_checklist.FindSubItem(USERS, QString(), u"bob"_s), 1);
    EXPECT_EQ(m_checklist.FindItem(HAZARDS, u"Electrical"_s), -1);
    EXPECT_EQ(m_checklist.FindItem(9, u"Mechanical"_s), -1);
    EXPECT_EQ(m_checklist.GetPendingChangeCount(), 0);
}

// Look-ups fold plain-ASCII names in a buffer of their own and other names by the full fold, as
// stored names are: both must agree, and a name must match whole, not as the start of a longer one.
TEST_F(DynamicChecklistTest, LookUpsFoldAsciiAndOtherNamesAlike)
{
    AddBasics();
    // Crushing already holds index 0, so these names take 1 to 6 in this order. Pinch point comes
    // before Pinch on purpose: a look-up that accepted a mere prefix would return 1 for "pinch"
    // instead of 2.
    for (const QString &name : {u"Pinch point"_s, u"Pinch"_s, u"\u00D6lwanne"_s, u"mixer"_s, u"Kiln"_s, u"Press"_s})
        ASSERT_GE(m_checklist.AddSubItem(HAZARDS, u"MECHANICAL"_s, name, true), 0) << name.toStdString();

    // The Kelvin sign U+212A is not ASCII, yet folds to a plain k, so that look-up goes through
    // the full fold and must still meet the stored ASCII name Kiln at index 5.
    const struct
    {
        QString name;
        int found;
    } cases[] = {
        {u"PINCH POINT"_s, 1},
        {u"pinch"_s, 2},
        {u"PINCH"_s, 2},
        {u"\u00F6LWANNE"_s, 3},
        {u"MIXER"_s, 4},
        {u"mixer"_s, 4},
        {u"\u212Ailn"_s, 5},
        {u"Pinch poin"_s, -1},
        {u"Mixers"_s, -1},
        {u"press"_s, 6},
    };
    for (const auto &c : cases)
        EXPECT_EQ(m_checklist.FindSubItem(HAZARDS, u"mechanical"_s, c.name), c.found) << c.name.toStdString();
}

// A name typed with combining marks finds the entry typed with precomposed letters, and the other way
// round; without case, the language's rules hold (Turkish pairs I with \u0131 and \u0130 with i).
TEST_F(DynamicChecklistTest, LookUpsTakeEitherTypingOfALetterAndTheLanguagesCase)
{
    // Takes the default locale before it is replaced and puts it back on leaving the test, even
    // when an ASSERT returns early. Without it the Turkish case rules would leak into later tests.
    struct SScopedLocale
    {
        QLocale previous;
        ~SScopedLocale() { QLocale::setDefault(previous); }
    } restore;
    // Set before the entries are added, so that names are stored and looked up under the same case
    // rules.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    AddBasics();
    for (const QString &name : {u"K\u1EB9t tay"_s, u"I\u015F\u0131k perdesi"_s, u"Ho\u00E0ng"_s})
        ASSERT_GE(m_checklist.AddSubItem(HAZARDS, u"Mechanical"_s, name, true), 0) << name.toStdString();
    const struct
    {
        QString item;
        QString name;
        int found;
    } cases[] = {
        {u"Mechanical"_s, u"Ke\u0323t tay"_s, 1},
        {u"MECHAN\u0130CAL"_s, u"KE\u0323T TAY"_s, 1},
        {u"MECHANICAL"_s, u"KE\u0323T TAY"_s, -1}, // Turkish folds this I to \u0131
        {u"mechanical"_s, u"\u0131\u015F\u0131k PERDES\u0130"_s, 2},
        {u"mechanical"_s, u"i\u015Fik perdesi"_s, -1},
        {u"mechanical"_s, u"hoa\u0300ng"_s, 3},
    };
    for (const auto &c : cases)
        EXPECT_EQ(m_checklist.FindSubItem(HAZARDS, c.item, c.name), c.found) << c.name.toStdString();
    EXPECT_EQ(m_checklist.AddSubItem(HAZARDS, u"Mechanical"_s, u"Hoa\u0300ng"_s, true), -1) << "the same name";
}

// Items and sub-items follow one rule: a change of case alone renames the entry itself.
TEST_F(DynamicChecklistTest, RenameAllowsACaseChangeOfItemsAndSubItems)
{
    AddBasics();
    EXPECT_TRUE(m_checklist.RenameItem(HAZARDS, u"Mechanical"_s, u"MECHANICAL"_s, false));
    EXPECT_EQ(m_checklist.GetItemAt(HAZARDS, 0)->GetName(), u"MECHANICAL"_s);
    EXPECT_TRUE(m_checklist.RenameSubItem(HAZARDS, u"Mechanical"_s, u"Crushing"_s, u"CRUSHING"_s, false, true));
    EXPECT_EQ(SubItemNames(m_checklist, HAZARDS, u"Mechanical"_s, 0, 0), QStringList{u"CRUSHING"_s});
    // The entry is spelled MECHANICAL by now, but the old name is matched without case, so it is
    // still found, and it does not clash with itself.
    EXPECT_TRUE(m_checklist.RenameItem(HAZARDS, u"Mechanical"_s, u"Mechanical"_s, false));
    // Ann and Bob are separate entries, so taking Bob's name in another case is a clash and the
    // rename is refused. IsItemRenameClash below answers the same question for items without
    // renaming anything.
    EXPECT_FALSE(m_checklist.RenameSubItem(USERS, QString(), u"Ann"_s, u"bob"_s, false, true));
    m_checklist.AddItem(HAZARDS, u"Electrical"_s, false);
    EXPECT_FALSE(m_checklist.RenameItem(HAZARDS, u"Mechanical"_s, u"ELECTRICAL"_s, false));
    EXPECT_TRUE(m_checklist.IsItemRenameClash(HAZARDS, u"Mechanical"_s, u"ELECTRICAL"_s));
    EXPECT_FALSE(m_checklist.IsItemRenameClash(HAZARDS, u"Mechanical"_s, u"mechanical"_s));
    EXPECT_TRUE(m_checklist.RenameItem(HAZARDS, u"mechanical"_s, u"Moving parts"_s, false));
    EXPECT_EQ(m_checklist.FindItem(HAZARDS, u"moving PARTS"_s), 0);
    EXPECT_EQ(m_checklist.FindItem(HAZARDS, u"Mechanical"_s), -1);
}

TEST_F(DynamicChecklistTest, CopyItemMakesADeepCopyEvenUnderAnExistingName)
{
    AddBasics();
    m_checklist.AddSubItem(HAZARDS, u"Mechanical"_s, u"Cutting"_s, true);
    m_checklist.SetSubItemAttribute(HAZARDS, u"Mechanical"_s, u"Crushing"_s, u"description"_s, u"ram"_s);

    // Unlike AddItem, CopyItem accepts a name already in use and returns the index of the new
    // entry. With two items of the same name, look-ups by name reach the first, so the edit below
    // changes the original and the copy has to be fetched by index.
    EXPECT_EQ(m_checklist.CopyItem(HAZARDS, u"Mechanical"_s, u"Mechanical"_s, false), 1);
    EXPECT_EQ(m_checklist.GetItemCount(HAZARDS), 2);
    m_checklist.SetSubItemAttribute(HAZARDS, u"Mechanical"_s, u"Crushing"_s, u"description"_s, u"changed"_s);
    const CChecklistItem *copy = m_checklist.GetItemAt(HAZARDS, 1);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->SubItems().Count(), 2);
    EXPECT_EQ(copy->SubItems().At(0).GetAttribute(u"description"_s), u"ram"_s);
    // Cutting was added as temporary, and the copy carries that flag over as well as the
    // attributes.
    EXPECT_EQ(copy->SubItems().At(1).GetFlags(), ChecklistFlags::TEMPORARY);
    EXPECT_EQ(m_checklist.CopyItem(HAZARDS, u"Missing"_s, u"X"_s, false), -1);
}

TEST_F(DynamicChecklistTest, TemporaryEntriesAreNotCountedAndPermanentSubItemsSettleTheirItem)
{
    // Temporary additions return their index like any other, but are neither counted as pending
    // nor told to observers.
    EXPECT_EQ(m_checklist.AddItem(HAZARDS, u"Chemical"_s, true), 0);
    EXPECT_EQ(m_checklist.AddSubItem(HAZARDS, u"Chemical"_s, u"Burns"_s, true), 0);
    EXPECT_EQ(m_checklist.GetPendingChangeCount(), 0);
    EXPECT_TRUE(g_told.empty());

    EXPECT_EQ(m_checklist.AddSubItem(HAZARDS, u"Chemical"_s, u"Fumes"_s, false), 1);
    // Starts at a value that is neither 0 nor 1, so reading 0 afterwards proves the call wrote it.
    // The permanent Fumes has made its temporary parent permanent too, and observers hear of this
    // as a single ADDED.
    quint8 temporary = 9;
    EXPECT_EQ(m_checklist.GetItemFlags(HAZARDS, u"Chemical"_s, &temporary, nullptr), 1);
    EXPECT_EQ(temporary, 0);
    EXPECT_TRUE(m_checklist.IsListChanged(HAZARDS));
    EXPECT_EQ(g_told, (std::vector<Told>{{ChecklistChange::ADDED, HAZARDS, this}}));

    g_told.clear();
    EXPECT_TRUE(m_checklist.DeleteSubItem(HAZARDS, u"Chemical"_s, u"Burns"_s));
    EXPECT_EQ(m_checklist.GetPendingChangeCount(), 1) << "a temporary deletion is told but not counted";
    EXPECT_EQ(g_told, (std::vector<Told>{{ChecklistChange::DELETED, HAZARDS, this}}));
}

TEST_F(DynamicChecklistTest, ObserversHearEachKindInRegistrationOrder)
{
    AddBasics();
    int second = 0;
    m_checklist.AddObserver(Record, &second);
    m_checklist.MoveSubItemDown(USERS, QString(), u"Ann"_s);
    m_checklist.DeleteItem(HAZARDS, u"Mechanical"_s);
    m_checklist.RemoveObserver(Record, &second);
    m_checklist.RenameSubItem(USERS, QString(), u"Ann"_s, u"Anna"_s, false, true);
    m_checklist.RenameSubItem(USERS, QString(), u"Anna"_s, u"Ann"_s, false, false);
    m_checklist.SetMarkFlag(USERS, QString(), u"Ann"_s, true);
    // Ann has no attribute x, yet removing it is still announced and counted. The mark set just
    // before is neither, so the five pending changes are one move, one deletion, two renames and
    // this removal.
    m_checklist.RemoveSubItemAttribute(USERS, QString(), u"Ann"_s, u"x"_s, true);

    const std::vector<Told> expected{{ChecklistChange::MOVED, USERS, this},
        {ChecklistChange::MOVED, USERS, &second},
        {ChecklistChange::DELETED, HAZARDS, this},
        {ChecklistChange::DELETED, HAZARDS, &second},
        {ChecklistChange::CHANGED, USERS, this},
        {ChecklistChange::CHANGED, USERS, this}};
    EXPECT_EQ(g_told, expected);
    EXPECT_EQ(m_checklist.GetPendingChangeCount(), 5) << "the unannounced rename still counts";
}

TEST_F(DynamicChecklistTest, MovesStopAtTheEnds)
{
    AddBasics();
    // Ann is already first: the move returns her unchanged index and tells observers nothing. A
    // move that succeeds returns the new index, as for Bob going from 1 to 0.
    EXPECT_EQ(m_checklist.MoveSubItemUp(USERS, QString(), u"Ann"_s), 0);
    EXPECT_TRUE(g_told.empty());
    EXPECT_EQ(m_checklist.MoveSubItemUp(USERS, QString(), u"bob"_s), 0);
    EXPECT_EQ(SubItemNames(m_checklist, USERS, QString(), 0, 0), (QStringList{u"Bob"_s, u"Ann"_s}));
    EXPECT_EQ(m_checklist.FindSubItem(USERS, QString(), u"ann"_s), 1);
    EXPECT_EQ(m_checklist.MoveSubItemDown(USERS, QString(), u"Ann"_s), 1);
    EXPECT_EQ(m_checklist.MoveSubItemDown(USERS, QString(), u"Nobody"_s), -1);
    // A missing item gives 0 here, whereas a missing sub-item gives -1 above, so callers cannot
    // tell a missing item from one at index 0.
    EXPECT_EQ(m_checklist.MoveItemDown(HAZARDS, u"Nothing"_s), 0);
}

TEST_F(DynamicChecklistTest, IterationFiltersByFlags)
{
    AddBasics();
    m_checklist.AddSubItem(USERS, QString(), u"Guest"_s, true);
    m_checklist.SetMarkFlag(USERS, QString(), u"Bob"_s, true);

    EXPECT_EQ(SubItemNames(m_checklist, USERS, QString(), 0, 0), (QStringList{u"Ann"_s, u"Bob"_s, u"Guest"_s}));
    // Only the bits in the mask are compared. -2 has bit 0 clear, so mask 1 keeps entries that are
    // not temporary and drops Guest; -3 has bit 1 clear, so mask 2 keeps unmarked entries and
    // drops Bob.
    EXPECT_EQ(SubItemNames(m_checklist, USERS, QString(), -2, 1), (QStringList{u"Ann"_s, u"Bob"_s}));
    EXPECT_EQ(SubItemNames(m_checklist, USERS, QString(), -3, 2), (QStringList{u"Ann"_s, u"Guest"_s}));
    EXPECT_TRUE(SubItemNames(m_checklist, USERS, u"Nobody"_s, 0, 0).isEmpty());

    m_checklist.AddItem(HAZARDS, u"Chemical"_s, true);
    EXPECT_EQ(ItemNames(m_checklist, HAZARDS, -2, 1), QStringList{u"Mechanical"_s});

    quint8 temporary = 0;
    quint8 marked = 0;
    // Guest sits at index 2 and the result is 3, one more than the index, while UpdateSubItem
    // below returns Bob's plain index 1 and -1 for a missing name.
    EXPECT_EQ(m_checklist.GetSubItemFlags(USERS, QString(), u"guest"_s, &temporary, &marked), 3);
    EXPECT_EQ(temporary, 1);
    EXPECT_EQ(marked, 0);
    EXPECT_EQ(m_checklist.UpdateSubItem(USERS, QString(), u"Bob"_s, &temporary, &marked), 1);
    EXPECT_EQ(marked, 1);
    EXPECT_EQ(m_checklist.UpdateSubItem(USERS, QString(), u"Nobody"_s, &temporary, &marked), -1);
}

TEST_F(DynamicChecklistTest, AttributeReadsTellAMissingAttributeFromAMissingEntry)
{
    AddBasics();
    QString value = u"before"_s;
    // Both reads return false, but a missing entry leaves the caller's string alone while a
    // missing attribute empties it. That difference is the only way to tell the two apart.
    EXPECT_FALSE(m_checklist.GetSubItemAttribute(HAZARDS, u"Mechanical"_s, u"Nothing"_s, u"description"_s, value));
    EXPECT_EQ(value, u"before"_s);
    EXPECT_FALSE(m_checklist.GetSubItemAttribute(HAZARDS, u"Mechanical"_s, u"Crushing"_s, u"description"_s, value));
    EXPECT_TRUE(value.isEmpty());

    EXPECT_TRUE(m_checklist.SetSubItemAttributeAt(HAZARDS, u"Mechanical"_s, 0, u"description"_s, QString(3000, u'x')));
    EXPECT_TRUE(m_checklist.GetSubItemAttribute(HAZARDS, u"Mechanical"_s, u"Crushing"_s, u"description"_s, value));
    EXPECT_EQ(value.size(), 2047) << "cut to the caller's buffer";
    EXPECT_FALSE(m_checklist.SetSubItemAttributeAt(HAZARDS, u"Mechanical"_s, 5, u"description"_s, u"x"_s));
    EXPECT_TRUE(m_checklist.RemoveSubItemAttribute(HAZARDS, u"Mechanical"_s, u"Crushing"_s, u"description"_s, false));
    EXPECT_FALSE(m_checklist.GetSubItemAttributeAt(HAZARDS, u"Mechanical"_s, 0, u"description"_s, value));
}

TEST_F(DynamicChecklistTest, DroppingTemporaryEntriesClearsMarksAndRecordsNothing)
{
    AddBasics();
    m_checklist.AddSubItem(USERS, QString(), u"Guest"_s, true);
    m_checklist.AddItem(HAZARDS, u"Chemical"_s, true);
    m_checklist.SetMarkFlag(USERS, QString(), u"Ann"_s, true);
    m_checklist.SetItemMarkFlag(HAZARDS, u"Mechanical"_s, true);

    m_checklist.DropTemporaryEntries();
    // The filter keeps unmarked entries only, so Ann and Mechanical appearing here shows that
    // their marks went along with the temporary entries.
    EXPECT_EQ(SubItemNames(m_checklist, USERS, QString(), -3, 2), (QStringList{u"Ann"_s, u"Bob"_s}));
    EXPECT_EQ(ItemNames(m_checklist, HAZARDS, -3, 2), QStringList{u"Mechanical"_s});
    EXPECT_EQ(m_checklist.FindItem(HAZARDS, u"Chemical"_s), -1);
    EXPECT_EQ(m_checklist.GetPendingChangeCount(), 0);
    EXPECT_TRUE(g_told.empty());
}

TEST_F(DynamicChecklistTest, ChangeCodeFollowsPendingChangesAndTheActiveName)
{
    EXPECT_EQ(m_checklist.GetChangeCode(), 0u);
    AddBasics();
    m_checklist.AddSubItem(USERS, QString(), u"Cy"_s, false);
    // One pending change and no active name give 7. With the name "ab" the character codes are
    // added: 7 + 97 + 98 = 202, which is below 257 and so is left as it is by the modulo.
    EXPECT_EQ(m_checklist.GetChangeCode(), 7u);
    const QString name = u"ab"_s;
    m_settings.Store().SetValue(LibrarySettings::ACTIVE_DICTIONARY, nullptr, &name);
    EXPECT_EQ(m_checklist.GetChangeCode(), (7u + 'a' + 'b') % 257);
}

TEST_F(DynamicChecklistTest, LongNamesAreCutToTheCallersBuffer)
{
    m_checklist.AddItem(USERS, QString(), false);
    m_checklist.AddSubItem(USERS, QString(), QString(1500, u'n'), false);
    const QStringList names = SubItemNames(m_checklist, USERS, QString(), 0, 0);
    ASSERT_EQ(names.size(), 1);
    EXPECT_EQ(names.first().size(), 1023);
}

TEST(ActiveChecklist, IsTheChecklistTheAnalysisItemsSee)
{
    CDynamicChecklist &active = GetActiveChecklist();
    EXPECT_EQ(&GetDynamicChecklist(), static_cast<IDynamicChecklist *>(&active));
    // Added as temporary so that no change is pending and the shutdown below has nothing to save.
    active.AddItem(USERS, QString(), true);
    EXPECT_EQ(GetDynamicChecklist().FindItem(USERS, QString()), 0);
    EXPECT_EQ(GetDynamicChecklist().GetFirstName(), u"Tasks"_s);

    EXPECT_TRUE(ShutdownActiveChecklist()) << "nothing loaded, nothing to save";
    EXPECT_EQ(GetDynamicChecklist().FindItem(USERS, QString()), -1) << "the stand-in is back";
}

TEST_F(DynamicChecklistTest, EveryEditAndMarkChangesTheGeneration)
{
    AddBasics();
    // Runs one edit and reports whether the generation moved. Only a difference is checked, not
    // its size, so an edit may advance it by more than one step.
    const auto changes = [this](const auto &edit) {
        const quint64 before = GetChecklistGeneration();
        edit();
        return GetChecklistGeneration() != before;
    };
    EXPECT_TRUE(changes([this] { m_checklist.AddSubItem(USERS, QString(), u"Cy"_s, false); }));
    // Temporary additions and marks are not counted as pending changes, but they do move the
    // generation; a plain look-up, last in this test, does not.
    EXPECT_TRUE(changes([this] { m_checklist.AddSubItem(USERS, QString(), u"Dee"_s, true); }));
    EXPECT_TRUE(changes([this] { m_checklist.RenameItem(HAZARDS, u"Mechanical"_s, u"Moving parts"_s, false); }));
    EXPECT_TRUE(changes([this] { m_checklist.SetMarkFlag(USERS, QString(), u"Ann"_s, true); }));
    EXPECT_TRUE(changes([this] { m_checklist.DropTemporaryEntries(); }));
    EXPECT_TRUE(changes([this] { m_checklist.Clear(); }));
    EXPECT_FALSE(changes([this] { m_checklist.FindItem(USERS, QString()); }));
}

// An active checklist still changed when the process ends is given up without a save: the save (and
// its failure message) would run after the toolkit's globals are gone.
TEST(ActiveChecklistDeathTest, AChecklistStillChangedAtExitIsGivenUpQuietly)
{
    // The statement runs in a child process, so std::exit tears down that process's globals and
    // leaves this one's active checklist untouched. The permanent item keeps a change pending at
    // exit; the pattern then demands that nothing at all is written to standard error.
    EXPECT_EXIT(
        {
            CDynamicChecklist &active = GetActiveChecklist();
            active.SetMode(1, false, false, false);
            active.AddItem(HAZARDS, u"Mechanical"_s, false);
            std::exit(0);
        },
        testing::ExitedWithCode(0),
        "^$");
}
