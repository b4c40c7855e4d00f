/*
 * Edits one risk scoring system as cells of a grid and writes the result to a library file or to
 * the analysis's copy. The caller chooses the target with SetLibraryFile() or SetAnalysisModel()
 * before the dialog opens; OnInitDialog() then settles m_model, and FillGrid() places its texts in
 * the rows that m_layout gives. Until a save, edits live only in m_grid: EditedCopy() reads them
 * over a copy of m_model, and both Save() and the check for unsaved changes in reject() work on
 * that copy.
 */
#include "riskscoring/ui/RiskModelEditDlg.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <vector>

#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "library/LibraryPaths.h"
#include "riskscoring/RiskModel.h"
#include "riskscoring/RiskModelLibrarySave.h"
#include "riskscoring/ui/RiskModelGrid.h"
#include "spelling/SpellingManager.h"
#include "ui/HelpSupport.h"
#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_CAPTION = 427;
constexpr unsigned IDS_ORDER_CHOICES = 428;
constexpr unsigned IDS_PREFIX_CHOICES = 430;
constexpr unsigned IDS_CALCULATION_CHOICES = 431;
constexpr unsigned IDS_SAVE_CHANGES = 699;
constexpr unsigned IDS_SPELL_COMPLETE = 62101;
constexpr unsigned IDS_SPELL_NO_TEXT_CELLS = 62690;
constexpr unsigned IDS_SPELL_SELECTION_COMPLETE = 62692;
constexpr unsigned IDS_SPELL_NO_SELECTED_CELLS = 62770;
constexpr unsigned IDS_SPELL_CHANGED = 62771;
constexpr unsigned IDS_SPELL_SELECTION_CHANGED = 62772;
constexpr unsigned IDS_SPELL_COMPLETE_CAPTION = 62113;
constexpr int SPELLING_DELAY_MS = 250;
// Names and descriptions are limited to this many characters, as everywhere in the program.
constexpr int MAX_TEXT = 250;

// Codes for CRiskModel::GetInfo(). Texts arrive through its last argument; the value, order,
// prefix and calculation are taken from its return value, with nullptr for the text.
enum InfoCode
{
    INFO_NAME = 0,
    INFO_DESCRIPTION = 3,
    INFO_TITLE = 5,
    INFO_DESCRIPTION_TITLE = 6,
    INFO_LEVEL_DESCRIPTION = 7,
    INFO_LEVEL_NAME = 8,
    INFO_VALUE = 13,
    INFO_ORDER = 16,
    INFO_PREFIX = 17,
    INFO_CALCULATION = 18,
};

using L = SRiskModelEditLayout;

// Reads one text. Factor 0 is used for the system as a whole and for the risk block, real factors
// count from 1, and index counts levels from 0.
QString Info(const CRiskModel &model, int code, int factor = 0, int index = 0)
{
    QString text;
    model.GetInfo(code, 1, factor, index, &text);
    return text;
}

} // namespace

