/*
 * Builds the Reports dialog, keeps its report list, selection and summary in step, and loads and
 * stores its settings. The constructor only creates widgets; OnInitDialog then fills them from the
 * settings store, and reject writes the state back. The list runs from the catalogue through the
 * view filter and sort keys into the model, and a changed selection refreshes the summary rows,
 * filter rows and buttons. Reports are tracked by id, because a row number loses its meaning as
 * soon as the list is sorted or refilled.
 */
#include "reports/ui/ReportsDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/services/ChecklistService.h"
#include "core/services/StringTable.h"
#include "core/settings/SettingsStore.h"
#include "reports/PrinterSetup.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportRequest.h"
#include "reports/ui/ReportListModel.h"
#include "ui/HelpServices.h"
#include "ui/HyperLink.h"
#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_SHOW_POST_ASSESSMENT = 23;
constexpr int SETTING_LEAN_ENABLED = 77;
constexpr int SETTING_USE_DEFAULT_ORIENTATION = 106;
constexpr int SETTING_DETAILS_REPORT = 113;
constexpr int SETTING_DIALOG_WIDTH = 115;
constexpr int SETTING_DIALOG_HEIGHT = 116;
// The first of four consecutive settings, one for each list column: column 2 is stored under 119.
constexpr int SETTING_COLUMN_WIDTH = 117;
constexpr int SETTING_COLOR_LEVELS = 123;
// Holds the index of the view box, so the order of its entries is part of the stored format.
constexpr int SETTING_LIST_VIEW = 127;
constexpr unsigned IDS_ONLY_ACTIVE = 267;
constexpr unsigned IDS_NONE_SPECIFIED = 268;
constexpr int REPORT_RAW_DATA = 22;
constexpr int LIST_CHARS = 100;
constexpr unsigned TOPIC_FINAL_REVIEW = 40000;

// The Favorite column: its mark alone, centred in the cell.
class CFavoriteMarkDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Placing the decoration on top gives it the full cell width, so that centring it takes
    // effect; at the default left position it would stay at the cell's edge.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->decorationPosition = QStyleOptionViewItem::Top;
        option->decorationAlignment = Qt::AlignCenter;
    }
};

} // namespace

int CReportsDlg::Run(const SReportsContext &context, int reportId, QWidget *parent)
{
    MarkFirstFavorites();
    CReportsDlg dialog(context, reportId, parent);
    return dialog.exec();
}

