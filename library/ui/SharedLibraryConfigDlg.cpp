/*
 * Edits which shared library is used and shows the live status of the folder being edited.
 * m_folder is the edited folder and m_storedFolder the saved one; whether they differ decides the
 * path given to the library object, the installed date shown and what accept writes. SetFolder and
 * OnReset lead to StartStatusCheck, whose worker answers through a queued call to OnStatusReady,
 * and a counter drops the answers of superseded checks. The wizard and the Manage command work on
 * the same library object, so a check waits while it is busy and starts again if its request was
 * replaced.
 */
#include "library/ui/SharedLibraryConfigDlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "core/settings/SettingsStore.h"
#include "library/SharedLibrary.h"
#include "library/SharedLibraryConfig.h"
#include "library/ui/SharedLibraryOpsDlg.h"
#include "library/ui/SharedLibraryPromptDlgs.h"
#include "library/ui/SharedLibraryWizardService.h"
#include "ui/ReadOnlyLook.h"
#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_WIZARD_ALERT = 80;
// How often a status check looks whether the object's running request has ended.
constexpr int RETRY_MS = 50;
constexpr unsigned IDS_CONFIG_FILTER = 892;
constexpr unsigned IDS_LOCATE_CONFIG = 893;
const QString NOT_AVAILABLE = u"Not Available"_s;

// The field cannot be typed into, so a path reaches the dialog only through SetFolder or the
// stored settings, and a check never runs on a half-entered folder.
QLineEdit *InfoField(QWidget *parent, int id)
{
    auto *edit = new QLineEdit(parent);
    SetControlId(edit, id);
    edit->setReadOnly(true);
    SetReadOnlyLook(edit);
    edit->setMinimumWidth(CharsWidth(edit, 44));
    return edit;
}

QPushButton *Button(QWidget *parent, int id, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    SetControlId(button, id);
    // Push buttons in a QDialog are auto-default, so Enter could press whichever has the focus.
    // Turned off, Enter is left to OK.
    button->setAutoDefault(false);
    return button;
}

QRadioButton *Radio(QWidget *parent, int id, const QString &text)
{
    auto *radio = new QRadioButton(text, parent);
    SetControlId(radio, id);
    return radio;
}

// "Locate the Shared Library Configuration File" from its Windows filter "text|pattern|".
QString FileDialogFilter()
{
    const QStringList parts = LoadResString(IDS_CONFIG_FILTER).split(u'|');
    // Qt expects a name followed by its patterns in brackets. A text such as
    // "Settings(*.dat)|*.dat|" is cut at the first bar and becomes "Settings (*.dat)"; an empty
    // text gives an empty filter.
    return parts.value(0).replace(u"("_s, u" ("_s);
}

} // namespace

