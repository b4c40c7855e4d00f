#include "library/DynamicChecklist.h"

#include <QFile>

#include <gtest/gtest.h>

#include "core/services/ChecklistService.h"
#include "library/LibraryPassword.h"
#include "library/LibraryPaths.h"
#include "library/LibrarySecurity.h"
#include "platform/profile/Profile.h"
#include "tests/library/LibraryTestSupport.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace ChecklistLists;

QStringList SubItems(const CDynamicChecklist &checklist, int list, const QString &item)
{
    QStringList names;
    int index = -1;
    QString name;
    while (checklist.GetNext(list, index, item, name, nullptr, 0, 0, nullptr))
        names.append(name);
    return names;
}

QStringList Items(const CDynamicChecklist &checklist, int list)
{
    QStringList names;
    int index = -1;
    QString name;
    while (checklist.NextItemByMask(list, index, name, nullptr, 0, 0, nullptr))
        names.append(name);
    return names;
}

QString Attribute(
    const CDynamicChecklist &checklist, int list, const QString &item, const QString &sub, const QString &attribute)
{
    QString value;
    checklist.GetSubItemAttribute(list, item, sub, attribute, value);
    return value;
}

void MarkAllChanged(CDynamicChecklist &checklist)
{
    for (int list = 0; list < COUNT; ++list)
        checklist.NotifyChange(ChecklistChange::ADDED, list, false, false);
}

class DynamicChecklistFile : public LibraryTest
{
protected:
    // Loads a file of the library folder as the library dialogs do: mode 3, every part.
    void LoadFile(const QString &name) { m_checklist.Load(3, LibraryFile(name)); }

    CDynamicChecklist m_checklist;
};

} // namespace

TEST_F(DynamicChecklistFile, LoadsEveryListOfACurrentFile)
{
    CopyFixture(u"current.qvd"_s);
    int told = 0;
    m_checklist.AddObserver([](int, int, void *context) { ++*static_cast<int *>(context); }, &told);
    LoadFile(u"current.qvd"_s);
    EXPECT_EQ(told, 0) << "a load tells no observer";

    EXPECT_EQ(SubItems(m_checklist, USERS, QString()), (QStringList{u"Operator"_s, u"Maintenance|Technician"_s}));
    EXPECT_EQ(
        Items(m_checklist, TASKS), (QStringList{QString(), u"Operator\\Tasks"_s, u"Maintenance|Technician\\Tasks"_s}));
    EXPECT_EQ(SubItems(m_checklist, TASKS, u"operator\\tasks"_s), (QStringList{u"Start up"_s, u"Load parts"_s}));
    EXPECT_EQ(SubItems(m_checklist, SUB_PROCESSES, QString()), (QStringList{u"Press"_s, u"Conveyor"_s}));
    EXPECT_EQ(Attribute(m_checklist, SUB_PROCESSES, QString(), u"Press"_s, u"Details"_s), u"Cell 4, line 2"_s);
    EXPECT_EQ(Attribute(m_checklist, SUB_PROCESSES, QString(), u"Press"_s, u"Type"_s), u"1"_s);
    EXPECT_EQ(Items(m_checklist, HAZARDS), (QStringList{u"Mechanical"_s, u"Electrical"_s}));
    EXPECT_EQ(SubItems(m_checklist, HAZARDS, u"Mechanical"_s), (QStringList{u"Crushing"_s, u"A|B"_s}));
    EXPECT_EQ(Attribute(m_checklist, HAZARDS, u"Mechanical"_s, u"A|B"_s, u"description"_s), u"x|y"_s);
    EXPECT_EQ(
        SubItems(m_checklist, RISK_REDUCTION, u"Guards"_s), (QStringList{u"Fixed guard"_s, u"Interlocked guard"_s}));
    EXPECT_EQ(SubItems(m_checklist, SAFETY_FUNCTIONS, u"Stopping"_s), QStringList{u"Emergency stop"_s});
    EXPECT_FALSE(m_checklist.HasChanges());
    EXPECT_EQ(m_checklist.GetPendingChangeCount(), 0);
    EXPECT_FALSE(m_checklist.IsReadOnly());
}

