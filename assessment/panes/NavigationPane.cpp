/*
 * Builds four arrow buttons that move the grid's current cell and a link that opens the risk
 * scoring window. The constructor does all the work: it creates the buttons from a table and
 * connects each one straight to the owner, without SendEdit or PostRequest. The buttons start
 * hidden and appear through the base's ShowControls.
 */
#include "assessment/panes/NavigationPane.h"

#include <QGridLayout>
#include <QStyle>

#include "assessment/AssessDetailsPanes.h"
#include "assessment/DetailsPaneTables.h"
#include "ui/HyperLink.h"
#include "ui/ImageButton.h"
#include "ui/ThemeButton.h"
#include "ui/UiHelpers.h"
#include "ui/VideoHelpButton.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Directions of the page's MoveCurrentCell.
constexpr int MOVE_UP = 0;
constexpr int MOVE_DOWN = 1;
constexpr int MOVE_LEFT = 2;
constexpr int MOVE_RIGHT = 3;

} // namespace

CNavigationPane::CNavigationPane(IDetailsPaneOwner &owner, QWidget *parent)
    : CDetailsPaneDlg(IDD, owner, parent)
{
    AddVideo(1);
    AddVideo(4);
    // One entry per button, with the move direction and the place in the layout side by side. The
    // order matters to the keyboard too, since Qt's default tab order follows creation: previous
    // row, previous column, next column, next row. The column value is read only for the entries
    // in row 1.
    const struct
    {
        int id;
        const char16_t *text;
        QStyle::StandardPixmap arrow;
        int align;
        int direction;
        int row;
        int column;
    } buttons[] = {
        {PaneControls::PREVIOUS_ROW, u"Previous Row", QStyle::SP_ArrowUp, CImageButton::ALIGN_TOP, MOVE_UP, 0, 0},
        {PaneControls::PREVIOUS_COLUMN,
            u"Previous Column",
            QStyle::SP_ArrowLeft,
            CImageButton::ALIGN_LEFT,
            MOVE_LEFT,
            1,
            0},
        {PaneControls::NEXT_COLUMN,
            u"Next  Column",
            QStyle::SP_ArrowRight,
            CImageButton::ALIGN_RIGHT,
            MOVE_RIGHT,
            1,
            1},
        {PaneControls::NEXT_ROW, u"Next Row", QStyle::SP_ArrowDown, CImageButton::ALIGN_BOTTOM, MOVE_DOWN, 2, 0},
    };
    auto *grid = new QGridLayout(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    for (const auto &button : buttons) {
        auto *control = new CImageButton(this);
        SetControlId(control, button.id);
        control->setText(QString::fromUtf16(button.text));
        control->SetBitmaps(style()->standardIcon(button.arrow, nullptr, this).pixmap(iconSize), QColor());
        control->SetAlign(button.align);
        // Room for the caption on one line beside or with the arrow above or below it.
        const QSize text = control->fontMetrics().size(Qt::TextShowMnemonic, control->text());
        const int margin = control->fontMetrics().height() / 2;
        const bool vertical = button.align == CImageButton::ALIGN_TOP || button.align == CImageButton::ALIGN_BOTTOM;
        // Along the arrow's direction there are three margins, one at each edge and one between
        // arrow and caption; across it there are two. With a caption of 60 by 14, an icon of 16
        // and a margin of 7, a row button is at least 74 wide and 51 high, and a column button 97
        // wide and 30 high.
        control->setMinimumSize(vertical
                ? QSize(std::max(text.width(), iconSize) + 2 * margin, text.height() + iconSize + 3 * margin)
                : QSize(text.width() + iconSize + 3 * margin, std::max(text.height(), iconSize) + 2 * margin));
        // Hidden until the page shows the navigation buttons.
        control->hide();
        // Copied so that the handler does not depend on the table, which ends with the
        // constructor.
        const int direction = button.direction;
        connect(control, &CImageButton::clicked, this, [this, direction] { GetOwner().MoveCurrentCell(direction); });
        // The row buttons span both columns, centred above and below the column buttons.
        if (button.row == 1)
            grid->addWidget(control, button.row, button.column);
        else
            grid->addWidget(control, button.row, 0, 1, 2, Qt::AlignHCenter);
    }
    // The link has no target of its own, so the click is left to the handler below.
    auto *link = new CHyperLink(u"View Risk Scoring System"_s, QString(), this);
    SetControlId(link, PaneControls::VIEW_RISK_SCORING);
    link->ModifyLinkStyle(0, CHyperLink::NOTIFY_PARENT);
    connect(link, &CHyperLink::linkClicked, this, [this] { GetOwner().ShowRiskScoringWindow(1); });
    grid->addWidget(link, 3, 0, 1, 2, Qt::AlignHCenter);
    grid->addWidget(CreateVideoHelpButton(this), 4, 1, Qt::AlignRight);
    // The empty row 5 takes the spare height, so the controls stay at the top.
    grid->setRowStretch(5, 1);
}

CPaneControlTable CNavigationPane::GetControlTable() const
{
    return NavigationPaneControls();
}

int CNavigationPane::GetPaneGroup() const
{
    return PaneGroup::NAVIGATION;
}

// The argument is ignored and m_item keeps its initial null, so ReportsEdits stays false and
// nothing done in this pane counts as an edit of a hazard.
void CNavigationPane::LoadFromItem(CHazardInfo *) { }