// The members are initialised in the order of their declaration, so m_context is already filled
// when m_analysisOpen is derived from it. The parameter has been moved from by then and must not
// be read.
CReportsDlg::CReportsDlg(SReportsContext context, int initialReportId, QWidget *parent)
    : CHelpDialog(IDD, parent)
    , m_context(std::move(context))
    , m_analysisOpen(m_context.analysis != nullptr)
    , m_initialReportId(initialReportId)
{
    setObjectName(u"ReportsDlg"_s);
    setWindowTitle(u"Reports"_s);
    setSizeGripEnabled(true);
    CSettingsStore &store = GetSettingsStore();
    m_useDefaultOrientation = store.GetNumber(SETTING_USE_DEFAULT_ORIENTATION) != 0;
    // Without a stored printer setup the orientation keeps its initial 1, portrait.
    if (const std::optional<CPrinterSetup> &printer = GetPrinterState().printer)
        m_printerOrientation = printer->orientation;

    m_tabs = new QTabWidget(this);
    SetControlId(m_tabs, IDC_TABS);
    // The tabs are added in the order of the Tab enum, whose values are used as tab indexes.
    m_tabs->addTab(CreateReportTab(), u"Report"_s);
    m_tabs->addTab(CreateFiltersTab(), u"Filters"_s);
    m_tabs->addTab(CreateHeaderFooterTab(), u"Header/Footer"_s);
    m_tabs->addTab(CreateSettingsTab(), u"Settings"_s);

    m_summary = new QTreeWidget(this);
    SetControlId(m_summary, IDC_SUMMARY);
    m_summary->setColumnCount(2);
    m_summary->setHeaderHidden(true);
    m_summary->setRootIsDecorated(false);
    m_summary->setSelectionMode(QAbstractItemView::NoSelection);
    m_summary->setFocusPolicy(Qt::NoFocus);
    // The order is that of the SummaryRow enum: SetSummaryText and GetSummaryText find a row by
    // its position.
    const QStringList rows = {u"Report:"_s, u"Filters:"_s, u"Header/Footer:"_s, u"Setup:"_s};
    for (const QString &row : rows)
        new QTreeWidgetItem(m_summary, {row, u"None Specified"_s});
    m_summary->setColumnWidth(0, m_summary->fontMetrics().horizontalAdvance(u"Header/Footer:"_s) * 5 / 4 + 8);
    // The height is fixed for exactly these four rows, as the scroll bar is switched off below; a
    // fifth row would need a larger factor.
    m_summary->setFixedHeight(m_summary->sizeHintForRow(0) * 4 + 2 * m_summary->frameWidth() + 6);
    m_summary->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_print = new QPushButton(u"&Print..."_s, this);
    SetControlId(m_print, IDC_PRINT);
    m_print->setDefault(true);
    m_preview = new QPushButton(u"Pre&view..."_s, this);
    SetControlId(m_preview, IDC_PREVIEW);
    m_export = new QPushButton(u"E&xport..."_s, this);
    SetControlId(m_export, IDC_EXPORT);
    auto *pageSetup = new QPushButton(u"Page Se&tup..."_s, this);
    SetControlId(pageSetup, IDC_PAGE_SETUP);
    auto *close = new QPushButton(u"&Close"_s, this);
    SetControlId(close, IDC_CLOSE);
    // Push buttons in a dialog become the default while they have the focus. Close is exempt, so
    // Enter on it still goes to Print, the default button.
    close->setAutoDefault(false);
    connect(m_print, &QPushButton::clicked, this, &CReportsDlg::OnPrint);
    connect(m_preview, &QPushButton::clicked, this, &CReportsDlg::OnPreview);
    connect(m_export, &QPushButton::clicked, this, &CReportsDlg::OnExport);
    connect(pageSetup, &QPushButton::clicked, this, &CReportsDlg::OnPageSetup);
    connect(close, &QPushButton::clicked, this, &CReportsDlg::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *button : {m_print, m_preview, m_export, pageSetup, close})
        buttons->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(m_summary);
    layout->addLayout(buttons);
}

CReportsDlg::~CReportsDlg() = default;

QWidget *CReportsDlg::CreateReportTab()
{
    auto *page = new QWidget;
    // The final review information is a help document, opened like any help topic.
    auto *review = new CHyperLink(u"View Final Review Information"_s, QString(), page);
    SetControlId(review, IDC_FINAL_REVIEW);
    review->ModifyLinkStyle(0, CHyperLink::NOTIFY_PARENT);
    connect(review, &CHyperLink::linkClicked, this, [] { GetHelpServices().OpenTopic(TOPIC_FINAL_REVIEW); });
    m_viewLabel = new QLabel(u"Vie&w:"_s, page);
    SetControlId(m_viewLabel, IDC_VIEW_LABEL);
    m_view = new QComboBox(page);
    SetControlId(m_view, IDC_VIEW);
    m_viewLabel->setBuddy(m_view);
    const CReportCatalog &catalog = GetReportCatalog();
    // The index in this box is what FillReportList passes on as the view and what the settings
    // store, so entries can't be reordered freely. Index and category differ: entries 2, 3 and 4
    // stand for the categories at 0, 2 and 3, and category 1 has no entry.
    m_view->addItems({u"All Reports"_s,
        u"Favorites"_s,
        catalog.GetCategoryNameAt(0),
        catalog.GetCategoryNameAt(2),
        catalog.GetCategoryNameAt(3)});
    m_model = new CReportListModel(catalog, m_analysisOpen, this);
    m_list = new QTableView(page);
    SetControlId(m_list, IDC_LIST);
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setShowGrid(false);
    m_list->setWordWrap(false);
    m_list->setTextElideMode(Qt::ElideRight);
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->horizontalHeader()->setSectionsClickable(true);
    m_list->horizontalHeader()->setHighlightSections(false);
    m_list->setMinimumWidth(CharsWidth(this, LIST_CHARS));
    m_list->setItemDelegateForColumn(COLUMN_FAVORITE, new CFavoriteMarkDelegate(m_list));
    connect(m_list->horizontalHeader(), &QHeaderView::sectionClicked, this, &CReportsDlg::OnSortColumn);
    // Connected after setModel, which gives the view a new selection model; a connection made
    // earlier would hang on the old one.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &CReportsDlg::OnSelectionChanged);
    connect(m_list, &QTableView::clicked, this, &CReportsDlg::OnListClicked);
    connect(m_list, &QTableView::doubleClicked, this, &CReportsDlg::OnListActivated);
    // Connected once the entries are in: adding the first one changes the current index from -1 to
    // 0, and OnViewChanged would then run on a half-built dialog.
    connect(m_view, &QComboBox::currentIndexChanged, this, &CReportsDlg::OnViewChanged);

    auto *top = new QHBoxLayout;
    top->addWidget(review);
    top->addStretch(1);
    top->addWidget(m_viewLabel);
    top->addWidget(m_view);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(m_list, 1);
    return page;
}

