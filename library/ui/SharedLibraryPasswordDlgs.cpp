#include "library/ui/SharedLibraryPasswordDlgs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/services/Prompt.h"
#include "library/LibraryMessages.h"
#include "library/SharedLibrary.h"
#include "library/SharedLibraryResetCode.h"
#include "library/ui/PasswordEdits.h"
#include "ui/HyperLink.h"
#include "ui/MaskedEdit.h"
#include "ui/ReadOnlyLook.h"
#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;
using namespace SharedLibPasswordIds;

namespace {

constexpr unsigned IDS_RESET_RESPONSE_WRONG = 813;
constexpr unsigned IDS_WRONG_PASSWORD = 886;
constexpr unsigned IDS_RESET_FAILED = 889;
constexpr unsigned IDS_RESET_DONE = 890;
constexpr unsigned IDS_PASSWORDS_DIFFER = 895;

QDialogButtonBox *AddOkCancelButtons(QDialog *dialog, QVBoxLayout *layout)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return buttons;
}

QCheckBox *MaskBox(QWidget *parent)
{
    auto *mask = new QCheckBox(u"&Mask password"_s, parent);
    SetControlId(mask, IDC_MASK);
    mask->setChecked(true);
    return mask;
}

// Shows the masked or the plain edit of each pair, the newly shown one with the other's text.
void FlipPairs(bool masked, const std::initializer_list<std::pair<QLineEdit *, QLineEdit *>> &pairs)
{
    for (const auto &[maskedEdit, plainEdit] : pairs) {
        (masked ? maskedEdit : plainEdit)->setText((masked ? plainEdit : maskedEdit)->text());
        maskedEdit->setVisible(masked);
        plainEdit->setVisible(!masked);
    }
}

void Refuse(QLineEdit *edit, unsigned message)
{
    edit->selectAll();
    edit->setFocus(Qt::OtherFocusReason);
    PromptMessage(message, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
}

} // namespace

CSharedLibPwdDlg::CSharedLibPwdDlg(
    CSharedLibrary &library, const QString &reasonText, const QString &expected, QWidget *parent)
    : CHelpDialog(IDD, parent)
    , m_library(library)
    , m_expected(expected)
    , m_masked(CreatePasswordEdit(this, IDC_PASSWORD, true))
    , m_plain(CreatePasswordEdit(this, IDC_PLAIN_PASSWORD, false))
    , m_mask(MaskBox(this))
    , m_lost(new CHyperLink(u"Lost or Forgotten Password?"_s, QString(), this))
{
    setWindowTitle(u"Shared Library Administrative Password"_s);
    auto *layout = new QVBoxLayout(this);
    auto *reason = new QLabel(reasonText, this);
    SetControlId(reason, IDC_REASON);
    reason->setTextFormat(Qt::PlainText);
    reason->setWordWrap(true);
    SetLineLength(reason, PARAGRAPH_CHARS);
    layout->addWidget(reason);
    auto *label = new QLabel(u"&Administrative password:"_s, this);
    label->setBuddy(m_masked);
    auto *grid = new QGridLayout;
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_masked, 1, 0);
    grid->addWidget(m_plain, 1, 0);
    layout->addLayout(grid);
    layout->addWidget(m_mask);
    SetControlId(m_lost, IDC_LOST);
    m_lost->ModifyLinkStyle(0, CHyperLink::NOTIFY_PARENT);
    layout->addWidget(m_lost);
    AddOkCancelButtons(this, layout);
    connect(m_mask, &QCheckBox::toggled, this, [this](bool masked) {
        FlipPairs(masked, {{m_masked, m_plain}});
        Visible()->setFocus(Qt::OtherFocusReason);
    });
    connect(m_lost, &CHyperLink::linkClicked, this, &CSharedLibPwdDlg::OnLostPassword);
}

void CSharedLibPwdDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    m_plain->hide();
    // The way out of a forgotten password is for those who know to hold Shift.
    m_lost->setVisible(QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
    m_masked->setFocus(Qt::OtherFocusReason);
}

QLineEdit *CSharedLibPwdDlg::Visible() const
{
    return m_mask->isChecked() ? m_masked : m_plain;
}

void CSharedLibPwdDlg::accept()
{
    if (!PasswordsMatch(Visible()->text(), m_expected)) {
        Refuse(Visible(), IDS_WRONG_PASSWORD);
        return;
    }
    CHelpDialog::accept();
}

void CSharedLibPwdDlg::OnLostPassword()
{
    CPasswordResetDlg reset(this);
    if (reset.exec() != QDialog::Accepted) {
        Visible()->setFocus(Qt::OtherFocusReason);
        return;
    }
    QString previous;
    const bool hadPassword = m_library.GetPassword(previous);
    m_library.SetPassword(nullptr);
    for (;;) {
        QString reason;
        if (m_library.WritePassword(&reason))
            break;
        if (ShowLibraryMessage(
                IDS_RESET_FAILED, PromptButtons::MB_RETRYCANCEL | PromptButtons::MB_ICONWARNING, {reason})
            != PromptButtons::IDRETRY) {
            // The file still holds the password: so does the object, or its next check would let
            // anyone through.
            m_library.SetPassword(hadPassword ? &previous : nullptr);
            return;
        }
    }
    PromptMessage(IDS_RESET_DONE, PromptButtons::MB_OK | PromptButtons::MB_ICONINFORMATION);
    CHelpDialog::accept();
}

