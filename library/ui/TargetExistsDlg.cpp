/*
 * Puts one name conflict to the user and turns the state of the controls into a
 * STargetExistsAnswer. The constructor reads both files and builds the controls, OnInitDialog()
 * sets the starting choice, and from then on Answer() reads the radio buttons for the other
 * methods. accept() closes the dialog only if the lock check lets a replacement through or the new
 * name is still free. The code here does not copy or delete the files itself: the caller acts on
 * GetAnswer(), which is to be read after the dialog has ended because it takes the cancellation
 * from the dialog's result.
 */
#include "library/ui/TargetExistsDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "library/LibraryMessages.h"
#include "library/TargetExistsRules.h"
#include "library/ui/ChecklistUnlockDlg.h"
#include "library/ui/ConfirmLockedOverwriteDlg.h"
#include "ui/FileNameTyping.h"
#include "ui/ReadOnlyLook.h"
#include "ui/TypingLimit.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_OTHER_CHECKLIST_EXISTS = 795;
constexpr unsigned IDS_OTHER_RISK_SYSTEM_EXISTS = 796;
constexpr unsigned IDS_CONFIRM_CANCEL = 965;
constexpr unsigned IDS_OTHER_FILE_EXISTS = 1001;
constexpr unsigned IDS_RISK_SYSTEM_WRONG_PASSWORD = 1032;
constexpr unsigned IDD_UNLOCK_SHARED_RISK_SYSTEM = 25839;
constexpr int NAME_LIMIT = 64;

// What differs in wording between the kinds of item: two words to insert into sentences and three
// string ids.
struct SKindTexts
{
    QString caption; // the caption's word
    QString word; // the radio buttons' word
    // String id of the file dialog's title, loaded by OnBrowse().
    unsigned dialogTitle;
    // String id of the file dialog's filter, cut to its first part by FileDialogFilter().
    unsigned filter;
    // Message shown by accept() when the other name is already taken.
    unsigned otherExists;
};

// Kinds other than checklists and risk scoring systems, pictures among them, share the texts for
// plain files.
SKindTexts KindTexts(int kind)
{
    switch (kind) {
    case LibraryItemKind::CHECKLIST:
        return {u"Dynamic Checklist"_s, u"dynamic checklist"_s, 960, 958, IDS_OTHER_CHECKLIST_EXISTS};
    case LibraryItemKind::RISK_SYSTEM:
        return {u"Risk Scoring System"_s, u"risk scoring system"_s, 961, 959, IDS_OTHER_RISK_SYSTEM_EXISTS};
    default:
        return {u"File"_s, u"file"_s, 1003, 1002, IDS_OTHER_FILE_EXISTS};
    }
}

// "Name(*.x)|*.x|" as the file dialog's filter "Name(*.x)".
QString FileDialogFilter(unsigned stringId)
{
    // Takes the part before the first bar; a text without a bar comes back whole.
    return LoadResString(stringId).section(u'|', 0, 0);
}

QLineEdit *ReadOnlyField(QWidget *parent, int id, const QString &text)
{
    auto *edit = new QLineEdit(text, parent);
    SetControlId(edit, id);
    SetReadOnlyLook(edit);
    // A text too long for the field then shows its beginning, not its end.
    edit->setCursorPosition(0);
    // Wide enough for a backup folder's name.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(text) + 12);
    return edit;
}

// Plain text, so that a name containing markup characters is shown literally. An id of 0 leaves
// the label without a control id.
QLabel *Text(QWidget *parent, int id, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    if (id != 0)
        SetControlId(label, id);
    return label;
}

// Locked wins: a file that is both locked and read-only is reported as locked.
QString StatusText(const SLibraryFileSecurity &security)
{
    if (security.locked)
        return u"(Locked)"_s;
    return security.readOnly ? u"(Read-only)"_s : u"(None)"_s;
}

} // namespace

