#include "AssessGridFixture.h"

#include "assessment/AssessItemOrder.h"
#include "core/records/TaskInfo.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class AssessmentGridFill : public AssessGridFixture
{
};

class ProcessGridFill : public AssessGridFixture
{
protected:
    ProcessGridFill()
        : AssessGridFixture(true)
    {
    }
};

// The children of every item, last first.
class CReversedOrder final : public IAssessItemOrder
{
public:
    void AppendChildren(const CQVInfo &parent, std::vector<CQVInfo *> &children) const override
    {
        const size_t first = children.size();
        CNumberedItemOrder().AppendChildren(parent, children);
        std::reverse(children.begin() + qsizetype(first), children.end());
    }
};

} // namespace

TEST_F(AssessmentGridFill, GivesEveryHazardAndEveryChildlessItemARow)
{
    CQVInfo *operatorUser = analysis.User(*analysis.root, u"Operator"_s);
    CQVInfo *load = analysis.Task(*operatorUser, u"Load"_s);
    static_cast<CTaskInfo *>(load)->SetSelected(1);
    analysis.Hazard(*load, u"Mechanical"_s, u"Crushing"_s);
    analysis.Hazard(*load, u"Mechanical"_s, u"Cutting"_s);
    analysis.Task(*operatorUser, u"Clean"_s);
    analysis.User(*analysis.root, u"Visitor"_s);
    Show();

    ASSERT_EQ(grid.GetRowCount(), 4);
    const QStringList hazards{u"Crushing"_s, u"Cutting"_s, u"<None>"_s, u"<None>"_s};
    const QStringList tasks{u"Load"_s, u"Load"_s, u"Clean"_s, u"<None>"_s};
    const QStringList users{u"Operator"_s, u"Operator"_s, u"Operator"_s, u"Visitor"_s};
    const QStringList altMarks{u"Yes"_s, u"Yes"_s, u"No"_s, u"<None>"_s};
    const QStringList itemIds{u"1-1"_s, u"1-1"_s, u"1-2"_s, u"2"_s};
    for (int row = 1; row <= 4; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Cell(row, AssessColumn::HAZARD), hazards[row - 1]);
        EXPECT_EQ(Cell(row, AssessColumn::TASK), tasks[row - 1]);
        EXPECT_EQ(Cell(row, AssessColumn::USER), users[row - 1]);
        EXPECT_EQ(Cell(row, AssessColumn::ALT_METHOD), altMarks[row - 1]);
        EXPECT_EQ(Cell(row, AssessColumn::ITEM_ID), itemIds[row - 1]);
        const AssessRowRecord *record = assess->GetRowRecord(row);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->rowNumber, row);
        EXPECT_EQ(record->sortKey, QString::asprintf("%05d", row));
        EXPECT_EQ(record->hazard != nullptr, row <= 2);
    }
    // A task without hazards is one read-only row in the incomplete colour.
    EXPECT_EQ(Cell(3, AssessColumn::CATEGORY), u"<None>"_s);
    for (const int columnId : {AssessColumn::CAUSE, AssessColumn::STATUS, AssessColumn::INITIAL_FACTOR_1}) {
        const SGridStyle style = grid.GetBaseComposedStyle(3, Col(columnId));
        EXPECT_TRUE(style.IsReadOnly());
        EXPECT_EQ(style.interior, 0xA6CAF0u) << "column " << columnId; // 0x00F0CAA6 as RGB
        EXPECT_FALSE(grid.IsCellEditable(3, Col(columnId)));
    }
    EXPECT_TRUE(grid.IsCellEditable(1, Col(AssessColumn::CAUSE)));
    EXPECT_FALSE(Set(AssessField::CAUSE, u"ignored"_s, 3));
}

