/*
 * Exercises the control-system editor without a window: creating, scoring, clearing, grouping and
 * deleting records, and changing the scoring method. The fixture binds a page-mode editor to the
 * analysis and activates it; a test that sets the method or a hazard's assignment directly calls
 * Activate again so that the editor picks it up. Answers to questions are queued before the call
 * that asks, and ClearShown drops earlier messages where a test counts new ones. Some tests bind a
 * second editor in dialog mode to the same analysis and close it with Finish.
 */
#include <gtest/gtest.h>

#include "controlsystems/CSAEditor.h"
#include "controlsystems/CSAMethods.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/CSAList.h"
#include "core/records/CSAMethodType.h"
#include "core/records/CSASetList.h"
#include "core/records/HazardInfo.h"
#include "core/records/RiskModelBase.h"
#include "core/services/ChangeNotification.h"
#include "riskscoring/BuiltInRiskModels.h"
#include "riskscoring/RiskModel.h"
#include "tests/controlsystems/CSATestSupport.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Counts the control-system notices sent during its lifetime. Its own address is the callback's
// context and part of what the destructor unregisters, so an instance must stay where it was made:
// a copy would unregister an address that was never registered.
struct SBroadcasts
{
    int count = 0;
    SBroadcasts() { RegisterChangeCallback(ChangeKinds::CONTROL_SYSTEMS, &OnChange, this); }
    ~SBroadcasts() { UnregisterChangeCallback(ChangeKinds::CONTROL_SYSTEMS, &OnChange, this); }
    static void OnChange(unsigned, void *context) { ++static_cast<SBroadcasts *>(context)->count; }
};

} // namespace

// The analysis belongs to the base class, so it exists before the editor is bound to it and
// outlives the editor, which is given a plain pointer.
class CSAEditorTest : public CSATest
{
protected:
    CSAEditorTest()
    {
        m_editor.Bind(m_analysis.get());
        m_editor.Activate();
    }

    CCSAEditor m_editor{CCSAEditor::Mode::Page};
};

TEST_F(CSAEditorTest, OffersEveryMethodAndTheDialogKeepsTheOneItDoesNotOffer)
{
    QList<int> types;
    for (const auto &method : m_editor.GetMethods())
        types.append(method.type);
    // The order is part of the check: it is the order in which the methods are offered, with 6
    // ahead of 5.
    EXPECT_EQ(types, (QList<int>{0, 1, 2, 6, 5, 7}));
    EXPECT_TRUE(m_editor.CanEditFactors());

    // The dialog has no IEC 62061: an analysis using it keeps it, factors and all, through an opening,
    // a Clear and a close; the dialog offers no factor list for it.
    const int sil = CSAMethodType::SAFETY_INTEGRITY_LEVELS;
    m_analysis->SetControlSystemMethod(sil);
    m_editor.Activate();
    CCSAInfo *record = m_editor.CreateControlSystem();
    Score(*record, 1, 2, 2, 2);
    record->m_methodType = sil;
    record->m_comments = u"Checked"_s;
    CCSAEditor dialog(CCSAEditor::Mode::Dialog);
    dialog.Bind(m_analysis.get());
    dialog.Activate();
    EXPECT_EQ(dialog.GetMethods().size(), 5);
    EXPECT_EQ(m_analysis->GetControlSystemMethod(), sil);
    EXPECT_FALSE(dialog.CanEditFactors());
    EXPECT_EQ(dialog.GetMethodText(), u"Safety Integrity Levels (IEC 62061)"_s);
    EXPECT_EQ(dialog.GetFactorListCount(), 0);
    EXPECT_EQ(dialog.GetFactorLabel(1), u"N/A"_s);
    dialog.SetCurrent(record);
    // The result is still worked out from the stored factors, although the dialog has no lists to
    // show them in.
    EXPECT_EQ(dialog.GetDesignSpecification(), m_editor.GetDesignSpecification());
    EXPECT_FALSE(dialog.GetDesignSpecification().isEmpty());
    // Has to be ignored while the factors cannot be edited; the stored levels compared below would
    // show a write.
    dialog.SetFactorPosition(1, 0);
    // Clears the comments but has to leave the four factors, which this dialog cannot show.
    dialog.Clear();
    dialog.Finish();
    EXPECT_TRUE(record->m_comments.isEmpty());
    EXPECT_EQ(QList<qint32>({record->m_factor1, record->m_factor2, record->m_factor3, record->m_factor4}),
        QList<qint32>({1, 2, 2, 2}));
    EXPECT_EQ(record->m_methodType, sil);

    // Choosing one of its own methods asks first, as on the page; then the dialog scores anew.
    m_prompt->QueueAnswer(PromptButtons::IDYES);
    dialog.Activate();
    EXPECT_TRUE(dialog.ChangeMethod(CSAMethodType::CATEGORIES));
    EXPECT_TRUE(dialog.CanEditFactors());
    EXPECT_EQ(dialog.GetFactorListCount(), 3);
    // The fourth factor is cleared too, although the new method has three lists; a leftover level
    // would be a value no list shows.
    EXPECT_EQ(QList<qint32>({record->m_factor1, record->m_factor2, record->m_factor3, record->m_factor4}),
        QList<qint32>({-1, -1, -1, -1}));
}

