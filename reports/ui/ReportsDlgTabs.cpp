// The Filters and Header/Footer tabs of the Reports dialog.

#include "reports/ui/ReportsDlg.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/records/RiskModelBase.h"
#include "core/services/StringTable.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportRequest.h"
#include "reports/SaveDate.h"
#include "ui/CheckCombo.h"
#include "ui/EditorText.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_NO_FILTERS = 1150;
constexpr unsigned IDS_INITIAL_RISK = 499;
constexpr unsigned IDS_FINAL_RISK = 500;
constexpr int INFO_TITLE = 5;
// The template style of the filter fields: a drop-down list combo, whose field is read-only.
constexpr unsigned CHECK_COMBO_STYLE = 0x3;

// Ties one filter flag to the caption of its row. ShowFilterRows compares the flag for equality,
// so each entry holds a single bit, not a mask.
struct SRowLabel
{
    unsigned flag;
    const char16_t *label;
};

// The risk rows, flag 0x0004, have no entry here because their caption is built from the risk
// model's title. A row whose flag is missing from both places would show an empty label.
constexpr SRowLabel kRowLabels[] = {
    {0x0001, u"&User(s):"},
    {0x2000, u"T&ask(s)"}, // "Page Se&tup..." holds T
    {0x0800, u"&Hazard:"},
    {0x0080, u"&User(s):"},
    {0x0002, u"&Status:"},
    {0x0200, u"&Section:"},
    {0x0008, u"Analysis T&ype:"},
    {0x0010, u"&Hazard Category:"},
    {0x0100, u"&Risk Scoring System(s):"},
    {0x0400, u"P&erson(s) Responsible:"},
    {0x1000, u"C&ontrol System(s):"},
    {0x4000, u"&Names"},
};

// Describes one insert button. The code is put into the text exactly as written, its ampersand
// included, while an empty icon name makes the button show its text instead.
struct SInsertButton
{
    int id;
    const char16_t *code;
    const char16_t *icon;
    const char16_t *text; // shown beside the icon; empty for the icon alone
    unsigned tip;
};

constexpr SInsertButton kInsertButtons[] = {
    {CReportsDlg::IDC_INSERT_SAVE_DATE, u"&[SaveDate]", u"document-save", u"", 644},
    {CReportsDlg::IDC_INSERT_PAGE, u"&[Page]", u"x-office-document", u"", 645},
    {CReportsDlg::IDC_INSERT_DATE, u"&[Date]", u"x-office-calendar", u"", 646},
    {CReportsDlg::IDC_INSERT_TIME, u"&[Time]", u"appointment-new", u"", 647},
    {CReportsDlg::IDC_INSERT_REPORT_TYPE, u"&[ReportType]", u"", u"Report &Name", 648},
    {CReportsDlg::IDC_INSERT_REPORT_NAME, u"&[ReportName]", u"", u"A&ssessment Name", 649},
};

// Falls back to "Risk" both when there is no model and when the model leaves the title empty, so a
// caption built from it is never left with a gap.
QString RiskTitle(const CRiskModelBase *model)
{
    QString title;
    if (model)
        model->GetInfo(INFO_TITLE, 1, 0, 0, &title);
    return title.isEmpty() ? u"Risk"_s : title;
}

// A choice combo never shows an empty text.
void AddChoices(QComboBox *combo, const QStringList &texts)
{
    for (const QString &text : texts) {
        if (!text.isEmpty())
            combo->addItem(text);
    }
}

} // namespace

// Builds the tab without any rows: ShowFilterRows later fills the grid and decides whether the "no
// filters" label shows. The third column takes the spare width because it holds the range or the
// check list.
QWidget *CReportsDlg::CreateFiltersTab()
{
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_filterPage = new QWidget;
    auto *layout = new QVBoxLayout(m_filterPage);
    m_filterGrid = new QGridLayout;
    m_filterGrid->setColumnStretch(2, 1);
    layout->addLayout(m_filterGrid);
    m_noFilters = new QLabel(LoadResString(IDS_NO_FILTERS), m_filterPage);
    SetControlId(m_noFilters, IDC_NO_FILTERS);
    m_noFilters->setAlignment(Qt::AlignHCenter);
    layout->addWidget(m_noFilters);
    layout->addStretch(1);
    scroll->setWidget(m_filterPage);
    return scroll;
}