TEST_F(DynamicChecklistFile, SavingEveryListWritesACurrentFileBackByteForByte)
{
    CopyFixture(u"current.qvd"_s);
    const QByteArray original = ReadFile(u"current.qvd"_s);
    LoadFile(u"current.qvd"_s);
    MarkAllChanged(m_checklist);
    QString reason;
    ASSERT_TRUE(m_checklist.Save(&reason)) << reason.toStdString();
    EXPECT_EQ(ReadFile(u"current.qvd"_s), original);
    EXPECT_FALSE(m_checklist.HasChanges());
    EXPECT_TRUE(m_checklist.GetSaveTime().isValid());
}

TEST_F(DynamicChecklistFile, BridgesShortGapsAndRepairsWhatItReads)
{
    CopyFixture(u"gaps-and-repairs.qvd"_s);
    LoadFile(u"gaps-and-repairs.qvd"_s);

    EXPECT_EQ(SubItems(m_checklist, USERS, QString()), (QStringList{u"Operator"_s, u"Setter"_s, u"Cleaner"_s}));
    EXPECT_EQ(SubItems(m_checklist, TASKS, QString()), QStringList{u"Start up"_s});
    EXPECT_EQ(SubItems(m_checklist, TASKS, u"Cleaner\\Tasks"_s), QStringList{u"Start up"_s})
        << "a user without task section starts with the default tasks";
    EXPECT_EQ(Items(m_checklist, HAZARDS), (QStringList{u"Mechanical"_s, u"Electrical"_s}));
    EXPECT_EQ(SubItems(m_checklist, HAZARDS, u"Mechanical"_s), (QStringList{u"Crushing"_s, u"Shearing"_s}));
    EXPECT_EQ(Attribute(m_checklist, HAZARDS, u"Mechanical"_s, u"Crushing"_s, u"description"_s), u"first"_s);
    EXPECT_TRUE(m_checklist.IsListChanged(TASKS));
    EXPECT_TRUE(m_checklist.IsListChanged(HAZARDS));
    EXPECT_FALSE(m_checklist.IsListChanged(USERS));

    ASSERT_TRUE(m_checklist.Save());
    const QString path = LibraryFile(u"gaps-and-repairs.qvd"_s);
    EXPECT_EQ(ReadProfileString(path, u"Cleaner\\Tasks"_s, u"Task1"_s, QString(), 512), u"Start up"_s);
    EXPECT_EQ(ReadProfileString(path, u"HazardCategory1"_s, u"Hazard2"_s, QString(), 512), u"Shearing"_s);
    EXPECT_FALSE(ReadProfileSectionNames(path, 4096).items.contains(u"HazardCategory3"_s));
    EXPECT_EQ(ReadProfileString(path, u"Users"_s, u"User15"_s, QString(), 512), u"Beyond the gap"_s)
        << "an unchanged list is not rewritten";
}

TEST_F(DynamicChecklistFile, ReadsRobotsOfLegacyDictionariesAsSubProcesses)
{
    CopyFixture(u"legacy-robots.qvd"_s);
    m_checklist.Load(3, LibraryFile(u"legacy-robots.qvd"_s), ChecklistParts::ALL, true, false, true);

    EXPECT_EQ(SubItems(m_checklist, USERS, QString()), QStringList{u"Operator"_s});
    EXPECT_EQ(SubItems(m_checklist, TASKS, u"Operator\\Tasks"_s), QStringList{u"Load parts"_s});
    EXPECT_EQ(SubItems(m_checklist, SUB_PROCESSES, QString()), (QStringList{u"Welder"_s, u"Handler"_s}));
    EXPECT_EQ(Attribute(m_checklist, SUB_PROCESSES, QString(), u"Welder"_s, u"Details"_s), u"4, L2, R-30"_s);
    EXPECT_EQ(Attribute(m_checklist, SUB_PROCESSES, QString(), u"Handler"_s, u"Details"_s), u"kept"_s);
    QString cell;
    EXPECT_FALSE(m_checklist.GetSubItemAttribute(SUB_PROCESSES, QString(), u"Welder"_s, u"Cell"_s, cell));
}