TEST_F(ProcessGridFill, ShowsSubProcessesAndAnAnalysisWithoutThemAsOneRow)
{
    Show();
    ASSERT_EQ(grid.GetRowCount(), 1);
    EXPECT_EQ(Cell(1, AssessColumn::SUB_PROCESS), u"<None>"_s);
    EXPECT_EQ(Cell(1, AssessColumn::ITEM_ID), QString());

    CQVInfo *press = analysis.SubProcess(u"Press"_s);
    CQVInfo *user = analysis.User(*press, u"Setter"_s);
    analysis.Hazard(*analysis.Task(*user, u"Adjust"_s), u"Mechanical"_s, u"Pinch"_s);
    analysis.SubProcess(u"Oven"_s);
    settings.unspecifiedText = u"(none)"_s;
    Show();
    ASSERT_EQ(grid.GetRowCount(), 2);
    EXPECT_EQ(Cell(1, AssessColumn::SUB_PROCESS), u"Press"_s);
    EXPECT_EQ(Cell(1, AssessColumn::ITEM_ID), u"1-1-1"_s);
    EXPECT_EQ(Cell(2, AssessColumn::SUB_PROCESS), u"Oven"_s);
    EXPECT_EQ(Cell(2, AssessColumn::USER), u"(none)"_s);
    EXPECT_EQ(Cell(2, AssessColumn::ITEM_ID), u"2"_s);
}

TEST_F(AssessmentGridFill, WritesRiskScoresStatusAndDates)
{
    CQVInfo *task = analysis.Task(*analysis.User(*analysis.root, u"Operator"_s), u"Load"_s);
    CHazardInfo *scored = analysis.Hazard(*task, u"Mechanical"_s, u"Crushing"_s);
    scored->m_initialLevels = {1, 0, -1};
    scored->m_finalLevels = {0, -1, -1};
    scored->m_status = CHazardInfo::STATUS_COMPLETE;
    scored->m_statusDate = 45000;
    CHazardInfo *open = analysis.Hazard(*task, u"Mechanical"_s, u"Cutting"_s);
    open->m_status = CHazardInfo::STATUS_ONGOING;
    open->m_statusDate = 45000;
    CHazardInfo *undated = analysis.Hazard(*task, u"Mechanical"_s, u"Shearing"_s);
    undated->m_status = CHazardInfo::STATUS_TBD;
    // Dates far apart, and the first one again after them: each row shows its own.
    for (const qint32 day : {45000 + 4096, 45000 + 2 * 4096, 45000}) {
        CHazardInfo *dated = analysis.Hazard(*task, u"Mechanical"_s, u"Day %1"_s.arg(day));
        dated->m_status = CHazardInfo::STATUS_ACTION_ITEM;
        dated->m_statusDate = day;
    }
    Show();
    EXPECT_EQ(Cell(4, AssessColumn::DATE), u"49096"_s);
    EXPECT_EQ(Cell(5, AssessColumn::DATE), u"53192"_s);
    EXPECT_EQ(Cell(6, AssessColumn::DATE), u"45000"_s);

    EXPECT_EQ(Cell(1, AssessColumn::INITIAL_FACTOR_1), u"1"_s);
    EXPECT_EQ(Cell(1, AssessColumn::INITIAL_FACTOR_1 + 1), u"0"_s);
    EXPECT_EQ(Cell(1, AssessColumn::INITIAL_RISK_LEVEL), u"2"_s);
    EXPECT_EQ(Cell(1, AssessColumn::FINAL_RISK_LEVEL), QString()); // an incomplete set has no level
    EXPECT_EQ(Cell(1, AssessColumn::STATUS), u"0"_s);
    EXPECT_EQ(Cell(1, AssessColumn::DATE), u"45000"_s);
    EXPECT_TRUE(grid.IsCellEditable(1, Col(AssessColumn::DATE)));
    // An On-going hazard keeps its date but the cell shows none and cannot be edited.
    EXPECT_EQ(Cell(2, AssessColumn::DATE), QString());
    EXPECT_FALSE(grid.IsCellEditable(2, Col(AssessColumn::DATE)));
    EXPECT_EQ(grid.GetBaseComposedStyle(2, Col(AssessColumn::DATE)).interior, 0xE4E4E4u);
    // A status that takes a date gives an editable date cell, also while it has no date yet.
    for (const int row : {1, 3}) {
        const SGridStyle date = grid.GetBaseComposedStyle(row, Col(AssessColumn::DATE));
        EXPECT_EQ(date.control, AssessControl::DATE) << row;
        EXPECT_EQ(date.interior, grid.GetBaseComposedStyle(row, Col(AssessColumn::CAUSE)).interior) << row;
    }
    EXPECT_EQ(Cell(3, AssessColumn::DATE), QString());
    EXPECT_TRUE(grid.IsCellEditable(3, Col(AssessColumn::DATE)));

    // A read-only risk level shows its name; the column is static text.
    Show(kReadOnlyRiskSystem);
    EXPECT_EQ(Cell(1, AssessColumn::INITIAL_RISK_LEVEL), u"R2"_s);
    EXPECT_FALSE(grid.IsCellEditable(1, Col(AssessColumn::INITIAL_RISK_LEVEL)));
}

