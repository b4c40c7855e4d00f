/*
 * Edits a hazard's row through the grid and through pane changes, and checks that the record, the
 * cells and the undo history stay in step. The fixture tests prepare the hazard first and then
 * call Show, so the rows start from the values set on the record. Edit works by column id and Set
 * by field and source, while Col turns a column id into its present position. Unless a test shows
 * another system, two factors count and their risk level is 2 * first + second, with -1 for a
 * level not chosen. Recording doubles of the pane, the opener and the view observer collect calls
 * as strings, so one list comparison checks their content, number and order.
 */
#include "AssessGridFixture.h"

#include <QList>

#include <functional>
#include <tuple>

#include "assessment/AssessDetailsPanes.h"
#include "assessment/HyperlinkOpener.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int COMPLETE = CHazardInfo::STATUS_COMPLETE;
constexpr int ONGOING = CHazardInfo::STATUS_ONGOING;
constexpr int TBD = CHazardInfo::STATUS_TBD;
constexpr int ACTION_ITEM = CHazardInfo::STATUS_ACTION_ITEM;
// A day number like those DaysFromDate gives. It has to differ from the fixture's today, or a kept
// date could not be told from a stamped one.
constexpr int OLD_DATE = 45000;

// One hazard in the first row.
class AssessmentCellEdit : public AssessGridFixture
{
protected:
    // Leaves Show to each test, because the tests set status, date or levels on the hazard before
    // the grid reads it.
    void SetUp() override
    {
        task = analysis.Task(*analysis.User(*analysis.root, u"Operator"_s), u"Load"_s);
        hazard = analysis.Hazard(*task, u"Mechanical"_s, u"Crushing"_s);
    }

    // Taken from the fixture's date and not from the clock, so the expected stamp is the same on
    // whatever day the tests run.
    int Today() const { return CHazardInfo::DaysFromDate(today); }
    // Reads the whole row by position, from column 1 on, so a comparison before and after also
    // catches a change in a column the test does not name.
    QStringList RowCells(int row) const
    {
        QStringList cells;
        for (int col = 1; col <= grid.GetColCount(); ++col)
            cells.append(grid.GetValue(row, col));
        return cells;
    }

    CQVInfo *task = nullptr;
    CHazardInfo *hazard = nullptr;
};

// What the details pane heard.
class CRecordingPanes final : public IAssessDetailsPanes
{
public:
    // The grid's choice of call depends on this answer, so a test sets group before each edit to
    // pick the pane that counts as shown.
    int GetShownPaneGroup() const override { return group; }
    void ShowText(int fieldCode, const QString &text) override
    {
        heard.append(u"text %1 %2"_s.arg(fieldCode).arg(text));
    }
    void Reload(const CHazardInfo &hazard) override { heard.append(u"reload "_s + hazard.GetName()); }
    void ShowStatus(bool withStatus, int status, int date) override
    {
        heard.append(u"status %1 %2 %3"_s.arg(int(withStatus)).arg(status).arg(date));
    }
    void SetLevels(const std::array<qint32, 3> &levels) override
    {
        heard.append(u"levels %1 %2 %3"_s.arg(levels[0]).arg(levels[1]).arg(levels[2]));
    }
    void SetLevel(int level) override { heard.append(u"level %1"_s.arg(level)); }

    int group = 0;
    QStringList heard;
};

// One status change with the date expected afterwards. The record's date and the cell's are
// separate expectations, because an On-going hazard can hold a date that its cell does not show.
struct SStatusCase
{
    const char *label;
    int from;
    int fromDate;
    int to;
    bool today; // the record's date becomes today
    int recordDate; // otherwise
    bool cellShowsDate;
    bool editable;
};

