/*
 * Checks how control systems become check rows for the alternative method and how ticking a row
 * changes the chosen ids in ControlSystemIds. The rows are built afresh from the analysis on each
 * call, so a test changes the record and then reads the list again. The later tests delete and
 * create control systems, because an id is given out again and one left in the choice would tick a
 * new record.
 */
#include <limits>

#include <gtest/gtest.h>

#include "altmethod/AltControlSystems.h"
#include "controlsystems/CSAEditor.h"
#include "core/records/AltMethodInfo.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/CSAList.h"
#include "core/records/CSAMethodType.h"
#include "core/services/Prompt.h"
#include "riskscoring/BuiltInRiskModels.h"
#include "riskscoring/RiskModel.h"
#include "tests/controlsystems/CSATestSupport.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

class AltControlSystems : public CSATest
{
protected:
    CCSAInfo *Add(const QString &name)
    {
        CCSAInfo *record = m_analysis->GetControlSystems().AddNew(nullptr);
        record->SetName(name);
        return record;
    }

    QList<SAltControlSystemRow> Rows() const
    {
        return BuildAltControlSystemRows(
            *m_analysis, GetBuiltInSafetyRiskModel(m_analysis->GetControlSystemMethod(), false));
    }

    // Appends " [x]" to a checked row, so one comparison covers the names, their order and the
    // ticks.
    QStringList Names() const
    {
        QStringList names;
        for (const SAltControlSystemRow &row : Rows())
            names << row.name + (row.checked ? u" [x]"_s : QString());
        return names;
    }

    // Gives the record's own list, so a test can plant ids that SetAltControlSystemChecked would
    // refuse and can see the order they are kept in.
    QList<quint32> &Chosen() { return m_analysis->GetAltMethod().ControlSystemIds; }
};

TEST_F(AltControlSystems, ListsByNameWithoutNotApplicable)
{
    EXPECT_TRUE(Rows().isEmpty());
    Add(u"b"_s);
    Add(u"A"_s);
    Add(u"c"_s);
    // Added as b, A, c: the rows follow the names, not the order of creation.
    EXPECT_EQ(Names(), (QStringList{u"A"_s, u"b"_s, u"c"_s}));
}

// Two control systems of one name are two rows, each standing for its own id.
TEST_F(AltControlSystems, RowsOfOneNameAreCheckedEachForItself)
{
    const qint32 first = Add(u"Door interlock"_s)->GetId();
    const qint32 second = Add(u"door interlock"_s)->GetId();
    QList<SAltControlSystemRow> rows = Rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].id, first);
    EXPECT_EQ(rows[1].id, second);

    SetAltControlSystemChecked(*m_analysis, rows[1].id, true);
    // Record ids are signed and the chosen ids unsigned, hence the casts.
    EXPECT_EQ(Chosen(), QList<quint32>{quint32(second)});
    EXPECT_EQ(Names(), (QStringList{u"Door interlock"_s, u"door interlock [x]"_s}));

    SetAltControlSystemChecked(*m_analysis, rows[0].id, true);
    // Ticking a row twice must not enter its id twice; the next line expects one entry for it,
    // after the id ticked earlier.
    SetAltControlSystemChecked(*m_analysis, rows[0].id, true);
    EXPECT_EQ(Chosen(), (QList<quint32>{quint32(second), quint32(first)}));
    SetAltControlSystemChecked(*m_analysis, rows[1].id, false);
    EXPECT_EQ(Chosen(), QList<quint32>{quint32(first)});
    EXPECT_EQ(Names(), (QStringList{u"Door interlock [x]"_s, u"door interlock"_s}));
}

TEST_F(AltControlSystems, ChoosingKeepsTheOrderAndIdsWithoutRows)
{
    const qint32 a = Add(u"A"_s)->GetId();
    const qint32 b = Add(u"B"_s)->GetId();
    // No control system has the id 77. It must survive every change made to the other ids.
    Chosen() = {77};
    SetAltControlSystemChecked(*m_analysis, b, true);
    SetAltControlSystemChecked(*m_analysis, a, true);
    EXPECT_EQ(Chosen(), (QList<quint32>{77, quint32(b), quint32(a)}));
    SetAltControlSystemChecked(*m_analysis, b, false);
    EXPECT_EQ(Chosen(), (QList<quint32>{77, quint32(a)}));

    // A row left over from a control system deleted meanwhile is never chosen again.
    m_analysis->DeleteControlSystem(m_analysis->GetControlSystems().FindById(b));
    // Both ids have no record, so neither is added, while the equally unknown 77 stays: ticking
    // adds known ids only but does not tidy the list.
    SetAltControlSystemChecked(*m_analysis, b, true);
    SetAltControlSystemChecked(*m_analysis, 88, true);
    EXPECT_EQ(Chosen(), (QList<quint32>{77, quint32(a)}));
}

