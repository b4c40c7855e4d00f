#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>

#include <functional>

#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessmentPage.h"
#include "assessment/GridFilterCriteria.h"
#include "core/records/HazardInfo.h"
#include "core/records/QVChildArray.h"
#include "core/services/ChangeNotification.h"
#include "core/settings/SettingsStore.h"
#include "platform/grid/GridTableModel.h"
#include "platform/grid/GridView.h"
#include "tests/assessment/SamplePageTest.h"
#include "tests/support/FindControl.h"
#include "ui/FontDlg.h"
#include "ui/core/LogFontText.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int UNSPECIFIED_ITEM_TEXT = 26;
constexpr int FACTOR2_AUTO_FILL = 36;
constexpr int NORMAL_COLOR = 38;
constexpr int READ_ONLY_COLOR = 39;
constexpr int INCOMPLETE_COLOR = 40;
constexpr int FILTERED_COLOR = 41;
constexpr int ACTIVE_COLOR = 43;
constexpr int GRID_FONT = 44;
constexpr int GUIDE_FONT = 45;

// The open Assess and Reduce Risk page while the options change as the Options sheet changes them:
// the settings are written, then the change is announced.
class AssessmentOptions : public CSamplePageTest
{
protected:
    void SetUp() override
    {
        OpenSample();
        ShowSheet(560);
    }

    static void ChangeOptions(const std::function<void(CSettingsStore &)> &write)
    {
        write(GetSettingsStore());
        BroadcastChange(ChangeKinds::OPTIONS);
    }

    CGridView &View() { return page.GridView(); }
    CGridCore &Grid() { return page.GridView().Grid(); }
    QVariant Shown(int row, int col, int role = Qt::DisplayRole)
    {
        return View().Model().IndexOfCell(row, col).data(role);
    }
    // The cells of the grid whose shown text is text.
    int CountShown(const QString &text)
    {
        int count = 0;
        for (int row = 1; row <= Grid().GetRowCount(); ++row) {
            for (int col = 1; col <= Grid().GetColCount(); ++col)
                count += Shown(row, col).toString() == text ? 1 : 0;
        }
        return count;
    }
    // The first shown row that shows a hazard, or that shows none.
    int HazardRow(bool withHazard = true)
    {
        for (int row = 1; row <= Grid().GetRowCount(); ++row) {
            if (!Grid().IsRowHidden(row) && bool(page.Core().GetRowRecord(row)->hazard) == withHazard)
                return row;
        }
        return 0;
    }
    // The first row's task loses its hazards: its row shows none.
    void EmptyFirstTask()
    {
        CQVInfo *task = page.Core().GetRowRecord(HazardRow())->hazard->GetParent();
        ASSERT_NE(task, nullptr);
        while (task->GetChildren().GetSize() > 0)
            task->GetChildren().RemoveAt(0);
        page.RefreshGrid(false, true);
    }
    QColor HeaderColour(Qt::Orientation orientation, int section)
    {
        return qvariant_cast<QBrush>(View().model()->headerData(section, orientation, Qt::BackgroundRole)).color();
    }
};

// A colour as the settings keep it (0x00BBGGRR).
QColor FromColorRef(int ref)
{
    return QColor(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF);
}

QString FontSetting(int points, bool bold, bool italic, COLORREF color)
{
    LOGFONT font;
    font.lfFaceName = QFont().family().left(MAX_FACE_NAME);
    font.lfHeight = PointsToLogFontHeight(points);
    font.lfWeight = bold ? 700 : 400;
    font.lfItalic = italic ? 1 : 0;
    return LogFontToString(font, color);
}

} // namespace

