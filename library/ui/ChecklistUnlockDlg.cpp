#include "library/ui/ChecklistUnlockDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/services/Prompt.h"
#include "library/ui/ItemForm.h"
#include "library/ui/PasswordEdits.h"
#include "library/ui/SharedLibraryPasswordDlgs.h"
#include "ui/HyperLink.h"
#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_WRONG_PASSWORD = 764;

} // namespace

namespace {

SUnlockDialogTexts ChecklistTexts(unsigned templateId)
{
    SUnlockDialogTexts texts{u"Unlock Dynamic Checklist"_s,
        u"Unlocking a dynamic checklist will remove the password protection. You can also select to clear the "
        "read-only state with the checkbox below."_s,
        true,
        IDS_WRONG_PASSWORD};
    if (templateId == CChecklistUnlockDlg::IDD_SHARED) {
        texts.intro = u"The locked dynamic checklist in the shared library must be unlocked before it can be deleted "
                      "or replaced."_s;
        texts.offersClearReadOnly = false;
    }
    return texts;
}

} // namespace

CChecklistUnlockDlg::CChecklistUnlockDlg(unsigned templateId,
    std::optional<QString> expectedPassword,
    bool clearReadOnly,
    bool clearReadOnlyEnabled,
    QWidget *parent)
    : CChecklistUnlockDlg(templateId,
        ChecklistTexts(templateId),
        std::move(expectedPassword),
        clearReadOnly,
        clearReadOnlyEnabled,
        parent)
{
}

CChecklistUnlockDlg::CChecklistUnlockDlg(unsigned templateId,
    const SUnlockDialogTexts &texts,
    std::optional<QString> expectedPassword,
    bool clearReadOnly,
    bool clearReadOnlyEnabled,
    QWidget *parent)
    : CHelpDialog(templateId, parent)
    , m_expected(std::move(expectedPassword))
    , m_clearReadOnly(clearReadOnly)
    , m_clearReadOnlyEnabled(clearReadOnlyEnabled)
    , m_wrongPasswordMessage(texts.wrongPasswordMessage)
{
    setWindowTitle(texts.caption);
    auto *layout = new QVBoxLayout(this);
    if (!texts.intro.isEmpty()) {
        auto *text = new QLabel(texts.intro, this);
        text->setWordWrap(true);
        SetLineLength(text, PARAGRAPH_CHARS);
        layout->addWidget(text);
    }
    auto *label = new QLabel(u"Enter &password:"_s, this);
    layout->addWidget(label);
    auto *grid = new QGridLayout;
    m_masked = CreatePasswordEdit(this, IDC_PASSWORD, true);
    m_plain = CreatePasswordEdit(this, IDC_PLAIN_PASSWORD, false);
    label->setBuddy(m_masked);
    grid->addWidget(m_masked, 0, 0);
    grid->addWidget(m_plain, 0, 0);
    layout->addLayout(grid);
    m_mask = new QCheckBox(u"&Mask password"_s, this);
    SetControlId(m_mask, IDC_MASK);
    m_mask->setChecked(true);
    layout->addWidget(m_mask);
    m_clearReadOnlyBox = new QCheckBox(u"Clear &Read-only"_s, this);
    SetControlId(m_clearReadOnlyBox, IDC_CLEAR_READ_ONLY);
    layout->addWidget(m_clearReadOnlyBox);
    if (!texts.offersClearReadOnly)
        m_clearReadOnlyBox->hide();
    m_lostPassword = new CHyperLink(u"Lost or Forgotten Password?"_s, QString(), this);
    SetControlId(m_lostPassword, IDC_LOST_PASSWORD);
    m_lostPassword->ModifyLinkStyle(0, CHyperLink::NOTIFY_PARENT);
    m_lostPassword->hide();
    layout->addWidget(m_lostPassword);
    AddOkCancel(this, layout);
    connect(m_mask, &QCheckBox::toggled, this, &CChecklistUnlockDlg::OnMaskToggled);
    connect(m_lostPassword, &CHyperLink::linkClicked, this, &CChecklistUnlockDlg::OnLostPassword);
}

void CChecklistUnlockDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    m_clearReadOnlyBox->setChecked(m_clearReadOnly);
    m_clearReadOnlyBox->setEnabled(m_clearReadOnlyEnabled);
    // The way out of a lost password is for those who know to hold Shift.
    m_lostPassword->setVisible(QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
    m_masked->setVisible(m_mask->isChecked());
    m_plain->setVisible(!m_mask->isChecked());
    VisibleEdit()->setFocus(Qt::OtherFocusReason);
}

QLineEdit *CChecklistUnlockDlg::VisibleEdit() const
{
    return m_mask->isChecked() ? m_masked : m_plain;
}

void CChecklistUnlockDlg::OnMaskToggled(bool masked)
{
    QLineEdit *from = masked ? m_plain : m_masked;
    QLineEdit *to = masked ? m_masked : m_plain;
    to->setText(from->text());
    from->hide();
    to->show();
    to->setFocus(Qt::OtherFocusReason);
}

void CChecklistUnlockDlg::accept()
{
    QLineEdit *edit = VisibleEdit();
    if (m_expected && !PasswordsMatch(edit->text(), *m_expected)) {
        SelectEntry();
        PromptMessage(m_wrongPasswordMessage, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
        return;
    }
    Unlock();
}

void CChecklistUnlockDlg::OnLostPassword()
{
    CPasswordResetDlg reset(CPasswordResetDlg::IDD_LIBRARY_ITEM, this);
    if (reset.exec() == QDialog::Accepted)
        Unlock(); // technical support stands in for the password
    else
        SelectEntry();
}

void CChecklistUnlockDlg::SelectEntry()
{
    QLineEdit *edit = VisibleEdit();
    edit->selectAll();
    edit->setFocus(Qt::OtherFocusReason);
}

void CChecklistUnlockDlg::Unlock()
{
    m_password = VisibleEdit()->text();
    m_clearReadOnly = m_clearReadOnlyBox->isChecked();
    CHelpDialog::accept();
}