CRiskModelEditDlg::CRiskModelEditDlg(RiskModelEditor::Mode mode, QWidget *parent)
    : CHelpDialog(IDD, parent)
    , m_mode(mode)
    , m_view(new CRiskModelGrid(m_grid, this))
    , m_save(new QPushButton(u"&Save"_s, this))
    , m_saveAs(new QPushButton(u"Save &As"_s, this))
    , m_close(new QPushButton(u"&Close"_s, this))
    , m_help(new QPushButton(u"&Help"_s, this))
    , m_spelling(new QPushButton(u"S&pelling..."_s, this))
{
    setSizeGripEnabled(true);
    SetControlId(m_save, IDC_SAVE);
    SetControlId(m_saveAs, IDC_SAVE_AS);
    SetControlId(m_close, IDC_CLOSE);
    SetControlId(m_help, IDC_HELP_BUTTON);
    SetControlId(m_spelling, IDC_SPELLING);
    // Push buttons in a QDialog are auto-default, so Enter could press one of them. With that
    // turned off, Enter typed while editing does not save or close the editor.
    m_save->setDefault(false);
    m_save->setAutoDefault(false);
    for (QPushButton *button : {m_saveAs, m_close, m_help, m_spelling})
        button->setAutoDefault(false);

    // Room for the labels and the first blocks of a system; the grid scrolls to the rest.
    m_view->setMinimumSize(CharsWidth(m_view, 90), m_view->fontMetrics().height() * 2 * 20);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_view, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {m_save, m_saveAs, m_close, m_help, m_spelling})
        buttons->addWidget(button);
    layout->addLayout(buttons);

    m_grid.SetListener(this);
    // Cell styles name their control by these numbers, so both are registered before FillGrid()
    // uses them.
    m_grid.RegisterControl(CONTROL_EDIT, GridControlKind::Edit);
    m_grid.RegisterControl(CONTROL_LIST, GridControlKind::DropDownList);
    m_view->SetWidthChanged([this](int width) { FitColumns(width); });

    connect(m_save, &QPushButton::clicked, this, [this] { OnSave(false); });
    connect(m_saveAs, &QPushButton::clicked, this, [this] { OnSave(true); });
    connect(m_close, &QPushButton::clicked, this, &CRiskModelEditDlg::reject);
    connect(m_spelling, &QPushButton::clicked, this, &CRiskModelEditDlg::RunSpelling);
}

CRiskModelEditDlg::~CRiskModelEditDlg()
{
    // The listener is this dialog. It is taken off first, so that the grid cannot call
    // OnCellChanged() while the dialog's members are being destroyed.
    m_grid.SetListener(nullptr);
}

void CRiskModelEditDlg::SetLibraryFile(const QString &libraryFolder, const QString &name)
{
    m_libraryFolder = libraryFolder;
    m_openedName = name;
    m_analysisCopy = false;
}

// The dialog keeps the bare pointer and does not own the model, which must stay alive until the
// dialog has ended: reject() compares with it and Save() copies into it.
void CRiskModelEditDlg::SetAnalysisModel(CRiskModel *model)
{
    m_model = model;
    m_analysisCopy = true;
}

bool CRiskModelEditDlg::IsSystemLoaded() const
{
    // In a library edit m_model is still null until OnInitDialog() has run, and the answer is then
    // false.
    return m_model && m_model->IsLoaded();
}

void CRiskModelEditDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    if (!m_analysisCopy) {
        // m_libraryModel owns the system in a library edit, and m_model only points to it. With an
        // empty path or a failed load the object still exists but is not loaded, so FillGrid() has
        // a model to ask.
        m_libraryModel = std::make_unique<CRiskModel>();
        const QString path = GetRiskSystemPath(m_openedName, m_libraryFolder);
        if (!path.isEmpty())
            m_libraryModel->LoadRmd(path);
        m_model = m_libraryModel.get();
    }
    setWindowTitle(LoadResString(IDS_CAPTION).arg(m_analysisCopy ? u"Current Analysis File"_s : m_openedName));
    FillGrid();
    // Save As stays off until OnCellChanged() sees a name other than the opened one; for the
    // analysis's copy it is never turned on.
    m_saveAs->setEnabled(false);
    // A system that did not load shows the fixed rows only and is never saved over its file.
    m_save->setEnabled(IsSystemLoaded());
    m_spelling->setEnabled(IsSystemLoaded());
    m_grid.SetCurrentCell(L::NAME_ROW, L::TEXT_COL);
    m_view->setFocus();
    // The size that fits the contents also becomes the smallest one the user can shrink the dialog
    // to.
    adjustSize();
    setMinimumSize(size());
    // The check starts from a timer event, once events are being processed, and not from inside
    // the initialisation, where it would hold up the opening.
    if (m_mode == RiskModelEditor::Mode::Spelling && IsSystemLoaded())
        m_spellingTimer = startTimer(SPELLING_DELAY_MS);
}

void CRiskModelEditDlg::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_spellingTimer) {
        CHelpDialog::timerEvent(event);
        return;
    }
    // Qt timers repeat until killed. This one is stopped before the check runs, since another tick
    // during it would start a second check. Qt's timer numbers are never 0, so 0 can mean that
    // none is running.
    killTimer(m_spellingTimer);
    m_spellingTimer = 0;
    show();
    RunSpelling();
}