// The date survives COMPLETE to ONGOING in the record alone; leaving ONGOING for TBD then clears
// it. An action item keeps a date that came from TBD but loses the completion date of a COMPLETE
// hazard.
const SStatusCase kStatusCases[] = {
    {"tbd_to_complete_stamps_today", TBD, 0, COMPLETE, true, 0, true, true},
    {"complete_again_keeps_its_date", COMPLETE, OLD_DATE, COMPLETE, false, OLD_DATE, true, true},
    {"complete_to_ongoing_hides_the_date", COMPLETE, OLD_DATE, ONGOING, false, OLD_DATE, false, false},
    {"tbd_to_action_item_keeps_the_date_shown", TBD, OLD_DATE, ACTION_ITEM, false, OLD_DATE, true, true},
    {"ongoing_to_tbd_clears_the_date", ONGOING, OLD_DATE, TBD, false, 0, false, true},
    {"complete_to_action_item_clears_the_date", COMPLETE, OLD_DATE, ACTION_ITEM, false, 0, false, true},
};

} // namespace

TEST_F(AssessmentCellEdit, StatusChangesStampClearOrKeepTheDate)
{
    for (const SStatusCase &c : kStatusCases) {
        SCOPED_TRACE(c.label);
        hazard->m_status = c.from;
        hazard->m_statusDate = c.fromDate;
        // Shown anew for each case, after the starting status and date were written straight to
        // the record, so that the edit starts from a row that matches them.
        Show();
        Edit(1, AssessColumn::STATUS, QString::number(c.to), c.to);
        const int date = c.today ? Today() : c.recordDate;
        EXPECT_EQ(hazard->m_status, c.to);
        EXPECT_EQ(hazard->m_statusDate, date);
        // For COMPLETE to ONGOING the record still holds 45000 while the cell must be empty, so
        // the cell is compared with cellShowsDate and not with the record.
        EXPECT_EQ(Cell(1, AssessColumn::DATE), c.cellShowsDate ? QString::number(date) : QString());
        EXPECT_EQ(grid.IsCellEditable(1, Col(AssessColumn::DATE)), c.editable);
    }
}

TEST_F(AssessmentCellEdit, UndoOfAStatusChangeGivesTheDateBackInOneStep)
{
    for (const int to : {ONGOING, TBD, ACTION_ITEM}) {
        SCOPED_TRACE(to);
        hazard->m_status = COMPLETE;
        hazard->m_statusDate = OLD_DATE;
        Show();
        Edit(1, AssessColumn::STATUS, QString::number(to), to);
        ASSERT_TRUE(grid.Undo());
        // The status and the date it changed form a single step: if the date were a step of its
        // own, one Undo would leave something to take back.
        EXPECT_FALSE(grid.CanUndo());
        EXPECT_EQ(hazard->m_status, COMPLETE);
        EXPECT_EQ(hazard->m_statusDate, OLD_DATE);
        EXPECT_EQ(Cell(1, AssessColumn::DATE), QString::number(OLD_DATE));
        EXPECT_TRUE(grid.IsCellEditable(1, Col(AssessColumn::DATE)));

        ASSERT_TRUE(grid.Redo());
        EXPECT_EQ(hazard->m_status, to);
        // Asks the getter and not the member: after a change to ONGOING the member still holds
        // 45000, but the getter gives 0 for all three statuses.
        EXPECT_EQ(hazard->GetStatusDate(), 0);
        EXPECT_EQ(Cell(1, AssessColumn::DATE), QString());
    }
}

TEST_F(AssessmentCellEdit, DateAndFrequencyAreStored)
{
    // COMPLETE is a status that takes a date, so the date cell can be edited and shows what is
    // stored.
    hazard->m_status = COMPLETE;
    Show();
    Edit(1, AssessColumn::DATE, u"45100"_s, 45100);
    EXPECT_EQ(hazard->m_statusDate, 45100);
    // Day 0 means no date: it is stored as 0 and the cell becomes empty instead of showing "0".
    EXPECT_TRUE(Set(AssessField::STATUS_DATE, 0, 1, AssessSource::PANE));
    EXPECT_EQ(hazard->m_statusDate, 0);
    EXPECT_EQ(Cell(1, AssessColumn::DATE), QString());
    EXPECT_TRUE(Set(AssessField::FREQUENCY, 3, 1, AssessSource::PANE));
    EXPECT_EQ(hazard->m_frequency, 3);
}

