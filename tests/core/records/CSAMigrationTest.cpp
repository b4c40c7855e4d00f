/*
 * Checks how control systems read from older schemas are converted to the current form. The
 * conversion tests build a tree of users, tasks and hazards and hand it over in a CSAMigration,
 * with the schema, the list, the method type and the hazard hooks; ConvertLoadedControlSystems
 * then changes the list and the method type in place. The hooks are its way to the hazards: one
 * sets the older id, the other visits the ids with their copy lists. A recording provider notes
 * which safety systems were requested, and a scripted prompt which messages were shown.
 */
#include "core/records/CSAMigration.h"
#include "core/records/CSAInitialRiskRecord.h"
#include "core/records/CSAList.h"
#include "core/records/SafetyRiskModels.h"
#include "core/records/SubProcessInfo.h"
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"
#include "core/services/ScriptedPrompt.h"

#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

#include "tests/core/records/RecordArchive.h"
#include "tests/support/ArchiveFixtureWriter.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The hazard fields the conversions touch: its category, its older control-system id and its copies.
class CTestHazard final : public CQVInfo
{
public:
    CTestHazard(const QString &name, const QString &category)
        : CQVInfo(name, 0)
        , m_category(category)
    {
    }
    // The category doubles as the type label, which is what tells two hazards of the same name
    // under one task apart.
    QString GetTypeLabel() const override { return m_category; }
    int GetLevel() const override { return 2; }

    QString m_category;
    // Zero means that no control system is linked to the hazard.
    qint32 m_olderId = 0;
    // Belongs to the hazard and is filled by the conversion through the visiting hook.
    CCSAList m_copies;
};

class CRecordingSafetyModels final : public ISafetyRiskModels
{
public:
    CRecordingSafetyModels()
        : m_previous(InstallSafetyRiskModels(this))
    {
    }
    ~CRecordingSafetyModels() override { InstallSafetyRiskModels(m_previous); }
    int LoadBuiltInSafetyRiskModel(int methodType, bool allowBuiltInCopy) override
    {
        loaded << u"%1%2"_s.arg(methodType).arg(allowBuiltInCopy ? u"+copy"_s : QString());
        // Every request succeeds, so the tests see what was asked for without depending on real
        // models.
        return 0;
    }
    QStringList loaded;

private:
    ISafetyRiskModels *m_previous;
};

// Builds one path of the tree, reusing a user or task that is already there, so calls with the
// same names place their hazards side by side. The tree owns the result; the returned pointer is
// valid as long as the tree is.
CTestHazard *AddHazard(
    CQVInfo &parent, const QString &user, const QString &task, const QString &hazard, const QString &category)
{
    CQVInfo *userItem = parent.FindChildByName(user);
    // The lookup ignores letter case, so "OPERATOR" would find "Operator". Comparing the exact
    // name creates a second user instead, which the test of the first user and task depends on.
    if (!userItem || userItem->GetName() != user)
        userItem = parent.AddChild(std::make_unique<CUserInfo>(user, 0), false);
    // No exact comparison here: task names that differ only in letter case share one task.
    CQVInfo *taskItem = userItem->FindChildByName(task);
    if (!taskItem)
        taskItem = userItem->AddChild(std::make_unique<CTaskInfo>(task, 0), false);
    return static_cast<CTestHazard *>(taskItem->AddChild(std::make_unique<CTestHazard>(hazard, category), false));
}

// Walks depth first, an item before its children. Items that are not test hazards are passed over
// but still searched below, so the walk can start at the root.
void VisitHazards(CQVInfo &item, const std::function<void(CTestHazard &)> &visit)
{
    if (auto *hazard = dynamic_cast<CTestHazard *>(&item))
        visit(*hazard);
    for (int k = 0; k < item.GetChildren().GetSize(); ++k)
        VisitHazards(*item.GetChildren().GetAt(k), visit);
}