void CRiskModelEditDlg::FillGrid()
{
    const CRiskModel &model = *m_model;
    m_layout = L::Of(model);
    m_calculation = model.GetInfo(INFO_CALCULATION, 1, 0, 0, nullptr);

    // Recording is off so that undo cannot take the filled texts back out, and protection is off
    // because read-only label cells are written below. The earlier protection and update lock are
    // kept and put back at the end.
    m_grid.SetUndoRecording(false);
    const bool protection = m_grid.SetReadOnlyProtection(false);
    const bool locked = m_grid.LockUpdate(true);
    m_grid.SetColCount(L::COLUMNS);
    m_grid.SetRowCount(m_layout.rowCount);
    // The labels are cells of their own: no header row or column shows.
    m_grid.SetColWidth(0, 0);
    m_grid.SetRowHeight(0, 0);

    // The text, value and detail columns are editable by default, with the length limit; the label
    // and list styles put on single cells later take the place of this one.
    SGridStyle edit;
    edit.control = CONTROL_EDIT;
    edit.maxLength = MAX_TEXT;
    for (int col = L::TEXT_COL; col <= L::DETAIL_COL; ++col)
        m_grid.SetColumnStyle(col, edit);
    SGridStyle label;
    label.readOnly = true;
    label.control = GRID_CONTROL_STATIC;
    // rgb() carries the opacity in its top byte, which the mask removes: 0xFFF0F0F0 becomes
    // 0xF0F0F0.
    label.interior = palette().color(QPalette::Button).rgb() & 0xFFFFFF;
    label.mayBecomeCurrent = false;
    SGridStyle bold = label;
    bold.bold = true;
    // With a style the text and the style are set together. Without one only the text is written,
    // so the cell keeps its column's editable style.
    auto put = [this](int row, int col, const QString &text, const SGridStyle *style = nullptr) {
        if (style) {
            SGridStyle styled = *style;
            styled.value = text;
            m_grid.SetStyleRange(SGridRange::Cell(row, col), styled);
        } else {
            m_grid.SetValueRange(SGridRange::Cell(row, col), text);
        }
    };
    auto blankRow = [&](int row) { m_grid.SetStyleRange({row, 1, row, L::COLUMNS}, label); };
    // The cell holds the number of the choice as text, not its wording; OnCellChanged() turns it
    // back with toInt().
    auto choice = [&](int row, unsigned choices, int value) {
        SGridStyle list;
        list.control = CONTROL_LIST;
        list.choiceList = LoadResString(choices);
        list.value = QString::number(value);
        m_grid.SetStyleRange(SGridRange::Cell(row, L::TEXT_COL), list);
    };

    put(L::NAME_ROW, L::LABEL_COL, u"Name"_s, &label);
    put(L::NAME_ROW, L::TEXT_COL, Info(model, INFO_NAME));
    // The name runs across all three columns after the label. FitColumns() relies on this, for the
    // description too, when it measures the row's height.
    m_grid.SetCoveredCells({L::NAME_ROW, L::TEXT_COL, L::NAME_ROW, L::DETAIL_COL});
    put(L::DESCRIPTION_ROW, L::LABEL_COL, u"Description"_s, &label);
    put(L::DESCRIPTION_ROW, L::TEXT_COL, Info(model, INFO_DESCRIPTION));
    m_grid.SetCoveredCells({L::DESCRIPTION_ROW, L::TEXT_COL, L::DESCRIPTION_ROW, L::DETAIL_COL});
    blankRow(3);
    put(L::ORDER_ROW, L::LABEL_COL, u"List Display Order"_s, &label);
    put(L::PREFIX_ROW, L::LABEL_COL, u"List Accelerators"_s, &label);
    put(L::CALCULATION_ROW, L::LABEL_COL, u"Risk Calculation"_s, &label);
    // A system that did not load has no settings to show, so these three cells get no list.
    if (m_model->IsLoaded()) {
        choice(L::ORDER_ROW, IDS_ORDER_CHOICES, model.GetInfo(INFO_ORDER, 1, 0, 0, nullptr));
        choice(L::PREFIX_ROW, IDS_PREFIX_CHOICES, model.GetInfo(INFO_PREFIX, 1, 0, 0, nullptr));
        choice(L::CALCULATION_ROW, IDS_CALCULATION_CHOICES, m_calculation);
    }
    // The list needs only the first column here. The cells beside it take the label style, so that
    // nothing can be typed there and the spelling check passes over them.
    for (int row = L::ORDER_ROW; row <= L::PREFIX_ROW; ++row)
        m_grid.SetStyleRange({row, L::VALUE_COL, row, L::DETAIL_COL}, label);
    m_grid.SetCoveredCells({L::CALCULATION_ROW, L::TEXT_COL, L::CALCULATION_ROW, L::VALUE_COL});
    m_grid.SetStyleRange(SGridRange::Cell(L::CALCULATION_ROW, L::DETAIL_COL), label);
    blankRow(7);

    // The factors come first, then one more pass for the risk block if the system is loaded. With
    // 3 factors k runs through 1, 2 and 3, and then 4 becomes the risk block, which the model and
    // the layout know as factor 0.
    for (int k = 1; k <= m_layout.factors || (k == m_layout.factors + 1 && m_model->IsLoaded()); ++k) {
        const bool risk = k > m_layout.factors;
        const int factor = risk ? 0 : k;
        // start is the block's title row; its header is one row above and its levels come below.
        const int start = m_layout.BlockStart(factor);
        const int count = m_layout.LevelCount(factor);
        put(start - 1, L::LABEL_COL, risk ? u"Risk"_s : u"Factor%1"_s.arg(k), &bold);
        put(start - 1, L::TEXT_COL, u"Terminology"_s, &bold);
        put(start - 1, L::VALUE_COL, risk ? u"Thresholds"_s : u"Values"_s, &bold);
        put(start - 1, L::DETAIL_COL, u"Detail"_s, &bold);
        put(start, L::LABEL_COL, u"Title"_s, &label);
        put(start, L::TEXT_COL, Info(model, INFO_TITLE, factor));
        put(start, L::VALUE_COL, QString(), &label);
        if (risk)
            put(start, L::DETAIL_COL, Info(model, INFO_DESCRIPTION_TITLE));
        else
            put(start, L::DETAIL_COL, u"Description"_s, &label);
        for (int i = 0; i < count; ++i) {
            const int row = m_layout.LevelRow(factor, i);
            put(row, L::LABEL_COL, u"Level%1"_s.arg(row - start), &label);
            const QString name = Info(model, INFO_LEVEL_NAME, factor, i);
            const QString value = FormatHundredths(quint32(model.GetInfo(INFO_VALUE, 1, factor, i, nullptr)));
            const QString description = Info(model, INFO_LEVEL_DESCRIPTION, factor, i);
            // The order matters: the texts go into neighbouring columns from TEXT_COL on, so name,
            // value and description must match the text, value and detail columns.
            const QString *texts[] = {&name, &value, &description};
            m_grid.SetRowValues(row, L::TEXT_COL, texts);
        }
        // The lowest risk level is the floor whatever its threshold: there is nothing to type there.
        if (risk && count > 0)
            m_grid.SetStyleRange(SGridRange::Cell(m_layout.LevelRow(0, 0), L::VALUE_COL), label);
        // Separates this block from the next: a title in row 10 with 3 levels leaves row 14 blank.
        // The risk block is the last one and needs no such row.
        if (!risk)
            blankRow(start + count + 1);
    }
    m_grid.SetReadOnlyProtection(protection);
    m_grid.LockUpdate(locked);
    m_grid.SetUndoRecording(true);

    // The widest label: the fixed rows, and in each block its header, its title and its top level,
    // which has the largest number.
    std::vector<int> labelRows = {L::NAME_ROW, L::DESCRIPTION_ROW, L::ORDER_ROW, L::PREFIX_ROW, L::CALCULATION_ROW};
    for (int k = 0; k <= m_layout.factors && m_model->IsLoaded(); ++k) {
        const int start = m_layout.BlockStart(k);
        labelRows.insert(labelRows.end(), {start - 1, start, start + 1});
    }
    m_labelWidth = 0;
    for (const int row : labelRows) {
        // Rows past the end of the grid are skipped, so the list above may name rows that this
        // system does not have.
        if (row <= m_grid.GetRowCount())
            m_labelWidth = std::max(m_labelWidth, m_view->TextWidth(row, L::LABEL_COL));
    }
    m_labelWidth += CharsWidth(m_view, 2);
    // A grid not shown yet is fitted when it is given its size.
    m_fittedWidth = -1;
    // The -1 just set equals no real width, so the next fit measures the new texts even if the
    // width is the same as before.
    if (m_view->isVisible())
        FitColumns(m_view->viewport()->width());
}

