/*
 * Collects search settings in a dialog and leaves the finding and replacing to the grid. The
 * constructor fills the fields from the grid's last options and adds the replace controls when
 * asked for them. After that, a click on a find or replace button packs the current field values
 * into one options value, hands it to the grid and writes a failure or a count into the message
 * label. Those buttons are disabled while the search text is empty.
 */
#include "assessment/dialogs/GridFindDlg.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "assessment/AssessStringIds.h"
#include "core/services/StringTable.h"
#include "platform/grid/GridCore.h"
#include "ui/HelpSupport.h"
#include "ui/HelpTopics.h"
#include "ui/TypingLimit.h"

namespace {

// Stores the number in the widget's dynamic property "id" and returns the same pointer with its
// own type, so that a control can be created, numbered and assigned in one expression.
template <typename T>
T *WithId(T *widget, int id)
{
    widget->setProperty("id", id);
    return widget;
}

} // namespace

// The grid is held by reference and must outlive the dialog. Without replace mode the replace
// field and its two buttons stay null, so code touching them must depend on m_replace or run from
// those buttons.
CGridFindDlg::CGridFindDlg(CGridCore &grid, bool replace, QWidget *parent)
    : QDialog(parent)
    , m_grid(grid)
    , m_replace(replace)
{
    setWindowTitle(LoadResString(replace ? IDS_REPLACE_TITLE : IDS_FIND_TITLE));
    SetWindowHelpTopic(this, HelpTopic::ASSESSING_RISK);
    const CGridCore::SFindOptions &last = grid.GetFindOptions();

    auto *fields = new QFormLayout;
    m_findWhat = WithId(new QLineEdit(last.text), IDC_FIND_WHAT);
    fields->addRow(LoadResString(IDS_FIND_WHAT), m_findWhat);
    if (replace) {
        m_replaceWith = WithId(new QLineEdit, IDC_REPLACE_WITH);
        // What replaces a cell's text is saved with the analysis.
        KeepToCodePage(m_replaceWith);
        fields->addRow(LoadResString(IDS_REPLACE_WITH), m_replaceWith);
    }
    m_matchCase = WithId(new QCheckBox(LoadResString(IDS_MATCH_CASE)), IDC_MATCH_CASE);
    m_matchCase->setChecked(last.matchCase);
    m_wholeCell = WithId(new QCheckBox(LoadResString(IDS_MATCH_WHOLE_CELL)), IDC_WHOLE_CELL);
    m_wholeCell->setChecked(last.wholeCell);
    auto *direction = new QGroupBox(LoadResString(IDS_FIND_DIRECTION));
    m_up = WithId(new QRadioButton(LoadResString(IDS_FIND_UP)), IDC_UP);
    auto *down = WithId(new QRadioButton(LoadResString(IDS_FIND_DOWN)), IDC_DOWN);
    (last.down ? down : m_up)->setChecked(true);
    // Adding both radio buttons here makes the group box their parent, and Qt lets radio buttons
    // with the same parent exclude one another.
    auto *directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(m_up);
    directionLayout->addWidget(down);
    m_message = WithId(new QLabel, IDC_MESSAGE);
    // The not-found message quotes what the user typed, so it is shown as plain text to keep typed
    // markup from being rendered.
    m_message->setTextFormat(Qt::PlainText);

    auto *left = new QVBoxLayout;
    left->addLayout(fields);
    left->addWidget(m_matchCase);
    left->addWidget(m_wholeCell);
    left->addWidget(direction);
    left->addWidget(m_message);
    left->addStretch();

    auto *buttons = new QVBoxLayout;
    m_findNext = WithId(new QPushButton(LoadResString(IDS_FIND_NEXT)), IDC_FIND_NEXT);
    m_findNext->setDefault(true);
    buttons->addWidget(m_findNext);
    connect(m_findNext, &QPushButton::clicked, this, &CGridFindDlg::FindNext);
    if (replace) {
        m_replaceOne = WithId(new QPushButton(LoadResString(IDS_REPLACE_ONE)), IDC_REPLACE);
        m_replaceAll = WithId(new QPushButton(LoadResString(IDS_REPLACE_ALL)), IDC_REPLACE_ALL);
        buttons->addWidget(m_replaceOne);
        buttons->addWidget(m_replaceAll);
        connect(m_replaceOne, &QPushButton::clicked, this, &CGridFindDlg::ReplaceOne);
        connect(m_replaceAll, &QPushButton::clicked, this, &CGridFindDlg::ReplaceAll);
    }
    auto *close = WithId(new QPushButton(LoadResString(IDS_FIND_CLOSE)), 2);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(close);
    buttons->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    // The search field was filled before this connection existed, so the first button state needs
    // a direct call.
    connect(m_findWhat, &QLineEdit::textChanged, this, &CGridFindDlg::UpdateButtons);
    UpdateButtons();
}

void CGridFindDlg::UpdateButtons()
{
    const bool any = !m_findWhat->text().isEmpty();
    m_findNext->setEnabled(any);
    if (m_replace) {
        m_replaceOne->setEnabled(any);
        m_replaceAll->setEnabled(any);
    }
}

namespace {

// The last value means "down". It is derived from Up being clear, which is enough because one of
// the two directions is checked from the start.
CGridCore::SFindOptions OptionsOf(
    const QLineEdit &what, const QCheckBox &matchCase, const QCheckBox &wholeCell, const QRadioButton &up)
{
    return {what.text(), matchCase.isChecked(), wholeCell.isChecked(), !up.isChecked()};
}

} // namespace

void CGridFindDlg::ShowNotFound()
{
    m_message->setText(LoadResString(IDS_FIND_NOT_FOUND).arg(m_findWhat->text()));
}

void CGridFindDlg::FindNext()
{
    // Clears the previous outcome first, since a successful find writes no message of its own.
    m_message->clear();
    if (!m_grid.Find(OptionsOf(*m_findWhat, *m_matchCase, *m_wholeCell, *m_up)))
        ShowNotFound();
}

void CGridFindDlg::ReplaceOne()
{
    m_message->clear();
    if (!m_grid.Replace(OptionsOf(*m_findWhat, *m_matchCase, *m_wholeCell, *m_up), m_replaceWith->text()))
        ShowNotFound();
}

void CGridFindDlg::ReplaceAll()
{
    // A count of 0 is reported as not found, 1 has its own sentence, and a larger count such as 5
    // is inserted into the plural text.
    const int count =
        m_grid.ReplaceAll(OptionsOf(*m_findWhat, *m_matchCase, *m_wholeCell, *m_up), m_replaceWith->text());
    if (count == 0)
        ShowNotFound();
    else
        m_message->setText(
            count == 1 ? LoadResString(IDS_ONE_CELL_REPLACED) : LoadResString(IDS_CELLS_REPLACED).arg(count));
}