// The text of unspecified items, the grid's colours and the auto-fill of the final factors take
// effect on the open page at once.
TEST_F(AssessmentOptions, TextColoursAndAutoFillFollowTheChangeAtOnce)
{
    // A task without hazards shows the text in its row's hazard and category cells.
    EmptyFirstTask();
    const int unspecified = CountShown(u"<None>"_s);
    ASSERT_GT(unspecified, 0);
    ChangeOptions([](CSettingsStore &store) {
        const QString text = u"(not given)"_s;
        store.SetValue(UNSPECIFIED_ITEM_TEXT, nullptr, &text);
    });
    EXPECT_EQ(CountShown(u"<None>"_s), 0);
    EXPECT_EQ(CountShown(u"(not given)"_s), unspecified);
    // A change of case alone shows too.
    ChangeOptions([](CSettingsStore &store) {
        const QString text = u"(Not Given)"_s;
        store.SetValue(UNSPECIFIED_ITEM_TEXT, nullptr, &text);
    });
    EXPECT_EQ(CountShown(u"(Not Given)"_s), unspecified);

    const int row = HazardRow();
    ASSERT_GT(row, 0);
    const int comments = page.Core().FindColumn(AssessColumn::COMMENTS);
    ChangeOptions([](CSettingsStore &store) {
        const int color = 0x00CCEEFF;
        store.SetValue(NORMAL_COLOR, &color, nullptr);
    });
    EXPECT_EQ(qvariant_cast<QBrush>(Shown(row, comments, Qt::BackgroundRole)).color(), QColor(0xFF, 0xEE, 0xCC));

    // The second factor's auto-fill is off until the options turn it on.
    CHazardInfo *hazard = page.Core().GetRowRecord(row)->hazard;
    hazard->m_finalFollowsInitial[1] = 1;
    const auto scoreSecondFactor = [&](int level) {
        return page.Core().SetCellValue(AssessSource::PANE, AssessField::INITIAL_FACTOR_1 + 1, level, -1, row);
    };
    hazard->m_finalLevels[1] = -1;
    ASSERT_TRUE(scoreSecondFactor(0));
    EXPECT_EQ(hazard->m_finalLevels[1], -1);
    ChangeOptions([](CSettingsStore &store) {
        const int on = 1;
        store.SetValue(FACTOR2_AUTO_FILL, &on, nullptr);
    });
    ASSERT_TRUE(scoreSecondFactor(1));
    EXPECT_EQ(hazard->m_finalLevels[1], 1);
}

// The fonts chosen for the grid and the guide strip show in their cells and headings, in rows and
// columns made to fit them.
TEST_F(AssessmentOptions, GridAndGuideShowTheFontsChosen)
{
    const int row = HazardRow();
    ASSERT_GT(row, 0);
    const int hazardCol = page.Core().FindColumn(AssessColumn::HAZARD);
    const int heightBefore = Grid().GetRowHeight(row);
    auto *guide = FindControl<CGridView>(&page, CAssessmentPage::IDC_GUIDE_GRID);
    ASSERT_NE(guide, nullptr);
    const int guideHeightBefore = guide->height();

    ChangeOptions([](CSettingsStore &store) {
        const QString grid = FontSetting(22, true, true, 0x00000080);
        const QString strip = FontSetting(18, false, true, 0);
        store.SetValue(GRID_FONT, nullptr, &grid);
        store.SetValue(GUIDE_FONT, nullptr, &strip);
    });
    const QFont cell = qvariant_cast<QFont>(Shown(row, hazardCol, Qt::FontRole));
    EXPECT_EQ(cell.pointSize(), 22);
    EXPECT_TRUE(cell.bold());
    EXPECT_TRUE(cell.italic());
    EXPECT_EQ(qvariant_cast<QBrush>(Shown(row, hazardCol, Qt::ForegroundRole)).color(), QColor(0x80, 0, 0));
    EXPECT_GT(Grid().GetRowHeight(row), heightBefore);
    EXPECT_GE(Grid().GetRowHeight(row), QFontMetrics(cell).height());

    QHeaderView &header = *View().horizontalHeader();
    const QFont heading = qvariant_cast<QFont>(header.model()->headerData(hazardCol - 1, Qt::Horizontal, Qt::FontRole));
    EXPECT_EQ(heading.pointSize(), 22);
    // Every heading without a stored width still shows whole.
    for (int col = 1; col <= Grid().GetColCount(); ++col) {
        if (Grid().IsColHidden(col))
            continue;
        EXPECT_GE(Grid().GetColWidth(col), View().TextWidth(0, col)) << Grid().GetValue(0, col).toStdString();
    }

    const QFont strip = qvariant_cast<QFont>(guide->Model().IndexOfCell(1, 1).data(Qt::FontRole));
    EXPECT_EQ(strip.pointSize(), 18);
    EXPECT_TRUE(strip.italic());
    EXPECT_FALSE(strip.bold());
    EXPECT_GT(guide->height(), guideHeightBefore);

    // An empty setting gives the grid its own font back.
    ChangeOptions([](CSettingsStore &store) {
        const QString none;
        store.SetValue(GRID_FONT, nullptr, &none);
    });
    EXPECT_EQ(qvariant_cast<QFont>(Shown(row, hazardCol, Qt::FontRole)).pointSize(), QFont().pointSize());
    EXPECT_EQ(Grid().GetRowHeight(row), heightBefore);
}