TEST_F(CSAEditorTest, CreatesNamedControlSystemsAndRefusesPastTheBound)
{
    SBroadcasts broadcasts;
    const CCSAInfo *first = m_editor.CreateControlSystem();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetId(), 1);
    EXPECT_EQ(first->GetName(), u"CS-01"_s);
    EXPECT_EQ(m_editor.GetCurrent(), first);
    EXPECT_EQ(m_editor.CreateControlSystem()->GetName(), u"CS-02"_s);
    // One notice for each control system created, counted from before the first creation.
    EXPECT_EQ(broadcasts.count, 2);
    // The editor's list leaves out "Not Applicable", which the analysis keeps among its control
    // systems.
    EXPECT_EQ(m_editor.GetControlSystems().size(), 2);

    // An id from a file above the bound: the next takes the lowest id still free below it.
    m_analysis->GetControlSystems().AddNew(nullptr)->SetId(70000);
    // Ids 1, 2 and 70000 are taken, so the answer is 3; counting on from the highest id would give
    // 70001.
    EXPECT_EQ(m_editor.CreateControlSystem()->GetId(), 3);

    // Every id below 1000 taken: the last one free, 1000, is still given.
    for (qint32 id = 1; id < 1000; ++id) {
        // Skips the ids already given, 1 to 3, so that no id occurs twice and exactly 1000 is left
        // free.
        if (!m_analysis->GetControlSystems().FindById(id))
            m_analysis->GetControlSystems().AddNew(nullptr)->SetId(id);
    }
    const CCSAInfo *last = m_editor.CreateControlSystem();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->GetId(), 1000);
    // Every id up to 1000 taken: refused with a message, nothing added.
    const int size = m_analysis->GetControlSystems().GetSize();
    // Drops earlier messages, so the single one expected below is the refusal.
    m_prompt->ClearShown();
    EXPECT_EQ(m_editor.CreateControlSystem(), nullptr);
    EXPECT_EQ(m_analysis->GetControlSystems().GetSize(), size);
    ASSERT_EQ(Shown().size(), 1);
    EXPECT_TRUE(Shown().first().contains(u"1000 control systems"_s));
}