// The hooks keep a reference to the root, so the tree must outlive them. The unchecked cast holds
// because hazards in these trees are created by AddHazard only.
CSAMigrationHazards HazardHooks(CQVInfo &root)
{
    CSAMigrationHazards hooks;
    hooks.setMigratedId = [](CQVInfo &hazard, qint32 id) { static_cast<CTestHazard &>(hazard).m_olderId = id; };
    hooks.forEachHazard = [&root](const std::function<void(qint32, CCSAList &)> &visit) {
        VisitHazards(root, [&visit](CTestHazard &hazard) { visit(hazard.m_olderId, hazard.m_copies); });
    };
    return hooks;
}

// The category and hazard are spelled in another letter case than in the trees, "CRUSHING" against
// "Crushing", so a match also proves that case is ignored.
CSAInitialRiskRecord OldRecord(const QString &user, const QString &task, int factor1)
{
    CSAInitialRiskRecord record;
    record.user = user;
    record.task = task;
    record.hazardCategory = u"mechanical"_s;
    record.hazard = u"CRUSHING"_s;
    record.factor1 = factor1;
    return record;
}

// One line for a record, such as "1:CS-01 m2 f1": id, name, method type and first factor, where -1
// stands for a factor not scored.
QStringList Summary(const CCSAList &list)
{
    QStringList lines;
    for (const auto &r : list.Records())
        lines << u"%1:%2 m%3 f%4"_s.arg(r->GetId()).arg(r->GetName()).arg(r->m_methodType).arg(r->m_factor1);
    return lines;
}

} // namespace

TEST(CSAMigration, SingleRecordOfAProductBecomesALinkedControlSystem)
{
    CRecordingSafetyModels models;
    CQVInfo root(u"Machine"_s, 0);
    CTestHazard *crushing = AddHazard(root, u"Operator"_s, u"Load"_s, u"Crushing"_s, u"Mechanical"_s);
    // Differs from the first hazard in its category alone and must stay unlinked.
    CTestHazard *other = AddHazard(root, u"Operator"_s, u"Load"_s, u"Crushing"_s, u"Electrical"_s);
    CCSAList list;
    list.AddNotApplicable();
    int methodType = 2;
    const CSAInitialRiskRecord record = OldRecord(u"operator"_s, u"LOAD"_s, 1);
    CSAMigration migration{6, &root, false, &record, &list, &methodType, HazardHooks(root)};
    ConvertLoadedControlSystems(migration);

    // The analysis's method type 2 is given to both entries, "Not Applicable" included, while the
    // factor 1 comes from the old record.
    EXPECT_EQ(Summary(list), (QStringList{u"99999:Not Applicable m2 f-1"_s, u"1:CS-01 m2 f1"_s}));
    EXPECT_EQ(crushing->m_olderId, 1);
    EXPECT_EQ(other->m_olderId, 0);
    // The hazard receives its own copy under the same id, not just the link.
    EXPECT_EQ(Summary(crushing->m_copies), QStringList{u"1:CS-01 m2 f1"_s});
    EXPECT_EQ(other->m_copies.GetSize(), 0);
    EXPECT_EQ(models.loaded, QStringList{u"2+copy"_s});
}

TEST(CSAMigration, OnlyTheFirstUserAndTaskOfTheRecordsNamesAreSearched)
{
    CQVInfo root(u"Machine"_s, 0);
    AddHazard(root, u"Operator"_s, u"Clean"_s, u"Cut"_s, u"Mechanical"_s);
    // A second user of the same name (another letter case) holds the task and hazard the record names.
    CTestHazard *laterMatch = AddHazard(root, u"OPERATOR"_s, u"Load"_s, u"Crushing"_s, u"Mechanical"_s);
    // Guards the setup: had both hazards ended up under one user, the null result below would
    // prove nothing.
    ASSERT_NE(laterMatch->GetParent()->GetParent(), root.FindChildByName(u"Operator"_s));

    const CSAInitialRiskRecord record = OldRecord(u"Operator"_s, u"Load"_s, -1);
    // The search settles on the first user of that name, whose only task is "Clean", and does not
    // go on to the later user who has the task "Load".
    EXPECT_EQ(FindMigratedControlSystemHazard(record, root), nullptr);
    CSAInitialRiskRecord incomplete = OldRecord(u"OPERATOR"_s, u"Load"_s, -1);
    incomplete.hazardCategory.clear();
    EXPECT_EQ(FindMigratedControlSystemHazard(incomplete, root), nullptr);
}