TEST_F(AssessmentCellEdit, TextsFromAPaneReachTheirCells)
{
    Show();
    // Ties each field code to its column and its record member, so one loop checks both ends. A
    // text field added to the pane needs a line here to be covered.
    const QList<std::tuple<int, int, QString CHazardInfo::*>> fields{
        {AssessField::MEASURES, AssessColumn::MEASURES, &CHazardInfo::m_measures},
        {AssessField::CAUSE, AssessColumn::CAUSE, &CHazardInfo::m_cause},
        {AssessField::PERSON, AssessColumn::PERSON, &CHazardInfo::m_personResponsible},
        {AssessField::COMMENTS, AssessColumn::COMMENTS, &CHazardInfo::m_comments},
        {AssessField::REFERENCE, AssessColumn::REFERENCE, &CHazardInfo::m_reference},
        {AssessField::HYPERLINK, AssessColumn::HYPERLINK, &CHazardInfo::m_hyperlink},
    };
    for (const auto &[field, column, member] : fields) {
        SCOPED_TRACE(field);
        // The field code is part of the text, so a value that landed in a neighbouring field or
        // column would not match.
        const QString text = u"text of %1"_s.arg(field);
        EXPECT_TRUE(Set(field, text, 1, AssessSource::PANE));
        EXPECT_EQ((*hazard).*member, text);
        EXPECT_EQ(Cell(1, column), text);
    }
    // The cause is a guide column: the guide strip shows the current row's text.
    EXPECT_EQ(guide.GetValue(2, Col(AssessColumn::CAUSE)), u"text of 11"_s);
    // Typing in the grid reaches the hazard at every keystroke.
    grid.BeginUserEdit(1, Col(AssessColumn::COMMENTS));
    // Checked before the edit ends: the hazard must already hold "a" and then "ab" while the
    // control is still open.
    grid.ReportControlChange(1, Col(AssessColumn::COMMENTS), u"a"_s);
    EXPECT_EQ(hazard->m_comments, u"a"_s);
    grid.ReportControlChange(1, Col(AssessColumn::COMMENTS), u"ab"_s);
    EXPECT_EQ(hazard->m_comments, u"ab"_s);
    grid.EndUserEdit(true, u"ab"_s);
}

TEST_F(AssessmentCellEdit, EditsFollowAColumnTheUserMoved)
{
    Show();
    const int cause = Col(AssessColumn::CAUSE);
    // The column must not be first already, or moving it to position 1 would prove nothing.
    ASSERT_GT(cause, 1);
    ASSERT_TRUE(grid.MoveColumns(cause, cause, 1));
    EXPECT_EQ(Col(AssessColumn::CAUSE), 1);
    // The field is given by code and not by position, so the new text has to be found at column 1
    // after the move.
    EXPECT_TRUE(Set(AssessField::CAUSE, u"moved"_s, 1, AssessSource::PANE));
    EXPECT_EQ(grid.GetValue(1, 1), u"moved"_s);
    EXPECT_EQ(grid.GetValue(1, 2), u"1-1"_s); // the Item Id, one column further
}