TEST_F(CSAEditorTest, ReChoosingTheMethodInUseChangesNothing)
{
    for (const int type : {CSAMethodType::SAFETY_INTEGRITY_LEVELS, CSAMethodType::CATEGORIES}) {
        SCOPED_TRACE(type);
        m_analysis->SetControlSystemMethod(type);
        m_editor.Activate();
        CCSAInfo *record = m_editor.CreateControlSystem();
        // The fourth level is set just for the method that has four factor lists; -1 means no
        // level chosen.
        Score(*record, 1, 1, 1, type == CSAMethodType::SAFETY_INTEGRITY_LEVELS ? 2 : -1);
        m_prompt->ClearShown();
        // Returns true although nothing changes: false is kept for a change that did not go
        // through, such as a declined one.
        EXPECT_TRUE(m_editor.ChangeMethod(type));
        EXPECT_TRUE(Shown().isEmpty());
        EXPECT_EQ(record->m_factor1, 1);
        EXPECT_EQ(record->m_factor3, 1);
    }
}

TEST_F(CSAEditorTest, IncompatibleMethodsAskAndClearEveryControlSystem)
{
    CCSAInfo *first = m_editor.CreateControlSystem();
    CCSAInfo *second = m_editor.CreateControlSystem();
    Score(*first, 1, 0, 1);
    Score(*second, 0, 1, 1);

    // Categories to control reliability: same factors, nothing asked, levels kept.
    m_prompt->ClearShown();
    // No answer is queued, as a change between methods with the same factors must not ask.
    EXPECT_TRUE(m_editor.ChangeMethod(CSAMethodType::CONTROL_RELIABILITY));
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_EQ(first->m_factor1, 1);
    // The record's own method type follows the analysis's, even when its levels are kept.
    EXPECT_EQ(first->m_methodType, CSAMethodType::CONTROL_RELIABILITY);

    // To Vossline: declined keeps everything.
    m_prompt->QueueAnswer(PromptButtons::IDNO);
    // Declining has to leave both the analysis's method and the levels untouched, so the question
    // must come before the first write.
    EXPECT_FALSE(m_editor.ChangeMethod(CSAMethodType::VOSSLINE));
    EXPECT_EQ(m_analysis->GetControlSystemMethod(), CSAMethodType::CONTROL_RELIABILITY);
    EXPECT_EQ(second->m_factor2, 1);
    ASSERT_EQ(Shown().size(), 1);
    EXPECT_TRUE(Shown().first().contains(u"incompatible"_s));

    m_prompt->QueueAnswer(PromptButtons::IDYES);
    EXPECT_TRUE(m_editor.ChangeMethod(CSAMethodType::VOSSLINE));
    EXPECT_EQ(m_analysis->GetControlSystemMethod(), CSAMethodType::VOSSLINE);
    // Both records are checked because the second, created last, is the current one: clearing just
    // the current record would leave the first with its old levels.
    for (const CCSAInfo *record : {first, second}) {
        EXPECT_EQ(record->m_factor1, -1);
        EXPECT_EQ(record->m_factor2, -1);
        EXPECT_EQ(record->m_factor3, -1);
    }
    // One factor: the other lists say so.
    EXPECT_EQ(m_editor.GetFactorListCount(), 1);
    EXPECT_EQ(m_editor.GetFactorLabel(2), u"N/A"_s);
}

TEST_F(CSAEditorTest, FactorsTheNewSystemCannotHoldAreCleared)
{
    // Scored as robotic systems (three levels), then the analysis uses categories (two levels).
    CCSAInfo *record = m_editor.CreateControlSystem();
    // With two levels, 0 and 1 are valid: both 2s become -1, the 1 stays, and the fourth level
    // goes because categories have three factors.
    Score(*record, 2, 1, 2, 1);
    record->m_methodType = CSAMethodType::ROBOTIC_SYSTEMS;
    CCSAEditor dialog(CCSAEditor::Mode::Dialog);
    dialog.Bind(m_analysis.get());
    dialog.Activate();
    // Nothing is chosen in the dialog; opening and closing it is enough to bring the record to the
    // analysis's method.
    dialog.Finish();
    EXPECT_EQ(record->m_methodType, CSAMethodType::CATEGORIES);
    EXPECT_EQ(record->m_factor1, -1);
    EXPECT_EQ(record->m_factor2, 1);
    EXPECT_EQ(record->m_factor3, -1);
    EXPECT_EQ(record->m_factor4, -1);

    // A compatible change keeps what fits and drops what does not.
    Score(*record, 1, 1, 5);
    EXPECT_TRUE(m_editor.ChangeMethod(CSAMethodType::PERFORMANCE_LEVELS));
    EXPECT_EQ(record->m_factor1, 1);
    // Level 5 does not exist in the new method, so it becomes -1 while the two 1s would fit.
    EXPECT_EQ(record->m_factor3, -1);
}

