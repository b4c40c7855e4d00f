#include "library/ui/SharedLibraryOpsDlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/services/Prompt.h"
#include "library/LibraryMessages.h"
#include "library/SharedLibrary.h"
#include "library/ui/SharedLibraryPasswordDlgs.h"
#include "ui/HyperLink.h"
#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_PASSWORD_CHANGED = 896;
constexpr unsigned IDS_CHANGE_FAILED = 897;
constexpr unsigned IDS_CONFIRM_REMOVE = 898;
constexpr unsigned IDS_PASSWORD_REMOVED = 899;
constexpr unsigned IDS_REMOVE_FAILED = 900;

CHyperLink *Link(QWidget *parent, int id, const QString &text)
{
    auto *link = new CHyperLink(text, QString(), parent);
    SetControlId(link, id);
    link->ModifyLinkStyle(0, CHyperLink::NOTIFY_PARENT);
    link->setFocusPolicy(Qt::StrongFocus);
    return link;
}

QLabel *Text(QWidget *parent, int id, const QString &text)
{
    auto *label = new QLabel(text, parent);
    SetControlId(label, id);
    label->setWordWrap(true);
    SetLineLength(label, PARAGRAPH_CHARS - 10);
    return label;
}

} // namespace

CSharedLibOpsDlg::CSharedLibOpsDlg(CSharedLibrary &library, const QString &callerPassword, QWidget *parent)
    : CHelpDialog(IDD, parent)
    , m_library(library)
    , m_password(callerPassword)
    , m_change(Link(this, IDC_CHANGE_PASSWORD, u"Change Password"_s))
    , m_remove(Link(this, IDC_REMOVE_PASSWORD, u"Remove Password"_s))
    , m_mark(Link(this, IDC_MARK, u"Mark For Update"_s))
    , m_changeText(Text(this, IDC_CHANGE_TEXT, QString()))
    , m_removeText(Text(this,
          IDC_REMOVE_TEXT,
          u"To remove the administrative password from the Shared Library, select this option."_s))
{
    setWindowTitle(u"Shared Library Management Operations"_s);
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->addWidget(m_change, 0, 0, Qt::AlignTop);
    grid->addWidget(m_changeText, 0, 1);
    grid->addWidget(m_remove, 1, 0, Qt::AlignTop);
    grid->addWidget(m_removeText, 1, 1);
    grid->addWidget(m_mark, 2, 0, Qt::AlignTop);
    grid->addWidget(Text(this,
                        0,
                        u"To tell the associated installations that the Shared Library's current content should be "
                        "copied into their local libraries, select this option."_s),
        2,
        1);
    grid->setVerticalSpacing(12);
    grid->setHorizontalSpacing(16);
    layout->addLayout(grid);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *close = buttons->addButton(u"&Close"_s, QDialogButtonBox::RejectRole);
    SetControlId(close, IDC_CLOSE);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSharedLibOpsDlg::reject);
    layout->addWidget(buttons);
    connect(m_change, &CHyperLink::linkClicked, this, &CSharedLibOpsDlg::OnChangePassword);
    connect(m_remove, &CHyperLink::linkClicked, this, &CSharedLibOpsDlg::OnRemovePassword);
    connect(m_mark, &CHyperLink::linkClicked, this, &CSharedLibOpsDlg::OnMark);
    UpdateLinks();
}

void CSharedLibOpsDlg::UpdateLinks()
{
    QString password;
    const bool has = m_library.GetPassword(password);
    m_change->SetLinkText(has ? u"Change Password"_s : u"Add Password"_s);
    m_changeText->setText(has ? u"To change the administrative password for the Shared Library, select this option."_s
                              : u"To add an administrative password for the Shared Library, select this option."_s);
    m_remove->setEnabled(has);
    m_removeText->setEnabled(has);
}

bool CSharedLibOpsDlg::WritePassword(const QString *password, unsigned failureMessage)
{
    if (!m_library.Access(CSharedLibrary::MODE_WRITE, true, true, false))
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString old;
    const bool hadPassword = m_library.GetPassword(old);
    m_library.SetPassword(password);
    QString reason;
    const bool written = m_library.WritePassword(&reason);
    QApplication::restoreOverrideCursor();
    if (!written) {
        // The object keeps matching the file.
        m_library.SetPassword(hadPassword ? &old : nullptr);
        ShowLibraryMessage(failureMessage, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING, {reason});
        return false;
    }
    m_password = password ? *password : QString();
    return true;
}

void CSharedLibOpsDlg::OnChangePassword()
{
    CSharedLibPwdSetDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString password = dialog.GetPassword();
    if (WritePassword(&password, IDS_CHANGE_FAILED)) {
        PromptMessage(IDS_PASSWORD_CHANGED, PromptButtons::MB_OK | PromptButtons::MB_ICONINFORMATION);
        UpdateLinks();
    }
}

void CSharedLibOpsDlg::OnRemovePassword()
{
    if (PromptMessage(IDS_CONFIRM_REMOVE, PromptButtons::MB_YESNO | PromptButtons::MB_ICONQUESTION)
        != PromptButtons::IDYES)
        return;
    if (WritePassword(nullptr, IDS_REMOVE_FAILED)) {
        PromptMessage(IDS_PASSWORD_REMOVED, PromptButtons::MB_OK | PromptButtons::MB_ICONINFORMATION);
        UpdateLinks();
    }
}

void CSharedLibOpsDlg::OnMark()
{
    if (m_library.MarkForUpdate(m_password))
        m_marked = true;
}