TEST_F(AssessmentCellEdit, InitialFactorsFillLinkedFinalFactorsUntilSetByHand)
{
    Show();
    Edit(1, AssessColumn::INITIAL_FACTOR_1, u"1"_s, 1);
    // The final factor was never set by hand, so it takes the initial level 1 and its cell shows
    // it as well.
    EXPECT_EQ(hazard->m_initialLevels[0], 1);
    EXPECT_EQ(hazard->m_finalLevels[0], 1);
    EXPECT_EQ(Cell(1, AssessColumn::FINAL_FACTOR_1), u"1"_s);
    // The second factor's auto-fill setting is off.
    Edit(1, AssessColumn::INITIAL_FACTOR_1 + 1, u"0"_s, 0);
    EXPECT_EQ(hazard->m_finalLevels[1], -1);
    // First factor 1 and second factor 0 give 2 * 1 + 0 = 2.
    EXPECT_EQ(Cell(1, AssessColumn::INITIAL_RISK_LEVEL), u"2"_s);

    // Setting the final factor by hand clears its following flag, and that flag is what keeps
    // later initial changes away from it.
    Edit(1, AssessColumn::FINAL_FACTOR_1, u"0"_s, 0);
    EXPECT_EQ(hazard->m_finalFollowsInitial[0], 0);
    // Both levels are 0 after this edit, which a following factor would show too. The next edit,
    // to 1, tells them apart: the final level has to stay 0.
    Edit(1, AssessColumn::INITIAL_FACTOR_1, u"0"_s, 0);
    EXPECT_EQ(hazard->m_initialLevels[0], 0);
    EXPECT_EQ(hazard->m_finalLevels[0], 0);
    EXPECT_EQ(Cell(1, AssessColumn::FINAL_FACTOR_1), u"0"_s);
    Edit(1, AssessColumn::INITIAL_FACTOR_1, u"1"_s, 1);
    EXPECT_EQ(hazard->m_finalLevels[0], 0);

    // Undo gives the initial level back and the risk follows it.
    ASSERT_TRUE(grid.Undo());
    // With the first factor back at 0 and the second at 0, the risk is 2 * 0 + 0 = 0, so the level
    // cell must be worked out again on undo.
    EXPECT_EQ(hazard->m_initialLevels[0], 0);
    EXPECT_EQ(Cell(1, AssessColumn::INITIAL_RISK_LEVEL), u"0"_s);
}

// A paste that sets an initial factor fills in its final factor in the same undo step: one Undo gives
// back every cell and level, and the final factor still follows when only the fill-in changed it.
TEST_F(AssessmentCellEdit, UndoOfAPasteTakesBackTheFilledInFinalFactor)
{
    Show();
    const int initial = Col(AssessColumn::INITIAL_FACTOR_1);
    const int final = Col(AssessColumn::FINAL_FACTOR_1);
    ASSERT_GT(final, initial);
    // A paste brings the text a level is shown by, not its number, so the text of the first choice
    // is taken from the cell's own style. It stands for level 0.
    const QString levelText = grid.GetComposedStyle(1, initial).GetChoices().value(0);
    ASSERT_FALSE(levelText.isEmpty());
    for (const bool coversFinal : {false, true}) {
        SCOPED_TRACE(coversFinal ? "block over both factor columns" : "initial factor alone");
        const QStringList cellsBefore = RowCells(1);
        const auto initialBefore = hazard->m_initialLevels;
        const auto finalBefore = hazard->m_finalLevels;
        // The wider block reaches from the initial to the final factor column, with empty cells
        // between them. Alone, the block has one cell, and first and last are the same.
        QStringList block(coversFinal ? final - initial + 1 : 1);
        block.first() = levelText;
        block.last() = levelText;
        ASSERT_TRUE(grid.SetCurrentCell(1, initial));
        ASSERT_TRUE(grid.Paste({block.join(u'\t'), false}));
        // Both levels are 0 in either round: filled in from the initial factor in the first,
        // pasted as well in the second.
        ASSERT_EQ(hazard->m_initialLevels[0], 0);
        ASSERT_EQ(hazard->m_finalLevels[0], 0);

        ASSERT_TRUE(grid.Undo());
        EXPECT_FALSE(grid.CanUndo());
        EXPECT_EQ(RowCells(1), cellsBefore);
        EXPECT_EQ(hazard->m_initialLevels, initialBefore);
        EXPECT_EQ(hazard->m_finalLevels, finalBefore);
        // The fill-in alone must not count as setting the factor by hand, so the flag is still 1.
        // Redo has to fill the final factor in again, and the Undo after it returns the row to its
        // start for the second round.
        if (!coversFinal) {
            EXPECT_EQ(hazard->m_finalFollowsInitial[0], 1);
            ASSERT_TRUE(grid.Redo());
            EXPECT_EQ(Cell(1, AssessColumn::FINAL_FACTOR_1), u"0"_s);
            ASSERT_TRUE(grid.Undo());
        }
    }
}