TEST_F(AssessmentGridFill, EachSetOfLevelsShowsItsOwnRisk)
{
    // Every pair of levels once per phase, the final ones in the opposite order: rows that share a
    // level, or a phase's levels, must not share texts that belong to another set.
    CQVInfo *task = analysis.Task(*analysis.User(*analysis.root, u"Operator"_s), u"Load"_s);
    const std::array<std::array<qint32, 3>, 4> levels{{{0, 0, -1}, {0, 1, -1}, {1, 0, -1}, {1, 1, -1}}};
    for (size_t k = 0; k < levels.size(); ++k) {
        CHazardInfo *hazard = analysis.Hazard(*task, u"Mechanical"_s, u"Hazard %1"_s.arg(k));
        hazard->m_initialLevels = levels[k];
        hazard->m_finalLevels = levels[levels.size() - 1 - k];
    }
    Show();

    for (int row = 1; row <= 4; ++row) {
        const std::array<qint32, 3> &initial = levels[size_t(row - 1)];
        const std::array<qint32, 3> &final = levels[size_t(4 - row)];
        // One-to-one: the risk level of (a, b) is 2a + b.
        EXPECT_EQ(Cell(row, AssessColumn::INITIAL_FACTOR_1), QString::number(initial[0])) << row;
        EXPECT_EQ(Cell(row, AssessColumn::INITIAL_FACTOR_1 + 1), QString::number(initial[1])) << row;
        EXPECT_EQ(Cell(row, AssessColumn::INITIAL_RISK_LEVEL), QString::number(2 * initial[0] + initial[1])) << row;
        EXPECT_EQ(Cell(row, AssessColumn::FINAL_FACTOR_1), QString::number(final[0])) << row;
        EXPECT_EQ(Cell(row, AssessColumn::FINAL_FACTOR_1 + 1), QString::number(final[1])) << row;
        EXPECT_EQ(Cell(row, AssessColumn::FINAL_RISK_LEVEL), QString::number(2 * final[0] + final[1])) << row;
    }
}

// Three factors of five levels give hundreds of sets of levels: the fill's texts for them grow as
// rows come, and a row's texts for its initial phase must outlast making those of its final phase.
TEST_F(AssessmentGridFill, ManySetsOfLevelsKeepEachRowsTexts)
{
    CQVInfo *task = analysis.Task(*analysis.User(*analysis.root, u"Operator"_s), u"Load"_s);
    auto levelsOf = [](int set) { return std::array<qint32, 3>{set % 5, set / 5 % 5, set / 25 % 5}; };
    constexpr int kRows = 250;
    for (int k = 0; k < kRows; ++k) {
        CHazardInfo *hazard = analysis.Hazard(*task, u"Mechanical"_s, u"Hazard %1"_s.arg(k));
        // Every set once per phase, in two orders, and a row now and then whose initial set came before.
        hazard->m_initialLevels = levelsOf(k % 7 == 3 ? 0 : k % 125);
        hazard->m_finalLevels = levelsOf((124 - k % 125 + k / 125) % 125);
    }
    Show({{5, 5, 5}, 3, 1, {}, {}});

    for (int row = 1; row <= kRows; ++row) {
        const CHazardInfo *hazard = assess->GetRowRecord(row)->hazard;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(
                Cell(row, AssessColumn::INITIAL_FACTOR_1 + k), QString::number(hazard->m_initialLevels[size_t(k)]))
                << row;
            EXPECT_EQ(Cell(row, AssessColumn::FINAL_FACTOR_1 + k), QString::number(hazard->m_finalLevels[size_t(k)]))
                << row;
        }
    }
}