// Members are initialized in the order the class declares them, so m_library has to stay declared
// before m_folder, and m_folder before m_storedFolder, as each is read from the one before.
CSharedLibConfigDlg::CSharedLibConfigDlg(QWidget *parent)
    : CHelpDialog(IDD, parent)
    , m_library(CreateSharedLibrary())
    , m_folder(m_library->GetPath())
    , m_storedFolder(m_folder)
    , m_none(Radio(this, IDC_NONE, u"&No Shared Library"_s))
    , m_synchronize(Radio(this, IDC_SYNCHRONIZE, u"&Synchronize Local Library with Shared Library"_s))
    , m_folderEdit(InfoField(this, IDC_FOLDER))
    , m_browse(Button(this, IDC_BROWSE, u"..."_s))
    , m_manage(Button(this, IDC_MANAGE, u"&Manage..."_s))
    , m_status(InfoField(this, IDC_STATUS))
    , m_available(InfoField(this, IDC_AVAILABLE))
    , m_installed(InfoField(this, IDC_INSTALLED))
    , m_automatic(Radio(this, IDC_AUTOMATIC, u"&Automatic"_s))
    , m_manual(Radio(this, IDC_MANUAL, u"Man&ual"_s))
    , m_wizard(Button(this, IDC_WIZARD, u"&Wizard..."_s))
    , m_reset(Button(this, IDC_RESET, u"&Reset"_s))
{
    setWindowTitle(u"Shared Library Configuration"_s);
    m_browse->setToolTip(LoadResString(IDS_LOCATE_CONFIG));
    m_browse->setMaximumWidth(m_browse->fontMetrics().horizontalAdvance(u"......"_s) + 16);

    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(u"A Shared Library keeps the dynamic checklists and risk scoring systems of several "
                             "installations in step: the administrator publishes them in a shared folder, and each "
                             "installation copies the updates into its own library."_s,
        this);
    intro->setWordWrap(true);
    SetLineLength(intro, PARAGRAPH_CHARS);
    layout->addWidget(intro);
    layout->addWidget(m_none);
    layout->addWidget(m_synchronize);

    auto *library = new QGroupBox(u"Shared Library"_s, this);
    auto *grid = new QGridLayout(library);
    auto *folderLabel = new QLabel(u"Folder:"_s, library);
    grid->addWidget(folderLabel, 0, 0);
    grid->addWidget(m_folderEdit, 0, 1);
    grid->addWidget(m_browse, 0, 2);
    auto *statusLabel = new QLabel(u"Library Status:"_s, library);
    auto *availableLabel = new QLabel(u"Last Update Available:"_s, library);
    auto *installedLabel = new QLabel(u"Last Update Installed:"_s, library);
    grid->addWidget(statusLabel, 1, 0);
    grid->addWidget(m_status, 1, 1, 1, 2);
    grid->addWidget(availableLabel, 2, 0);
    grid->addWidget(m_available, 2, 1, 1, 2);
    grid->addWidget(installedLabel, 3, 0);
    grid->addWidget(m_installed, 3, 1, 1, 2);
    grid->addWidget(m_manage, 4, 2);
    grid->setColumnStretch(1, 1);
    layout->addWidget(library);

    auto *check = new QGroupBox(u"Check for Library Updates"_s, this);
    auto *checkLayout = new QHBoxLayout(check);
    // Adding the two buttons to this layout moves them from the dialog into the group box. Radio
    // buttons exclude each other among those with the same parent, so this makes them a pair of
    // their own; left in the dialog, checking Automatic would uncheck Synchronize.
    checkLayout->addWidget(m_automatic);
    checkLayout->addWidget(m_manual);
    checkLayout->addStretch();
    layout->addWidget(check);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->addButton(m_wizard, QDialogButtonBox::ActionRole);
    buttons->addButton(m_reset, QDialogButtonBox::ResetRole);
    // Reset is a tool of the original template that users are not shown.
    m_reset->hide();
    connect(buttons, &QDialogButtonBox::accepted, this, &CSharedLibConfigDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSharedLibConfigDlg::reject);
    layout->addWidget(buttons);

    // These follow the Synchronize choice alone. Browse, Manage and Reset are left out because
    // UpdateControls also weighs the running check for them, and the wizard is left out because it
    // must be usable while no library is chosen.
    m_association = {library,
        folderLabel,
        m_folderEdit,
        statusLabel,
        m_status,
        availableLabel,
        m_available,
        installedLabel,
        m_installed,
        check,
        m_automatic,
        m_manual};
    (IsSharedLibraryEnabled() ? m_synchronize : m_none)->setChecked(true);
    (IsSharedLibraryAutoCheck() ? m_automatic : m_manual)->setChecked(true);

    // Connected after the initial states are set, so nothing runs during construction; the first
    // UpdateControls comes from StartStatusCheck. One connection serves both choices, because
    // checking either button toggles this one.
    connect(m_synchronize, &QRadioButton::toggled, this, &CSharedLibConfigDlg::UpdateControls);
    connect(m_browse, &QPushButton::clicked, this, &CSharedLibConfigDlg::OnBrowse);
    connect(m_manage, &QPushButton::clicked, this, &CSharedLibConfigDlg::OnManage);
    connect(m_wizard, &QPushButton::clicked, this, &CSharedLibConfigDlg::OnWizard);
    connect(m_reset, &QPushButton::clicked, this, &CSharedLibConfigDlg::OnReset);
}

CSharedLibConfigDlg::~CSharedLibConfigDlg()
{
    // A status check still running goes on alone: the object drops its listener first.
    ReleaseSharedLibrary(m_library);
}

void CSharedLibConfigDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    StartStatusCheck();
    CSettingsStore &settings = GetSettingsStore();
    // The offer is made once: the setting is cleared before the question is shown, so any answer
    // ends it. The delay lets this dialog appear first, and with this as the timer's context the
    // call is dropped if the dialog is gone by then.
    if (settings.GetNumber(SETTING_WIZARD_ALERT) != 0) {
        const int off = 0;
        settings.SetValue(SETTING_WIZARD_ALERT, &off, nullptr);
        QTimer::singleShot(250, this, [this] {
            CSharedLibStartDlg offer(this);
            if (offer.exec() == PromptButtons::IDYES)
                OnWizard();
        });
    }
}