// An edit in the grid cancelled after its control reported a value leaves the hazard and its row as
// they were: the value reported goes, and so does what was filled in or stamped from it.
TEST_F(AssessmentCellEdit, ACancelledEditLeavesHazardAndRowAsTheyWere)
{
    struct SCancelCase
    {
        const char *label;
        int columnId;
        QVariant reported;
    };
    // Each case has a side effect to take back besides the reported value, except the comments: a
    // filled-in final level, a stamped date or a cleared following flag.
    const SCancelCase cases[] = {
        {"initial factor filling in its final factor", AssessColumn::INITIAL_FACTOR_1, 1},
        {"status stamping the date", AssessColumn::STATUS, COMPLETE},
        {"comments", AssessColumn::COMMENTS, u"typed"_s},
        {"final factor that stops following its initial factor", AssessColumn::FINAL_FACTOR_1, 1},
    };
    hazard->m_status = TBD;
    Show();
    // The tuple holds copies, so a snapshot taken before the edit does not change along with the
    // hazard.
    const auto held = [this] {
        return std::tuple(hazard->m_initialLevels,
            hazard->m_finalLevels,
            hazard->m_finalFollowsInitial,
            hazard->m_status,
            hazard->m_statusDate,
            hazard->m_comments);
    };
    for (const SCancelCase &c : cases) {
        SCOPED_TRACE(c.label);
        const QStringList cellsBefore = RowCells(1);
        const auto heldBefore = held();
        grid.BeginUserEdit(1, Col(c.columnId));
        grid.ReportControlChange(1, Col(c.columnId), c.reported);
        // The reported value must have reached the hazard before the cancel, or the comparisons
        // below would pass without anything having been taken back.
        ASSERT_NE(held(), heldBefore);
        grid.EndUserEdit(false);
        EXPECT_EQ(held(), heldBefore);
        EXPECT_EQ(RowCells(1), cellsBefore);
        // A cancelled edit leaves no undo step. The rounds share one Show, so each also relies on
        // the one before having restored the row.
        EXPECT_FALSE(grid.CanUndo());
    }
}

// A final factor set by hand no longer follows its initial factor. Undo gives the following back with
// the value, whichever way the value was set, so that a later initial change fills the final factor
// in again; redo takes it away again.
TEST_F(AssessmentCellEdit, UndoAndRedoGiveBackWhetherTheFinalFactorsFollow)
{
    struct SHandCase
    {
        const char *label;
        std::function<void()> set;
        std::array<qint32, 3> follows;
    };
    // An edit in the grid stops only the factor it sets, giving {0, 1, 1}. The pane sends all
    // final factors together, and a chosen risk level sets them together, so both stop all three,
    // even the third, which has no level.
    const SHandCase cases[] = {
        {"final factor chosen in the grid", [this] { Edit(1, AssessColumn::FINAL_FACTOR_1, u"0"_s, 0); }, {0, 1, 1}},
        {"final factors chosen in the pane",
            [this] {
                Set(AssessField::FINAL_FACTORS, QVariantList{0, 1, -1}, 1, AssessSource::PANE);
            },
            {0, 0, 0}},
        {"final risk level chosen in the pane",
            [this] { Set(AssessField::FINAL_RISK_LEVEL, 0, 1, AssessSource::PANE); },
            {0, 0, 0}},
    };
    const std::array<qint32, 3> following{1, 1, 1};
    for (const SHandCase &c : cases) {
        SCOPED_TRACE(c.label);
        // The last edit of a round leaves an initial and a final level behind, so levels and flags
        // are put back before the next Show.
        hazard->m_initialLevels = {-1, -1, -1};
        hazard->m_finalLevels = {-1, -1, -1};
        hazard->m_finalFollowsInitial = following;
        Show();
        c.set();
        ASSERT_EQ(hazard->m_finalFollowsInitial, c.follows);
        ASSERT_TRUE(grid.Undo());
        EXPECT_FALSE(grid.CanUndo());
        EXPECT_EQ(hazard->m_finalFollowsInitial, following);
        ASSERT_TRUE(grid.Redo());
        EXPECT_EQ(hazard->m_finalFollowsInitial, c.follows);
        // Ends on the undone side, with the flags at {1, 1, 1}, so that the edit below finds a
        // final factor that should follow again.
        ASSERT_TRUE(grid.Undo());
        EXPECT_EQ(hazard->m_finalFollowsInitial, following);

        // Proves that the restored flag has its effect and not just its value: initial level 1 is
        // filled in as final level 1.
        Edit(1, AssessColumn::INITIAL_FACTOR_1, u"1"_s, 1);
        EXPECT_EQ(hazard->m_finalLevels[0], 1);
        EXPECT_EQ(Cell(1, AssessColumn::FINAL_FACTOR_1), u"1"_s);
    }
}

