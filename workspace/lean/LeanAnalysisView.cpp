/*
 * Shows the lean analysis panel: a row of type buttons, a totals table whose columns line up under
 * them, and a menu for the configuration and units. The view does not change the analysis settings
 * itself. Clicks go out as signals, and UpdateTitles then brings the menu ticks and the totals in
 * line with the current analysis. ShowTotals refreshes the table's texts, and AlignColumns ties
 * its column widths to the buttons after each refresh and resize. The current analysis is already
 * read in the constructor, so it must be available before the view is created.
 */
#include "workspace/lean/LeanAnalysisView.h"

#include <QAction>
#include <QActionGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>

#include "core/records/CurrentAnalysis.h"
#include "core/records/LeanTotals.h"
#include "core/records/LeanValues.h"
#include "core/records/SubProcessData.h"
#include "ui/HelpServices.h"
#include "ui/ListCtrlOD.h"
#include "ui/ThemeButton.h"
#include "ui/UiHelpers.h"
#include "workspace/lean/LeanTotalsTable.h"

using namespace Qt::Literals::StringLiterals;

namespace {

struct STypeButton
{
    int id;
    // Sent with AddTypeRequested when the button is clicked.
    int type; // -1 for the caption buttons
    const char16_t *caption;
    int bitmap;
    int lowColourBitmap;
};
// The order here is the order on the screen and also that of the totals columns, because
// AlignColumns gives column k + 1 the width of button k. The type is stored rather than taken from
// the position: Other stands seventh but has type 0.
constexpr STypeButton kButtons[] = {
    {CLeanAnalysisView::IDC_OPERATIONS, 1, u"Operations", 360, 359},
    {CLeanAnalysisView::IDC_TRANSPORT, 2, u"Transport", 364, 363},
    {CLeanAnalysisView::IDC_INSPECT, 3, u"Inspect", 366, 365},
    {CLeanAnalysisView::IDC_DELAY, 4, u"Delay", 368, 367},
    {CLeanAnalysisView::IDC_STORE, 5, u"Store", 370, 369},
    {CLeanAnalysisView::IDC_DOCUMENT, 6, u"Document", 372, 371},
    {CLeanAnalysisView::IDC_OTHER, 0, u"Other", 361, 362},
    {CLeanAnalysisView::IDC_ALL, -1, u"All", 374, 373},
    {CLeanAnalysisView::IDC_UNITS, -1, u"Units", 376, 377},
};
// Units by menu command, in menu order.
constexpr std::pair<int, int> kUnitCommands[] = {{CLeanAnalysisView::ID_CENTIMETERS, 0},
    {CLeanAnalysisView::ID_INCHES, 1},
    {CLeanAnalysisView::ID_FEET, 2},
    {CLeanAnalysisView::ID_METERS, 3}};
constexpr int BUTTON_WIDTH = 74;
// Grid column 0 is left to the Totals label, above the table's row labels.
constexpr int FIRST_BUTTON_COLUMN = 1;

} // namespace