QWidget *CReportsDlg::CreateSettingsTab()
{
    auto *page = new QWidget;
    auto *details = new QGroupBox(u"Machine / Sub-process Details Report"_s, page);
    m_detailsReport = new QComboBox(details);
    SetControlId(m_detailsReport, IDC_DETAILS_REPORT);
    m_detailsReport->addItems(
        {u"Always Single Copy"_s, u"Always Multiple Copies"_s, u"Ask"_s, u"Ask On Multiple"_s, u"Never"_s});
    auto *detailsLabel = new QLabel(u"Print &after analysis reports:"_s, details);
    detailsLabel->setBuddy(m_detailsReport);
    auto *detailsLayout = new QHBoxLayout(details);
    detailsLayout->addWidget(detailsLabel);
    detailsLayout->addWidget(m_detailsReport);
    detailsLayout->addStretch(1);
    // The activated signal comes from the user's choice only, so the setCurrentIndex in
    // OnInitDialog doesn't write the setting back. The choice is stored at once, unlike the colour
    // box below, which SaveState stores at closing.
    connect(m_detailsReport, &QComboBox::activated, this, [this](int index) {
        GetSettingsStore().SetValue(SETTING_DETAILS_REPORT, &index, nullptr);
    });

    auto *appearance = new QGroupBox(u"Appearance"_s, page);
    m_colorLevels = new QCheckBox(u"Use c&olor for Pre- and Post- Risk Levels in analysis reports"_s, appearance);
    SetControlId(m_colorLevels, IDC_COLOR_LEVELS);
    auto *appearanceLayout = new QVBoxLayout(appearance);
    appearanceLayout->addWidget(m_colorLevels);

    auto *sorting = new QGroupBox(u"Reports List Sorting"_s, page);
    m_sortList = new QTreeWidget(sorting);
    SetControlId(m_sortList, IDC_SORT_LIST);
    m_sortList->setHeaderLabels({u"Sort Key"_s, u"Order"_s});
    m_sortList->setRootIsDecorated(false);
    m_sortList->setSelectionMode(QAbstractItemView::NoSelection);
    m_sortList->setColumnWidth(0, m_sortList->fontMetrics().horizontalAdvance(u"Description"_s) * 2);
    // Room for the three keys there can be, whether or not any is set yet.
    const int rowHeight = m_sortList->fontMetrics().height() + 6;
    // With a font height of 16 a row takes 22 pixels and the three rows 66, to which the header,
    // the frame and a small margin are added.
    m_sortList->setFixedHeight(rowHeight * CReportSortKeys::MAX_KEYS + m_sortList->header()->sizeHint().height()
        + 2 * m_sortList->frameWidth() + 4);
    m_sortReset = new QPushButton(u"&Reset..."_s, sorting);
    SetControlId(m_sortReset, IDC_SORT_RESET);
    // The emptied keys are saved before the refill, which applies them to a freshly built list and
    // so drops the former order. UpdateSortList comes last and disables this button, as no key is
    // left.
    connect(m_sortReset, &QPushButton::clicked, this, [this] {
        m_sortKeys.Reset();
        m_sortKeys.Save();
        FillReportList();
        UpdateSortList();
    });
    auto *sortLayout = new QHBoxLayout(sorting);
    sortLayout->addWidget(m_sortList, 1);
    sortLayout->addWidget(m_sortReset, 0, Qt::AlignTop);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(details);
    layout->addWidget(appearance);
    layout->addWidget(sorting);
    layout->addStretch(1);
    return page;
}

void CReportsDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    CSettingsStore &store = GetSettingsStore();
    m_filters.Fill(m_context.analysis,
        m_context.riskModel,
        GetDynamicChecklist(),
        store.GetNumber(SETTING_SHOW_POST_ASSESSMENT) != 0);
    m_headerFooter.Load();
    ShowSections();
    // Clamped to the five entries, so that a stored value out of range selects the nearest one
    // instead of none.
    m_detailsReport->setCurrentIndex(std::clamp(store.GetNumber(SETTING_DETAILS_REPORT), 0, 4));
    m_colorLevels->setChecked(store.GetNumber(SETTING_COLOR_LEVELS) != 0);

    // With signals on, this would call OnViewChanged, which saves the sort keys before they have
    // been loaded and fills the list too early.
    m_view->blockSignals(true);
    m_view->setCurrentIndex(std::clamp(store.GetNumber(SETTING_LIST_VIEW), 0, 4));
    m_view->blockSignals(false);
    // Noted now because m_initialReportId is reset further down, while the tab to open on is
    // chosen at the very end.
    const bool fromFavorite = m_initialReportId >= 0;
    FillReportList();
    LoadSortKeys();
    // Nothing is selected when no report was asked for or the one asked for is not available or
    // not listed; the first selectable row takes its place, if there is one.
    if (GetSelectedReportId() < 0) {
        const int row = FirstSelectableRow(m_model->GetIds(), m_analysisOpen);
        if (row >= 0)
            SelectReport(m_model->GetReportIdAt(row));
    }
    // From here on a refill keeps the user's own selection; with the id left in place
    // FillReportList would return to the initial report each time.
    m_initialReportId = -1;

    // Column widths: the stored ones, else wide enough for every name and type; the description fills
    // the rest.
    QHeaderView *header = m_list->horizontalHeader();
    bool stored = false;
    for (int column = 0; column < 4; ++column)
        stored = stored || store.GetNumber(SETTING_COLUMN_WIDTH + column) > 0;
    // Three columns only, as the last one stretches. Each is decided by itself: stored widths of
    // 0, 200 and 90 fit the first column to its contents and set the other two to 200 and 90.
    for (int column = 0; column < 3; ++column) {
        const int width = store.GetNumber(SETTING_COLUMN_WIDTH + column);
        if (stored && width > 0)
            header->resizeSection(column, width);
        else
            m_list->resizeColumnToContents(column);
    }
    UpdateHeaderFooterSummary();
    UpdateOrientationSummary();
    m_tabs->setCurrentIndex(fromFavorite ? TAB_FILTERS : TAB_REPORT);

    const int width = store.GetNumber(SETTING_DIALOG_WIDTH);
    const int height = store.GetNumber(SETTING_DIALOG_HEIGHT);
    // Measured after the contents are in place. A minimum of 800 x 600 opens at 900 x 675 when no
    // size is stored; a stored 1000 x 500 opens at 1000 x 675, since each dimension is raised
    // separately.
    const QSize minimum = sizeHint();
    setMinimumSize(minimum);
    resize(QSize(width, height).expandedTo(minimum * 9 / 8));
}

int CReportsDlg::GetReportIdAt(int row) const
{
    return m_model->GetReportIdAt(row);
}

bool CReportsDlg::IsReportAvailable(int row) const
{
    const int id = GetReportIdAt(row);
    // The leading :: reaches the free function of the same name, which this method hides; without
    // it the call would look for a member taking two arguments.
    return id >= 0 && ::IsReportAvailable(id, m_analysisOpen);
}

int CReportsDlg::GetSelectedReportId() const
{
    // Without a current index the row is -1. Callers take a negative id as no selection.
    return m_model->GetReportIdAt(m_list->selectionModel()->currentIndex().row());
}

bool CReportsDlg::SelectReport(int reportId)
{
    const int row = m_model->RowOf(reportId);
    // The report may exist but be left out by the current view. The selection then stays as it is
    // and the caller learns it from the result.
    if (row < 0)
        return false;
    const QModelIndex index = m_model->index(row, 0);
    // Moving the current index to another row emits currentRowChanged, and through it
    // OnSelectionChanged updates the summary and the buttons.
    m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_list->scrollTo(index);
    return true;
}