bool CSharedLibConfigDlg::FolderChanged() const
{
    // Case is ignored, so D:/Shared and d:/shared are one folder and do not cause the installed
    // stamps to be cleared on OK.
    return m_folder.compare(m_storedFolder, Qt::CaseInsensitive) != 0;
}

void CSharedLibConfigDlg::SetFolder(const QString &folder)
{
    m_folder = folder;
    // The cached password was given for the previous folder's library and must not carry over to
    // this one.
    ResetSharedLibPasswordCache();
    StartStatusCheck();
}

// Puts the fields into their waiting state, then starts the background request or plans another
// try. A retry runs the whole method again, so each step here has to bear repeating.
void CSharedLibConfigDlg::StartStatusCheck()
{
    // The password copy returns to its placeholder, and with m_statusOk cleared Manage stays
    // disabled until this check succeeds.
    m_callerPassword = SharedLibPasswordPlaceholder();
    m_statusOk = false;
    m_folderEdit->setText(m_folder);
    m_folderEdit->setCursorPosition(0);
    if (m_folder.isEmpty()) {
        m_status->setText(u"No Shared Library is selected"_s);
        m_available->setText(NOT_AVAILABLE);
        m_installed->setText(NOT_AVAILABLE);
        UpdateControls();
        return;
    }
    m_status->setText(u"Please wait. Accessing Shared Library..."_s);
    m_available->setText(m_status->text());
    m_installed->setText(u"None"_s);
    // The installed stamps describe the stored folder only. For another folder, or with a stamp of
    // 0, the text "None" stays.
    if (!FolderChanged() && GetSharedLibraryTimeStamp() != 0) {
        m_installed->setText(
            u"%1 installed on %2"_s.arg(GetSharedLibraryTimeStampText(), GetSharedLibraryInstallTimeText()));
    }
    m_busy = true;
    // A retry takes a new number as well. If check 3 is waiting and the wizard picks another
    // folder, that check becomes 4; when the timer of 3 fires it finds 3 != 4 and does nothing, so
    // two chains of retries never run side by side.
    const int check = ++m_checks;
    // The object runs one request at a time. While another still runs (an earlier check, a request
    // given up in its wait box), this check starts once it has ended: what that one read is never
    // shown for this folder.
    if (m_library->IsBusy()) {
        QTimer::singleShot(RETRY_MS, this, [this, check] {
            if (check == m_checks)
                StartStatusCheck();
        });
        UpdateControls();
        return;
    }
    // Set only now that the object is idle, since a request still running was begun for the path
    // set earlier. The stored folder is passed as an empty override.
    m_library->SetPathOverride(FolderChanged() ? m_folder : QString());
    // The worker calls back on its own thread: post to this dialog, which outlives the listener.
    m_busy = m_library->BeginAccess(CSharedLibrary::MODE_BACKGROUND, false, false, false, [this, check] {
        QMetaObject::invokeMethod(
            this, [this, check] { OnStatusReady(check); }, Qt::QueuedConnection);
    });
    // Read after BeginAccess, so that it identifies this check's own request. OnStatusReady cannot
    // come first even if the worker is already done: its call is queued to this same thread.
    m_request = m_library->GetRequestCount();
    UpdateControls();
}