TEST_F(AssessmentGridFill, OneFactorSystemYieldsARiskLevel)
{
    CQVInfo *task = analysis.Task(*analysis.User(*analysis.root, u"Operator"_s), u"Load"_s);
    analysis.Hazard(*task, u"Mechanical"_s, u"Crushing"_s)->m_initialLevels = {2, -1, -1};
    analysis.Hazard(*task, u"Mechanical"_s, u"Cutting"_s);
    Show(kOneFactorSystem);
    EXPECT_EQ(Col(AssessColumn::INITIAL_FACTOR_1 + 1), 0);
    EXPECT_EQ(Cell(1, AssessColumn::INITIAL_RISK_LEVEL), u"2"_s);
    // The fill and an edit agree on when the factors are complete.
    EXPECT_TRUE(Set(AssessField::INITIAL_FACTOR_1, 1, 2));
    EXPECT_EQ(Cell(2, AssessColumn::INITIAL_RISK_LEVEL), u"1"_s);
}

TEST_F(AssessmentGridFill, RefillFindsTheCurrentRowAgainWhereverItMoved)
{
    CQVInfo *user = analysis.User(*analysis.root, u"Operator"_s);
    CQVInfo *load = analysis.Task(*user, u"Load"_s);
    analysis.Hazard(*load, u"Mechanical"_s, u"Crushing"_s);
    analysis.Hazard(*load, u"Mechanical"_s, u"Cutting"_s);
    CQVInfo *clean = analysis.Task(*user, u"Clean"_s);
    analysis.Hazard(*clean, u"Chemical"_s, u"Splash"_s);
    analysis.Hazard(*analysis.Task(*analysis.User(*analysis.root, u"Fitter"_s), u"Fit"_s), u"Electrical"_s, u"Shock"_s);
    Show();
    // Without an identity: the first hazard row, in the initial Severity column.
    EXPECT_EQ(assess->GetCurrentCell(), (CAssessmentGrid::SCell{1, Col(AssessColumn::INITIAL_FACTOR_1)}));

    ASSERT_TRUE(grid.SetCurrentCell(2, Col(AssessColumn::COMMENTS)));
    assess->CaptureCurrentRowIdentity();
    const CReversedOrder reversed;
    assess->SetItemOrder(&reversed);
    ASSERT_EQ(assess->FillRows(), (CAssessmentGrid::SCell{3, Col(AssessColumn::COMMENTS)}));
    EXPECT_EQ(Cell(3, AssessColumn::HAZARD), u"Cutting"_s);
    assess->SetItemOrder(nullptr);
    ASSERT_EQ(assess->FillRows(), (CAssessmentGrid::SCell{2, Col(AssessColumn::COMMENTS)}));

    // A renamed task: the first row of the same user.
    ASSERT_TRUE(grid.SetCurrentCell(3, Col(AssessColumn::CAUSE)));
    ASSERT_EQ(Cell(3, AssessColumn::HAZARD), u"Splash"_s);
    assess->CaptureCurrentRowIdentity();
    clean->SetName(u"Wash"_s);
    EXPECT_EQ(assess->FillRows(), (CAssessmentGrid::SCell{1, Col(AssessColumn::CAUSE)}));

    // A renamed user stops the chain at once: the first hazard row in the initial Severity column.
    assess->CaptureCurrentRowIdentity();
    user->SetName(u"Driver"_s);
    EXPECT_EQ(assess->FillRows(), (CAssessmentGrid::SCell{1, Col(AssessColumn::INITIAL_FACTOR_1)}));
}

TEST_F(AssessmentGridFill, RefillFallsBackToASiblingOfAColumnThatWent)
{
    analysis.Hazard(*analysis.Task(*analysis.User(*analysis.root, u"Operator"_s), u"Load"_s), u"M"_s, u"Crushing"_s);
    Show(SSystemShape{{2, 2, 2}, 4, 1, {}, {}});
    ASSERT_TRUE(grid.SetCurrentCell(1, Col(AssessColumn::INITIAL_FACTOR_1 + 2)));
    assess->CaptureCurrentRowIdentity();
    model = MakeSystem(kOneToOneSystem);
    assess->SetAnalysis(analysis.root.get(), model.get());
    assess->BuildColumns();
    EXPECT_EQ(assess->FillRows(), (CAssessmentGrid::SCell{1, Col(AssessColumn::INITIAL_FACTOR_1 + 1)}));
}