// Each colour of the options reaches the open page as soon as it changes: the editable and read-only
// cells, the rows without a hazard, the heading of a filtered column and the current row's indicator.
TEST_F(AssessmentOptions, EveryGridColourFollowsTheChangeAtOnce)
{
    EmptyFirstTask();
    const int userCol = page.Core().FindColumn(AssessColumn::USER);
    ASSERT_GT(userCol, 0);
    ASSERT_GT(HazardRow(false), 0);
    ASSERT_TRUE(
        Grid().GetComposedStyle(HazardRow(), page.Core().FindColumn(AssessColumn::HAZARD)).readOnly.value_or(false));

    struct SColourCase
    {
        const char *label;
        int setting;
        int colour;
        // The colour the user sees where this one shows.
        std::function<QColor()> shown;
        // What makes it show, when the open page does not yet.
        std::function<void()> prepare;
    };
    const auto cellColour = [this](int row, int columnId) {
        const int col = page.Core().FindColumn(columnId);
        return qvariant_cast<QBrush>(Shown(row, col, Qt::BackgroundRole)).color();
    };
    const SColourCase cases[] = {
        {"normal", NORMAL_COLOR, 0x00CCEEFF, [&] { return cellColour(HazardRow(), AssessColumn::COMMENTS); }, {}},
        {"read-only", READ_ONLY_COLOR, 0x0033AA66, [&] { return cellColour(HazardRow(), AssessColumn::HAZARD); }, {}},
        {"incomplete",
            INCOMPLETE_COLOR,
            0x00775533,
            [&] { return cellColour(HazardRow(false), AssessColumn::COMMENTS); },
            {}},
        {"filtered",
            FILTERED_COLOR,
            0x001188DD,
            [&] { return HeaderColour(Qt::Horizontal, userCol - 1); },
            [&] {
                page.SetFilterCriterion(int(GridFilterKind::USER), Grid().GetValue(HazardRow(), userCol));
                ASSERT_TRUE(page.GetFilterCriteria().Has(GridFilterKind::USER));
            }},
        {"active",
            ACTIVE_COLOR,
            0x00AA22BB,
            [&] {
                int row = 0;
                int col = 0;
                return Grid().GetCurrentCell(&row, &col) ? HeaderColour(Qt::Vertical, View().Model().ModelRow(row))
                                                         : QColor();
            },
            {}},
    };
    for (const SColourCase &c : cases) {
        SCOPED_TRACE(c.label);
        if (c.prepare)
            c.prepare();
        ASSERT_NE(c.shown(), FromColorRef(c.colour));
        ChangeOptions([&c](CSettingsStore &store) { store.SetValue(c.setting, &c.colour, nullptr); });
        EXPECT_EQ(c.shown(), FromColorRef(c.colour));
    }
}