TEST_F(DynamicChecklistFile, SubProcessesSavedFromRobotsLeaveTheRobotsInPlace)
{
    WriteFile(u"robots.qvd"_s, Crlf("[LineRobots]\nRobot1=Welder|Cell=4|Model=R-30\n"));
    LoadFile(u"robots.qvd"_s);
    EXPECT_EQ(Attribute(m_checklist, SUB_PROCESSES, QString(), u"Welder"_s, u"Details"_s), u"4, R-30"_s);
    m_checklist.AddSubItem(SUB_PROCESSES, QString(), u"Oven"_s, false);
    ASSERT_TRUE(m_checklist.Save());
    EXPECT_EQ(ReadFile(u"robots.qvd"_s),
        Crlf("[LineRobots]\nRobot1=Welder|Cell=4|Model=R-30\n"
             "[SubProcesses]\nSubProcess1=Welder|Details=4, R-30\nSubProcess2=Oven\n"));

    CDynamicChecklist reread;
    reread.Load(3, LibraryFile(u"robots.qvd"_s));
    EXPECT_EQ(SubItems(reread, SUB_PROCESSES, QString()), (QStringList{u"Welder"_s, u"Oven"_s}));
}

TEST_F(DynamicChecklistFile, EncodedValuesFollowTheBarRules)
{
    struct Case
    {
        const char *value;
        QString name;
        QString details;
        bool hasDetails;
    } const cases[] = {
        {"Press|Details=Cell 4, line 2", u"Press"_s, u"Cell 4, line 2"_s, true},
        {"Press|", u"Press|"_s, QString(), false},
        {"Press|Details", u"Press"_s, QString(), false},
        {"Pr||ess|Details=a||b|Type=2", u"Pr|ess"_s, u"a|b"_s, true},
        {"Press|Details=", u"Press"_s, QString(), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        CDynamicChecklist checklist;
        const int item = checklist.AddItem(SUB_PROCESSES, QString(), false);
        const int sub = checklist.ParseSubItemValue(SUB_PROCESSES, item, QString::fromLatin1(c.value));
        ASSERT_EQ(sub, 0);
        EXPECT_EQ(SubItems(checklist, SUB_PROCESSES, QString()), QStringList{c.name});
        QString details;
        EXPECT_EQ(checklist.GetSubItemAttribute(SUB_PROCESSES, QString(), c.name, u"Details"_s, details), c.hasDetails);
        EXPECT_EQ(details, c.details);
        EXPECT_EQ(checklist.ParseSubItemValue(SUB_PROCESSES, item, EscapeBars(c.name) + u"|Details=other"_s), 0)
            << "a name already there keeps its attributes";
    }
}

TEST_F(DynamicChecklistFile, ValuesAreCutAt511Characters)
{
    WriteFile(u"long.qvd"_s, "[Tasks]\r\nTask1=" + QByteArray(600, 't') + "\r\n");
    LoadFile(u"long.qvd"_s);
    const QStringList tasks = SubItems(m_checklist, TASKS, QString());
    ASSERT_EQ(tasks.size(), 1);
    EXPECT_EQ(tasks.first().size(), 511);
}

TEST_F(DynamicChecklistFile, LineBreaksInValuesKeepTheFileValid)
{
    CopyFixture(u"current.qvd"_s);
    LoadFile(u"current.qvd"_s);
    m_checklist.SetSubItemAttribute(
        HAZARDS, u"Mechanical"_s, u"Crushing"_s, u"description"_s, u"Between die\r\nand ram\nHazard9=forged"_s);
    m_checklist.AddSubItem(USERS, QString(), u"Night\nshift"_s, false);
    QString reason;
    ASSERT_TRUE(m_checklist.Save(&reason)) << reason.toStdString();

    CDynamicChecklist reread;
    reread.Load(3, LibraryFile(u"current.qvd"_s));
    EXPECT_EQ(Attribute(reread, HAZARDS, u"Mechanical"_s, u"Crushing"_s, u"description"_s),
        u"Between die and ram Hazard9=forged"_s);
    EXPECT_EQ(SubItems(reread, HAZARDS, u"Mechanical"_s), (QStringList{u"Crushing"_s, u"A|B"_s}));
    EXPECT_EQ(SubItems(reread, USERS, QString()).last(), u"Night shift"_s);
}

TEST_F(DynamicChecklistFile, AFailedSaveIsReportedAndKeepsTheChanges)
{
    const QString path = CopyFixture(u"current.qvd"_s);
    const QByteArray original = ReadFile(u"current.qvd"_s);
    LoadFile(u"current.qvd"_s);
    m_checklist.AddSubItem(USERS, QString(), u"Inspector"_s, false);
    QFile::setPermissions(path, QFile::ReadOwner);

    QString reason;
    EXPECT_FALSE(m_checklist.Save(&reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_TRUE(m_checklist.IsListChanged(USERS));
    EXPECT_EQ(m_checklist.GetPendingChangeCount(), 1);
    EXPECT_EQ(ReadFile(u"current.qvd"_s), original);

    // A reload would drop the change: the load keeps the lists instead.
    EXPECT_FALSE(m_checklist.Load(2, path));
    EXPECT_EQ(m_checklist.FindSubItem(USERS, QString(), u"Inspector"_s), 2);

    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(m_checklist.Save());
    EXPECT_EQ(ReadProfileString(path, u"Users"_s, u"User3"_s, QString(), 512), u"Inspector"_s);
}

// Choosing another checklist while the active one has changes that cannot be written keeps the active
// one: its lists must never show under the other's name.
TEST_F(DynamicChecklistFile, SwitchingKeepsTheOldChecklistWhenItsChangesCannotBeSaved)
{
    const QString oldPath = CopyFixture(u"current.qvd"_s, u"Old.qvd"_s);
    WriteFile(u"New.qvd"_s, Crlf("[Users]\nUser1=Welder\n"));
    SetActiveChecklist(u"Old.qvd"_s);
    ASSERT_TRUE(m_checklist.Load(3));
    m_checklist.AddSubItem(USERS, QString(), u"Inspector"_s, false);
    QFile::setPermissions(oldPath, QFile::ReadOwner);

    SetActiveChecklist(u"New.qvd"_s);
    EXPECT_FALSE(m_checklist.Load(3));
    EXPECT_FALSE(m_checklist.GetLoadError().isEmpty());
    EXPECT_EQ(m_checklist.GetActiveChecklistName(), u"Old.qvd"_s);
    EXPECT_EQ(m_settings.Store().GetText(LibrarySettings::ACTIVE_DICTIONARY), u"Old.qvd"_s);
    EXPECT_EQ(m_checklist.FindSubItem(USERS, QString(), u"Inspector"_s), 2);

    // Once the old file can be written again, the next switch saves it and goes ahead.
    QFile::setPermissions(oldPath, QFile::ReadOwner | QFile::WriteOwner);
    SetActiveChecklist(u"New.qvd"_s);
    ASSERT_TRUE(m_checklist.Load(3));
    EXPECT_TRUE(m_checklist.GetLoadError().isEmpty());
    EXPECT_EQ(m_checklist.GetActiveChecklistName(), u"New.qvd"_s);
    EXPECT_EQ(SubItems(m_checklist, USERS, QString()), QStringList{u"Welder"_s});
    EXPECT_EQ(ReadProfileString(oldPath, u"Users"_s, u"User3"_s, QString(), 512), u"Inspector"_s);
}

TEST_F(DynamicChecklistFile, SavingDeletesStaleCategorySections)
{
    QByteArray file;
    for (int n = 1; n <= 5; ++n)
        file += "[HazardCategory" + QByteArray::number(n) + "]\r\nName=C" + QByteArray::number(n) + "\r\nHazard1=H\r\n";
    WriteFile(u"five.qvd"_s, file);
    LoadFile(u"five.qvd"_s);
    ASSERT_TRUE(m_checklist.DeleteItem(HAZARDS, u"C3"_s));
    ASSERT_TRUE(m_checklist.Save());
    const QStringList sections = ReadProfileSectionNames(LibraryFile(u"five.qvd"_s), 4096).items;
    EXPECT_EQ(sections,
        (QStringList{u"HazardCategory1"_s, u"HazardCategory2"_s, u"HazardCategory3"_s, u"HazardCategory4"_s}));
    EXPECT_EQ(ReadProfileString(LibraryFile(u"five.qvd"_s), u"HazardCategory3"_s, u"Name"_s, QString(), 512), u"C4"_s);

    // Categories added in this run and deleted again must not come back from the file either.
    for (const char *name : {"N1", "N2", "N3"})
        m_checklist.AddItem(HAZARDS, QString::fromLatin1(name), false);
    ASSERT_TRUE(m_checklist.Save());
    m_checklist.DeleteItem(HAZARDS, u"N1"_s);
    m_checklist.DeleteItem(HAZARDS, u"N2"_s);
    m_checklist.DeleteItem(HAZARDS, u"N3"_s);
    ASSERT_TRUE(m_checklist.Save());
    CDynamicChecklist reread;
    reread.Load(3, LibraryFile(u"five.qvd"_s));
    EXPECT_EQ(Items(reread, HAZARDS), (QStringList{u"C1"_s, u"C2"_s, u"C4"_s, u"C5"_s}));
}

TEST_F(DynamicChecklistFile, TemporaryEntriesAreNeverWritten)
{
    CopyFixture(u"current.qvd"_s);
    LoadFile(u"current.qvd"_s);
    m_checklist.AddSubItem(USERS, QString(), u"Visitor"_s, true);
    m_checklist.CopyItem(TASKS, QString(), u"Visitor\\Tasks"_s, true);
    m_checklist.AddSubItem(TASKS, u"Operator\\Tasks"_s, u"Guess"_s, true);
    m_checklist.SetMarkFlag(USERS, QString(), u"Operator"_s, true);
    m_checklist.AddSubItem(USERS, QString(), u"Welder"_s, false);
    m_checklist.CopyItem(TASKS, QString(), u"Welder\\Tasks"_s, true);
    MarkAllChanged(m_checklist);
    ASSERT_TRUE(m_checklist.Save());

    const QString path = LibraryFile(u"current.qvd"_s);
    const QStringList sections = ReadProfileSectionNames(path, 4096).items;
    EXPECT_FALSE(sections.contains(u"Visitor\\Tasks"_s));
    EXPECT_FALSE(sections.contains(u"Welder\\Tasks"_s)) << "a permanent user whose task item is temporary";
    EXPECT_EQ(ReadProfileString(path, u"Users"_s, u"User1"_s, QString(), 512), u"Operator"_s) << "marks are not saved";
    EXPECT_EQ(ReadProfileString(path, u"Users"_s, u"User3"_s, QString(), 512), u"Welder"_s);
    EXPECT_TRUE(ReadProfileString(path, u"Users"_s, u"User4"_s, QString(), 512).isEmpty());
    EXPECT_TRUE(ReadProfileString(path, u"Operator\\Tasks"_s, u"Task3"_s, QString(), 512).isEmpty());
}

TEST_F(DynamicChecklistFile, DeletedUsersLoseTheirTaskSections)
{
    CopyFixture(u"current.qvd"_s);
    LoadFile(u"current.qvd"_s);
    ASSERT_TRUE(m_checklist.DeleteSubItem(USERS, QString(), u"Operator"_s));
    ASSERT_TRUE(m_checklist.DeleteItem(TASKS, u"Maintenance|Technician\\Tasks"_s));
    ASSERT_TRUE(m_checklist.Save());
    const QStringList sections = ReadProfileSectionNames(LibraryFile(u"current.qvd"_s), 4096).items;
    EXPECT_FALSE(sections.contains(u"Operator\\Tasks"_s));
    EXPECT_FALSE(sections.contains(u"Maintenance|Technician\\Tasks"_s));
    EXPECT_TRUE(sections.contains(u"Tasks"_s));
}

TEST_F(DynamicChecklistFile, ClearingSecurityRewritesTheFileWithoutIt)
{
    const QString path = CopyFixture(u"current.qvd"_s);
    const QString password = u"SECRET"_s;
    ASSERT_TRUE(WriteLibraryFileSecurity(path, true, &password));
    ASSERT_TRUE(WriteProfileString(path, u"OpportunityCategory1"_s, u"Name"_s, u"Kept"_s));
    LoadFile(u"current.qvd"_s);
    EXPECT_TRUE(m_checklist.IsReadOnly());
    EXPECT_TRUE(m_checklist.IsLocked());
    EXPECT_EQ(m_checklist.GetPassword(), password);

    m_checklist.ClearSecurity(true);
    EXPECT_FALSE(m_checklist.IsReadOnly());
    for (int list = 0; list < COUNT; ++list)
        EXPECT_TRUE(m_checklist.IsListChanged(list)) << list;
    ASSERT_TRUE(m_checklist.Save());
    EXPECT_FALSE(ReadProfileSectionNames(path, 4096).items.contains(u"Security"_s));
    EXPECT_EQ(ReadProfileString(path, u"OpportunityCategory1"_s, u"Name"_s, QString(), 512), u"Kept"_s)
        << "opportunities are never read, so an empty list must not erase them";
}

TEST_F(DynamicChecklistFile, AnUnchangedActiveChecklistIsReadOnce)
{
    CopyFixture(u"current.qvd"_s);
    SetActiveChecklist(u"CURRENT.QVD"_s);
    m_checklist.Load(3);
    EXPECT_EQ(m_checklist.GetFilePath(), LibraryFile(u"current.qvd"_s)) << "found ignoring case";
    m_checklist.AddSubItem(USERS, QString(), u"Visitor"_s, true);
    ASSERT_TRUE(WriteProfileString(LibraryFile(u"current.qvd"_s), u"Users"_s, u"User3"_s, u"Behind the back"_s));

    m_checklist.Load(3);
    EXPECT_EQ(SubItems(m_checklist, USERS, QString()), (QStringList{u"Operator"_s, u"Maintenance|Technician"_s}));

    m_checklist.SetReloadPending();
    m_checklist.Load(3);
    EXPECT_EQ(SubItems(m_checklist, USERS, QString()).last(), u"Behind the back"_s);
}

TEST_F(DynamicChecklistFile, ChoosingAnotherActiveChecklistSavesTheOldOneFirst)
{
    CopyFixture(u"current.qvd"_s);
    CopyFixture(u"gaps-and-repairs.qvd"_s);
    SetActiveChecklist(u"current.qvd"_s);
    m_checklist.Load(3);
    m_checklist.AddSubItem(USERS, QString(), u"Inspector"_s, false);

    SetActiveChecklist(u"gaps-and-repairs.qvd"_s);
    m_checklist.Load(3);
    EXPECT_EQ(m_checklist.GetActiveChecklistName(), u"gaps-and-repairs.qvd"_s);
    EXPECT_EQ(SubItems(m_checklist, USERS, QString()).first(), u"Operator"_s);
    EXPECT_EQ(m_checklist.FindSubItem(USERS, QString(), u"Inspector"_s), -1);
    EXPECT_EQ(ReadProfileString(LibraryFile(u"current.qvd"_s), u"Users"_s, u"User3"_s, QString(), 512), u"Inspector"_s);
}

TEST_F(DynamicChecklistFile, AMissingFileLoadsEmptyAndAStoredNameNeverLeavesTheLibrary)
{
    SetActiveChecklist(u"../outside.qvd"_s);
    m_checklist.Load(3);
    EXPECT_TRUE(m_checklist.GetFilePath().isEmpty());
    EXPECT_TRUE(SubItems(m_checklist, USERS, QString()).isEmpty());
    m_checklist.AddSubItem(USERS, QString(), u"Operator"_s, false);
    QString reason;
    EXPECT_FALSE(m_checklist.Save(&reason));
    EXPECT_FALSE(QFile::exists(Library() + u"/../outside.qvd"_s));
    m_checklist.ClearChangeBit(-1);

    CDynamicChecklist missing;
    missing.Load(3, LibraryFile(u"none.qvd"_s));
    EXPECT_TRUE(missing.IsLoaded());
    EXPECT_EQ(missing.GetItemCount(HAZARDS), 0);
}

TEST_F(DynamicChecklistFile, SavingChangesTheGenerationEvenWithinOneSecond)
{
    CopyFixture(u"current.qvd"_s);
    LoadFile(u"current.qvd"_s);
    MarkAllChanged(m_checklist);
    const quint64 before = GetChecklistGeneration();
    ASSERT_TRUE(m_checklist.Save());
    EXPECT_NE(GetChecklistGeneration(), before);
}
