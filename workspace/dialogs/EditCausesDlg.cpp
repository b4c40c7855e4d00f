/*
 * Lets the user walk through a list of hazards and edit the cause text of each one directly in its
 * record. OnInitDialog keeps the sentence pattern and shows the first hazard through Load; Step
 * saves the current text, moves the index and loads the next one. The dialog copies the list of
 * pointers but not the records, so the hazards must outlive it. An empty list is accepted: Load,
 * Save and Step then do nothing.
 */
#include "workspace/dialogs/EditCausesDlg.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/records/HazardInfo.h"
#include "core/services/StringTable.h"
#include "library/ui/ItemForm.h"
#include "ui/EditorText.h"
#include "ui/HelpSupport.h"
#include "ui/TypingLimit.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QLabel *WrappedLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

QPushButton *AddButton(const QString &text, int id, QWidget *parent, QHBoxLayout *layout)
{
    auto *button = new QPushButton(text, parent);
    SetControlId(button, id);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // one of them.
    button->setAutoDefault(false);
    layout->addWidget(button);
    return button;
}

// A missing parent gives an empty name, so the sentence can still be filled.
QString NameOf(const CQVInfo *item)
{
    return item ? item->GetName() : QString();
}

} // namespace

// The start index is forced into the list: with three hazards, 7 becomes 2 and -1 becomes 0. The
// empty list is handled apart because std::clamp must not get an upper bound of -1 below its lower
// bound of 0.
CEditCausesDlg::CEditCausesDlg(int startIndex, const QList<CHazardInfo *> &hazards, QWidget *parent)
    : CHelpDialog(IDD, parent)
    , m_hazards(hazards)
    , m_index(hazards.isEmpty() ? 0 : std::clamp(startIndex, 0, int(hazards.size()) - 1))
{
    setWindowTitle(u"Edit Causes/Failure Modes"_s);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        WrappedLabel(u"How could the hazardous event occur (e.g. what is the cause or failure mode)?"_s, this));
    layout->addWidget(WrappedLabel(u"Use the guide sentence to help you.  Only enter in the cause/failure mode.  You "
                                   "do not need to re-type the sentence.  You can also use this area to add a comment "
                                   "about the hazard."_s,
        this));
    layout->addWidget(WrappedLabel(u"Guide sentence: When doing the [task], the [user] could be injured by the "
                                   "[hazard] due to the [cause/failure mode]."_s,
        this));
    // This text is also the pattern for each hazard's sentence; its three %s fields are filled in
    // the order task, user, hazard.
    m_sentence = WrappedLabel(
        u"When doing the [%s] task, the [%s] could be injured by the [%s] hazard due to [cause/failure mode]."_s, this);
    SetControlId(m_sentence, IDC_SENTENCE);
    // The sentence is filled with names from the analysis: never read as markup.
    m_sentence->setTextFormat(Qt::PlainText);
    QFont bold = m_sentence->font();
    bold.setBold(true);
    m_sentence->setFont(bold);
    layout->addWidget(m_sentence);
    m_cause = new QPlainTextEdit(this);
    SetControlId(m_cause, IDC_CAUSE);
    // Tab moves on to the buttons instead of typing a tab character into the cause.
    m_cause->setTabChangesFocus(true);
    LimitTyping(m_cause, MAX_ITEM_TEXT);
    layout->addWidget(m_cause, 1);
    auto *buttons = new QHBoxLayout;
    QPushButton *back = AddButton(u"<< &Back"_s, IDC_BACK, this, buttons);
    QPushButton *next = AddButton(u"&Next >>"_s, IDC_NEXT, this, buttons);
    buttons->addStretch(1);
    AddButton(u"&Help"_s, IDC_HELP_BUTTON, this, buttons);
    QPushButton *close = AddButton(u"&Close"_s, 1, this, buttons);
    layout->addLayout(buttons);
    connect(back, &QPushButton::clicked, this, [this] { Step(-1); });
    connect(next, &QPushButton::clicked, this, [this] { Step(1); });
    connect(close, &QPushButton::clicked, this, &CEditCausesDlg::accept);
    setMinimumSize(540, 380);
}

void CEditCausesDlg::OnInitDialog()
{
    // The pattern has to be taken before Load runs, because Load overwrites the label and the %s
    // fields are gone from then on.
    m_pattern = m_sentence->text();
    CHelpDialog::OnInitDialog();
    Load();
    m_cause->setFocus(Qt::OtherFocusReason);
}

void CEditCausesDlg::Load()
{
    if (m_hazards.isEmpty())
        return;
    const CHazardInfo *hazard = m_hazards.at(m_index);
    // The names come from the record tree: the hazard's parent is the task and the task's parent
    // is the user or sub-process.
    const CQVInfo *task = hazard->GetParent();
    m_sentence->setText(
        FillPrintfFields(m_pattern, {NameOf(task), NameOf(task ? task->GetParent() : nullptr), hazard->GetName()}));
    SetEditorText(m_cause, hazard->m_cause);
}

void CEditCausesDlg::Save()
{
    if (!m_hazards.isEmpty())
        m_hazards.at(m_index)->m_cause = EditorText(m_cause);
}

void CEditCausesDlg::Step(int delta)
{
    if (m_hazards.isEmpty())
        return;
    // The text belongs to the hazard at the old index, so it must be saved before the index moves.
    Save();
    const int count = int(m_hazards.size());
    // Adding count keeps the left side from going negative, as % would keep the sign. With three
    // hazards, Back from 0 gives (0 + 3 - 1) % 3 = 2, and Next from 2 gives (2 + 3 + 1) % 3 = 0.
    m_index = (m_index + count + delta) % count;
    Load();
    m_cause->setFocus(Qt::OtherFocusReason);
}

void CEditCausesDlg::accept()
{
    Save();
    CHelpDialog::accept();
}
