/*
 * Builds and runs the dialog that asks for a new name for a pasted item. The constructor lays out
 * the controls, and OnInitDialog then puts the item kind into the label and fills the combo box
 * from the checklist. On OK, accept takes over the typed or picked text, which GetName hands to
 * the caller; until then GetName gives an empty string.
 */
#include "workspace/clipboard/PasteNewDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/records/QVInfo.h"
#include "core/services/ChecklistService.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "ui/TypingLimit.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_NEW_NAME_LABEL = 1092;
constexpr unsigned IDS_EMPTY_NAME = 370;
constexpr int MAX_NAME_LENGTH = 250;
// Entries without the hidden mark.
constexpr int NOT_HIDDEN_VALUE = -3;
// The value -3 has each bit set except the one worth 2, which is the bit this mask selects, so -3
// & 2 gives 0.
constexpr int HIDDEN_MASK = 2;

// The checklist list that holds the names of an item kind; -1 for kinds without one.
int ChecklistListOf(int kind)
{
    switch (kind) {
    case 2:
        return ChecklistLists::SUB_PROCESSES;
    case 3:
        return ChecklistLists::USERS;
    case 4:
        return ChecklistLists::TASKS;
    default:
        return -1;
    }
}

} // namespace

CPasteNewDlg::CPasteNewDlg(int kind, const IDynamicChecklist &checklist, QWidget *parent)
    : CHelpDialog(IDD, parent)
    , m_kind(kind)
    , m_checklist(checklist)
    , m_label(new QLabel(this))
    , m_combo(new QComboBox(this))
{
    setWindowTitle(u"Paste new"_s);
    auto *layout = new QVBoxLayout(this);
    SetControlId(m_label, IDC_LABEL);
    SetControlId(m_combo, IDC_NAME);
    m_combo->setEditable(true);
    // Without this an editable combo box would add the typed text to its own list when Enter is
    // pressed.
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    LimitTyping(m_combo->lineEdit(), MAX_NAME_LENGTH);
    m_combo->setMinimumContentsLength(40);
    // The width follows the 40 characters set above rather than the longest entry, since a long
    // checklist name would stretch the dialog.
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_label->setBuddy(m_combo);
    layout->addWidget(m_label);
    layout->addWidget(m_combo);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    SetControlId(buttons->button(QDialogButtonBox::Ok), PromptButtons::IDOK);
    SetControlId(buttons->button(QDialogButtonBox::Cancel), PromptButtons::IDCANCEL);
    QPushButton *help = buttons->addButton(u"&Help"_s, QDialogButtonBox::HelpRole);
    SetControlId(help, IDC_HELP);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPasteNewDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPasteNewDlg::reject);
    connect(help, &QPushButton::clicked, this, [this] { GetHelpSupport().OnHelpButton(this); });
    layout->addWidget(buttons);
}

void CPasteNewDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    m_label->setText(FillPrintfFields(LoadResString(IDS_NEW_NAME_LABEL), {GetItemTypeName(m_kind, false)}));
    // A kind without a list leaves the combo box empty, and a name can still be typed.
    if (const int list = ChecklistListOf(m_kind); list >= 0) {
        // The walk starts before the first entry and goes on until GetNext returns false.
        int position = -1;
        QString name;
        while (m_checklist.GetNext(list, position, QString(), name, nullptr, NOT_HIDDEN_VALUE, HIDDEN_MASK, nullptr))
            m_combo->addItem(name);
    }
    // Adding the first entry to an empty combo box selects it; this clears the choice so that the
    // user starts from an empty field and OK cannot take a name nobody picked.
    m_combo->setCurrentIndex(-1);
    m_combo->setFocus();
}

void CPasteNewDlg::accept()
{
    const QString name = m_combo->currentText();
    // An empty name keeps the dialog open and leaves m_name as it was.
    if (name.isEmpty()) {
        PromptMessage(IDS_EMPTY_NAME, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
        m_combo->setFocus();
        return;
    }
    m_name = name;
    QDialog::accept();
}