TEST_F(AssessmentCellEdit, ARiskLevelChosenDirectlySetsTheFactors)
{
    Show();
    Edit(1, AssessColumn::INITIAL_RISK_LEVEL, u"3"_s, 3);
    // Level 3 is reached by first 1 and second 1, as 2 * 1 + 1 = 3. The third place stays -1
    // because the system has two factors.
    EXPECT_EQ(hazard->m_initialLevels, (std::array<qint32, 3>{1, 1, -1}));
    EXPECT_EQ(Cell(1, AssessColumn::INITIAL_FACTOR_1), u"1"_s);
    EXPECT_EQ(Cell(1, AssessColumn::INITIAL_FACTOR_1 + 1), u"1"_s);
    EXPECT_EQ(hazard->m_finalLevels[0], 1); // linked

    // A final level chosen directly counts as setting the final factors by hand: level 0 gives {0,
    // 0, -1} and clears all three following flags.
    EXPECT_TRUE(Set(AssessField::FINAL_RISK_LEVEL, 0, 1, AssessSource::PANE));
    EXPECT_EQ(hazard->m_finalLevels, (std::array<qint32, 3>{0, 0, -1}));
    EXPECT_EQ(Cell(1, AssessColumn::FINAL_RISK_LEVEL), u"0"_s);
    EXPECT_EQ(hazard->m_finalFollowsInitial, (std::array<qint32, 3>{0, 0, 0}));
}

// Undo takes back the level chosen in the grid, not the edit before it.
TEST_F(AssessmentCellEdit, ARiskLevelChosenInTheGridIsOneUndoStep)
{
    Show();
    // An earlier edit of another field, so that an Undo that went one step too far would empty the
    // comments and be noticed.
    Edit(1, AssessColumn::COMMENTS, u"before"_s, u"before"_s);
    Edit(1, AssessColumn::INITIAL_RISK_LEVEL, u"3"_s, 3);
    ASSERT_EQ(hazard->m_initialLevels, (std::array<qint32, 3>{1, 1, -1}));

    ASSERT_TRUE(grid.Undo());
    EXPECT_EQ(hazard->m_initialLevels, (std::array<qint32, 3>{-1, -1, -1}));
    EXPECT_EQ(Cell(1, AssessColumn::INITIAL_FACTOR_1), QString());
    EXPECT_EQ(Cell(1, AssessColumn::INITIAL_RISK_LEVEL), QString());
    EXPECT_EQ(hazard->m_comments, u"before"_s);

    // Redo must bring back the factors as well as the level the user chose, since the level is
    // derived from them.
    ASSERT_TRUE(grid.Redo());
    EXPECT_EQ(hazard->m_initialLevels, (std::array<qint32, 3>{1, 1, -1}));
    EXPECT_EQ(Cell(1, AssessColumn::INITIAL_RISK_LEVEL), u"3"_s);
}

TEST_F(AssessmentCellEdit, AReadOnlyRiskLevelIsNeverChosen)
{
    hazard->m_initialLevels = {0, 1, -1};
    Show(kReadOnlyRiskSystem);
    // The call returns true although nothing is chosen, so the unchanged factors, and not the
    // result, show that the level was refused.
    EXPECT_TRUE(Set(AssessField::INITIAL_RISK_LEVEL, 2, 1, AssessSource::PANE));
    EXPECT_EQ(hazard->m_initialLevels, (std::array<qint32, 3>{0, 1, -1}));

    // With this setting the same system lets its risk level be chosen: the cell becomes editable,
    // and level 2 sets the factors to {1, 1, -1}.
    settings.ignoreReadOnlyRisk = true;
    Show(kReadOnlyRiskSystem);
    EXPECT_TRUE(grid.IsCellEditable(1, Col(AssessColumn::INITIAL_RISK_LEVEL)));
    EXPECT_TRUE(Set(AssessField::INITIAL_RISK_LEVEL, 2, 1, AssessSource::PANE));
    EXPECT_EQ(hazard->m_initialLevels, (std::array<qint32, 3>{1, 1, -1}));
}

