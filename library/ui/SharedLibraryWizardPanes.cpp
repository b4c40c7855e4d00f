// The wizard's panes of choice and of text; the content, password and creation panes are in files of
// their own.

#include "library/ui/SharedLibraryWizardPanes.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/services/StringTable.h"
#include "library/LibraryMessages.h"
#include "library/LibraryPaths.h"
#include "ui/FileNameTyping.h"
#include "ui/FolderDialog.h"
#include "ui/ReadOnlyLook.h"
#include "ui/TextWidth.h"
#include "ui/TypingLimit.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The two texts of the file dialog and the title of the folder dialog are loaded here; the other
// ids go to ShowLibraryMessage as they are.
constexpr unsigned IDS_CONFIG_FILTER = 892;
constexpr unsigned IDS_LOCATE_CONFIG = 893;
constexpr unsigned IDS_LOCATION_TITLE = 905;
constexpr unsigned IDS_BAD_SUB_DIRECTORY = 906;
constexpr unsigned IDS_NO_LOCATION = 907;
constexpr unsigned IDS_NO_CONFIG_FILE = 908;
constexpr unsigned IDS_REPLACE_LIBRARY = 946;
constexpr unsigned IDS_DELETE_EXISTING = 948;

// The minimum width in characters of every read-only field of these panes, the status fields
// included; a longer path scrolls inside its field.
constexpr int FOLDER_CHARS = 50;
const QString PLEASE_WAIT = u"Please wait. Accessing Shared Library..."_s;
const QString NOT_AVAILABLE = u"Not Available"_s;

// The accessible name is needed because a visible label may have no buddy, or may have the browse
// button as its buddy. The parent owns the field.
QLineEdit *ReadOnlyField(QWidget *parent, int id, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    SetControlId(edit, id);
    SetReadOnlyLook(edit);
    edit->setAccessibleName(name);
    edit->setMinimumWidth(CharsWidth(edit, FOLDER_CHARS));
    return edit;
}

// Buttons in a Qt dialog are auto-default, so without turning that off Enter could open the browse
// dialog instead of pressing a wizard button. The accessible name stands in for the dots, which
// tell a screen reader nothing.
QPushButton *BrowseButton(QWidget *parent, int id, const QString &name)
{
    auto *button = new QPushButton(u"..."_s, parent);
    SetControlId(button, id);
    button->setAccessibleName(name);
    button->setAutoDefault(false);
    button->setFixedWidth(CharsWidth(button, 5));
    return button;
}

// Has to run before AddHeading, which then finds this layout and adds to it; the constructors go
// on filling the same one.
QVBoxLayout *PaneLayout(QWidget *pane)
{
    auto *layout = new QVBoxLayout(pane);
    return layout;
}

} // namespace

CSharedLibPaneTask::CSharedLibPaneTask()
    : CSharedLibPane(IDD, u"Shared Library Wizard - Overview"_s, PSWIZB_NEXT)
{
    QVBoxLayout *layout = PaneLayout(this);
    AddHeading(u"Welcome to the Shared Library Wizard"_s,
        u"A Shared Library is a folder on a network server that holds dynamic checklists and risk scoring "
        "systems for several installations. Its administrator publishes changes to it, and each associated "
        "installation copies them into its own library.\n\nWhat would you like to do?"_s);
    QFont bold = font();
    bold.setBold(true);
    m_create = new QRadioButton(u"&Create a new Shared Library"_s, this);
    SetControlId(m_create, IDC_CREATE);
    m_associate = new QRadioButton(u"&Associate with an existing Shared Library (default)"_s, this);
    SetControlId(m_associate, IDC_ASSOCIATE);
    for (QRadioButton *radio : {m_create, m_associate}) {
        radio->setFont(bold);
        layout->addWidget(radio);
    }
    // Radio buttons with the same parent exclude each other in Qt, so no button group is needed,
    // and one of the two is checked from the start.
    m_associate->setChecked(true);
    layout->addStretch(1);
}

// Returns the id of the pane to go to: 720 for a creation, 719 for an association. The creation
// has to be named, because the pane that follows this one in the sheet is the association.
int CSharedLibPaneTask::OnWizardNext()
{
    Wizard()->Choices().create = m_create->isChecked();
    return m_create->isChecked() ? CSharedLibPaneCreate::IDD : CSharedLibPaneAssoc::IDD;
}