CSharedLibPwdSetDlg::CSharedLibPwdSetDlg(QWidget *parent)
    : CHelpDialog(IDD, parent)
    , m_password(CreatePasswordEdit(this, IDC_PASSWORD, true))
    , m_plainPassword(CreatePasswordEdit(this, IDC_PLAIN_PASSWORD, false))
    , m_confirm(CreatePasswordEdit(this, IDC_CONFIRM, true))
    , m_plainConfirm(CreatePasswordEdit(this, IDC_PLAIN_CONFIRM, false))
    , m_mask(MaskBox(this))
{
    setWindowTitle(u"Shared Library Administrative Password"_s);
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(u"The administrative password protects the Shared Library's content and configuration. "
                             "It is asked for before uploads, deletions, marking and the management operations."_s,
        this);
    intro->setWordWrap(true);
    SetLineLength(intro, PARAGRAPH_CHARS);
    layout->addWidget(intro);
    auto *grid = new QGridLayout;
    auto *passwordLabel = new QLabel(u"Enter &password:"_s, this);
    auto *confirmLabel = new QLabel(u"&Re-enter password (for confirmation):"_s, this);
    passwordLabel->setBuddy(m_password);
    confirmLabel->setBuddy(m_confirm);
    grid->addWidget(passwordLabel, 0, 0);
    grid->addWidget(m_password, 1, 0);
    grid->addWidget(m_plainPassword, 1, 0);
    grid->addWidget(confirmLabel, 2, 0);
    grid->addWidget(m_confirm, 3, 0);
    grid->addWidget(m_plainConfirm, 3, 0);
    layout->addLayout(grid);
    layout->addWidget(m_mask);
    AddOkCancelButtons(this, layout);
    connect(m_mask, &QCheckBox::toggled, this, [this](bool masked) {
        FlipPairs(masked, {{m_password, m_plainPassword}, {m_confirm, m_plainConfirm}});
        (masked ? m_password : m_plainPassword)->setFocus(Qt::OtherFocusReason);
    });
}

void CSharedLibPwdSetDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    m_plainPassword->hide();
    m_plainConfirm->hide();
    m_password->setFocus(Qt::OtherFocusReason);
}

void CSharedLibPwdSetDlg::accept()
{
    const bool masked = m_mask->isChecked();
    QLineEdit *password = masked ? m_password : m_plainPassword;
    QLineEdit *confirm = masked ? m_confirm : m_plainConfirm;
    if (!PasswordsMatch(password->text(), confirm->text())) {
        Refuse(password, IDS_PASSWORDS_DIFFER);
        return;
    }
    m_result = password->text().toUpper();
    CHelpDialog::accept();
}

CPasswordResetDlg::CPasswordResetDlg(QWidget *parent)
    : CPasswordResetDlg(IDD, parent)
{
}

CPasswordResetDlg::CPasswordResetDlg(unsigned templateId, QWidget *parent)
    : CHelpDialog(templateId, parent)
    , m_challengeText(MakeResetChallenge())
    , m_response(new CMaskedEdit(this))
{
    const bool item = templateId == IDD_LIBRARY_ITEM;
    setWindowTitle(
        item ? u"Unlock Library Item (Technical Support)"_s : u"Reset Administrative Password (Technical Support)"_s);
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel((item ? u"Technical support can unlock a library item whose password was lost."_s
                                   : u"Technical support can reset the administrative password."_s)
            + u" Read the code below to technical support, and enter the response you are given for it."_s,
        this);
    intro->setWordWrap(true);
    SetLineLength(intro, PARAGRAPH_CHARS);
    layout->addWidget(intro);
    // Both codes are typed or read out group by group; only typing writes the response.
    auto *challenge = new CMaskedEdit(this);
    SetControlId(challenge, IDC_CHALLENGE);
    challenge->setReadOnly(true);
    SetReadOnlyLook(challenge);
    challenge->SetMask(u"[0-9][0-9][0-9]-[0-9][0-9][0-9]"_s);
    challenge->SetText(m_challengeText);
    SetControlId(m_response, IDC_RESPONSE);
    const QString group = u"[0-9A-Za-z][0-9A-Za-z][0-9A-Za-z][0-9A-Za-z]"_s;
    m_response->SetMask(group + u'-' + group + u'-' + group);
    m_response->setMinimumWidth(CharsWidth(m_response, 18));
    auto *form = new QFormLayout;
    form->addRow(u"Code:"_s, challenge);
    auto *responseLabel = new QLabel(u"&Response:"_s, this);
    responseLabel->setBuddy(m_response);
    form->addRow(responseLabel, m_response);
    layout->addLayout(form);
    AddOkCancelButtons(this, layout);
    m_response->setFocus(Qt::OtherFocusReason);
}

void CPasswordResetDlg::accept()
{
    if (!IsResetResponseValid(m_challengeText, m_response->GetText())) {
        Refuse(m_response, IDS_RESET_RESPONSE_WRONG);
        return;
    }
    CHelpDialog::accept();
}