void CRiskModelEditDlg::FitColumns(int width)
{
    // The labels keep their own width; the rest is shared, the values column only where a formula
    // uses them. Each fit measures the rows' texts again, so a size that did not change is left.
    const bool values = m_calculation != CRiskModel::CALC_MAP;
    // The width alone does not decide: choosing another calculation can show or hide the values
    // column at an unchanged width, and that needs a new fit.
    if (width == m_fittedWidth && values == !m_grid.IsColHidden(L::VALUE_COL))
        return;
    m_fittedWidth = width;
    const int labelWidth = m_labelWidth;
    const int rest = std::max(0, width - labelWidth);
    // Percentages of the width left after the labels. At width 1000 with labels of 100, the
    // columns get 270, 225 and 405 with values shown, and 270, 0 and 630 without.
    const int shares[] = {30, values ? 25 : 0, values ? 45 : 70};
    const bool locked = m_grid.LockUpdate(true);
    m_grid.SetColWidth(L::LABEL_COL, labelWidth);
    int used = labelWidth;
    for (int col = L::TEXT_COL; col <= L::DETAIL_COL; ++col) {
        // The last column takes what remains and not its percentage, so pixels lost in the integer
        // divisions do not leave a gap. At width 1001 in the same example the first two stay at
        // 270 and 225, and it gets 406.
        const int share = col == L::DETAIL_COL ? std::max(0, width - used) : rest * shares[col - L::TEXT_COL] / 100;
        m_grid.SetColWidth(col, share);
        used += share;
    }
    // Must come before the heights are worked out, because that loop leaves hidden columns out.
    m_grid.SetColsHidden(L::VALUE_COL, L::VALUE_COL, !values);
    // A row is as tall as its most wrapped text. Most texts of a system are short names that fit
    // on one line, which a width tells at a fraction of the cost of laying a text out; only the
    // wider ones are wrapped to find their heights.
    const QFontMetrics metrics(m_view->font());
    const int margin = CharsWidth(m_view, 1);
    const int lineHeight = m_grid.GetDefaultRowHeight();
    // The space a normal row has beyond its text, added to wrapped texts as well: with rows of 24
    // and a font height of 16 it is 8, so a text that wraps to a height of 48 gets a row of 56.
    const int padding = std::max(0, lineHeight - metrics.height());
    auto textHeight = [&](const QString &text, int room) {
        // A column no wider than the margin counts as one line, which also keeps the wrapping
        // below from getting a width of zero or less.
        if (text.isEmpty() || room <= margin || metrics.horizontalAdvance(text) + margin <= room)
            return lineHeight;
        // The huge height lets the text wrap to as many lines as it needs; half of INT_MAX leaves
        // room for sums on it without overflow.
        return metrics.boundingRect(QRect(0, 0, room - margin, INT_MAX / 2), Qt::TextWordWrap, text).height() + padding;
    };
    for (int row = 1; row <= m_grid.GetRowCount(); ++row) {
        int height = lineHeight;
        // These texts span three columns, so they are measured against the whole width beside the
        // labels. Against the text column alone they would seem to wrap too early.
        if (row == L::NAME_ROW || row == L::DESCRIPTION_ROW) {
            height = textHeight(m_grid.GetValue(row, L::TEXT_COL), width - labelWidth);
        } else {
            for (int col = L::TEXT_COL; col <= L::DETAIL_COL; ++col) {
                if (!m_grid.IsColHidden(col))
                    height = std::max(height, textHeight(m_grid.GetValue(row, col), m_grid.GetColWidth(col)));
            }
        }
        if (m_grid.GetRowHeight(row) != height)
            m_grid.SetRowHeight(row, height);
    }
    m_grid.LockUpdate(locked);
}