TEST_F(AltControlSystems, DesignSpecificationNamesTheResultAndEveryFactor)
{
    CCSAInfo record;
    const CRiskModelBase *categories = GetBuiltInSafetyRiskModel(CSAMethodType::CATEGORIES, false);
    ASSERT_NE(categories, nullptr);
    // The levels count from 0 and -1 means not chosen: 1, 0, -1 reads S2, F1 and an empty third
    // place, which makes the result incomplete.
    Score(record, 1, 0, -1);
    EXPECT_EQ(AltDesignSpecification(record, categories, CSAMethodType::CATEGORIES), u"Incomplete [ S2 / F1 /  ]"_s);
    Score(record, 1, 1, 1);
    EXPECT_EQ(AltDesignSpecification(record, categories, CSAMethodType::CATEGORIES), u"Category 4 [ S2 / F2 / P2 ]"_s);

    // One factor: no separators.
    const CRiskModelBase *vossline = GetBuiltInSafetyRiskModel(CSAMethodType::VOSSLINE, false);
    ASSERT_NE(vossline, nullptr);
    Score(record, -1, -1, -1);
    EXPECT_EQ(AltDesignSpecification(record, vossline, CSAMethodType::VOSSLINE), u"Incomplete [  ]"_s);

    // IEC 62061 scores probability and avoidance as one combined level of its third factor.
    const CRiskModelBase *sil = GetBuiltInSafetyRiskModel(CSAMethodType::SAFETY_INTEGRITY_LEVELS, false);
    ASSERT_NE(sil, nullptr);
    Score(record, 3, 4, 4, 2);
    QString combined;
    // The expected wording is taken from the model, so the test depends on which level is shown
    // and not on its text.
    sil->GetInfo(8, 1, 3, CombinedLevelIndex(4, 2), &combined);
    const QString text = AltDesignSpecification(record, sil, CSAMethodType::SAFETY_INTEGRITY_LEVELS);
    EXPECT_TRUE(text.endsWith(u" / "_s + combined + u" ]"_s)) << text.toStdString();
    EXPECT_FALSE(text.startsWith(u"Incomplete"_s)) << text.toStdString();
    // Classes outside their ranges (a damaged file) score no level, never that of other classes.
    const std::pair<qint32, qint32> outside[] = {{0, 4}, {-2, 8}, {5, 0}, {std::numeric_limits<qint32>::max(), 0}};
    // The first two levels stay at the 3 and 4 that gave a result above, so only the pair can make
    // the text incomplete.
    for (const auto &[probability, avoidance] : outside) {
        Score(record, 3, 4, probability, avoidance);
        const QString shown = AltDesignSpecification(record, sil, CSAMethodType::SAFETY_INTEGRITY_LEVELS);
        EXPECT_TRUE(shown.startsWith(u"Incomplete"_s)) << probability << " " << avoidance << shown.toStdString();
    }

    // Without a model the text is empty, not "Incomplete".
    EXPECT_EQ(AltDesignSpecification(record, nullptr, CSAMethodType::CATEGORIES), QString());
}

// A control system deleted on the page or in the dialog leaves the alternative method's choice; the
// next one made takes its id again and must not come chosen.
TEST_F(AltControlSystems, DeletedControlSystemLeavesTheChoiceWhereverItIsDeleted)
{
    for (const CCSAEditor::Mode mode : {CCSAEditor::Mode::Page, CCSAEditor::Mode::Dialog}) {
        SCOPED_TRACE(mode == CCSAEditor::Mode::Page ? "page" : "dialog");
        CCSAEditor editor(mode);
        editor.Bind(m_analysis.get());
        editor.Activate();
        CCSAInfo *record = editor.CreateControlSystem();
        const qint32 id = record->GetId();
        SetAltControlSystemChecked(*m_analysis, id, true);
        // Each round deletes what it creates, so the last row is the one of this record.
        ASSERT_TRUE(Rows().last().checked);

        // The answer must be queued before the deletion asks for it.
        m_prompt->QueueAnswer(PromptButtons::IDYES);
        ASSERT_TRUE(editor.DeleteCurrent());
        EXPECT_TRUE(Chosen().isEmpty());

        CCSAInfo *again = editor.CreateControlSystem();
        // The same id comes back, so a choice that still held it would show the new record as
        // ticked.
        EXPECT_EQ(again->GetId(), id);
        EXPECT_FALSE(Rows().last().checked);
        m_prompt->QueueAnswer(PromptButtons::IDYES);
        ASSERT_TRUE(editor.DeleteCurrent());
    }
}

// A file may name a control system deleted long ago as chosen: a new control system with its id is
// not chosen.
TEST_F(AltControlSystems, NewControlSystemIsNeverChosen)
{
    CCSAEditor editor(CCSAEditor::Mode::Page);
    editor.Bind(m_analysis.get());
    editor.Activate();
    // The first control system made here gets the id 1. Creating it drops the 1 from the choice
    // and leaves the 5, which no new record has taken.
    Chosen() = {1, 5};
    EXPECT_EQ(editor.CreateControlSystem()->GetId(), 1);
    EXPECT_EQ(Chosen(), QList<quint32>{5});
}

TEST_F(AltControlSystems, AnalysisDeletesOnlyItsOwnControlSystems)
{
    CCSAInfo *record = Add(u"A"_s);
    Chosen() = {quint32(record->GetId()), 40};
    // A record that was never added to this analysis is refused, although it is a valid object.
    CCSAInfo stranger;
    EXPECT_FALSE(m_analysis->DeleteControlSystem(&stranger));
    EXPECT_FALSE(
        m_analysis->DeleteControlSystem(m_analysis->GetControlSystems().FindById(CCSAInfo::NOT_APPLICABLE_ID)));
    EXPECT_TRUE(m_analysis->DeleteControlSystem(record));
    // The deletion takes its own id out of the choice and leaves the unknown 40.
    EXPECT_EQ(Chosen(), QList<quint32>{40});
    // The remaining record was not added by this test; it is there from the start and gets no row
    // in the list.
    EXPECT_EQ(m_analysis->GetControlSystems().GetSize(), 1);
}
