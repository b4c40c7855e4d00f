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

#include "platform/grid/GridCore.h"

using namespace Qt::Literals::StringLiterals;

namespace {

template <typename T>
T *WithId(T *widget, int id)
{
    widget->setProperty("id", id);
    return widget;
}

} // namespace

CGridFindDlg::CGridFindDlg(CGridCore &grid, bool replace, QWidget *parent)
    : QDialog(parent)
    , m_grid(grid)
    , m_replace(replace)
{
    setWindowTitle(replace ? u"Replace"_s : u"Find"_s);
    const CGridCore::SFindOptions &last = grid.GetFindOptions();

    auto *fields = new QFormLayout;
    m_findWhat = WithId(new QLineEdit(last.text), IDC_FIND_WHAT);
    fields->addRow(u"Fi&nd what:"_s, m_findWhat);
    if (replace) {
        m_replaceWith = WithId(new QLineEdit, IDC_REPLACE_WITH);
        fields->addRow(u"Re&place with:"_s, m_replaceWith);
    }
    m_matchCase = WithId(new QCheckBox(u"Match &case"_s), IDC_MATCH_CASE);
    m_matchCase->setChecked(last.matchCase);
    m_wholeCell = WithId(new QCheckBox(u"Match &whole cell only"_s), IDC_WHOLE_CELL);
    m_wholeCell->setChecked(last.wholeCell);
    auto *direction = new QGroupBox(u"Direction"_s);
    m_up = WithId(new QRadioButton(u"&Up"_s), IDC_UP);
    auto *down = WithId(new QRadioButton(u"&Down"_s), IDC_DOWN);
    (last.down ? down : m_up)->setChecked(true);
    auto *directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(m_up);
    directionLayout->addWidget(down);
    m_message = WithId(new QLabel, IDC_MESSAGE);
    m_message->setTextFormat(Qt::PlainText);

    auto *left = new QVBoxLayout;
    left->addLayout(fields);
    left->addWidget(m_matchCase);
    left->addWidget(m_wholeCell);
    left->addWidget(direction);
    left->addWidget(m_message);
    left->addStretch();

    auto *buttons = new QVBoxLayout;
    m_findNext = WithId(new QPushButton(u"&Find Next"_s), IDC_FIND_NEXT);
    m_findNext->setDefault(true);
    buttons->addWidget(m_findNext);
    connect(m_findNext, &QPushButton::clicked, this, &CGridFindDlg::FindNext);
    if (replace) {
        m_replaceOne = WithId(new QPushButton(u"&Replace"_s), IDC_REPLACE);
        m_replaceAll = WithId(new QPushButton(u"Replace &All"_s), IDC_REPLACE_ALL);
        buttons->addWidget(m_replaceOne);
        buttons->addWidget(m_replaceAll);
        connect(m_replaceOne, &QPushButton::clicked, this, &CGridFindDlg::ReplaceOne);
        connect(m_replaceAll, &QPushButton::clicked, this, &CGridFindDlg::ReplaceAll);
    }
    auto *close = WithId(new QPushButton(u"Close"_s), 2);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(close);
    buttons->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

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

CGridCore::SFindOptions OptionsOf(
    const QLineEdit &what, const QCheckBox &matchCase, const QCheckBox &wholeCell, const QRadioButton &up)
{
    return {what.text(), matchCase.isChecked(), wholeCell.isChecked(), !up.isChecked()};
}

} // namespace

void CGridFindDlg::ShowNotFound()
{
    m_message->setText(u"Cannot find \"%1\"."_s.arg(m_findWhat->text()));
}

void CGridFindDlg::FindNext()
{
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
    const int count =
        m_grid.ReplaceAll(OptionsOf(*m_findWhat, *m_matchCase, *m_wholeCell, *m_up), m_replaceWith->text());
    if (count == 0)
        ShowNotFound();
    else
        m_message->setText(count == 1 ? u"1 cell replaced."_s : u"%1 cells replaced."_s.arg(count));
}