TEST(CSAMigration, SubProcessRecordsOfAProcessMigrateUnderTheirSubProcess)
{
    CRecordingSafetyModels models;
    // A schema-2 sub-process carrying its single record as named values.
    CArchiveFixtureWriter w;
    // ExObject(5) announces five named values, so exactly five BagText calls have to follow before
    // the rest of the layout.
    w.Object("CSubProcessInfo", 2).Class("CQVInfo", 1).ExObject(5);
    w.BagText(u"CSubProcessInfoCSAUser"_s, u"Setter"_s).BagText(u"CSubProcessInfoCSATask"_s, u"Change tool"_s);
    w.BagText(u"CSubProcessInfoCSAHazardCat"_s, u"Mechanical"_s).BagText(u"CSubProcessInfoCSAHazard"_s, u"Crushing"_s);
    w.BagText(u"CSubProcessInfoCSAPerson"_s, u"Ann"_s);
    w.Text(u"Press"_s).Count(0).Class("CSubProcessData", 1).ExObject().Count(0);
    std::unique_ptr<CSubProcessInfo> press;
    EXPECT_TRUE(LoadWith(w.Bytes(), [&press](CArchive &ar) { press = ReadOwnedObject<CSubProcessInfo>(ar); }));
    ASSERT_TRUE(press);

    CQVInfo root(u"Plant"_s, 0);
    auto *subProcess = static_cast<CSubProcessInfo *>(root.AddChild(std::move(press), false));
    // A sub-process without an old record; it must not add a control system of its own.
    root.AddChild(std::make_unique<CSubProcessInfo>(u"Conveyor"_s, 0), false);
    CTestHazard *hazard = AddHazard(*subProcess, u"Setter"_s, u"Change tool"_s, u"Crushing"_s, u"Mechanical"_s);
    // Has the same user, task and hazard names but hangs directly under the root, so it shows that
    // the search stays inside the sub-process that carried the record.
    CTestHazard *elsewhere = AddHazard(root, u"Setter"_s, u"Change tool"_s, u"Crushing"_s, u"Mechanical"_s);

    CCSAList list;
    list.AddNotApplicable();
    int methodType = 0;
    // No record is passed here; the conversion takes the records from the sub-processes in the
    // tree.
    CSAMigration migration{6, &root, true, nullptr, &list, &methodType, HazardHooks(root)};
    ConvertLoadedControlSystems(migration);
    EXPECT_EQ(Summary(list), (QStringList{u"99999:Not Applicable m0 f-1"_s, u"1:CS-01 m0 f-1"_s}));
    ASSERT_NE(list.GetAt(1), nullptr);
    EXPECT_EQ(list.GetAt(1)->m_person, u"Ann"_s);
    EXPECT_EQ(hazard->m_olderId, 1);
    EXPECT_EQ(elsewhere->m_olderId, 0);
}