// Starts with Back alone; UpdateNavigation adds Next once a folder is set.
CSharedLibPaneAssoc::CSharedLibPaneAssoc()
    : CSharedLibPane(IDD, u"Shared Library Wizard - Association"_s, PSWIZB_BACK)
{
    QVBoxLayout *layout = PaneLayout(this);
    AddHeading(u"Associate with an existing Shared Library"_s,
        u"Locate the configuration file (qvslib.cfg) in the folder of the Shared Library with which this "
        "installation should synchronize its library."_s);
    m_folder = ReadOnlyField(this, IDC_FOLDER, u"Shared Library Folder"_s);
    m_browse = BrowseButton(this, IDC_BROWSE, u"Locate the configuration file"_s);
    m_status = ReadOnlyField(this, IDC_STATUS, u"Library Status"_s);
    m_lastUpdate = ReadOnlyField(this, IDC_LAST_UPDATE, u"Last Update Available"_s);
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(m_browse);
    auto *form = new QFormLayout;
    auto *folderLabel = new QLabel(u"Shared Library &Folder:"_s, this);
    // The folder field cannot be typed in, so the label's shortcut leads to the button that
    // changes it.
    folderLabel->setBuddy(m_browse);
    form->addRow(folderLabel, folderRow);
    form->addRow(u"Library Status:"_s, m_status);
    form->addRow(u"Last Update Available:"_s, m_lastUpdate);
    layout->addLayout(form);
    layout->addStretch(1);
    connect(m_browse, &QPushButton::clicked, this, &CSharedLibPaneAssoc::OnBrowse);
}

// Checks the folder again at each activation, so coming back from the last pane shows the current
// status and not the earlier one.
bool CSharedLibPaneAssoc::OnSetActive()
{
    CSharedLibPane::OnSetActive();
    StartStatusCheck();
    return true;
}

void CSharedLibPaneAssoc::SetFolder(const QString &folder)
{
    m_folder->setText(folder);
    StartStatusCheck();
}

void CSharedLibPaneAssoc::OnBrowse()
{
    // Keeps only the part before the first bar, as Qt takes a single filter text: "A|B|" would
    // give "A".
    const QString filter = LoadResString(IDS_CONFIG_FILTER).section(u'|', 0, 0);
    const QString file = QFileDialog::getOpenFileName(this, LoadResString(IDS_LOCATE_CONFIG), m_folder->text(), filter);
    // A cancelled dialog returns an empty name; the folder and its status then stay as they were.
    if (file.isEmpty())
        return;
    // The file only serves to point at its folder: /srv/lib/qvslib.cfg gives /srv/lib. Its name
    // and content are not examined here.
    SetFolder(QFileInfo(file).absolutePath());
}