TEST_F(AssessmentGridFill, BuildsColumnsWhateverTheCharacterWidth)
{
    class CZeroWidth final : public IGridTextMeasure
    {
    public:
        int WrappedHeight(const QString &, const SGridStyle &, int) override { return 16; }
        int CharWidth() override { return width; }
        int width = 0;
    } measure;
    grid.SetTextMeasure(&measure);
    settings.storedWidths.insert(AssessColumn::COMMENTS, 0);
    settings.storedWidths.insert(AssessColumn::REFERENCE, 90);
    Show();
    EXPECT_GE(grid.GetColWidth(Col(AssessColumn::HAZARD)), 0);
    EXPECT_EQ(grid.GetColWidth(Col(AssessColumn::COMMENTS)), 1); // a stored 0 is one pixel, not hidden
    EXPECT_FALSE(grid.IsColHidden(Col(AssessColumn::COMMENTS)));
    EXPECT_EQ(grid.GetColWidth(Col(AssessColumn::REFERENCE)), 90);

    measure.width = 7;
    assess->BuildColumns();
    // "F1" (2 characters) at 7 pixels, times 6/4, narrowed to exactly that; "Hazard" (6) times 4.
    EXPECT_EQ(grid.GetColWidth(Col(AssessColumn::INITIAL_FACTOR_1)), 21);
    EXPECT_EQ(grid.GetColWidth(Col(AssessColumn::HAZARD)), 168);
    EXPECT_EQ(guide.GetColWidth(Col(AssessColumn::HAZARD)), 168);
    EXPECT_EQ(grid.GetColWidth(0), 28);

    // Titles wider than that: the columns open wide enough for them, while the widths the user
    // stored stay as they were.
    assess->FitColumnsToTitles([](int) { return 200; }, [](int col) { return 300 + col; });
    EXPECT_EQ(grid.GetColWidth(Col(AssessColumn::INITIAL_FACTOR_1)), 200);
    EXPECT_EQ(grid.GetColWidth(Col(AssessColumn::HAZARD)), 200);
    EXPECT_EQ(guide.GetColWidth(Col(AssessColumn::HAZARD)), 300 + Col(AssessColumn::HAZARD));
    EXPECT_EQ(grid.GetColWidth(Col(AssessColumn::COMMENTS)), 1);
    EXPECT_EQ(grid.GetColWidth(Col(AssessColumn::REFERENCE)), 90);
    // Never narrower than they were.
    assess->FitColumnsToTitles([](int) { return 10; }, [](int) { return 10; });
    EXPECT_EQ(grid.GetColWidth(Col(AssessColumn::HAZARD)), 200);
    grid.SetTextMeasure(nullptr);
}

// The factor and risk-level titles are the same before and after reduction: each phase's columns
// stand under that phase's title, and the others under none.
TEST_F(AssessmentGridFill, GroupsEachPhasesRiskColumnsUnderItsTitle)
{
    Show();
    for (int id = 1; id <= 35; ++id) {
        const int col = Col(id);
        if (col <= 0)
            continue;
        const int phase = (id >= AssessColumn::INITIAL_FACTOR_1 && id <= AssessColumn::INITIAL_RISK_VALUE) ? 1
            : (id >= AssessColumn::FINAL_FACTOR_1 && id <= AssessColumn::FINAL_RISK_VALUE)                 ? 2
                                                                                                           : 0;
        const QString expected = phase == 1 ? u"Initial Assessment"_s : phase == 2 ? u"Final Assessment"_s : QString();
        EXPECT_EQ(assess->GetColumnGroupTitle(col), expected) << id;
    }
    EXPECT_EQ(assess->GetColumnGroupTitle(0), QString());
}

TEST_F(AssessmentGridFill, HidesFinalRiskAndItemIdColumnsAsSet)
{
    settings.showPostAssessment = false;
    settings.numberedItems = false;
    Show();
    for (int id : {15, 16, 18})
        EXPECT_TRUE(grid.IsColHidden(Col(id))) << id;
    EXPECT_TRUE(grid.IsColHidden(Col(AssessColumn::ITEM_ID)));
    EXPECT_FALSE(grid.IsColHidden(Col(AssessColumn::INITIAL_RISK_LEVEL)));
}