TEST(CSAMigration, SchemaBoundariesOfTheAnalysis)
{
    // One row is one loaded analysis. For schema 8 with method 3, the method falls back to 0 and
    // the factor to -1; the message appears only if something had been scored, so factor 1 gives
    // one message and factor -1 none. Method 5 keeps its data in schemas 8 and 9, but only schema
    // 9 requests the model. Schema 10 changes nothing.
    struct Case
    {
        const char *label;
        int schema;
        int methodType;
        int factor; // of the one control system
        // If the entry is missing, schemas 8 and 9 append it at the end of the list with method 0;
        // schema 10 leaves it out.
        bool withNotApplicable;
        QStringList expected;
        int convertedType;
        QStringList loaded;
        int messages;
        int copies; // of the hazard whose older id is 4
    } const cases[] = {
        {"7: ids become copies, the analysis's method applies",
            7,
            6,
            1,
            true,
            {u"99999:Not Applicable m6 f-1"_s, u"4:CS-04 m6 f1"_s},
            6,
            {u"6+copy"_s},
            0,
            1},
        {"8: the withdrawn draft is dropped, with a message",
            8,
            3,
            1,
            true,
            {u"99999:Not Applicable m0 f-1"_s, u"4:CS-04 m0 f-1"_s},
            0,
            {u"0+copy"_s},
            1,
            0},
        {"8: nothing scored, nothing said",
            8,
            3,
            -1,
            true,
            {u"99999:Not Applicable m0 f-1"_s, u"4:CS-04 m0 f-1"_s},
            0,
            {u"0+copy"_s},
            0,
            0},
        {"8: the VSL system is not loaded",
            8,
            5,
            1,
            false,
            {u"4:CS-04 m5 f1"_s, u"99999:Not Applicable m0 f-1"_s},
            5,
            {},
            0,
            0},
        {"9: Not Applicable is added",
            9,
            5,
            1,
            false,
            {u"4:CS-04 m5 f1"_s, u"99999:Not Applicable m0 f-1"_s},
            5,
            {u"5+copy"_s},
            0,
            0},
        {"10: the list stays as stored", 10, 3, 1, false, {u"4:CS-04 m5 f1"_s}, 3, {}, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh prompt for each row, so that messages are counted per row.
        CScopedScriptedPrompt prompt;
        CRecordingSafetyModels models;
        CQVInfo root(u"Machine"_s, 0);
        CTestHazard *hazard = AddHazard(root, u"Operator"_s, u"Load"_s, u"Crushing"_s, u"Mechanical"_s);
        hazard->m_olderId = 4;
        CTestHazard *dangling = AddHazard(root, u"Operator"_s, u"Load"_s, u"Cut"_s, u"Mechanical"_s);
        // No record has the id 12; such a link must be passed over without making a copy.
        dangling->m_olderId = 12;
        CCSAList list;
        auto record = std::make_unique<CCSAInfo>();
        record->SetId(4);
        record->SetName(u"CS-04"_s);
        record->m_factor1 = c.factor;
        // Differs from the analysis's method 6 in the schema 7 row, where the result "m6" shows
        // that the analysis's method replaces the record's own.
        record->m_methodType = 5;
        if (c.withNotApplicable)
            list.AddNotApplicable();
        list.Append(std::move(record));
        // A local copy, because the conversion writes the new type through the pointer while the
        // table is constant.
        int methodType = c.methodType;
        CSAMigration migration{c.schema, &root, false, nullptr, &list, &methodType, HazardHooks(root)};
        ConvertLoadedControlSystems(migration);

        EXPECT_EQ(Summary(list), c.expected);
        EXPECT_EQ(methodType, c.convertedType);
        EXPECT_EQ(models.loaded, c.loaded);
        // Stops the test on a wrong count, since the checks below read the first message.
        ASSERT_EQ(prompt->GetShown().size(), c.messages);
        EXPECT_EQ(hazard->m_copies.GetSize(), c.copies);
        EXPECT_EQ(dangling->m_copies.GetSize(), 0);
        if (c.messages) {
            EXPECT_TRUE(prompt->GetShown().front().text.startsWith(u"The R15.306 control system assessment method"_s));
            EXPECT_TRUE(prompt->GetShown().front().text.contains(u"The current R15.306,\nalthough"_s));
        }
    }
}

TEST(CSAMigration, StandInReportsTheSafetySystemsMissing)
{
    // With no test provider installed, the default one answers 1, "not loaded", even when the
    // built-in copy is allowed. The recording providers restore it in their destructors, so
    // earlier tests do not affect this one.
    EXPECT_EQ(GetSafetyRiskModels().LoadBuiltInSafetyRiskModel(0, true), 1);
}