std::unique_ptr<CRiskModel> CRiskModelEditDlg::EditedCopy()
{
    auto copy = std::make_unique<CRiskModel>();
    // Starting from a full copy keeps what the grid does not hold, such as the map. m_layout must
    // still be the one the grid was filled with, or cells would be read into the wrong places.
    copy->Copy(*m_model);
    ReadEditGrid(*copy, m_layout, [this](int row, int col) { return m_grid.GetValue(row, col); });
    return copy;
}

bool CRiskModelEditDlg::Save(bool keepOpened)
{
    // Text still in an open cell editor has not reached the grid, and would be missing from the
    // copy without this.
    m_view->CommitEdit();
    if (!IsSystemLoaded())
        return false;
    std::unique_ptr<CRiskModel> edited = EditedCopy();
    // No file is involved here: the edited system, with a new modification time, replaces the
    // contents of the caller's model. The name is not checked against any library.
    if (m_analysisCopy) {
        edited->TouchLastModified();
        m_model->Copy(*edited);
        return true;
    }
    const QString newName = m_grid.GetValue(L::NAME_ROW, L::TEXT_COL);
    // keepOpened is true for Save As and false for Save. The opened name goes along with the new
    // one, as the two may differ in either case.
    const SRiskModelLibrarySave result =
        SaveRiskModelToLibrary(*edited, m_libraryFolder, m_openedName, newName, keepOpened);
    if (!result.saved) {
        // A file that could not be written shows as an error; the other reasons for not saving
        // show as warnings. The message names the system by the name typed.
        const unsigned icon = result.message == SRiskModelLibrarySave::IDS_NOT_WRITTEN ? PromptButtons::MB_ICONERROR
                                                                                       : PromptButtons::MB_ICONWARNING;
        PromptMessage(result.message, PromptButtons::MB_OK | icon, {newName});
        m_view->setFocus();
        return false;
    }
    // Reached only after a successful save. After a failed one m_model and m_openedName stay as
    // they were, so reject() still finds the edits unsaved.
    m_model->Copy(*edited);
    m_openedName = result.savedName;
    return true;
}