void CSharedLibConfigDlg::OnStatusReady(int check)
{
    // Only the last check started decides what the dialog shows.
    if (check != m_checks)
        return;
    // The wizard started a request of the object before this one's results were read: check again.
    if (m_library->GetRequestCount() != m_request) {
        StartStatusCheck();
        return;
    }
    const bool wasStored = !FolderChanged();
    const int result = m_library->EndAccess();
    m_busy = false;
    // A result of 1 shows the library as online, -2 reports a bad configuration file with the
    // object's error text in a message box, and 0 or -1 show it as offline without a message.
    if (result > 0) {
        m_statusOk = true;
        m_status->setText(u"Online / Accessible"_s);
        QString available = m_library->GetLastUpdateText();
        if (!m_library->GetLastUpdateUser().isEmpty())
            available += u" by "_s + m_library->GetLastUpdateUser();
        m_available->setText(available);
        m_available->setCursorPosition(0);
        // A stored folder found again on another mount of its share is the folder from now on. Read
        // from the settings, not the object: the wizard may point the object elsewhere meanwhile.
        if (wasStored)
            m_storedFolder = m_folder = GetSharedLibraryStoredPath();
        m_folderEdit->setText(m_folder);
        m_folderEdit->setCursorPosition(0);
    } else if (result < -1) {
        m_status->setText(u"Invalid Shared Library Configuration File"_s);
        m_available->setText(NOT_AVAILABLE);
        GetPromptService().MessageBox(m_library->GetErrorText(), PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
    } else {
        m_status->setText(u"Offline / Unable to access"_s);
        m_available->setText(NOT_AVAILABLE);
    }
    UpdateControls();
}

// Derives the enabled states from three facts: the Synchronize choice, a running check and the
// last result. With an offline folder Browse works, so that another can be picked, but Manage does
// not; during a check both are off.
void CSharedLibConfigDlg::UpdateControls()
{
    const bool associated = m_synchronize->isChecked();
    for (QWidget *control : m_association)
        control->setEnabled(associated);
    m_browse->setEnabled(associated && !m_busy);
    m_reset->setEnabled(associated && !m_busy);
    m_manage->setEnabled(associated && !m_busy && m_statusOk);
}

void CSharedLibConfigDlg::OnBrowse()
{
    QFileDialog dialog(this, LoadResString(IDS_LOCATE_CONFIG), m_folder, FileDialogFilter());
    dialog.setObjectName(u"LocateConfigFile"_s);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The user picks the configuration file, but only its folder is kept: /srv/lib/some.dat gives
    // /srv/lib.
    SetFolder(QFileInfo(dialog.selectedFiles().constFirst()).absolutePath());
}

void CSharedLibConfigDlg::OnManage()
{
    // The status shown may be out of date, so the library is opened again before the password is
    // checked. The order matters: a library that cannot be opened ends the command before the
    // password check.
    if (!m_library->Access(CSharedLibrary::MODE_CHECK, true, true, false)
        || !m_library->CheckAdminPassword(2, m_callerPassword, true))
        return;
    CSharedLibOpsDlg operations(*m_library, m_callerPassword, this);
    operations.exec();
    // A mark changes the last update available, so the fields are read again.
    if (operations.Marked())
        StartStatusCheck();
}

// UpdateControls never disables this command, so it can run during a status check; OnStatusReady
// notices this by the request count and checks again.
void CSharedLibConfigDlg::OnWizard()
{
    QString folder;
    if (!RunSharedLibWizard(*m_library, this, folder)) {
        // The wizard pointed the object at the folders it looked at: the dialog's commands work on
        // the folder it shows.
        m_library->SetPathOverride(FolderChanged() ? m_folder : QString());
        return;
    }
    // The wizard may have been started under No Shared Library, so its result also selects
    // Synchronize. SetFolder then starts a check that sets the object's path anew, even when the
    // folder is the same.
    m_synchronize->setChecked(true);
    SetFolder(folder);
}

void CSharedLibConfigDlg::OnReset()
{
    // Goes back to the saved settings without writing anything; the check below then passes an
    // empty override again.
    m_folder = m_storedFolder;
    (IsSharedLibraryEnabled() ? m_synchronize : m_none)->setChecked(true);
    (IsSharedLibraryAutoCheck() ? m_automatic : m_manual)->setChecked(true);
    ResetSharedLibPasswordCache();
    StartStatusCheck();
}

void CSharedLibConfigDlg::accept()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString reason;
    // The chain stops at the first setting that cannot be written, so reason holds that failure's
    // text. The dialog then stays open with the choices as they are, and OK can be pressed again.
    bool stored = SetSharedLibraryEnabled(m_synchronize->isChecked(), &reason)
        && SetSharedLibraryAutoCheck(m_automatic->isChecked(), &reason);
    if (stored && FolderChanged()) {
        m_library->SetPath(m_folder, false);
        // A new library counts as never installed, so that its next check offers its update.
        stored = SetSharedLibraryTimeStamp(0, &reason) && SetSharedLibraryNotifyTimeStamp(0, &reason)
            && SetSharedLibraryInstallTimeStamp(0, &reason);
    }
    // Restored before a possible message box, which would otherwise wait for an answer under the
    // wait cursor.
    QApplication::restoreOverrideCursor();
    if (!stored) {
        GetPromptService().MessageBox(u"The Shared Library configuration could not be saved:\n\n"_s + reason,
            PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
        return;
    }
    CHelpDialog::accept();
}

void CSharedLibConfigDlg::reject()
{
    // A password cached for a folder that is now given up is dropped; with the stored folder still
    // in place the cache stays valid.
    if (FolderChanged())
        ResetSharedLibPasswordCache();
    CHelpDialog::reject();
}