// Rebuilds the list for the current view. The id to select again is read before SetIds replaces
// the rows, and the initial report takes precedence as long as OnInitDialog hasn't cleared it. The
// existing sort keys are applied but not reloaded; callers that need the stored ones call
// LoadSortKeys afterwards.
void CReportsDlg::FillReportList()
{
    const int remembered = m_initialReportId >= 0 ? m_initialReportId : GetSelectedReportId();
    const CReportCatalog &catalog = GetReportCatalog();
    SReportListInputs inputs;
    inputs.analysisOpen = m_analysisOpen;
    inputs.leanEnabled = GetSettingsStore().GetNumber(SETTING_LEAN_ENABLED) != 0;
    inputs.view = m_view->currentIndex();
    inputs.initialReportId = m_initialReportId;
    QList<int> ids = ListedReports(catalog, inputs);
    m_sortKeys.Apply(ids, catalog);
    m_model->SetIds(ids);
    if (remembered >= 0 && ::IsReportAvailable(remembered, m_analysisOpen))
        SelectReport(remembered);
    else
        OnSelectionChanged();
    m_viewLabel->setText(ViewLabel(inputs.view, int(ids.size()), catalog.GetCount()));
}

void CReportsDlg::OnViewChanged()
{
    // Saved first, because LoadSortKeys below loads the keys anew and a sort made by a header
    // click has to be stored by then.
    m_sortKeys.Save();
    FillReportList();
    LoadSortKeys();
}

void CReportsDlg::LoadSortKeys()
{
    QList<int> ids = m_model->GetIds();
    // Taken as an id before the rows are reordered, then looked up again in the new order;
    // OnSortColumn does the same.
    const int selected = GetSelectedReportId();
    m_sortKeys.Load(ids, GetReportCatalog());
    m_model->SetIds(ids);
    SelectReport(selected);
    UpdateSortList();
}

void CReportsDlg::OnSortColumn(int column)
{
    const int selected = GetSelectedReportId();
    QList<int> ids = m_model->GetIds();
    m_sortKeys.Sort(ids, GetReportCatalog(), column, m_sortKeys.NextDirection(column));
    m_model->SetIds(ids);
    SelectReport(selected);
    UpdateSortList();
}

void CReportsDlg::UpdateSortList()
{
    m_sortList->clear();
    for (unsigned key : m_sortKeys.GetKeys()) {
        const QString column =
            m_model->headerData(CReportSortKeys::KeyColumn(key), Qt::Horizontal, Qt::DisplayRole).toString();
        new QTreeWidgetItem(
            m_sortList, {column, CReportSortKeys::KeyAscending(key) ? u"Ascending"_s : u"Descending"_s});
    }
    // With no key set there is nothing to reset.
    m_sortReset->setEnabled(!m_sortKeys.GetKeys().isEmpty());
}

void CReportsDlg::OnListClicked(const QModelIndex &index)
{
    if (index.column() != COLUMN_FAVORITE)
        return;
    GetReportCatalog().ToggleFavorite(m_model->GetReportIdAt(index.row()));
    // Only this row is refreshed. The list isn't refilled, so in the Favorites view a report that
    // lost its mark keeps its row until the next FillReportList.
    m_model->RefreshRow(index.row());
}

void CReportsDlg::OnListActivated(const QModelIndex &index)
{
    // The Favorite column is left out because a click there already toggles the mark.
    if (!IsReportAvailable(index.row()) || index.column() == COLUMN_FAVORITE)
        return;
    // Run once the double-click has been handled, so the list has settled.
    const int id = m_model->GetReportIdAt(index.row());
    // The id is captured by value, as the model index may be stale by the time the call runs. With
    // this as the context object, Qt drops the call if the dialog is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this, id] {
            // The raw data report can't be printed or previewed, see UpdateRunButtons, so export
            // is its default action.
            if (id == REPORT_RAW_DATA)
                OnExport();
            else
                OnPreview();
        },
        Qt::QueuedConnection);
}

// There are three cases: an available report shows its name, a listed but unavailable one the text
// of IDS_ONLY_ACTIVE, and no selection "None Specified". The dependent parts are refreshed in all
// of them, so that nothing from the previous report remains.
void CReportsDlg::OnSelectionChanged()
{
    const int row = m_list->selectionModel()->currentIndex().row();
    const int id = GetReportIdAt(row);
    if (id >= 0 && IsReportAvailable(row)) {
        QString name;
        GetReportCatalog().GetName(id, name);
        SetSummaryText(SUMMARY_REPORT, name);
    } else {
        SetSummaryText(SUMMARY_REPORT, id >= 0 ? LoadResString(IDS_ONLY_ACTIVE) : u"None Specified"_s);
    }
    ShowFilterRows();
    UpdateFilterSummary();
    UpdateOrientationSummary();
    UpdateRunButtons();
}