// Shows the waiting texts, locks the navigation and asks the service; the callback fills in the
// result and unlocks. With no folder there is nothing to ask, and the pane is updated at once.
void CSharedLibPaneAssoc::StartStatusCheck()
{
    const QString folder = m_folder->text();
    if (folder.isEmpty()) {
        m_status->setText(u"No Shared Library is selected"_s);
        m_lastUpdate->setText(NOT_AVAILABLE);
        UpdateNavigation();
        return;
    }
    m_status->setText(PLEASE_WAIT);
    m_lastUpdate->setText(PLEASE_WAIT);
    // Set before the service is called, so that a callback that comes at once finds the busy state
    // and can end it.
    m_busy = true;
    // Each check carries its own number. If check 1 answers after check 2 has started, 1 differs
    // from m_checks and is dropped, and the pane stays busy until 2 answers.
    const int check = ++m_checks;
    UpdateNavigation();
    // The wizard may be gone when the answer comes; the QPointer is then null and the callback
    // does nothing. As the callback changes widgets, the service must call it on the GUI thread.
    QPointer<CSharedLibPaneAssoc> self(this);
    Wizard()->Service().CheckStatus(folder, [self, check](const SSharedLibStatus &status) {
        // Only the last check started decides what the pane shows.
        if (!self || check != self->m_checks)
            return;
        self->m_busy = false;
        // Three outcomes: above 0 the library is accessible, below -1 its configuration file is
        // invalid and errorText says why, and 0 or -1 count as offline. So 1 shows the last
        // update, -2 brings up a warning, and -1 only changes the status text.
        if (status.result > 0) {
            self->m_status->setText(u"Online / Accessible"_s);
            self->m_lastUpdate->setText(status.lastUpdate);
        } else if (status.result < -1) {
            self->m_status->setText(u"Invalid Shared Library Configuration File"_s);
            self->m_lastUpdate->setText(NOT_AVAILABLE);
            GetPromptService().MessageBox(status.errorText, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
        } else {
            self->m_status->setText(u"Offline / Unable to access"_s);
            self->m_lastUpdate->setText(NOT_AVAILABLE);
        }
        self->UpdateNavigation();
    });
}

// While a check runs the mask is 0, so neither Back nor Next is offered, and browsing is off too.
// Otherwise Back is offered, and Next joins it as soon as there is a folder, whatever its status.
void CSharedLibPaneAssoc::UpdateNavigation()
{
    m_browse->setEnabled(!m_busy);
    SetButtons(m_busy ? 0 : PSWIZB_BACK | (m_folder->text().isEmpty() ? 0 : PSWIZB_NEXT));
}

int CSharedLibPaneAssoc::OnWizardBack()
{
    // -1 keeps the wizard on this pane, so a Back that arrives in spite of the missing button is
    // refused as well.
    return m_busy ? -1 : CSharedLibPaneTask::IDD;
}

int CSharedLibPaneAssoc::OnWizardNext()
{
    if (m_busy)
        return -1;
    // Next is not offered without a folder; this test covers a call that does not depend on the
    // button's state.
    if (m_folder->text().isEmpty()) {
        ShowLibraryMessage(IDS_NO_CONFIG_FILE, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
        m_browse->setFocus(Qt::OtherFocusReason);
        return -1;
    }
    // The folder's status does not matter: an offline library is associated all the same.
    Wizard()->Choices().folder = m_folder->text();
    // The folder has to be in the choices before this pane is left, as the next one reads it from
    // there when it becomes active.
    return CSharedLibPaneDone2::IDD;
}

// Common body of the two closing panes, which differ in their text and buttons. The field stays
// empty here because the panes are built before a folder is chosen.
CSharedLibPaneFolderShown::CSharedLibPaneFolderShown(
    unsigned templateId, const QString &caption, int buttons, const QString &text)
    : CSharedLibPane(templateId, caption, buttons)
{
    QVBoxLayout *layout = PaneLayout(this);
    AddHeading(u"Completing the Shared Library Wizard"_s, text);
    m_folder = ReadOnlyField(this, IDC_FOLDER, u"Shared Library Folder"_s);
    auto *label = new QLabel(u"Shared Library Folder:"_s, this);
    layout->addWidget(label);
    layout->addWidget(m_folder);
    auto *next = new QLabel(u"Press Finish to return to the Shared Library Configuration, and OK there to "
                            "synchronize this installation with the Shared Library."_s,
        this);
    next->setWordWrap(true);
    SetLineLength(next, PARAGRAPH_CHARS);
    layout->addWidget(next);
    layout->addStretch(1);
}

bool CSharedLibPaneFolderShown::OnSetActive()
{
    CSharedLibPane::OnSetActive();
    // Read at every activation, so going back and picking another folder is reflected here.
    m_folder->setText(Wizard()->Choices().folder);
    return true;
}

CSharedLibPaneDone2::CSharedLibPaneDone2()
    : CSharedLibPaneFolderShown(IDD,
        u"Shared Library Wizard - Complete"_s,
        PSWIZB_BACK | PSWIZB_FINISH,
        u"This installation will be associated with the Shared Library in the folder below."_s)
{
}

int CSharedLibPaneDone2::OnWizardBack()
{
    return CSharedLibPaneAssoc::IDD;
}

// Offers Finish without Back: the library exists by now, and the earlier choices can no longer be
// changed.
CSharedLibPaneDone::CSharedLibPaneDone()
    : CSharedLibPaneFolderShown(IDD,
        u"Shared Library Wizard - Complete"_s,
        PSWIZB_FINISH,
        u"The Shared Library was created in the folder below, with the chosen dynamic checklists and risk "
        "scoring systems, and marked for its initial revision."_s)
{
}

bool CSharedLibPaneDone::OnSetActive()
{
    CSharedLibPaneFolderShown::OnSetActive();
    // Together with the test in CSharedLibWizard::reject() this also stops Escape and the close
    // box, so the result cannot be lost by cancelling.
    Wizard()->SetCancelEnabled(false);
    return true;
}

// The two targets are returned unchanged by OnWizardBack and OnWizardNext: a pane id jumps there,
// 0 takes the neighbour and -1 stays.
CSharedLibPaneText::CSharedLibPaneText(unsigned templateId,
    const QString &caption,
    int buttons,
    const QString &heading,
    const QString &text,
    int back,
    int next)
    : CSharedLibPane(templateId, caption, buttons)
    , m_back(back)
    , m_next(next)
{
    QVBoxLayout *layout = PaneLayout(this);
    AddHeading(heading, text);
    layout->addStretch(1);
}

// Back must name the task pane, since the neighbour before this one is the closing pane of the
// association.
CSharedLibPaneCreate::CSharedLibPaneCreate()
    : CSharedLibPaneText(IDD,
        u"Shared Library Wizard - Creation Overview"_s,
        PSWIZB_BACK | PSWIZB_NEXT,
        u"Create a new Shared Library"_s,
        u"The following steps create a Shared Library from the content of your library:\n\n"
        "1. Choose the folder of the Shared Library.\n"
        "2. Choose the dynamic checklists and risk scoring systems it starts with.\n"
        "3. Protect its administration with a password.\n\n"
        "Nothing is written until you start the creation on the last step."_s,
        CSharedLibPaneTask::IDD,
        CSharedLibPaneLocation::IDD)
{
}

// Back is 0 and so leads to the password pane, the one before it in the sheet.
CSharedLibPaneFinish::CSharedLibPaneFinish()
    : CSharedLibPaneText(IDD,
        u"Setup Wizard - Completing"_s,
        PSWIZB_BACK | PSWIZB_NEXT,
        u"Ready to create the Shared Library"_s,
        u"Press Next to create the Shared Library with the choices you made, or Back to review them."_s,
        0,
        CSharedLibPaneProgress::IDD)
{
}

// Back skips the progress and ready panes and returns to the password pane, from where the earlier
// choices can be reached. Next is not offered, and its -1 would stay here.
CSharedLibPaneError::CSharedLibPaneError()
    : CSharedLibPaneText(IDD,
        u"Shared Library Wizard - Creation Error"_s,
        PSWIZB_BACK,
        u"The Shared Library could not be created"_s,
        u"An error stopped the creation of the Shared Library. Press Back to review your choices and try "
        "again, or Cancel to leave the wizard."_s,
        CSharedLibPanePwd::IDD,
        -1)
{
}

CSharedLibPaneLocation::CSharedLibPaneLocation()
    : CSharedLibPane(IDD, u"Shared Library Wizard - Location"_s, PSWIZB_BACK | PSWIZB_NEXT)
{
    QVBoxLayout *layout = PaneLayout(this);
    AddHeading(u"Location of the Shared Library"_s,
        u"Select the folder that will hold the Shared Library. Every installation that uses the library "
        "needs read access to it, and its administrators write access."_s);
    m_path = ReadOnlyField(this, IDC_FOLDER, u"Shared Library Folder"_s);
    auto *browse = BrowseButton(this, IDC_BROWSE, u"Select the location"_s);
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(u"&Location:"_s, this);
    label->setBuddy(browse);
    row->addWidget(label);
    row->addWidget(m_path, 1);
    row->addWidget(browse);
    layout->addLayout(row);

    m_useFolder = new QRadioButton(u"&Use selected path as Shared Library Folder"_s, this);
    SetControlId(m_useFolder, IDC_USE_FOLDER);
    m_subDirectoryMode = new QRadioButton(u"&Create Shared Library Folder as sub-directory of selected path:"_s, this);
    SetControlId(m_subDirectoryMode, IDC_SUB_DIRECTORY_MODE);
    m_subDirectory = new QLineEdit(u"qvSharedLib"_s, this);
    SetControlId(m_subDirectory, IDC_SUB_DIRECTORY);
    LimitTyping(m_subDirectory, MAX_SUB_DIRECTORY, ETypedCharacters::Any);
    auto *subLabel = new QLabel(u"&Sub-directory:"_s, this);
    SetControlId(subLabel, IDC_SUB_DIRECTORY_LABEL);
    subLabel->setBuddy(m_subDirectory);
    m_subDirectoryLabel = subLabel;
    auto *group = new QButtonGroup(this);
    group->addButton(m_useFolder);
    group->addButton(m_subDirectoryMode);
    // Checked before the signals are connected, so nothing reacts to it yet; the UpdateControls
    // call at the end brings the fields into line.
    m_subDirectoryMode->setChecked(true);
    layout->addWidget(m_useFolder);
    layout->addWidget(m_subDirectoryMode);
    auto *subRow = new QHBoxLayout;
    subRow->addSpacing(CharsWidth(this, 3));
    subRow->addWidget(subLabel);
    subRow->addWidget(m_subDirectory, 1);
    layout->addLayout(subRow);
    layout->addStretch(1);

    connect(browse, &QPushButton::clicked, this, &CSharedLibPaneLocation::OnBrowse);
    // The group is exclusive, so this button toggles whichever of the two is clicked, and one
    // connection covers both modes.
    connect(m_subDirectoryMode, &QRadioButton::toggled, this, &CSharedLibPaneLocation::UpdateControls);
    // The callback refreshes the shown path, so that it follows the name being typed.
    RefuseFileNameCharacters(m_subDirectory, [this](const QString &) { UpdateControls(); });
    UpdateControls();
}

// The one place where the target is put together. The field and OnWizardNext both use it, so the
// path the user sees is the path that is stored. Blanks around the name are dropped.
QString CSharedLibPaneLocation::ShownPath() const
{
    return ComposeSharedLibraryFolder(m_chosen, m_subDirectoryMode->isChecked(), m_subDirectory->text().trimmed());
}

void CSharedLibPaneLocation::UpdateControls()
{
    const bool sub = m_subDirectoryMode->isChecked();
    m_subDirectory->setEnabled(sub);
    m_subDirectoryLabel->setEnabled(sub);
    m_path->setText(ShownPath());
}

void CSharedLibPaneLocation::SetChosenFolder(const QString &folder)
{
    m_chosen = folder;
    UpdateControls();
}

// Opens at the folder picked before, not at the shown path, which may include the sub-directory.
// Cancelling changes nothing.
void CSharedLibPaneLocation::OnBrowse()
{
    CFolderDialog dialog(LoadResString(IDS_LOCATION_TITLE), m_chosen, this);
    if (dialog.DoModal() == CFolderDialog::IDOK)
        SetChosenFolder(dialog.GetFolderPath());
}

// Runs its checks from cheap to costly: a folder is picked, a name is given, the target is
// allowed, an existing library may be replaced, and existing content is kept or deleted. Each
// refusal returns -1 and stays on the pane; the choices are first touched once the target is
// allowed.
int CSharedLibPaneLocation::OnWizardNext()
{
    // Tests the picked folder and not the shown path, which is composed with the sub-directory
    // name.
    if (m_chosen.isEmpty()) {
        ShowLibraryMessage(IDS_NO_LOCATION, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
        m_path->setFocus(Qt::OtherFocusReason);
        return -1;
    }
    // Checked in both modes: the field keeps its text while it is disabled.
    if (m_subDirectory->text().trimmed().isEmpty()) {
        ShowLibraryMessage(IDS_BAD_SUB_DIRECTORY, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
        m_subDirectory->setFocus(Qt::OtherFocusReason);
        return -1;
    }
    const QString path = ShownPath();
    // The creation deletes the target's checklists and risk scoring systems: never the library's own.
    if (const unsigned refusal = CheckSharedLibraryTarget(path, GetSharedLibProtectedFolders())) {
        // The nonzero result is itself the string id of the message that explains the refusal; 0
        // lets the path through.
        ShowLibraryMessage(refusal, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
        m_path->setFocus(Qt::OtherFocusReason);
        return -1;
    }
    CSharedLibWizardChoices &choices = Wizard()->Choices();
    choices.folder = path;
    choices.createFolder = m_subDirectoryMode->isChecked();
    // Cleared on every pass, so a consent given for another folder does not carry over when the
    // user comes back and picks a new one.
    choices.replaceLibrary = false;
    if (QFileInfo(GetLibraryFilePath(u"qvslib.cfg"_s, path)).isFile()) {
        if (ShowLibraryMessage(IDS_REPLACE_LIBRARY, PromptButtons::MB_YESNO | PromptButtons::MB_ICONWARNING)
            != PromptButtons::IDYES)
            return -1;
        // Asked only after the user agreed to replace the library. A failed check stays on the
        // pane with replaceLibrary still false.
        if (!Wizard()->Service().CheckReplacePassword(path))
            return -1;
        choices.replaceLibrary = true;
    }
    // Counted whether or not there is a configuration file, as a folder can hold checklists
    // without being a shared library.
    const SLibraryFolderCounts counts = ScanLibraryFolder(path);
    if (counts.checklists + counts.riskSystems > 0) {
        const int answer =
            ShowLibraryMessage(IDS_DELETE_EXISTING, PromptButtons::MB_YESNOCANCEL | PromptButtons::MB_ICONQUESTION);
        if (answer == PromptButtons::IDCANCEL)
            return -1;
        // No goes on too, but keeps the existing files; only Cancel stays here. With 3 checklists
        // and 0 risk systems the question is asked, with 0 and 0 it is skipped and nothing is
        // marked for deletion.
        choices.deleteExisting = answer == PromptButtons::IDYES;
    } else {
        choices.deleteExisting = false;
    }
    // 0 goes to the next pane in the sheet, the choice of checklists.
    return 0;
}
