/*
 * Asks for a password twice and gives back its upper-case form once both entries agree. Two pairs
 * of edits share the same grid cells, one masked and one plain, and the mask box decides which
 * pair is shown and which is read on OK. Toggling the box copies the text across before the swap,
 * so the pair coming into view carries on from the one going out. A mismatch keeps the dialog
 * open, and the result is stored just before the dialog closes.
 */
#include "library/ui/LockChecklistDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/services/Prompt.h"
#include "library/ui/ItemForm.h"
#include "library/ui/PasswordEdits.h"
#include "ui/ReadOnlyLook.h"
#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_PASSWORDS_DIFFER = 761;

} // namespace

// Hands this dialog's own template id and texts to the general constructor below, which other lock
// dialogs call with theirs.
CLockChecklistDlg::CLockChecklistDlg(QWidget *parent)
    : CLockChecklistDlg(IDD,
        {u"Lock Dynamic Checklist"_s,
            u"Locking a dynamic checklist allows you to password-protect the read-only state of a dynamic "
            "checklist. Before any subsequent changes can be made to the dynamic checklist, it will have to be "
            "unlocked."_s,
            IDS_PASSWORDS_DIFFER},
        parent)
{
}

CLockChecklistDlg::CLockChecklistDlg(unsigned templateId, const SLockDialogTexts &texts, QWidget *parent)
    : CHelpDialog(templateId, parent)
    , m_mismatchMessage(texts.mismatchMessage)
{
    setWindowTitle(texts.caption);
    auto *layout = new QVBoxLayout(this);
    if (!texts.intro.isEmpty()) {
        auto *intro = new QLabel(texts.intro, this);
        intro->setWordWrap(true);
        SetLineLength(intro, PARAGRAPH_CHARS);
        layout->addWidget(intro);
    }
    auto *grid = new QGridLayout;
    m_password1 = CreatePasswordEdit(this, IDC_PASSWORD, true);
    m_confirm1 = CreatePasswordEdit(this, IDC_CONFIRM, true);
    m_plain1 = CreatePasswordEdit(this, IDC_PLAIN_PASSWORD, false);
    m_plainConfirm = CreatePasswordEdit(this, IDC_PLAIN_CONFIRM, false);
    // This field mirrors the plain entry instead of taking its own typing, hence the look.
    SetReadOnlyLook(m_plainConfirm);
    auto *passwordLabel = new QLabel(u"Enter &password:"_s, this);
    auto *confirmLabel = new QLabel(u"&Re-enter password (for confirmation):"_s, this);
    passwordLabel->setBuddy(m_password1);
    confirmLabel->setBuddy(m_confirm1);
    // The two pairs lie at the same places; the mask box shows one of them.
    grid->addWidget(passwordLabel, 0, 0);
    grid->addWidget(m_password1, 1, 0);
    grid->addWidget(m_plain1, 1, 0);
    grid->addWidget(confirmLabel, 2, 0);
    grid->addWidget(m_confirm1, 3, 0);
    grid->addWidget(m_plainConfirm, 3, 0);
    layout->addLayout(grid);
    m_mask = new QCheckBox(u"&Mask password"_s, this);
    SetControlId(m_mask, IDC_MASK);
    // Checked before toggled is connected, so OnMaskToggled does not run here; OnInitDialog hides
    // the plain pair instead.
    m_mask->setChecked(true);
    layout->addWidget(m_mask);
    AddOkCancel(this, layout);

    connect(m_mask, &QCheckBox::toggled, this, &CLockChecklistDlg::OnMaskToggled);
    // While the entry is shown, the confirmation follows it.
    connect(m_plain1, &QLineEdit::textChanged, m_plainConfirm, &QLineEdit::setText);
}

void CLockChecklistDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    m_plain1->hide();
    m_plainConfirm->hide();
    m_password1->setFocus(Qt::OtherFocusReason);
}

// Unmasking fills the plain confirmation from the entry, not from the masked confirmation. With
// "abc" and "abd" typed, unmasking shows "abc" twice, and masking again leaves "abc" in both
// masked fields.
void CLockChecklistDlg::OnMaskToggled(bool masked)
{
    if (masked) {
        m_password1->setText(m_plain1->text());
        m_confirm1->setText(m_plainConfirm->text());
    } else {
        m_plain1->setText(m_password1->text());
        m_plainConfirm->setText(m_password1->text());
    }
    m_password1->setVisible(masked);
    m_confirm1->setVisible(masked);
    m_plain1->setVisible(!masked);
    m_plainConfirm->setVisible(!masked);
    (masked ? m_password1 : m_plain1)->setFocus(Qt::OtherFocusReason);
}

void CLockChecklistDlg::accept()
{
    const bool masked = m_mask->isChecked();
    const QString password = (masked ? m_password1 : m_plain1)->text();
    const QString confirmation = (masked ? m_confirm1 : m_plainConfirm)->text();
    if (!PasswordsMatch(password, confirmation)) {
        PromptMessage(m_mismatchMessage, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
        return;
    }
    // PasswordsMatch ignores case, so "Abc" confirmed as "aBC" is accepted; upper case gives "ABC"
    // from either entry.
    m_password = password.toUpper();
    CHelpDialog::accept();
}