TEST_F(AssessmentCellEdit, PaneChangesOfFactorsAreOneUndoStep)
{
    Show();
    // The pane sends the whole set in one change. Two factors and the level derived from them, 2 *
    // 1 + 0 = 2, change in the row, yet a single Undo clears them all.
    EXPECT_TRUE(Set(AssessField::INITIAL_FACTORS, QVariantList{1, 0, -1}, 1, AssessSource::PANE));
    EXPECT_EQ(Cell(1, AssessColumn::INITIAL_FACTOR_1), u"1"_s);
    EXPECT_EQ(Cell(1, AssessColumn::INITIAL_FACTOR_1 + 1), u"0"_s);
    EXPECT_EQ(Cell(1, AssessColumn::INITIAL_RISK_LEVEL), u"2"_s);
    ASSERT_TRUE(grid.Undo());
    EXPECT_FALSE(grid.CanUndo());
    EXPECT_EQ(hazard->m_initialLevels, (std::array<qint32, 3>{-1, -1, -1}));
    EXPECT_EQ(Cell(1, AssessColumn::INITIAL_RISK_LEVEL), QString());
}

TEST_F(AssessmentCellEdit, IgnoresEchoesRowsWithoutHazardAndUnknownSources)
{
    Show();
    grid.SetSuppressEcho(true);
    // While echoes are suppressed, a change is refused both from the default source and from the
    // pane; only the AUTO_FILL change below gets through.
    EXPECT_FALSE(Set(AssessField::COMMENTS, u"echo"_s, 1));
    EXPECT_FALSE(Set(AssessField::COMMENTS, u"echo"_s, 1, AssessSource::PANE));
    EXPECT_TRUE(hazard->m_comments.isEmpty());
    EXPECT_TRUE(Set(AssessField::COMMENTS, u"cascade"_s, 1, AssessSource::AUTO_FILL));
    EXPECT_TRUE(grid.IsSuppressEcho()); // a cascade leaves the flag as it found it
    // Switched off again first, or the two refusals below could come from the suppression and not
    // from the unknown source and the missing second row.
    grid.SetSuppressEcho(false);
    EXPECT_FALSE(Set(AssessField::COMMENTS, u"x"_s, 1, -1));
    EXPECT_FALSE(Set(AssessField::COMMENTS, u"x"_s, 2));
}

TEST_F(AssessmentCellEdit, TellsTheShownPaneOfGridChanges)
{
    CRecordingPanes panes;
    Show();
    assess->SetDetailsPanes(&panes);
    // Each edit is made while the pane group that deals with its column is shown, and must cause
    // exactly one call.
    panes.group = 8;
    Edit(1, AssessColumn::STATUS, u"0"_s, COMPLETE);
    panes.group = 3;
    Edit(1, AssessColumn::INITIAL_FACTOR_1, u"1"_s, 1);
    panes.group = 4;
    Edit(1, AssessColumn::INITIAL_RISK_LEVEL, u"0"_s, 0);
    panes.group = 2;
    Edit(1, AssessColumn::CAUSE, u"Jam"_s, u"Jam"_s);
    // For this group the pane is told to reload from the hazard instead of being handed the new
    // text.
    panes.group = 9;
    Edit(1, AssessColumn::REFERENCE, u"EN 1"_s, u"EN 1"_s);
    // With no pane group shown the edit must stay unheard, which is why the expected list ends
    // with the reload.
    panes.group = 0;
    Edit(1, AssessColumn::COMMENTS, u"none"_s, u"none"_s);
    // "status 1 0" reads as: with status, COMPLETE, followed by today's stamp. "levels 1 -1 -1"
    // carries the whole set, although a single factor was edited.
    EXPECT_EQ(panes.heard,
        (QStringList{u"status 1 0 %1"_s.arg(Today()),
            u"levels 1 -1 -1"_s,
            u"level 0"_s,
            u"text 11 Jam"_s,
            u"reload Crushing"_s}));
}