void CReportsDlg::UpdateRunButtons()
{
    const int row = m_list->selectionModel()->currentIndex().row();
    const bool available = IsReportAvailable(row);
    // This report has only an export: when it is available Export is enabled alone, while other
    // available reports enable all three buttons.
    const bool rawData = GetReportIdAt(row) == REPORT_RAW_DATA;
    m_print->setEnabled(available && !rawData);
    m_preview->setEnabled(available && !rawData);
    m_export->setEnabled(available);
}

void CReportsDlg::SetSummaryText(int row, const QString &text)
{
    QTreeWidgetItem *item = m_summary->topLevelItem(row);
    // An unchanged text is left alone, which spares a repaint; a row without an item is ignored.
    if (item && item->text(1) != text) {
        item->setText(1, text);
        item->setToolTip(1, text);
    }
}

QString CReportsDlg::GetSummaryText(int row) const
{
    QTreeWidgetItem *item = m_summary->topLevelItem(row);
    return item ? item->text(1) : QString();
}

void CReportsDlg::UpdateOrientationSummary()
{
    // Starts from the printer's orientation, which applies as it is when the default is off;
    // otherwise the catalogue is asked for the selected report's own. A 2 with the default on
    // reads "Default Report Orientation(Landscape)", and any value other than 2 is shown as
    // portrait.
    unsigned orientation = unsigned(m_printerOrientation);
    if (m_useDefaultOrientation)
        GetReportCatalog().GetOrientation(GetSelectedReportId(), orientation);
    const QString which = orientation == 2 ? u"Landscape"_s : u"Portrait"_s;
    SetSummaryText(SUMMARY_SETUP,
        (m_useDefaultOrientation ? u"Default Report Orientation(%1)"_s : u"Custom Orientation(%1)"_s).arg(which));
}

void CReportsDlg::UpdateFilterSummary()
{
    // Starts at 0, no filters, for the case that the lookup supplies no flags, as with no report
    // selected.
    unsigned flags = 0;
    GetReportCatalog().GetFilterFlags(GetSelectedReportId(), flags);
    const QString summary = m_filters.GetFilterSummary(flags);
    SetSummaryText(SUMMARY_FILTERS, summary.isEmpty() ? LoadResString(IDS_NONE_SPECIFIED) : summary);
}

// The Close button is connected here, and QDialog sends Escape and the window's close button the
// same way. The state is saved before the base class closes the dialog.
void CReportsDlg::reject()
{
    SaveState();
    CHelpDialog::reject();
}

void CReportsDlg::SaveState()
{
    CSettingsStore &store = GetSettingsStore();
    // Has to come before the Save below, as the counterpart of OnInitDialog, where Load precedes
    // ShowSections.
    ReadSections();
    m_headerFooter.Save();
    m_sortKeys.Save();
    // The opened size is invalid until the window has been shown, so a dialog that never appeared
    // stores no size. An untouched size isn't stored either, which leaves the next opening to
    // compute it again.
    if (m_openedSize.isValid() && size() != m_openedSize) {
        const int width = this->width();
        const int height = this->height();
        store.SetValue(SETTING_DIALOG_WIDTH, &width, nullptr);
        store.SetValue(SETTING_DIALOG_HEIGHT, &height, nullptr);
    }
    // All four widths are stored, the stretched last one too, although OnInitDialog restores just
    // the first three.
    for (int column = 0; column < 4; ++column) {
        const int width = m_list->horizontalHeader()->sectionSize(column);
        store.SetValue(SETTING_COLUMN_WIDTH + column, &width, nullptr);
    }
    const int color = m_colorLevels->isChecked() ? 1 : 0;
    store.SetValue(SETTING_COLOR_LEVELS, &color, nullptr);
    const int useDefault = m_useDefaultOrientation ? 1 : 0;
    store.SetValue(SETTING_USE_DEFAULT_ORIENTATION, &useDefault, nullptr);
}

void CReportsDlg::showEvent(QShowEvent *event)
{
    CHelpDialog::showEvent(event);
    // Only the first showing counts; hiding and showing the window again must not make a size set
    // by the user the new reference. It is taken after the base class's handling, so that a resize
    // made there isn't mistaken for the user's.
    if (!m_openedSize.isValid())
        m_openedSize = size();
}