// Rebuilds the rows for the selected report. The widgets hold no state of their own: each handler
// writes straight into the SReportFilterRow it captured, so the rows in m_filters must outlive the
// widgets made for them here.
void CReportsDlg::ShowFilterRows()
{
    // The same report keeps its rows, which saves rebuilding them. Code that needs them rebuilt
    // for an unchanged report has to reset m_filterReportId first. With no report selected the id
    // is negative and the rebuild goes ahead.
    const int reportId = GetSelectedReportId();
    if (reportId == m_filterReportId && reportId >= 0)
        return;
    m_filterReportId = reportId;
    // takeAt hands over the layout item, and a layout item does not own its widget, so both are
    // deleted. Deleting the widgets also drops their connections, so no old handler writes into a
    // row afterwards.
    while (QLayoutItem *item = m_filterGrid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    unsigned flags = 0;
    GetReportCatalog().GetFilterFlags(reportId, flags);
    // An unavailable report still shows its rows, but disabled. The flag is copied into the enable
    // lambdas below, so changing a choice cannot enable a row of such a report.
    const bool available = reportId >= 0 && ::IsReportAvailable(reportId, m_analysisOpen);
    const QList<SReportFilterRow *> rows = m_filters.RowsFor(flags);
    m_noFilters->setVisible(rows.isEmpty());
    int gridRow = 0;
    QList<QWidget *> tabOrder;
    for (SReportFilterRow *row : rows) {
        // Initial and final risk share this flag, and finalRisk tells the two rows apart.
        const bool risk = row->flag == 0x0004;
        QString labelText;
        if (risk)
            labelText = LoadResString(row->finalRisk ? IDS_FINAL_RISK : IDS_INITIAL_RISK)
                            .replace(u"%s"_s, RiskTitle(m_context.riskModel))
                + u":"_s;
        for (const SRowLabel &label : kRowLabels) {
            if (label.flag == row->flag)
                labelText = QString::fromUtf16(label.label);
        }
        auto *label = new QLabel(labelText, m_filterPage);
        auto *choice = new QComboBox(m_filterPage);
        label->setBuddy(choice);
        // The suffix keeps the two risk rows distinct: flag 0x0004 gives "choice4" for initial and
        // "choice4f" for final risk. The flag is written in decimal, so 0x2000 gives "choice8192".
        choice->setObjectName(u"choice%1%2"_s.arg(row->flag).arg(row->finalRisk ? u"f"_s : QString()));
        choice->addItem(u"All"_s);
        choice->addItem(risk ? u"Range"_s : u"Selected"_s);
        // The extra entry takes index 2 and moves the row's values up by one. With firstValue 3
        // the list runs All 0, Selected 1, Alternative Method Tasks 2, first value 3; without it
        // the first value is at 2.
        if (row->firstValue == 3)
            choice->addItem(u"Alternative Method Tasks"_s);
        AddChoices(choice, row->values);
        // The stored choice is restored before any handler is connected, so filling the combo does
        // not write back into the row.
        choice->setCurrentIndex(row->choice);
        label->setEnabled(available);
        choice->setEnabled(available);
        m_filterGrid->addWidget(label, gridRow, 0);
        m_filterGrid->addWidget(choice, gridRow, 1);
        tabOrder << choice;

        if (risk) {
            auto *range = new QWidget(m_filterPage);
            auto *rangeLayout = new QHBoxLayout(range);
            rangeLayout->setContentsMargins(0, 0, 0, 0);
            auto *low = new QComboBox(range);
            auto *high = new QComboBox(range);
            AddChoices(low, row->values);
            AddChoices(high, row->values);
            low->setCurrentIndex(row->low);
            high->setCurrentIndex(row->high);
            tabOrder << low << high;
            rangeLayout->addWidget(new QLabel(u"Between"_s, range));
            rangeLayout->addWidget(low, 1);
            rangeLayout->addWidget(new QLabel(u"and"_s, range));
            rangeLayout->addWidget(high, 1);
            // Index 1 is "Range", the one choice that uses the two bounds. The lambda is called
            // once by hand because restoring the choice above reached no handler.
            auto enable = [range, choice, available] { range->setEnabled(available && choice->currentIndex() == 1); };
            enable();
            // Qt reports index -1 when a combo has no current entry; the clamp keeps the stored
            // position usable as an index.
            connect(low, &QComboBox::currentIndexChanged, this, [row](int index) { row->low = std::max(0, index); });
            connect(high, &QComboBox::currentIndexChanged, this, [row](int index) { row->high = std::max(0, index); });
            connect(choice, &QComboBox::currentIndexChanged, this, [this, row, enable](int index) {
                row->choice = std::max(0, index);
                enable();
                UpdateFilterSummary();
            });
            m_filterGrid->addWidget(range, gridRow, 2);
        } else {
            // A choice is made only in the list: the field shows it and takes no typing.
            auto *check = new CCheckCombo(m_filterPage, CHECK_COMBO_STYLE);
            for (const QString &value : row->values)
                check->GetList()->AddItem(value);
            check->GetList()->ClearAll(-1);
            // The ticks are restored before displayTextChanged is connected. A handler running now
            // could replace row->ticked while this loop is still walking through it.
            for (int position : row->ticked)
                check->GetList()->SetItemChecked(position, true);
            auto enable = [check, choice, available] { check->setEnabled(available && choice->currentIndex() == 1); };
            enable();
            connect(check->GetList(), &CCheckComboList::displayTextChanged, this, [row, check] {
                row->ticked = check->GetList()->GetCheckedItems(check->GetList()->GetItemCount());
            });
            connect(choice, &QComboBox::currentIndexChanged, this, [this, row, enable](int index) {
                row->choice = std::max(0, index);
                enable();
                UpdateFilterSummary();
            });
            m_filterGrid->addWidget(check, gridRow, 2);
        }
        ++gridRow;
    }
    // The rows are made after the buttons below the tabs: the buttons move behind them, so Tab reaches
    // the rows before the buttons.
    QWidget *previous = tabOrder.isEmpty() ? nullptr : tabOrder.last();
    // Chains the buttons one after another, starting from the last widget collected above. Without
    // rows the chain starts at Print, and a button that is not found leaves previous null, which
    // skips the links on both sides of it.
    for (int id : {IDC_PRINT, IDC_PREVIEW, IDC_EXPORT, IDC_PAGE_SETUP, IDC_CLOSE}) {
        QWidget *button = FindControlById(this, id);
        if (previous && button)
            QWidget::setTabOrder(previous, button);
        previous = button;
    }
}

// Creates the six text boxes, the insert buttons and the two resets. It must run before
// ReadSections, ShowSections or InsertFieldCode, which use the boxes without checking for null.
QWidget *CReportsDlg::CreateHeaderFooterTab()
{
    auto *page = new QWidget;
    const std::pair<const char16_t *, std::array<int, 3>> groups[] = {
        {u"Header", {IDC_HEADER_LEFT, IDC_HEADER_MID, IDC_HEADER_RIGHT}},
        {u"Footer", {IDC_FOOTER_LEFT, IDC_FOOTER_MID, IDC_FOOTER_RIGHT}},
    };
    const char16_t *sectionLabels[] = {u"Left Section:", u"Middle Section:", u"Right Section:"};
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    auto *layout = new QVBoxLayout(page);
    // Runs on across both groups, so the footer's middle box is section 4. The order of the groups
    // and ids has to match the section order of CReportHeaderFooter, since ReadSections and
    // ShowSections pair boxes and texts by this index.
    int section = 0;
    for (const auto &[title, ids] : groups) {
        auto *group = new QGroupBox(QString::fromUtf16(title), page);
        auto *grid = new QGridLayout(group);
        for (int k = 0; k < 3; ++k, ++section) {
            auto *edit = new QPlainTextEdit(group);
            SetControlId(edit, ids[size_t(k)]);
            // Tab moves on to the next control instead of putting a tab character into the text.
            edit->setTabChangesFocus(true);
            edit->setLineWrapMode(QPlainTextEdit::NoWrap);
            QTextOption option = edit->document()->defaultTextOption();
            option.setAlignment(alignments[k]);
            edit->document()->setDefaultTextOption(option);
            // Leaves room for three lines: with a line spacing of 16 and a frame of 1 the height
            // is 48 + 2 + 8 = 58 pixels.
            edit->setFixedHeight(edit->fontMetrics().lineSpacing() * 3 + 2 * edit->frameWidth() + 8);
            edit->installEventFilter(this);
            auto *label = new QLabel(QString::fromUtf16(sectionLabels[k]), group);
            label->setBuddy(edit);
            grid->addWidget(label, 0, k);
            grid->addWidget(edit, 1, k);
            grid->setColumnStretch(k, k == 1 ? 34 : 33);
            m_sections[section] = edit;
        }
        layout->addWidget(group);
    }
    // Gives the insert buttons a target before any box has had the focus.
    m_focusedSection = m_sections[CReportHeaderFooter::HEADER_LEFT];

    auto *inserts = new QHBoxLayout;
    inserts->addWidget(new QLabel(u"Select item to insert:"_s, page));
    for (const SInsertButton &insert : kInsertButtons) {
        auto *button = new QToolButton(page);
        SetControlId(button, insert.id);
        const QString code = QString::fromUtf16(insert.code);
        if (insert.icon[0]) {
            button->setIcon(QIcon::fromTheme(QString::fromUtf16(insert.icon)));
            // A single ampersand in a button's text marks a shortcut letter, so it is doubled:
            // "&[Page]" becomes "&&[Page]" and reads as the code itself.
            button->setText(QString(code).replace(u"&"_s, u"&&"_s));
        } else {
            button->setText(QString::fromUtf16(insert.text));
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        }
        button->setToolTip(LoadResString(insert.tip));
        // A mouse click leaves the focus in the text box, while the button can still be reached
        // with Tab.
        button->setFocusPolicy(Qt::TabFocus);
        connect(button, &QToolButton::clicked, this, [this, code] { InsertFieldCode(code); });
        inserts->addWidget(button);
        // Kept for the tip set after the loop, which uses the pointer unchecked, so the table must
        // hold an entry with this id.
        if (insert.id == IDC_INSERT_SAVE_DATE)
            m_insertSaveDate = button;
    }
    inserts->addStretch(1);
    // The tip says which date of the file the code will show.
    m_insertSaveDate->setToolTip(SaveDateToolTip(GetSaveDate(m_context.documentPath).source));
    layout->addLayout(inserts);

    auto *resets = new QHBoxLayout;
    auto *resetHeader = new QPushButton(u"Reset &Header"_s, page);
    SetControlId(resetHeader, IDC_RESET_HEADER);
    auto *resetFooter = new QPushButton(u"Reset &Footer"_s, page);
    SetControlId(resetFooter, IDC_RESET_FOOTER);
    // The boxes are read first because ShowSections rewrites all six: without that, footer text
    // typed since the last read would be lost when the header is reset.
    connect(resetHeader, &QPushButton::clicked, this, [this] {
        ReadSections();
        m_headerFooter.ResetHeader();
        ShowSections();
        UpdateHeaderFooterSummary();
    });
    connect(resetFooter, &QPushButton::clicked, this, [this] {
        ReadSections();
        m_headerFooter.ResetFooter();
        ShowSections();
        UpdateHeaderFooterSummary();
    });
    resets->addWidget(resetHeader);
    resets->addStretch(1);
    resets->addWidget(resetFooter);
    layout->addLayout(resets);
    layout->addStretch(1);
    return page;
}

// Remembers the box that last gained the focus and refreshes the summary when one loses it. The
// event is not consumed; it goes on to the base class, so the boxes work as usual.
bool CReportsDlg::eventFilter(QObject *watched, QEvent *event)
{
    for (QPlainTextEdit *edit : m_sections) {
        if (watched != edit)
            continue;
        if (event->type() == QEvent::FocusIn)
            m_focusedSection = edit;
        else if (event->type() == QEvent::FocusOut)
            UpdateHeaderFooterSummary();
    }
    return CHelpDialog::eventFilter(watched, event);
}

// Inserts at the cursor of the box last focused, replacing any selected text, then returns the
// focus there so that typing can continue after the code.
void CReportsDlg::InsertFieldCode(const QString &code)
{
    m_focusedSection->insertPlainText(code);
    m_focusedSection->setFocus();
    UpdateHeaderFooterSummary();
}

// Copies the boxes into m_headerFooter, which lags behind while the user types. TakeJob calls this
// before building the job's key, so a report is prepared with the text now on screen.
void CReportsDlg::ReadSections()
{
    for (int section = 0; section < CReportHeaderFooter::SECTION_COUNT; ++section)
        m_headerFooter.sections[size_t(section)] = EditorText(m_sections[section]);
}

// The reverse of ReadSections: it overwrites every box, so text not yet read is lost.
void CReportsDlg::ShowSections()
{
    for (int section = 0; section < CReportHeaderFooter::SECTION_COUNT; ++section)
        SetEditorText(m_sections[section], m_headerFooter.sections[size_t(section)]);
}

void CReportsDlg::UpdateHeaderFooterSummary()
{
    ReadSections();
    SetSummaryText(SUMMARY_HEADER_FOOTER, m_headerFooter.GetSummary());
}
