/*
 * Checks how the choice index in a grid cell maps to the control system, group or photo set a
 * hazard holds, and how pasted text maps back to an index. The grid tests fill the analysis, call
 * Show() to build the columns and lists, then act through Set() or a paste and read the result
 * from the hazard and its cell. Set(), Cell() and Choices() use the grid object that Show()
 * creates, so they come after it. Two tests call the matching and text functions directly, without
 * a grid.
 */
#include "AssessGridFixture.h"

#include "assessment/AssessPasteRule.h"
#include "core/records/CSAMethodType.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Entry 0 of the control system list. It is an action and not an assignment, so choosing it or
// pasting its text leaves the hazard without control systems.
const QString kWorkWithControlSystems = u"> Work with Control Systems..."_s;

class AssessChoiceLists : public AssessGridFixture
{
protected:
    void SetUp() override
    {
        // One user, one task and one hazard, so the hazard is in row 1, the row the tests address.
        task = analysis.Task(*analysis.User(*analysis.root, u"Operator"_s), u"Load"_s);
        hazard = analysis.Hazard(*task, u"Mechanical"_s, u"Crushing"_s);
    }

    // The caller picks the id, and nothing here keeps it apart from the ids of groups.
    CCSAInfo *AddControlSystem(const QString &name, qint32 id)
    {
        auto system = std::make_unique<CCSAInfo>();
        system->SetName(name);
        system->SetId(id);
        return analysis.root->GetControlSystems().Append(std::move(system));
    }

    CCSASetInfo *AddGroup(const QString &name, qint32 id, const QList<quint32> &members)
    {
        auto group = std::make_unique<CCSASetInfo>();
        group->SetName(name);
        group->SetId(id);
        // A group holds ids, not systems; choosing the group gives the hazard copies of the
        // systems with these ids.
        for (const quint32 member : members)
            group->GetMembers().Add(member);
        return analysis.root->GetControlSystemGroups().Append(std::move(group));
    }

    CPhotoSetInfo *AddPhotoSet(const QString &name, qint32 id)
    {
        auto set = std::make_unique<CPhotoSetInfo>();
        set->SetName(name);
        set->SetId(id);
        // One photo id, so that a test can see the set's contents reach the hazard along with its
        // id and name.
        set->GetPhotoIds().append(7);
        return analysis.root->GetPhotoSets().Append(std::move(set));
    }

    QString Choices(int columnId) const
    {
        // A cell without a choice list gives an empty string, so a missing list shows up as a
        // failed comparison.
        return grid.GetBaseComposedStyle(1, Col(columnId)).choiceList.value_or(QString());
    }

    CQVInfo *task = nullptr;
    CHazardInfo *hazard = nullptr;
};

} // namespace

TEST_F(AssessChoiceLists, OnlyNotApplicableGivesTheActionAndItsEntry)
{
    // The analysis has this system without the test adding it; the lookup result is dereferenced
    // unchecked.
    hazard->m_controlSystems.AddCopy(*analysis.root->GetControlSystems().FindById(CCSAInfo::NOT_APPLICABLE_ID), false);
    Show();
    EXPECT_EQ(Choices(AssessColumn::CONTROL_SYSTEM), kWorkWithControlSystems + u"\nNot Applicable\n"_s);
    // The cell holds the entry's index as text: the action is 0, Not Applicable 1.
    EXPECT_EQ(Cell(1, AssessColumn::CONTROL_SYSTEM), u"1"_s);
}