TEST(AssessHyperlink, TargetGetsHttpOnlyWithoutSchemeOrNetworkPath)
{
    const struct
    {
        QString text;
        bool asTyped;
        QString target;
    } cases[] = {
        {u"www.example.com/a b"_s, false, u"http://www.example.com/a b"_s},
        {u"https://example.com"_s, false, u"https://example.com"_s},
        {u"\\\\server\\share\\plan.pdf"_s, false, u"\\\\server\\share\\plan.pdf"_s},
        {u"www.example.com"_s, true, u"www.example.com"_s},
        {QString(), false, QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HyperlinkTarget(c.text, c.asTyped), c.target) << c.text.toStdString();
}

TEST_F(AssessmentCellEdit, HyperlinksGoOnlyThroughTheOpener)
{
    class CRecordingOpener final : public IHyperlinkOpener
    {
    public:
        bool OpenHyperlink(const QString &target) override
        {
            targets.append(target);
            return true;
        }
        QStringList targets;
    } opener;
    hazard->m_hyperlink = u"example.com/guide"_s;
    // A second row without a hyperlink: opening it must return false and must not reach the
    // opener.
    analysis.Hazard(*task, u"Mechanical"_s, u"Cutting"_s);
    Show();
    EXPECT_FALSE(assess->OpenRowHyperlink(1)); // the stand-in opens nothing
    assess->SetHyperlinkOpener(&opener);
    EXPECT_TRUE(assess->OpenRowHyperlink(1));
    EXPECT_FALSE(assess->OpenRowHyperlink(2));
    // The opener receives the completed target, not the stored text "example.com/guide", and
    // exactly once for the three calls.
    EXPECT_EQ(opener.targets, QStringList{u"http://example.com/guide"_s});
}

// A clipboard text beyond what a paste takes changes nothing, and the user is told why beside the cell.
TEST_F(AssessmentCellEdit, PasteOfTooMuchTextIsRefusedAndToldBesideTheCell)
{
    Show();
    struct CNotices final : IGridViewObserver
    {
        void CellsChanged(const SGridRange &) override { }
        void Reset() override { }
        void SizesChanged() override { }
        void CurrentCellChanged(int, int, bool) override { }
        void SelectionChanged() override { }
        void ScrollTo(int, int) override { }
        void TellBesideCell(int row, int col, const QString &title, const QString &text) override
        {
            // Title and text go in through one arg call, so a percent sign followed by a digit in
            // the title would not be taken for a place to fill.
            told.append(u"%1,%2 %3: %4"_s.arg(row).arg(col).arg(title, text));
        }
        QStringList told;
    } notices;
    grid.SetViewObserver(&notices);
    const QString cause = hazard->m_cause;
    const int causeCol = Col(AssessColumn::CAUSE);
    ASSERT_TRUE(grid.SetCurrentCell(1, causeCol));
    // One character above the limit is the smallest text that must be refused.
    EXPECT_FALSE(grid.Paste({QString(CGridCore::MAX_PASTE_TEXT + 1, u'x'), false}));
    // Detached before the test ends, because the observer is a local object and the grid must not
    // keep a pointer to it.
    grid.SetViewObserver(nullptr);
    EXPECT_EQ(hazard->m_cause, cause);
    EXPECT_FALSE(grid.CanUndo());
    // The notice names the cell the paste was aimed at, row 1 and the cause column, and states the
    // limit itself, not the length of the text.
    EXPECT_EQ(notices.told,
        QStringList{u"1,%1 Nothing Pasted: Nothing was pasted: the clipboard holds more than %2 characters of text, "
                    "more than a paste into the grid takes."_s.arg(causeCol)
                        .arg(CGridCore::MAX_PASTE_TEXT)});
}