TEST_F(AssessmentGridFill, ColoursRiskLevelCellsByTheirLevel)
{
    analysis.Hazard(*analysis.Task(*analysis.User(*analysis.root, u"Operator"_s), u"Load"_s), u"M"_s, u"Crushing"_s)
        ->m_initialLevels = {1, 1, -1};
    Show();
    // Level R4 is coloured 0x00000040 (0x00BBGGRR): red 0x40.
    EXPECT_EQ(grid.GetComposedStyle(1, Col(AssessColumn::INITIAL_RISK_LEVEL)).interior, 0x400000u);
    EXPECT_EQ(grid.GetComposedStyle(1, Col(AssessColumn::FINAL_RISK_LEVEL)).interior, 0xFFFFFFu);
    Show(kReadOnlyRiskSystem);
    EXPECT_EQ(grid.GetComposedStyle(1, Col(AssessColumn::INITIAL_RISK_LEVEL)).interior, 0x300000u);
}

TEST_F(AssessmentGridFill, LocateFindsTheItemsOwnBlockOnly)
{
    CQVInfo *user = analysis.User(*analysis.root, u"Operator"_s);
    std::vector<CQVInfo *> tasks;
    for (int k = 1; k <= 10; ++k)
        tasks.push_back(analysis.Task(*user, u"T%1"_s.arg(k)));
    analysis.Hazard(*tasks[9], u"M"_s, u"A"_s);
    analysis.Hazard(*tasks[9], u"M"_s, u"B"_s);
    Show();
    // Rows of task 10 ("1-10") come before those of task 1 ("1-1").
    const CReversedOrder reversed;
    assess->SetItemOrder(&reversed);
    assess->FillRows();
    ASSERT_EQ(Cell(1, AssessColumn::ITEM_ID), u"1-10"_s);
    ASSERT_EQ(Cell(11, AssessColumn::ITEM_ID), u"1-1"_s);

    EXPECT_EQ(assess->FindRowOfItem(*tasks[0]), 11);
    EXPECT_EQ(assess->FindRowOfItem(*tasks[9]), 1);
    EXPECT_EQ(assess->FindRowOfItem(*user), 1);
    EXPECT_EQ(assess->FindRowOfItem(*analysis.root), 0);

    ASSERT_TRUE(assess->LocateItem(*tasks[0]));
    EXPECT_EQ(assess->GetCurrentCell(), (CAssessmentGrid::SCell{11, 1}));
    EXPECT_EQ(grid.GetSelectedRanges(), (QList<SGridRange>{{11, 1, 11, grid.GetColCount()}}));
}

// Without item numbers the item id column is hidden; the item is still found and its row made current.
TEST_F(AssessmentGridFill, LocateWorksWithTheItemIdColumnHidden)
{
    CQVInfo *user = analysis.User(*analysis.root, u"Operator"_s);
    analysis.Hazard(*analysis.Task(*user, u"Load"_s), u"M"_s, u"A"_s);
    CQVInfo *task = analysis.Task(*user, u"Unload"_s);
    analysis.Hazard(*task, u"M"_s, u"B"_s);
    settings.numberedItems = false;
    Show();
    ASSERT_TRUE(grid.IsColHidden(Col(AssessColumn::ITEM_ID)));

    const int row = assess->FindRowOfItem(*task);
    ASSERT_GT(row, 1);
    ASSERT_TRUE(assess->LocateItem(*task));
    EXPECT_EQ(assess->GetCurrentCell().row, row);
    EXPECT_FALSE(grid.IsColHidden(assess->GetCurrentCell().col));
    EXPECT_EQ(grid.GetSelectedRanges(), (QList<SGridRange>{{row, 1, row, grid.GetColCount()}}));
}

TEST(AssessSortKey, PrintsTheRowNumberAsFiveDigitsAtLeast)
{
    for (const int row : {1, 42, 99999, 100000, 200000}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(CAssessSortKey(row).Text(), QString::asprintf("%05d", row));
    }
}