TEST_F(AssessChoiceLists, TellsGroupsFromControlSystemsByTheirEntry)
{
    // Ids come from files: a control system may have an id above 1000, even a group's id.
    AddControlSystem(u"Guard"_s, 1500);
    AddControlSystem(u"brake"_s, 2);
    AddGroup(u"Line"_s, 1500, {2});
    Show();
    // Groups come before the control systems, and names are ordered without regard to case: 0
    // action, 1 Not Applicable, 2 Line, 3 brake, 4 Guard.
    EXPECT_EQ(
        Choices(AssessColumn::CONTROL_SYSTEM), kWorkWithControlSystems + u"\nNot Applicable\nLine\nbrake\nGuard\n"_s);

    // Guard shares id 1500 with the group Line. The assigned id stays 0 for a single system, which
    // is how position 4 is told from position 2.
    EXPECT_TRUE(Set(AssessField::CONTROL_SYSTEM, 4, 1));
    EXPECT_EQ(hazard->m_assignedCSAId, 0);
    EXPECT_TRUE(hazard->m_assignedGroupName.isEmpty());
    ASSERT_EQ(hazard->m_controlSystems.GetSize(), 1);
    EXPECT_EQ(hazard->m_controlSystems.GetAt(0)->GetName(), u"Guard"_s);
    EXPECT_EQ(hazard->m_controlSystems.GetAt(0)->GetId(), 1500);
    EXPECT_EQ(assess->GetChoiceLists().GetAssignmentPosition(*hazard), 4);

    // For a group the assigned id and name are the group's own, while the list holds copies of its
    // members.
    EXPECT_TRUE(Set(AssessField::CONTROL_SYSTEM, 2, 1));
    EXPECT_EQ(hazard->m_assignedCSAId, 1500);
    EXPECT_EQ(hazard->m_assignedGroupName, u"Line"_s);
    ASSERT_EQ(hazard->m_controlSystems.GetSize(), 1);
    EXPECT_EQ(hazard->m_controlSystems.GetAt(0)->GetId(), 2); // the copy keeps the member's id
    EXPECT_EQ(assess->GetChoiceLists().GetAssignmentPosition(*hazard), 2);
    EXPECT_EQ(assess->ControlSystemPaneTexts(*hazard),
        (std::array<QString, 4>{u"Line"_s, u"Control System Set [1 Control System]"_s, u"N/A"_s, u"N/A"_s}));

    // Going from a group to a single system has to reset the assigned id, or the hazard would
    // still count as assigned to Line.
    EXPECT_TRUE(Set(AssessField::CONTROL_SYSTEM, 1, 1));
    ASSERT_EQ(hazard->m_controlSystems.GetSize(), 1);
    EXPECT_EQ(hazard->m_controlSystems.GetAt(0)->GetId(), CCSAInfo::NOT_APPLICABLE_ID);
    EXPECT_EQ(hazard->m_assignedCSAId, 0);

    // The action entry and no entry at all clear the assignment.
    for (const int choice : {0, -1, 9}) {
        // Assigns brake first, so that each round has something to clear. The last index is 4, so
        // 9 lies past the end and -1 before the start.
        EXPECT_TRUE(Set(AssessField::CONTROL_SYSTEM, 3, 1));
        EXPECT_TRUE(Set(AssessField::CONTROL_SYSTEM, choice, 1));
        EXPECT_EQ(hazard->m_controlSystems.GetSize(), 0) << choice;
    }

    // A rename moves entries; rewriting the cells keeps each hazard on its own.
    EXPECT_TRUE(Set(AssessField::CONTROL_SYSTEM, 4, 1));
    // Alarm sorts before brake, so system 1500 moves from entry 4 to 3; a cell left at 4 would now
    // name brake.
    analysis.root->GetControlSystems().FindById(1500)->SetName(u"Alarm"_s);
    assess->RefreshControlSystemChoices(true);
    EXPECT_EQ(Cell(1, AssessColumn::CONTROL_SYSTEM), u"3"_s);
}

TEST_F(AssessChoiceLists, PhotoSetsFollowTheirNames)
{
    AddPhotoSet(u"Zeta"_s, 1);
    AddPhotoSet(u"alpha"_s, 2);
    Show();
    EXPECT_EQ(Choices(AssessColumn::PHOTOS),
        u"> Work with Photos...\n> Add Photo(s)...\n> View Photo(s)...\nalpha\nZeta\n"_s);
    // The three actions take 0 to 2 and alpha 3, so Zeta is 4 although it was added first and has
    // the lower id.
    EXPECT_TRUE(Set(AssessField::PHOTO_SET, 4, 1));
    EXPECT_EQ(hazard->m_photos.GetId(), 1);
    EXPECT_EQ(hazard->m_photos.GetName(), u"Zeta"_s);
    EXPECT_EQ(hazard->m_photos.GetPhotoIds(), QList<quint32>{7});

    // Able sorts before alpha, which moves set 1 from entry 4 to 3.
    analysis.root->GetPhotoSets().FindObjectById(1)->SetName(u"Able"_s);
    assess->RefreshPhotoSetChoices(true);
    EXPECT_EQ(Cell(1, AssessColumn::PHOTOS), u"3"_s);
    EXPECT_EQ(assess->GetChoiceLists().GetPhotoSetIdAt(3), 1);

    EXPECT_TRUE(Set(AssessField::PHOTO_SET, 1, 1));
    EXPECT_EQ(hazard->m_photos.GetId(), 0);
    EXPECT_TRUE(hazard->m_photos.GetName().isEmpty());
}

TEST_F(AssessChoiceLists, CellNumbersAreParsedExplicitly)
{
    Show();
    EXPECT_EQ(assess->GetCellNumber(1, AssessColumn::STATUS), -1);
    assess->SetCellNumber(1, AssessColumn::STATUS, 4);
    EXPECT_EQ(assess->GetCellNumber(1, AssessColumn::STATUS), 4);
    // Nothing assigned is an empty cell, never the unsigned form of -1.
    assess->SetCellNumber(1, AssessColumn::CONTROL_SYSTEM, -1);
    EXPECT_EQ(Cell(1, AssessColumn::CONTROL_SYSTEM), QString());
    // The first and last texts do not fit an int and "x" is no number; each reads as -1, like an
    // empty cell.
    for (const QString &text : {u"4294967295"_s, u"-1"_s, u"x"_s, u"99999999999"_s}) {
        grid.SetValueRange(SGridRange::Cell(1, Col(AssessColumn::STATUS)), text);
        EXPECT_EQ(assess->GetCellNumber(1, AssessColumn::STATUS), -1) << text.toStdString();
    }
    EXPECT_EQ(assess->GetCellNumber(1, 33), -1);
}