// Keeps its own copy of the question, as later steps need its kind, folder and location.
// m_confirmLocked starts with the caller's setting, may change in ConfirmReplacingLockedTarget()
// and goes back through GetAnswer().
CTargetExistsDlg::CTargetExistsDlg(const STargetExistsQuestion &question, QWidget *parent)
    : CHelpDialog(IDD, parent)
    , m_question(question)
    , m_sourcePath(LibraryItemPath(question.kind, question.name, question.sourceFolder))
    , m_targetPath(LibraryItemPath(question.kind, question.name, question.targetFolder))
    , m_confirmLocked(question.confirmLockedOverwrite)
{
    const SKindTexts texts = KindTexts(question.kind);
    const bool withSecurity =
        question.kind == LibraryItemKind::CHECKLIST || question.kind == LibraryItemKind::RISK_SYSTEM;
    // Other kinds keep default-constructed records. What is read here is not read again: the
    // target's record decides the password note below and the lock check in accept(), and supplies
    // the password for it.
    if (withSecurity) {
        m_sourceSecurity = ReadLibraryFileSecurity(m_sourcePath);
        m_targetSecurity = ReadLibraryFileSecurity(m_targetPath);
    }
    setWindowTitle(u"Target %1 Already Exists"_s.arg(texts.caption));

    auto *layout = new QVBoxLayout(this);
    auto *intro = Text(this,
        IDC_EXISTS_TEXT,
        u"A %1 named '%2' already exists in the target location. "_s.arg(texts.word, question.name));
    intro->setWordWrap(true);
    layout->addWidget(intro);

    // Both files in one grid, so that their fields line up.
    auto *files = new QHBoxLayout;
    // Builds the box for one file. The ids come in the order location, size, status, time, size
    // label, so ids[4] belongs to the label in front of ids[1]. The status label exists for every
    // kind but has text only for checklists.
    auto addFile = [&](const QString &title, const QString &path, int location, const QString &folder,
                       const SLibraryFileSecurity &security, std::array<int, 5> ids) {
        auto *box = new QGroupBox(title, this);
        auto *grid = new QGridLayout(box);
        const QFileInfo info(path);
        grid->addWidget(new QLabel(u"Location:"_s, box), 0, 0);
        grid->addWidget(ReadOnlyField(box, ids[0], LibraryLocationText(location, folder)), 0, 1, 1, 2);
        grid->addWidget(Text(box, ids[4], question.kind == LibraryItemKind::CHECKLIST ? u"Size (Security):"_s : u"Size:"_s), 1, 0);
        grid->addWidget(Text(box, ids[1], LibrarySizeText(info.size())), 1, 1);
        QLabel *status = Text(box, ids[2], question.kind == LibraryItemKind::CHECKLIST ? StatusText(security) : QString());
        if (question.kind == LibraryItemKind::CHECKLIST && security.locked)
            status->setStyleSheet(u"color: rgb(255, 0, 0)"_s);
        grid->addWidget(status, 1, 2);
        grid->addWidget(new QLabel(u"Last modified:"_s, box), 2, 0);
        grid->addWidget(Text(box, ids[3], LibraryFileTimeText(info.lastModified())), 2, 1, 1, 2);
        grid->setColumnStretch(2, 1);
        files->addWidget(box, 1);
    };
    addFile(u"Source Information"_s,
        m_sourcePath,
        question.sourceLocation,
        question.sourceFolder,
        m_sourceSecurity,
        {IDC_SOURCE_LOCATION, IDC_SOURCE_SIZE, IDC_SOURCE_STATUS, IDC_SOURCE_TIME, IDC_SOURCE_SIZE_LABEL});
    addFile(u"Target Information"_s,
        m_targetPath,
        question.targetLocation,
        question.targetFolder,
        m_targetSecurity,
        {IDC_TARGET_LOCATION, IDC_TARGET_SIZE, IDC_TARGET_STATUS, IDC_TARGET_TIME, IDC_TARGET_SIZE_LABEL});
    layout->addLayout(files);

    QString replaceText = u"&Replace the existing %1"_s.arg(texts.word);
    // In just this case a checklist's replacement leads to the unlock dialog in
    // ConfirmReplacingLockedTarget(); a locked checklist elsewhere needs no password.
    if (question.kind == LibraryItemKind::CHECKLIST && m_targetSecurity.locked
        && question.targetLocation == LibraryLocation::SHARED_LIBRARY)
        replaceText += u" (Requires password)"_s;
    // The three radio buttons exclude each other without a button group because they have the same
    // parent. Moving one into a group box would break that.
    m_replace = new QRadioButton(replaceText, this);
    m_otherName = new QRadioButton(u"Select a &different name for the target %1"_s.arg(texts.word), this);
    // Starts with a suggested name, so the choice of another name can be accepted without typing.
    m_newName = new QLineEdit(SuggestAlternateName(question.kind, question.name, question.targetFolder), this);
    m_browse = new QPushButton(u"..."_s, this);
    m_skip = new QRadioButton(u"&Skip this %1 and continue the operation"_s.arg(texts.word), this);
    m_useForAll = new QCheckBox(u"&Use this action for all file conflicts during this operation"_s, this);
    SetControlId(m_replace, IDC_REPLACE);
    SetControlId(m_otherName, IDC_OTHER_NAME);
    SetControlId(m_newName, IDC_NEW_NAME);
    SetControlId(m_browse, IDC_BROWSE);
    SetControlId(m_skip, IDC_SKIP);
    SetControlId(m_useForAll, IDC_USE_FOR_ALL);
    // Push buttons in a dialog are auto-default; without this, Enter could open the file dialog
    // instead of pressing OK.
    m_browse->setAutoDefault(false);
    m_browse->setToolTip(u"Choose the name in a file dialog"_s);
    LimitTyping(m_newName, NAME_LIMIT);
    layout->addWidget(m_replace);
    layout->addWidget(m_otherName);
    auto *nameRow = new QHBoxLayout;
    nameRow->setContentsMargins(20, 0, 0, 0);
    nameRow->addWidget(m_newName, 1);
    nameRow->addWidget(m_browse);
    layout->addLayout(nameRow);
    layout->addWidget(m_skip);
    layout->addSpacing(6);
    layout->addWidget(m_useForAll);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    SetControlId(m_ok, PromptButtons::IDOK);
    SetControlId(buttons->button(QDialogButtonBox::Cancel), PromptButtons::IDCANCEL);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &CTargetExistsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CTargetExistsDlg::reject);
    // clicked reports the user's clicks, not setChecked(), so code that sets a radio button has to
    // call UpdateControls() itself.
    connect(m_replace, &QRadioButton::clicked, this, &CTargetExistsDlg::UpdateControls);
    connect(m_skip, &QRadioButton::clicked, this, &CTargetExistsDlg::UpdateControls);
    // A new name fits this one item and cannot serve for all conflicts, so the tick is removed
    // before UpdateControls() disables the box.
    connect(m_otherName, &QRadioButton::clicked, this, [this] {
        m_useForAll->setChecked(false);
        UpdateControls();
    });
    connect(m_browse, &QPushButton::clicked, this, &CTargetExistsDlg::OnBrowse);
    // The callback refreshes the controls because OK depends on whether the name is empty.
    RefuseFileNameCharacters(m_newName, [this](const QString &) { UpdateControls(); });
}

void CTargetExistsDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    m_replace->setChecked(true);
    // A picture keeps the name of its risk scoring system.
    m_otherName->setEnabled(m_question.kind != LibraryItemKind::PICTURE);
    UpdateControls();
}

// Replacing is the fallback when neither of the other two buttons is checked.
int CTargetExistsDlg::Answer() const
{
    if (m_otherName->isChecked())
        return STargetExistsAnswer::OTHER_NAME;
    return m_skip->isChecked() ? STargetExistsAnswer::SKIP : STargetExistsAnswer::REPLACE;
}

// Derives the enabled states from the choice and the name alone, so it can be called at any time.
// OK is disabled in one case: another name is chosen and its field is empty.
void CTargetExistsDlg::UpdateControls()
{
    const bool otherName = Answer() == STargetExistsAnswer::OTHER_NAME;
    m_newName->setEnabled(otherName);
    m_browse->setEnabled(otherName);
    m_useForAll->setEnabled(!otherName);
    m_ok->setEnabled(!otherName || !m_newName->text().isEmpty());
}

// Uses the file dialog only to pick a name: the folder chosen there is dropped, and the target
// folder remains that of the question.
void CTargetExistsDlg::OnBrowse()
{
    const SKindTexts texts = KindTexts(m_question.kind);
    QFileDialog dialog(this, LoadResString(texts.dialogTitle), m_question.targetFolder, FileDialogFilter(texts.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The existing-file check is left to accept(), which would otherwise come as a second question
    // about the same name.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(m_newName->text());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QFileInfo chosen(dialog.selectedFiles().first());
    // Other files keep their full name, while the remaining kinds go by the name without its last
    // suffix: "a.b.txt" stays "a.b.txt" for the former and becomes "a.b" for the latter.
    const bool keepsSuffix = m_question.kind == LibraryItemKind::OTHER_FILE;
    m_newName->setText(keepsSuffix ? chosen.fileName() : chosen.completeBaseName());
    UpdateControls();
}

// Returns true when the replacement may go on. A locked checklist in the shared library needs its
// password, and one elsewhere needs a confirmation unless that is turned off. Any other locked
// item needs its password, wherever it is.
bool CTargetExistsDlg::ConfirmReplacingLockedTarget()
{
    if (!m_targetSecurity.locked)
        return true;
    if (m_question.kind == LibraryItemKind::CHECKLIST) {
        if (m_question.targetLocation == LibraryLocation::SHARED_LIBRARY) {
            CChecklistUnlockDlg unlock(CChecklistUnlockDlg::IDD_SHARED, m_targetSecurity.password, false, false, this);
            return unlock.exec() == QDialog::Accepted;
        }
        if (!m_confirmLocked)
            return true;
        CConfirmLockedChecklistOverwriteDlg confirm(this);
        const int answer = confirm.exec();
        // Read after either answer, so the setting reaches GetAnswer() even if the overwrite is
        // refused. If the check box is not found, the setting stays as it was.
        if (const auto *always = qobject_cast<QCheckBox *>(
                FindControlById(&confirm, CConfirmLockedOverwriteDlg::IDC_ALWAYS_CONFIRM)))
            m_confirmLocked = always->isChecked();
        // This dialog's result is compared with a button id, unlike the unlock dialogs, which end
        // with Accepted.
        return answer == PromptButtons::IDYES;
    }
    const SUnlockDialogTexts texts{u"Unlock Risk Scoring System"_s,
        u"A locked risk scoring system in the Shared Library must be unlocked before it can be deleted or "
        "replaced."_s,
        false,
        IDS_RISK_SYSTEM_WRONG_PASSWORD};
    CChecklistUnlockDlg unlock(IDD_UNLOCK_SHARED_RISK_SYSTEM, texts, m_targetSecurity.password, false, false, this);
    return unlock.exec() == QDialog::Accepted;
}

// Returning early keeps the dialog open with the user's entries, so another choice can be made.
// Skipping needs no check and closes at once.
void CTargetExistsDlg::accept()
{
    switch (Answer()) {
    case STargetExistsAnswer::REPLACE:
        if (!ConfirmReplacingLockedTarget())
            return;
        break;
    case STargetExistsAnswer::OTHER_NAME: {
        // Tested when OK is pressed, with the same path building as for the source and target, so
        // that the name is compared as a file of this kind in the target folder.
        const QString path = LibraryItemPath(m_question.kind, m_newName->text(), m_question.targetFolder);
        if (!path.isEmpty() && QFileInfo::exists(path)) {
            ShowLibraryMessage(KindTexts(m_question.kind).otherExists, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
            return;
        }
        break;
    }
    default:
        break;
    }
    QDialog::accept();
}

// Escape and the window's close button also arrive here, so they ask the same question as Cancel.
// Without a Yes the dialog stays open.
void CTargetExistsDlg::reject()
{
    if (ShowLibraryMessage(IDS_CONFIRM_CANCEL, PromptButtons::MB_YESNO | PromptButtons::MB_ICONQUESTION)
        == PromptButtons::IDYES)
        QDialog::reject();
}

// All fields are filled even after Cancel, so the caller has to look at cancelled first. newName
// holds the field's text whatever the choice was and counts only for OTHER_NAME.
STargetExistsAnswer CTargetExistsDlg::GetAnswer() const
{
    STargetExistsAnswer answer;
    answer.cancelled = result() != QDialog::Accepted;
    answer.answer = Answer();
    answer.useForAll = m_useForAll->isChecked();
    answer.newName = m_newName->text();
    answer.confirmLockedOverwrite = m_confirmLocked;
    return answer;
}