void CRiskModelEditDlg::OnSave(bool keepOpened)
{
    // Save As ends with IDC_SAVE too, so the caller learns of a different name from
    // GetOpenedName() and not from the result.
    if (Save(keepOpened))
        done(IDC_SAVE);
}

void CRiskModelEditDlg::reject()
{
    m_view->CommitEdit();
    // The load check comes first because EditedCopy() needs a model to copy. A system that did not
    // load closes without a question, and so does one whose cells read back equal to m_model.
    if (IsSystemLoaded() && EditedCopy()->Compare(*m_model, 0xffffff) != 0) {
        const int answer =
            PromptMessage(IDS_SAVE_CHANGES, PromptButtons::MB_YESNOCANCEL | PromptButtons::MB_ICONQUESTION);
        if (answer == PromptButtons::IDCANCEL)
            return;
        if (answer == PromptButtons::IDYES) {
            // OnSave() ends the dialog itself when the save succeeds. If it fails, the return
            // keeps the editor open with the edits still there; only "No" goes on to close without
            // saving.
            OnSave(false);
            return;
        }
    }
    done(IDC_CLOSE);
}

void CRiskModelEditDlg::OnCellChanged(const QVariant &value, int col, int row, bool readFromCell)
{
    if (col != L::TEXT_COL)
        return;
    if (row == L::NAME_ROW) {
        // While typing, the cell still holds the text from before the edit.
        const QString name = readFromCell ? m_grid.GetValue(row, col) : value.toString();
        // Typing the opened name back in turns the button off again. The comparison is
        // case-sensitive, so "matrix" differs from "Matrix".
        m_saveAs->setEnabled(!m_analysisCopy && IsSystemLoaded() && name != m_openedName);
    } else if (row == L::CALCULATION_ROW) {
        // Set before the fit, which reads m_calculation to decide whether the values column shows.
        m_calculation = readFromCell ? m_grid.GetValue(row, col).toInt() : value.toInt();
        FitColumns(m_view->viewport()->width());
    }
}