TEST_F(CSAEditorTest, ClearEmptiesTheRecordAtOnce)
{
    CCSAInfo *record = m_editor.CreateControlSystem();
    Score(*record, 1, 1, 0);
    record->m_comments = u"Checked"_s;
    record->m_person = u"Kim"_s;
    record->m_resultsAchieved = u"PL d"_s;
    record->m_source = u"Calculation"_s;
    record->m_status = CCSAInfo::STATUS_GREEN;
    record->m_description = u"Guard door"_s;
    m_editor.Clear();
    // Selecting another control system reads the record: nothing comes back.
    m_editor.SetCurrent(m_editor.CreateControlSystem());
    m_editor.SetCurrent(record);
    EXPECT_EQ(m_editor.GetFactorPosition(1), -1);
    EXPECT_EQ(record->m_factor2, -1);
    EXPECT_EQ(record->m_factor3, -1);
    EXPECT_TRUE(record->m_comments.isEmpty());
    EXPECT_TRUE(record->m_person.isEmpty());
    EXPECT_TRUE(record->m_resultsAchieved.isEmpty());
    EXPECT_TRUE(record->m_source.isEmpty());
    EXPECT_EQ(record->m_status, CCSAInfo::STATUS_UNSET);
    // The description is not part of the assessment, so Clear keeps it.
    EXPECT_EQ(record->m_description, u"Guard door"_s);
    EXPECT_TRUE(m_editor.GetDesignSpecification().isEmpty());
}

// Another window changed the analysis's method: a factor chosen from the lists made for the method
// before is not stored, as its position means another level now; after the next activation it is,
// under the new method.
TEST_F(CSAEditorTest, NoFactorIsStoredThroughAMethodAnotherWindowChanged)
{
    m_analysis->SetControlSystemMethod(CSAMethodType::PERFORMANCE_LEVELS);
    m_editor.Activate();
    CCSAInfo *record = m_editor.CreateControlSystem();
    ASSERT_TRUE(m_editor.FollowsMethod());
    const int vossline = CSAMethodType::VOSSLINE;
    // Written straight to the analysis, as another window would do it; the editor's lists still
    // belong to performance levels.
    m_analysis->SetControlSystemMethod(vossline);
    EXPECT_FALSE(m_editor.FollowsMethod());
    EXPECT_FALSE(m_editor.SetFactorPosition(1, 1));
    EXPECT_EQ(record->m_factor1, -1);

    // Activation makes the lists anew for the current method, after which positions and levels
    // agree again.
    m_editor.Activate();
    EXPECT_TRUE(m_editor.SetFactorPosition(1, 1));
    const CRiskModelBase *system = GetBuiltInSafetyRiskModel(vossline, false);
    // The expected level is computed from the position, since the two need not be equal: a method
    // may list its levels in reverse.
    EXPECT_EQ(record->m_factor1, CSAMethods::LevelOfPosition(system, vossline, 1, 1));
    EXPECT_EQ(m_editor.GetDesignSpecification(), CSAMethods::DesignSpecification(system, vossline, *record));
}

