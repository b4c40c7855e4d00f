/*
 * Asks one modal question and turns the answer into a number of copies. Ask() stores the caller's
 * count in m_copies before running the dialog, and OnInitDialog() sets up the controls from it, so
 * the count has to be in place first. The radio buttons decide whether the spin box is enabled,
 * and once the dialog has closed Ask() reads the result straight from the controls.
 */
#include "reports/ui/PrintCopiesDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/services/StringTable.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_OFFER = 1411;
constexpr int MAX_COPIES = 100;

} // namespace

CPrintCopiesDlg::CPrintCopiesDlg(const QString &reportName, QWidget *parent)
    : CHelpDialog(IDD, parent)
{
    setObjectName(u"PrintCopiesDlg"_s);
    setWindowTitle(reportName);
    auto *text = new QLabel(LoadResString(IDS_OFFER).replace(u"%s"_s, reportName), this);
    // Without this QLabel guesses the format, and a report name containing tags would be rendered
    // as markup.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    m_single = new QRadioButton(u"Yes, print a &single copy of the %1"_s.arg(reportName), this);
    SetControlId(m_single, IDC_SINGLE);
    m_multiple = new QRadioButton(u"Yes, print &multiple copies of the %1"_s.arg(reportName), this);
    SetControlId(m_multiple, IDC_MULTIPLE);
    m_copiesEdit = new QSpinBox(this);
    SetControlId(m_copiesEdit, IDC_COPIES);
    m_copiesLabel = new QLabel(u"&Copies"_s, this);
    m_copiesLabel->setBuddy(m_copiesEdit);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *print = buttons->addButton(u"&Print"_s, QDialogButtonBox::AcceptRole);
    SetControlId(print, IDC_PRINT);
    print->setDefault(true);
    QPushButton *no = buttons->addButton(u"&No"_s, QDialogButtonBox::RejectRole);
    SetControlId(no, IDC_NO);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Both buttons have the same parent and exclude each other, so the toggle of one covers
    // changes in either direction.
    connect(m_single, &QRadioButton::toggled, this, [this] { UpdateCopiesControls(); });
    // Only what the user types: the box's own return to its last count does not count as typing.
    if (auto *typed = m_copiesEdit->findChild<QLineEdit *>()) {
        connect(typed, &QLineEdit::textEdited, this, [this](const QString &text) {
            m_copiesEmptied = text.trimmed().isEmpty();
        });
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_single);
    layout->addWidget(m_multiple);
    auto *copies = new QHBoxLayout;
    copies->addSpacing(24);
    copies->addWidget(m_copiesEdit);
    copies->addWidget(m_copiesLabel);
    copies->addStretch(1);
    layout->addLayout(copies);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CPrintCopiesDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    const bool several = m_copies > 1;
    m_multiple->setEnabled(several);
    // The range goes before the value because QSpinBox clamps the value to the range in force.
    // With m_copies at 5 the range is 2 to 100; with 1 it shrinks to 1 to 1; 250 would show as
    // 100.
    m_copiesEdit->setRange(several ? 2 : 1, several ? MAX_COPIES : 1);
    m_copiesEdit->setValue(m_copies);
    m_copiesEmptied = false;
    m_single->setChecked(true);
    // Called directly because setChecked() emits no toggle when the single button was already
    // checked.
    UpdateCopiesControls();
}

void CPrintCopiesDlg::UpdateCopiesControls()
{
    const bool multiple = m_multiple->isChecked();
    m_copiesEdit->setEnabled(multiple);
    m_copiesLabel->setEnabled(multiple);
}

bool CPrintCopiesDlg::Ask(int &copies)
{
    m_copies = copies;
    if (exec() != QDialog::Accepted)
        return false;
    if (m_single->isChecked()) {
        copies = 1;
        return true;
    }
    // copies is written only when the answer is yes, so declining leaves the caller's value as it
    // was.
    if (m_copiesEmptied || m_copiesEdit->value() <= 0)
        return false;
    copies = m_copiesEdit->value();
    return true;
}
