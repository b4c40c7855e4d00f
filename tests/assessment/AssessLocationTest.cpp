/*
 * Checks how LocationOfRow() turns a grid row into the names from the top of the analysis down to
 * its task, with the hazard and its category. Each test fills the analysis, calls Show(), and lets
 * ExpectLocation() find the row by its Task text. A sub-process leads the path only in a process
 * analysis.
 */
#include "AssessGridFixture.h"

#include <QStringList>

#include "assessment/AssessLocation.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A row's place in the analysis: the names down to its task, and its hazard.
class AssessLocationTest : public AssessGridFixture
{
protected:
    explicit AssessLocationTest(bool process = false)
        : AssessGridFixture(process)
    {
    }

    // The first row whose Task cell reads task.
    int RowOfTask(const QString &task) const
    {
        for (int row = 1; row <= grid.GetRowCount(); ++row) {
            if (Cell(row, AssessColumn::TASK) == task)
                return row;
        }
        // Row 0 has no location, so a task that is not found fails in ExpectLocation().
        return 0;
    }
    void ExpectLocation(const QString &task, const QStringList &path, const QString &hazard, const QString &category)
    {
        SCOPED_TRACE(task.toStdString());
        const std::optional<SAssessLocation> location = LocationOfRow(*assess, RowOfTask(task));
        // Has to stop here, as the lines below dereference the optional.
        ASSERT_TRUE(location.has_value());
        EXPECT_EQ(location->path, path);
        EXPECT_EQ(location->hazard, hazard);
        EXPECT_EQ(location->category, category);
    }
};

// TEST_F constructs its fixture without arguments, so the process flag needs a class of its own.
class AssessLocationOfProcessTest : public AssessLocationTest
{
protected:
    AssessLocationOfProcessTest()
        : AssessLocationTest(true)
    {
    }
};

} // namespace

// A machine has no sub-processes: only the user and the task name the way.
TEST_F(AssessLocationTest, AMachinesRowNamesItsUserTaskAndHazard)
{
    CQVInfo *user = analysis.User(*analysis.root, u"Operator"_s);
    analysis.Hazard(*analysis.Task(*user, u"Load"_s), u"Mechanical"_s, u"Crushing"_s);
    analysis.Task(*user, u"Clean"_s);
    Show();
    ASSERT_LE(Col(AssessColumn::SUB_PROCESS), 0);
    ExpectLocation(u"Load"_s, {u"Operator"_s, u"Load"_s}, u"Crushing"_s, u"Mechanical"_s);
    // A task without hazards still has a row; its hazard and category are empty.
    ExpectLocation(u"Clean"_s, {u"Operator"_s, u"Clean"_s}, QString(), QString());
    EXPECT_FALSE(LocationOfRow(*assess, 0).has_value());
    EXPECT_FALSE(LocationOfRow(*assess, grid.GetRowCount() + 1).has_value());
}

TEST_F(AssessLocationOfProcessTest, AProcesssRowStartsWithItsSubProcess)
{
    CQVInfo *press = analysis.SubProcess(u"Press"_s);
    analysis.Hazard(*analysis.Task(*analysis.User(*press, u"Setter"_s), u"Adjust"_s), u"Thermal"_s, u"Burn"_s);
    Show();
    ASSERT_GT(Col(AssessColumn::SUB_PROCESS), 0);
    ExpectLocation(u"Adjust"_s, {u"Press"_s, u"Setter"_s, u"Adjust"_s}, u"Burn"_s, u"Thermal"_s);
}