TEST_F(CSAEditorTest, PositionsFollowEachSystemsOrder)
{
    CCSAInfo *record = m_editor.CreateControlSystem();
    // Categories: S2, F2, P2 reach Category 4.
    m_editor.SetFactorPosition(1, 1);
    m_editor.SetFactorPosition(2, 1);
    m_editor.SetFactorPosition(3, 1);
    EXPECT_EQ(record->m_factor1, 1);
    EXPECT_EQ(m_editor.GetDesignSpecification(), u"Category 4"_s);
    EXPECT_EQ(m_editor.GetFactorLabel(1), u"Severity:"_s);

    // Control reliability lists its levels the other way round: the stored levels stay, the shown
    // positions flip.
    EXPECT_TRUE(m_editor.ChangeMethod(CSAMethodType::CONTROL_RELIABILITY));
    EXPECT_EQ(record->m_factor1, 1);
    // With two levels listed in reverse, stored level 1 is shown at position 0.
    EXPECT_EQ(m_editor.GetFactorPosition(1), 0);

    // IEC 62061: probability class 3 and avoidance class 4 store 2 and 2; the result uses the
    // combined level 8 ("3-4").
    m_prompt->QueueAnswer(PromptButtons::IDYES);
    EXPECT_TRUE(m_editor.ChangeMethod(CSAMethodType::SAFETY_INTEGRITY_LEVELS));
    EXPECT_EQ(m_editor.GetFactorListCount(), 4);
    EXPECT_EQ(m_editor.GetResultLabel(), u"Safety Integrity Level"_s);
    // The choices run from the highest class down while the stored levels count up from the
    // lowest, so level = count - 1 - position. "3" at position 2 of five gives 5 - 1 - 2 = 2, and
    // "4" at position 0 of three gives 3 - 1 - 0 = 2.
    EXPECT_EQ(m_editor.GetFactorChoices(3), (QStringList{u"5"_s, u"4"_s, u"3"_s, u"2"_s, u"1"_s}));
    EXPECT_EQ(m_editor.GetFactorChoices(4), (QStringList{u"4"_s, u"3"_s, u"1"_s}));
    m_editor.SetFactorPosition(1, 3);
    m_editor.SetFactorPosition(2, 4);
    m_editor.SetFactorPosition(3, 2); // "3"
    m_editor.SetFactorPosition(4, 0); // "4"
    EXPECT_EQ(record->m_factor3, 2);
    EXPECT_EQ(record->m_factor4, 2);
    QString combined;
    m_editor.GetSystem()->GetInfo(8, 1, 3, 8, &combined);
    EXPECT_EQ(combined, u"3-4"_s);
    EXPECT_FALSE(m_editor.GetDesignSpecification().isEmpty());
}

