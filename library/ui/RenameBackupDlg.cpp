/*
 * Asks for a new name for a backup folder and leaves the renaming to the caller. The edit enables
 * OK while the trimmed name is not empty, and accept checks that trimmed name against the current
 * name and the known folders. Until a name is accepted, GetName returns the old one.
 */
#include "library/ui/RenameBackupDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "library/LibraryMessages.h"
#include "library/LibraryTransfer.h"
#include "library/ui/ItemForm.h"
#include "ui/FileNameTyping.h"
#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int FOLDER_NAME_CHARS = 45;

} // namespace

CRenameBackupDlg::CRenameBackupDlg(const QString &name, const QStringList &folders, QWidget *parent)
    : CHelpDialog(IDD, parent)
    , m_current(name)
    , m_folders(folders)
    , m_name(name)
    , m_edit(new QLineEdit(name, this))
{
    setWindowTitle(u"Rename Backup Folder"_s);
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(u"&New name of the backup folder:"_s, this);
    label->setBuddy(m_edit);
    SetControlId(m_edit, IDC_NAME);
    m_edit->setMinimumWidth(CharsWidth(m_edit, FOLDER_NAME_CHARS));
    layout->addWidget(label);
    layout->addWidget(m_edit);
    QDialogButtonBox *buttons = AddOkCancel(this, layout);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    RefuseFileNameCharacters(m_edit, [this](const QString &text) { m_ok->setEnabled(!text.trimmed().isEmpty()); });
}

void CRenameBackupDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    // The edit was filled in the constructor before its callback was attached, so the first state
    // of OK is set here.
    m_ok->setEnabled(!m_edit->text().trimmed().isEmpty());
    m_edit->selectAll();
    m_edit->setFocus(Qt::OtherFocusReason);
}

void CRenameBackupDlg::accept()
{
    // Spaces at the ends are dropped before the checks and from the result: " May " becomes "May".
    const QString name = m_edit->text().trimmed();
    // Holds the rule for a blank name even when accept is reached without the OK button.
    if (name.isEmpty())
        return;
    // Zero means the name may be used; any other value is the id of the message that says why not.
    if (const unsigned refusal = CheckBackupFolderRename(name, m_current, m_folders)) {
        ShowLibraryMessage(refusal, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
        m_edit->selectAll();
        m_edit->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_name = name;
    CHelpDialog::accept();
}