CLeanAnalysisView::CLeanAnalysisView(QWidget *parent)
    : QWidget(parent)
    , m_totalsLabel(new QLabel(u"Totals"_s, this))
    , m_totals(new CListCtrlOD(this))
{
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(0);
    QFont bold = m_totalsLabel->font();
    bold.setBold(true);
    m_totalsLabel->setFont(bold);
    SetControlId(m_totalsLabel, IDC_TOTALS_LABEL);
    layout->addWidget(m_totalsLabel, 0, 0, Qt::AlignLeft | Qt::AlignBottom);
    // Counts up with each button. With nine buttons it ends at 10, which then serves as the column
    // span of the table and of the command row.
    int column = FIRST_BUTTON_COLUMN;
    for (const STypeButton &entry : kButtons) {
        auto *button = new CThemeButton(this);
        SetControlId(button, entry.id);
        button->setText(QString::fromUtf16(entry.caption));
        button->SetAlign(CImageButton::ALIGN_TOP, false);
        // The second picture is for screens of 256 colours or fewer, which the program never meets here.
        button->LoadBitmaps(entry.bitmap, Qt::transparent);
        button->setFixedWidth(BUTTON_WIDTH);
        button->setMinimumHeight(46);
        if (entry.type >= 0) {
            // The lambda copies the type, so each button sends its own number.
            connect(button, &CThemeButton::clicked, this, [this, type = entry.type] { Q_EMIT AddTypeRequested(type); });
        } else {
            // The captions of the totals' last columns.
            button->setEnabled(false);
        }
        layout->addWidget(button, 0, column++);
        m_buttons << button;
    }
    // The buttons stand at the right; the row labels take the room left of them.
    layout->setColumnStretch(0, 1);

    SetControlId(m_totals, IDC_TOTALS);
    m_totals->setHeaderHidden(true);
    m_totals->SetTwoLineRows(false);
    // The table is for display: it takes no selection and no focus, and Tab passes over it.
    m_totals->setSelectionMode(QAbstractItemView::NoSelection);
    m_totals->setFocusPolicy(Qt::NoFocus);
    m_totals->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_totals->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Rows and columns are created once here, and ShowTotals later just replaces their texts.
    for (int c = 0; c < LEAN_TOTALS_COLUMNS; ++c)
        m_totals->InsertColumn(c, QString(), LVCFMT_RIGHT);
    for (int row = 0; row < LEAN_TOTALS_ROWS; ++row)
        m_totals->InsertItem(row, QString());
    // The rows must exist before this, as the height hint of a missing row is -1. The sum is the
    // row heights, the frame at top and bottom and two spare pixels: three rows of 18 with a frame
    // of 1 would give 54 + 2 + 2 = 58. With both scroll bars off, a smaller height would cut off
    // the last row.
    const int rows = m_totals->sizeHintForRow(0) * LEAN_TOTALS_ROWS + 2 * m_totals->frameWidth() + 2;
    m_totals->setFixedHeight(rows);
    layout->addWidget(m_totals, 1, 0, 1, column);

    // Created after the type buttons, so that Tab reaches them first.
    m_analysis = new QPushButton(u"Anal&ysis"_s, this);
    m_menu = new QMenu(this);
    SetControlId(m_analysis, IDC_ANALYSIS);
    m_analysis->setMenu(m_menu);
    auto *help = new QPushButton(u"Hel&p"_s, this);
    SetControlId(help, IDC_HELP);
    connect(help, &QPushButton::clicked, this, [] { GetHelpServices().OpenTopic(HELP_TOPIC); });
    auto *commands = new QHBoxLayout;
    commands->addStretch(1);
    commands->addWidget(m_analysis);
    commands->addWidget(help);
    layout->addLayout(commands, 2, 0, 1, column);

    // An action group is exclusive by default, so ticking one configuration clears the other.
    auto *configurations = new QActionGroup(this);
    m_configurationActions << AddMenuCommand(m_menu, ID_TIME_DISTANCE, u"&Time / Distance"_s)
                           << AddMenuCommand(m_menu, ID_WORK_WAIT_TIME, u"&Work Time / Wait Time"_s);
    // The position in the list is the configuration number sent out: 0 for time and distance, 1
    // for work and wait time. UpdateTitles relies on the same order.
    for (int k = 0; k < m_configurationActions.size(); ++k) {
        configurations->addAction(m_configurationActions[k]);
        connect(m_configurationActions[k], &QAction::triggered, this, [this, k] { Q_EMIT ConfigurationRequested(k); });
    }
    m_menu->addSeparator();
    QMenu *time = m_menu->addMenu(u"Ti&me Units"_s);
    m_timePattern = AddMenuCommand(time, ID_TIME_PATTERN, GetTimeFormatPattern());
    QMenu *distance = m_menu->addMenu(u"&Distance Units"_s);
    auto *units = new QActionGroup(this);
    const QString unitTexts[] = {u"&Centimeters (cm)"_s, u"&Inches (in)"_s, u"&Feet (ft)"_s, u"&Meters (m)"_s};
    // The unit number picks the menu text and is sent with the signal. The table must stay in the
    // order 0 to 3, since UpdateTitles compares the unit with the action's position.
    for (const auto &[id, unit] : kUnitCommands) {
        QAction *action = AddMenuCommand(distance, id, unitTexts[unit]);
        units->addAction(action);
        m_unitActions << action;
        connect(action, &QAction::triggered, this, [this, unit] { Q_EMIT DistanceUnitRequested(unit); });
    }
    UpdateTitles();
    ShowTotals();
}

// The id is kept as the action's data, so a command can be found by its number.
QAction *CLeanAnalysisView::AddMenuCommand(QMenu *menu, int id, const QString &text)
{
    QAction *action = menu->addAction(text);
    action->setData(id);
    action->setCheckable(true);
    return action;
}

void CLeanAnalysisView::UpdateTitles()
{
    const ICurrentAnalysis &analysis = GetCurrentAnalysis();
    // A value other than 1 counts as 0, which keeps the index within the two actions.
    const int configuration = analysis.GetLeanDataConfig() == 1 ? 1 : 0;
    m_configurationActions[configuration]->setChecked(true);
    const int unit = analysis.GetLeanDistanceUnits();
    for (int k = 0; k < m_unitActions.size(); ++k)
        m_unitActions[k]->setChecked(k == unit);
    // The pattern is fetched again on each update, so the menu follows a changed time format.
    m_timePattern->setText(GetTimeFormatPattern());
    m_timePattern->setChecked(true);
    ShowTotals();
}

void CLeanAnalysisView::ShowTotals()
{
    // The totals are brought up to date first, so that the texts built next show the current sums.
    RecalculateLeanTotals();
    const LeanTotalsTexts texts = BuildLeanTotalsTexts();
    for (int row = 0; row < LEAN_TOTALS_ROWS; ++row) {
        for (int column = 0; column < LEAN_TOTALS_COLUMNS; ++column)
            m_totals->SetItemText(row, column, texts[size_t(row)][size_t(column)]);
    }
    // New texts do not move the buttons, but the constructor and UpdateTitles also come through
    // here, so the columns are set again.
    AlignColumns();
}

void CLeanAnalysisView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Grid column 0 takes the extra width, so the buttons shift when the view is resized and the
    // label column has to follow.
    AlignColumns();
}

void CLeanAnalysisView::AlignColumns()
{
    // Without buttons there is no first one to measure from.
    if (m_buttons.isEmpty())
        return;
    // Button positions are relative to the view, while the table's columns start inside its frame,
    // so the table's own position and frame are taken off. With the table at 0, a frame of 1 and
    // the first button at 200, the label column gets 200 - 1 - 1 = 198. Before the layout has
    // placed the buttons the result can be negative, and qMax turns it into 0.
    const int offset = m_totals->x() + m_totals->frameWidth();
    m_totals->setColumnWidth(0, qMax(0, m_buttons.first()->x() - offset - 1));
    // Column 0 holds the row labels, so the button columns start at 1.
    for (int k = 0; k < m_buttons.size(); ++k)
        m_totals->setColumnWidth(k + 1, m_buttons[k]->width());
}