TEST_F(CSAEditorTest, GroupsTakeMembersAndAllAssessmentsKeepsEveryone)
{
    CCSAInfo *first = m_editor.CreateControlSystem();
    CCSAInfo *second = m_editor.CreateControlSystem();
    const QList<CHazardInfo *> hazards = Hazards();

    // "All Assessments" checks everyone and refuses a change with its message.
    EXPECT_TRUE(m_editor.IsChecked(*first));
    m_prompt->ClearShown();
    // Each pair is a control system and its wanted check mark. Unchecking the first would take it
    // out of the list that holds everyone, so the whole call is refused.
    EXPECT_FALSE(m_editor.SetMembership({{first, false}, {second, true}}));
    ASSERT_EQ(Shown().size(), 1);
    EXPECT_TRUE(Shown().first().contains(u"'All Assessments'"_s));

    // The new group becomes the current one, which the membership, rename and delete calls below
    // act on.
    CCSASetInfo *group = m_editor.AddGroup(m_editor.MakeUniqueGroupName());
    EXPECT_EQ(group->GetName(), u"CSGroup-01"_s);
    EXPECT_EQ(group->GetId(), 1001);
    hazards[0]->m_assignedCSAId = group->GetId();
    hazards[0]->m_assignedGroupName = group->GetName();
    // The hazard was assigned behind the editor's back, so the count is right only after another
    // activation.
    m_editor.Activate();
    EXPECT_EQ(m_editor.CurrentGroupHazardsText(), u"1 associated hazard (click to view)"_s);

    // Checking a member reaches the group's hazards at once on the page.
    EXPECT_FALSE(m_editor.IsChecked(*first));
    EXPECT_TRUE(m_editor.SetMembership({{first, false}, {second, true}}));
    // The copy arrives without Finish or another Activate.
    ASSERT_EQ(hazards[0]->m_controlSystems.GetSize(), 1);
    EXPECT_EQ(hazards[0]->m_controlSystems.GetAt(0)->GetId(), second->GetId());
    m_editor.SetCurrent(second);
    // The second system reaches the hazard through the group alone: the direct count stays 0 and
    // the note reports the one hazard.
    EXPECT_EQ(m_editor.DirectHazardsText(), u"0 directly associated hazard(s) (click to view)"_s);
    EXPECT_TRUE(m_editor.GroupHazardsNote().startsWith(u"Note: 1 group-associated"_s));

    EXPECT_TRUE(m_editor.RenameCurrentGroup(u"Doors"_s));
    // The group already has this name, so there is nothing to rename and the call returns false.
    EXPECT_FALSE(m_editor.RenameCurrentGroup(u"Doors"_s));
    m_prompt->QueueAnswer(PromptButtons::IDYES);
    EXPECT_TRUE(m_editor.DeleteCurrentGroup());
    EXPECT_EQ(m_analysis->GetControlSystemGroups().GetSize(), 0);
    EXPECT_EQ(hazards[0]->m_assignedCSAId, 0);
    EXPECT_EQ(hazards[0]->m_controlSystems.GetSize(), 0);
    // Deleting a group frees its hazards but keeps the control systems that were its members.
    EXPECT_EQ(m_editor.GetControlSystems().size(), 2);
}

TEST_F(CSAEditorTest, DeletingAControlSystemCleansHazardsGroupsAndTheAlternativeMethod)
{
    CCSAInfo *record = m_editor.CreateControlSystem();
    const qint32 id = record->GetId();
    CCSASetInfo *group = m_editor.AddGroup(u"Doors"_s);
    group->GetMembers().Add(quint32(id));
    // The alternative method refers to control systems by bare id, so a deletion has to take the
    // id out here as well as out of groups and hazards.
    m_analysis->GetAltMethod().ControlSystemIds = {quint32(id)};
    Hazards()[1]->m_controlSystems.AddCopy(*record, false);
    m_editor.Activate();
    m_editor.SetCurrent(record);
    EXPECT_EQ(m_editor.DirectHazardsText(), u"1 directly associated hazard(s) (click to view)"_s);

    m_prompt->QueueAnswer(PromptButtons::IDNO);
    // A declined deletion returns false and keeps the record, so the second attempt starts from
    // the same state.
    EXPECT_FALSE(m_editor.DeleteCurrent());
    EXPECT_EQ(m_editor.GetControlSystems().size(), 1);

    m_prompt->QueueAnswer(PromptButtons::IDYES);
    EXPECT_TRUE(m_editor.DeleteCurrent());
    // The deleted record was the current one, so the editor must let go of it instead of keeping a
    // pointer to it.
    EXPECT_EQ(m_editor.GetCurrent(), nullptr);
    EXPECT_TRUE(m_editor.GetControlSystems().isEmpty());
    EXPECT_EQ(group->GetMembers().GetSize(), 0);
    EXPECT_TRUE(m_analysis->GetAltMethod().ControlSystemIds.isEmpty());
    EXPECT_EQ(Hazards()[1]->m_controlSystems.GetSize(), 0);
    // "Not Applicable" stays.
    EXPECT_TRUE(m_analysis->GetControlSystems().FindById(CCSAInfo::NOT_APPLICABLE_ID));
}