TEST(AssessPasteRule, MatchesEntriesAfterTheActions)
{
    const QStringList choices{u"> Work with Photos..."_s,
        u"> Add Photo(s)..."_s,
        u"> View Photo(s)..."_s,
        u"alpha"_s,
        u"Zeta"_s,
        u"Zeta 2"_s};
    const struct
    {
        QString text;
        int index;
    } cases[] = {
        {u"zeta"_s, 4},
        {u"Zeta 2"_s, 5},
        {u"al"_s, 3},
        {u"> add photo(s)..."_s, -1},
        {u">"_s, -1},
        {u""_s, -1},
        {u"beta"_s, -1},
    };
    // The 3 is the number of leading actions to skip. Case is ignored and a beginning is enough:
    // "al" finds alpha at 3. Empty text finds nothing, though every entry begins with it.
    for (const auto &c : cases)
        EXPECT_EQ(PastedChoiceIndex(choices, 3, c.text), c.index) << c.text.toStdString();
    EXPECT_EQ(PastedChoiceIndex({u"Complete"_s, u"On-going"_s}, 0, u"on"_s), 1);
    EXPECT_EQ(PastedChoiceIndex({}, 1, u"x"_s), -1);
}

TEST_F(AssessChoiceLists, PastedTextsReachTheHazard)
{
    AddControlSystem(u"Guard"_s, 5);
    hazard->m_status = CHazardInfo::STATUS_COMPLETE;
    hazard->m_statusDate = 45000;
    Show();
    // A paste lands on the current cell, so the cell is made current first.
    auto paste = [this](int columnId, const QString &text) {
        ASSERT_TRUE(grid.SetCurrentCell(1, Col(columnId)));
        grid.Paste({text, false});
    };
    paste(AssessColumn::STATUS, u"on"_s);
    EXPECT_EQ(hazard->m_status, CHazardInfo::STATUS_ONGOING);
    EXPECT_EQ(Cell(1, AssessColumn::STATUS), u"1"_s);

    paste(AssessColumn::CONTROL_SYSTEM, u"guard"_s);
    ASSERT_EQ(hazard->m_controlSystems.GetSize(), 1);
    EXPECT_EQ(hazard->m_controlSystems.GetAt(0)->GetId(), 5);
    paste(AssessColumn::CONTROL_SYSTEM, kWorkWithControlSystems);
    EXPECT_EQ(hazard->m_controlSystems.GetSize(), 0);
    EXPECT_EQ(Cell(1, AssessColumn::CONTROL_SYSTEM), QString());

    // The date pastes need an editable date cell, so the status goes back to Complete first.
    paste(AssessColumn::STATUS, u"Complete"_s);
    ASSERT_TRUE(grid.IsCellEditable(1, Col(AssessColumn::DATE)));
    paste(AssessColumn::DATE, u"2023-07-16"_s);
    // Dates are day numbers counted from 1899-12-30, which makes 2023-07-16 day 45123.
    EXPECT_EQ(hazard->m_statusDate, 45123);
    paste(AssessColumn::DATE, u"45200"_s); // a bare number is no date
    EXPECT_EQ(hazard->m_statusDate, 45123);
    // Blank text clears the date to 0, whereas text that is no date leaves the old one.
    paste(AssessColumn::DATE, u"  "_s);
    EXPECT_EQ(hazard->m_statusDate, 0);
}

TEST(AssessControlSystemTexts, FormatSetLabelAndRisk)
{
    CCSAList members;
    EXPECT_EQ(FormatControlSystemSetLabel(members), u"Control System Set [No Control Systems]"_s);
    CCSAInfo system;
    system.SetName(u"Guard"_s);
    members.AddCopy(system, true);
    // The same system added twice counts twice.
    members.AddCopy(system, true);
    EXPECT_EQ(FormatControlSystemSetLabel(members), u"Control System Set [2 Control Systems]"_s);

    const auto model = MakeSystem(kOneToOneSystem);
    // Preset to show that a failed call leaves the text alone.
    QString text = u"kept"_s;
    system.m_factor1 = 1;
    EXPECT_FALSE(GetControlSystemRiskText(system, model.get(), CSAMethodType::CATEGORIES, text));
    EXPECT_EQ(text, u"kept"_s);
    EXPECT_FALSE(GetControlSystemRiskText(system, nullptr, CSAMethodType::CATEGORIES, text));
    system.m_factor2 = 0;
    // Level 0 is a real choice, unlike a factor not yet set. Factors 1 and 0 select map entry 1 *
    // 2 + 0 = 2, which holds 2, the third level.
    EXPECT_TRUE(GetControlSystemRiskText(system, model.get(), CSAMethodType::CATEGORIES, text));
    EXPECT_EQ(text, u"R3"_s);
}