void CRiskModelEditDlg::RunSpelling()
{
    m_view->CommitEdit();
    // Fewer than two selected cells count as no selection, and the whole grid from the text column
    // on is checked. A block of 3 rows by 2 columns counts 6 and is checked alone.
    QList<SGridRange> ranges = m_grid.GetSelectedRanges();
    int selectedCells = 0;
    for (const SGridRange &range : ranges)
        selectedCells += range.RowCount() * range.ColCount();
    const bool wholeGrid = selectedCells < 2;
    if (wholeGrid)
        ranges = {SGridRange{1, L::TEXT_COL, m_grid.GetRowCount(), m_grid.GetColCount()}};

    int checked = 0;
    int changed = 0;
    for (const SGridRange &range : ranges) {
        for (int row = range.top; row <= range.bottom; ++row) {
            for (int col = range.left; col <= range.right; ++col) {
                // Labels and the cells with choice lists are passed over; only editable text cells
                // are checked.
                if (!m_grid.IsValidCell(row, col) || !m_grid.IsCellEditable(row, col)
                    || m_grid.GetComposedStyle(row, col).GetControl() != CONTROL_EDIT)
                    continue;
                // Empty cells are counted before they are skipped, so a selection of blank text
                // cells is reported as complete and not as having no cells to check.
                ++checked;
                const QString before = m_grid.GetValue(row, col);
                if (before.isEmpty())
                    continue;
                QString text = before;
                // The check works on a copy of the text; the function passed along makes the cell
                // current and scrolls to it when the check calls it.
                const SpellCheckRun run = CheckTextSpelling(this, text, [this, row, col] {
                    m_grid.SetCurrentCell(row, col);
                    m_grid.ScrollCellInView(row, col);
                });
                // Stopping ends the whole run without a closing message. Corrections already
                // written to earlier cells stay, while this cell keeps its old text.
                if (run == SpellCheckRun::Stopped)
                    return;
                if (text != before) {
                    // Written through the grid, so that undo takes it back.
                    m_grid.BeginTrans();
                    // Each corrected cell is a transaction of its own, so undo takes corrections
                    // back one cell at a time.
                    m_grid.SetValueRange(SGridRange::Cell(row, col), text);
                    m_grid.CommitTrans();
                    ++changed;
                }
            }
        }
    }

    using namespace PromptButtons;
    const unsigned caption = IDS_SPELL_COMPLETE_CAPTION;
    // changed counts cells, not words: three corrections in one cell report 1. The case without
    // any cells comes first, since it would otherwise be reported as a completed check.
    if (checked == 0)
        PromptTitledMessage(
            caption, wholeGrid ? IDS_SPELL_NO_TEXT_CELLS : IDS_SPELL_NO_SELECTED_CELLS, MB_OK | MB_ICONWARNING);
    else if (changed > 0 && wholeGrid)
        PromptTitledMessage(caption, IDS_SPELL_CHANGED, MB_OK | MB_ICONQUESTION, {QString::number(changed)});
    else if (changed > 0)
        PromptTitledMessage(caption, IDS_SPELL_SELECTION_CHANGED, MB_OK | MB_ICONINFORMATION, {QString::number(changed)});
    else
        PromptTitledMessage(
            caption, wholeGrid ? IDS_SPELL_COMPLETE : IDS_SPELL_SELECTION_COMPLETE, MB_OK | MB_ICONINFORMATION);
}
