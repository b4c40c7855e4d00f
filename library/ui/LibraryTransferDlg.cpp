/*
 * Runs one dialog for several transfer operations, with m_operation, derived from the template id,
 * deciding which areas, buttons and texts exist. The constructor builds the widgets,
 * OnInitDialog() sets their first state, and a zero timer then starts LoadLists(), which reads a
 * folder into m_catalog and fills both tabs. Each tab keeps its state in an STab, whose mode is 1
 * for all items, 0 for none and 2 for the checked ones. Handlers change this state and then call
 * UpdateControls(), which works out anew what is enabled. The shared folder or a ready catalog
 * must be handed over before the lists load.
 */
#include "library/ui/LibraryTransferDlg.h"

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QButtonGroup>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "base/LanguageText.h"
#include "core/services/StringTable.h"
#include "core/settings/SettingsStore.h"
#include "library/LibraryImages.h"
#include "library/LibraryMessages.h"
#include "library/LibraryPaths.h"
#include "library/LibraryTransfer.h"
#include "library/ui/LibraryTransferDlgTab.h"
#include "library/ui/RenameBackupDlg.h"
#include "ui/EmptyTextListCtrl.h"
#include "ui/FileNameTyping.h"
#include "ui/FolderDialog.h"
#include "ui/ImageComboBox.h"
#include "ui/ImageListManager.h"
#include "ui/ListHelpers.h"
#include "ui/ReadOnlyLook.h"
#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int CHECKLIST_IMAGES = 10;
constexpr int RISK_SYSTEM_IMAGES = 11;
constexpr int CHECK_IMAGES = 2;
constexpr int BACKUP_FOLDER_IMAGES = 12;
constexpr int VISIBLE_ROWS = 8;

// Ids of texts in the string table. Those for renaming and deleting a backup go to
// ShowLibraryMessage() together with the reason of the failure.
constexpr unsigned IDS_LOCK = 757;
constexpr unsigned IDS_SET_READ_ONLY = 759;
constexpr unsigned IDS_NO_CHECKLISTS_IN_BACKUP = 778;
constexpr unsigned IDS_NO_RISK_SYSTEMS_IN_BACKUP = 779;
constexpr unsigned IDS_EXPORT_FOLDER_TITLE = 780;
constexpr unsigned IDS_NO_CHECKLISTS_SHARED = 913;
constexpr unsigned IDS_NO_RISK_SYSTEMS_SHARED = 914;
constexpr unsigned IDS_NO_CHECKLISTS = 915;
constexpr unsigned IDS_NO_RISK_SYSTEMS = 916;
constexpr unsigned IDS_BACKUP_NOT_RENAMED = 772;
constexpr unsigned IDS_BACKUP_NOT_DELETED = 777;

// Stands in the empty lists from BuildTab() until FillList() puts the proper "nothing here" text
// in its place.
const QString INITIALIZING = u"Please wait. Initializing content..."_s;

// The label of the run button. An operation without a case of its own gets the Delete label, so a
// new operation needs a case here.
QString RunText(int operation)
{
    switch (operation) {
    case LibraryTransferOp::BACKUP:
        return u"&Backup..."_s;
    case LibraryTransferOp::RESTORE:
        return u"&Restore..."_s;
    case LibraryTransferOp::EXPORT:
        return u"&Export..."_s;
    case LibraryTransferOp::UPLOAD:
        return u"&Upload..."_s;
    case LibraryTransferOp::DOWNLOAD:
        return u"&Download..."_s;
    default:
        return u"&Delete..."_s;
    }
}

} // namespace

CLibraryTransferDlg::CLibraryTransferDlg(unsigned templateId, bool checklistTab, QWidget *parent)
    : CHelpDialog(templateId, parent)
    , m_operation(GetTransferOperation(templateId))
    , m_checklistTabFirst(checklistTab)
    , m_checklists(std::make_unique<STab>())
    , m_risks(std::make_unique<STab>())
    , m_activeChecklist(GetSettingsStore().GetText(LibrarySettings::ACTIVE_DICTIONARY))
    , m_defaultRiskSystem(GetSettingsStore().GetText(LibraryTransferSettings::DEFAULT_RISK_MODEL))
    , m_exportFolder(GetSettingsStore().GetText(LibraryTransferSettings::LAST_EXPORT_DIR))
    , m_programLibraryTitle(GetProgramLibraryTitle())
{
    setWindowTitle(GetTransferCaption(m_operation));
    setSizeGripEnabled(true);
    // A backup starts with everything included (mode 1); the other operations start with the
    // checked items (mode 2), which FillList() leaves unchecked, so nothing is picked beforehand.
    const int startMode = m_operation == LibraryTransferOp::BACKUP ? 1 : 2;
    m_checklists->mode = startMode;
    m_risks->mode = startMode;

    auto *layout = new QVBoxLayout(this);
    // The backup area exists for these two operations alone, which is why OnInitDialog() and
    // UpdateControls() test m_backupFolders before they use it.
    if (m_operation == LibraryTransferOp::BACKUP || m_operation == LibraryTransferOp::RESTORE)
        layout->addWidget(BuildBackupArea());
    if (m_operation == LibraryTransferOp::EXPORT)
        layout->addWidget(BuildExportArea());

    m_tabs = new QTabWidget(this);
    SetControlId(m_tabs, IDC_TABS);
    m_tabs->addTab(BuildTab(*m_checklists, true), u"Dynamic Checklists"_s);
    m_tabs->addTab(BuildTab(*m_risks, false), u"Risk Scoring Systems"_s);
    layout->addWidget(m_tabs, 1);

    auto *buttons = new QDialogButtonBox(this);
    // A button with the action role makes the box emit neither accepted nor rejected, so a click
    // runs OnRun() without closing the dialog by itself.
    m_run = buttons->addButton(RunText(m_operation), QDialogButtonBox::ActionRole);
    SetControlId(m_run, IDC_RUN);
    m_run->setDefault(true);
    QPushButton *close = buttons->addButton(u"&Close"_s, QDialogButtonBox::RejectRole);
    SetControlId(close, IDC_CLOSE);
    // An auto-default button becomes the default one when it gets the focus. Turning this off here
    // and on the other push buttons leaves Enter to the run button.
    close->setAutoDefault(false);
    layout->addWidget(buttons);
    connect(m_run, &QPushButton::clicked, this, &CLibraryTransferDlg::OnRun);
    connect(close, &QPushButton::clicked, this, &CLibraryTransferDlg::reject);
}

// Defaulted here, where STab is a complete type, as deleting the two tabs requires.
CLibraryTransferDlg::~CLibraryTransferDlg() = default;

// FolderOfLists() returns this folder for a download. Without it the path is empty and the lists
// stay empty, so set it before the dialog loads them.
void CLibraryTransferDlg::SetSharedLibrary(const QString &folder, AdminCheck check)
{
    m_sharedFolder = folder;
    m_adminCheck = std::move(check);
}

// Keeps its own copy and points m_handedCatalog at that copy, not at the caller's object. The
// pointer also serves as a flag: while it is set, LoadLists() does not turn the catalog to another
// folder.
void CLibraryTransferDlg::SetCatalog(const CLibraryCatalog &catalog)
{
    m_catalog = catalog;
    m_handedCatalog = &m_catalog;
}

// Builds the choice of a backup folder. Backup gets four rows, with a new name or an existing
// folder as the target; restore gets a single row with the folder box and its two buttons.
QWidget *CLibraryTransferDlg::BuildBackupArea()
{
    auto *area = new QWidget(this);
    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    m_backupFolders = new CImageComboBox(area);
    SetControlId(m_backupFolders, IDC_BACKUP_FOLDERS);
    m_backupFolders->SetImageList(GetImageListManager().GetImageList(BACKUP_FOLDER_IMAGES), false);
    // Sizes the box by the minimum length set below plus the icon, so that a long folder name does
    // not widen the dialog.
    m_backupFolders->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_backupFolders->setMinimumContentsLength(32);
    m_renameBackup = new QPushButton(u"Rena&me..."_s, area);
    SetControlId(m_renameBackup, IDC_RENAME_BACKUP);
    m_deleteBackup = new QPushButton(u"Delete &Folder"_s, area);
    SetControlId(m_deleteBackup, IDC_DELETE_BACKUP);
    for (QPushButton *button : {m_renameBackup, m_deleteBackup})
        button->setAutoDefault(false);
    if (m_operation == LibraryTransferOp::BACKUP) {
        m_newBackup = new QRadioButton(u"Crea&te a new backup folder as the target for this operation"_s, area);
        SetControlId(m_newBackup, IDC_NEW_BACKUP);
        m_existingBackup = new QRadioButton(u"&Use an existing backup folder as the target for this operation"_s, area);
        SetControlId(m_existingBackup, IDC_EXISTING_BACKUP);
        // Proposes a name made from the current time; OnInitDialog() selects it whole, so that
        // typing replaces it.
        m_backupName = new QLineEdit(MakeBackupFolderName(QDateTime::currentDateTime()), area);
        SetControlId(m_backupName, IDC_BACKUP_NAME);
        m_backupName->setAccessibleName(u"New backup folder name"_s);
        m_backupFolders->setAccessibleName(u"Existing backup folder"_s);
        RefuseFileNameCharacters(m_backupName, {});
        const int indent = CharsWidth(area, 3);
        grid->addWidget(m_newBackup, 0, 0, 1, 4);
        grid->addWidget(m_backupName, 1, 1, 1, 3);
        grid->addWidget(m_existingBackup, 2, 0, 1, 4);
        grid->addWidget(m_backupFolders, 3, 1);
        grid->addWidget(m_renameBackup, 3, 2);
        grid->addWidget(m_deleteBackup, 3, 3);
        grid->setColumnMinimumWidth(0, indent);
        grid->setColumnStretch(1, 1);
        // Checked before toggled is connected below. The tabs are built after this area, and
        // UpdateControls() would reach for lists that do not exist yet.
        m_newBackup->setChecked(true);
        auto *group = new QButtonGroup(area);
        group->addButton(m_newBackup);
        group->addButton(m_existingBackup);
        // One connection is enough: the two buttons exclude each other, so choosing the other one
        // toggles this one too.
        connect(m_newBackup, &QRadioButton::toggled, this, [this] { UpdateControls(); });
        // The Tab order follows the rows.
        QWidget::setTabOrder(m_newBackup, m_backupName);
        QWidget::setTabOrder(m_backupName, m_existingBackup);
        QWidget::setTabOrder(m_existingBackup, m_backupFolders);
        QWidget::setTabOrder(m_backupFolders, m_renameBackup);
        QWidget::setTabOrder(m_renameBackup, m_deleteBackup);
    } else {
        auto *label = new QLabel(u"Re&store from:"_s, area);
        // Gives the label's Alt+S to the folder box, as a label cannot take the input itself.
        label->setBuddy(m_backupFolders);
        grid->addWidget(label, 0, 0);
        grid->addWidget(m_backupFolders, 0, 1);
        grid->addWidget(m_renameBackup, 0, 2);
        grid->addWidget(m_deleteBackup, 0, 3);
        grid->setColumnStretch(1, 1);
    }
    connect(m_backupFolders, &QComboBox::currentIndexChanged, this, &CLibraryTransferDlg::OnBackupFolderChanged);
    connect(m_renameBackup, &QPushButton::clicked, this, &CLibraryTransferDlg::OnRenameBackup);
    connect(m_deleteBackup, &QPushButton::clicked, this, &CLibraryTransferDlg::OnDeleteBackup);
    return area;
}

QWidget *CLibraryTransferDlg::BuildExportArea()
{
    auto *area = new QWidget(this);
    auto *row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    m_exportEdit = new QLineEdit(m_exportFolder, area);
    SetControlId(m_exportEdit, IDC_EXPORT_FOLDER);
    SetReadOnlyLook(m_exportEdit);
    m_exportEdit->setMinimumWidth(CharsWidth(m_exportEdit, 40));
    auto *browse = new QPushButton(u"..."_s, area);
    SetControlId(browse, IDC_BROWSE_EXPORT);
    browse->setAutoDefault(false);
    browse->setAccessibleName(u"Browse for the export folder"_s);
    auto *label = new QLabel(u"E&xport to:"_s, area);
    // The label's shortcut leads to the browse button, since the folder is changed through
    // OnBrowseExport() and not by typing.
    label->setBuddy(browse);
    row->addWidget(label);
    row->addWidget(m_exportEdit, 1);
    row->addWidget(browse);
    connect(browse, &QPushButton::clicked, this, &CLibraryTransferDlg::OnBrowseExport);
    return area;
}

// Fills the given STab with the widgets of one page and returns the page. The two tabs differ in
// texts, control ids, images and the second column, and some buttons depend on the operation.
// Buttons that a tab does not get stay unset in the STab, so other methods must test them first.
QWidget *CLibraryTransferDlg::BuildTab(STab &tab, bool checklists)
{
    auto *page = new QWidget(this);
    tab.checklists = checklists;
    const bool deleting = m_operation == LibraryTransferOp::DELETE_LOCAL_ONLY;
    const QString verb = deleting ? u"Delete"_s : u"Include"_s;
    const QString kind = checklists ? u"dynamic checklists"_s : u"risk scoring systems"_s;
    const QString all = deleting ? u"Dele&te all %1"_s.arg(kind) : u"&Include all %1"_s.arg(kind);
    // The shortcut letter differs between the tabs. For a backup the texts become "Include n&o
    // dynamic checklists" and "Include no risk scoring s&ystems".
    const QString none = checklists ? u"%1 n&o %2"_s.arg(verb, kind) : u"%1 no risk scoring s&ystems"_s.arg(verb);
    const QString some = u"%1 only the %2 selected belo&w:"_s.arg(verb, kind);
    const int ids[3] = {checklists ? IDC_CHECKLIST_ALL : IDC_RISK_ALL,
        checklists ? IDC_CHECKLIST_NONE : IDC_RISK_NONE,
        checklists ? IDC_CHECKLIST_SOME : IDC_RISK_SOME};
    const QString texts[3] = {all, none, some};
    // The rows on screen run all, none, some, while the modes are 1, 0, 2. Using the mode as the
    // button's id in the group lets the click handler pass it straight to SetMode().
    const int modes[3] = {1, 0, 2};
    auto *layout = new QGridLayout(page);
    auto *group = new QButtonGroup(page);
    for (int k = 0; k < 3; ++k) {
        tab.radios[k] = new QRadioButton(texts[k], page);
        SetControlId(tab.radios[k], ids[k]);
        group->addButton(tab.radios[k], modes[k]);
        layout->addWidget(tab.radios[k], k, 0, 1, 2);
    }
    // idClicked comes from a click and not from setChecked(), so SetMode() can check a radio
    // button without calling itself again. The captured tab stays valid because the dialog owns
    // both STab objects on the heap.
    connect(group, &QButtonGroup::idClicked, this, [this, &tab](int mode) { SetMode(tab, mode); });

    tab.list = new CEmptyTextListCtrl(page);
    SetControlId(tab.list, checklists ? IDC_CHECKLISTS : IDC_RISK_SYSTEMS);
    tab.list->setObjectName(checklists ? u"Checklists"_s : u"RiskSystems"_s);
    tab.list->setAccessibleName(kind);
    tab.list->emptyText = INITIALIZING;
    tab.list->checkByText = true;
    tab.list->SetShowSelAlways(true);
    tab.list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The header takes no clicks, so the order by name that FillList() gives the rows stays.
    tab.list->header()->setSectionsClickable(false);
    tab.list->header()->setStretchLastSection(true);
    tab.list->SetImageList(
        GetImageListManager().GetImageList(checklists ? CHECKLIST_IMAGES : RISK_SYSTEM_IMAGES), LVSIL_SMALL);
    tab.list->SetImageList(GetImageListManager().GetImageList(CHECK_IMAGES), LVSIL_STATE);
    const QStringList columns = checklists
        ? QStringList{u"Name"_s, u"Size"_s, u"Last Modified"_s, u"Description"_s}
        : QStringList{u"Name"_s, u"Factor Levels"_s, u"Last Modified"_s, u"Description"_s};
    for (int k = 0; k < columns.size(); ++k)
        tab.list->InsertColumn(k, columns[k]);
    for (int k = 0; k < columns.size(); ++k)
        tab.list->setColumnWidth(k, ListCtrlContentWidth(*tab.list, k, false));
    // Room for the header and eight rows of one and a half text lines. With a font height of 16
    // that is 8 * 16 * 3 / 2 = 192 pixels below the header; multiplying first keeps the half in
    // whole numbers.
    tab.list->setMinimumHeight(
        tab.list->header()->sizeHint().height() + VISIBLE_ROWS * tab.list->fontMetrics().height() * 3 / 2);
    // The filter sits on the viewport because that is the widget which receives the mouse events
    // of a scrolling view. It sees a press even while the list is disabled.
    tab.list->viewport()->installEventFilter(this);
    layout->addWidget(tab.list, 3, 0);

    auto *side = new QVBoxLayout;
    // Adds a button to the column beside the list, so the order of the calls below is the order on
    // screen.
    auto button = [&](int id, const QString &text) {
        auto *made = new QPushButton(text, page);
        SetControlId(made, id);
        made->setAutoDefault(false);
        side->addWidget(made);
        return made;
    };
    tab.checkAll = button(
        checklists ? IDC_CHECK_ALL_CHECKLISTS : IDC_CHECK_ALL_RISK, checklists ? u"Select &All"_s : u"Select A&ll"_s);
    tab.checkNone = button(
        checklists ? IDC_CHECK_NO_CHECKLISTS : IDC_CHECK_NO_RISK, checklists ? u"Select &None"_s : u"Select N&one"_s);
    if (checklists && m_operation != LibraryTransferOp::DELETE_LOCAL_ONLY)
        tab.view = button(IDC_VIEW, u"&View..."_s);
    // Deleting items is offered where the lists show a backup folder or the Shared Library. For
    // the program's own library data UpdateControls() turns the button off.
    if (m_operation == LibraryTransferOp::RESTORE || m_operation == LibraryTransferOp::DOWNLOAD)
        tab.remove = button(checklists ? IDC_DELETE_CHECKLISTS : IDC_DELETE_RISK_SYSTEMS, u"Dele&te"_s);
    if (checklists && m_operation == LibraryTransferOp::DOWNLOAD) {
        tab.lock = button(IDC_LOCK, LoadResString(IDS_LOCK));
        tab.readOnly = button(IDC_READ_ONLY, LoadResString(IDS_SET_READ_ONLY));
        connect(tab.lock, &QPushButton::clicked, this, &CLibraryTransferDlg::OnLock);
        connect(tab.readOnly, &QPushButton::clicked, this, &CLibraryTransferDlg::OnSetReadOnly);
    }
    side->addStretch(1);
    layout->addLayout(side, 3, 1);
    layout->setRowStretch(3, 1);

    // Row -1 stands for all rows at once. The mode stays 2, so single rows can still be changed
    // afterwards.
    connect(tab.checkAll, &QPushButton::clicked, this, [&tab] { tab.list->SetCheck(-1, CHECK_CHECKED); });
    connect(tab.checkNone, &QPushButton::clicked, this, [&tab] { tab.list->SetCheck(-1, CHECK_UNCHECKED); });
    if (tab.view)
        connect(tab.view, &QPushButton::clicked, this, &CLibraryTransferDlg::OnView);
    if (tab.remove)
        connect(tab.remove, &QPushButton::clicked, this, [this, &tab] { OnDeleteItems(tab); });
    connect(tab.list->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { UpdateControls(); });
    connect(tab.list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateControls(); });
    return page;
}

void CLibraryTransferDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    // This ends in UpdateControls(), which reads both tabs' lists, so it has to wait until the
    // constructor has built them.
    if (m_backupFolders)
        FillBackupFolders();
    // Turns a mode into a row of radio buttons: mode 1 is row 0, mode 0 is row 1 and mode 2 is row
    // 2. SetMode() uses the same mapping, so change both together.
    for (STab *tab : {m_checklists.get(), m_risks.get()})
        tab->radios[tab->mode == 1 ? 0 : tab->mode == 0 ? 1 : 2]->setChecked(true);
    // With nothing but risk scoring systems to delete, their tab comes first.
    CChecklistFileEntry entry;
    // The search starts before the first entry. Only a handed catalog can answer at this point,
    // because otherwise nothing is read until the timer fires.
    int index = -1;
    const bool noChecklists = m_handedCatalog && !m_catalog.GetNextChecklist(index, entry);
    m_tabs->setCurrentIndex(m_checklistTabFirst && !noChecklists ? 0 : 1);
    UpdateControls();
    if (m_backupName) {
        m_backupName->selectAll();
        m_backupName->setFocus(Qt::OtherFocusReason);
    }
    // The lists fill once the dialog shows, so that it appears at once on a slow folder.
    QTimer::singleShot(0, this, &CLibraryTransferDlg::LoadLists);
}

// Tells the program library's entry by the object attached to it in FillBackupFolders(), not by
// its text, since a backup folder may bear the same name.
bool CLibraryTransferDlg::IsProgramLibraryChosen() const
{
    return m_operation == LibraryTransferOp::RESTORE && m_backupFolders && m_backupFolders->currentIndex() >= 0
        && m_backupFolders->GetItemObject(m_backupFolders->currentIndex()) != nullptr;
}

// The plain folder name without a path. It is empty when nothing is chosen and also for the
// program library, so renaming and deleting stop there.
QString CLibraryTransferDlg::ChosenBackupFolder() const
{
    if (!m_backupFolders || m_backupFolders->currentIndex() < 0 || IsProgramLibraryChosen())
        return {};
    return m_backupFolders->currentText();
}

// The folder the lists are read from. Restore takes the program library or the chosen backup
// folder, download the Shared Library, and the other operations the local library. An empty result
// means there is nothing to read, and FillList() then leaves the catalog alone.
QString CLibraryTransferDlg::FolderOfLists() const
{
    switch (m_operation) {
    case LibraryTransferOp::DOWNLOAD:
        return m_sharedFolder;
    case LibraryTransferOp::RESTORE:
        if (IsProgramLibraryChosen())
            return GetProgramLibraryFolder();
        return ChosenBackupFolder().isEmpty() ? QString() : GetLibraryBackupFolder() + u'/' + ChosenBackupFolder();
    default:
        return GetLibraryFolder();
    }
}

// Reads the lists anew from the folder that fits the present choice. A handed catalog is shown as
// it is, whatever the folder.
void CLibraryTransferDlg::LoadLists()
{
    if (!m_handedCatalog) {
        m_catalog.SetFolder(FolderOfLists());
        m_catalog.SetChecklistsStale();
        m_catalog.SetRiskSystemsStale();
    }
    FillList(*m_checklists);
    FillList(*m_risks);
    UpdateControls();
}

// Rebuilds the rows of one tab from the catalog, sorted by name. Checks set by hand are lost,
// because the rows are new and take their checks from the tab's mode.
void CLibraryTransferDlg::FillList(STab &tab)
{
    // Override cursors are stacked, so this one needs the restoreOverrideCursor() at the end. An
    // early return in between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CEmptyTextListCtrl *list = tab.list;
    list->DeleteAllItems();
    // The active checklist and the default risk scoring system belong to the local library. In a
    // backup or in the Shared Library a file of the same name is another copy, so it gets no mark.
    const bool marks = m_operation != LibraryTransferOp::RESTORE && m_operation != LibraryTransferOp::DOWNLOAD;
    const bool noFolder = FolderOfLists().isEmpty() && !m_handedCatalog;
    int index = -1;
    auto byName = [](const auto &a, const auto &b) { return CompareText(a.name, b.name) < 0; };
    if (tab.checklists) {
        std::vector<CChecklistFileEntry> entries;
        // noFolder is tested first, so without a folder the catalog is not asked at all. The index
        // is carried from one call to the next and starts at -1.
        for (CChecklistFileEntry entry; !noFolder && m_catalog.GetNextChecklist(index, entry);)
            entries.push_back(entry);
        std::sort(entries.begin(), entries.end(), byName);
        for (const CChecklistFileEntry &entry : entries) {
            const bool active = marks && entry.fileName.compare(m_activeChecklist, Qt::CaseInsensitive) == 0;
            // The row keeps these flags as its item data, and its image is chosen from the same
            // value. The image call narrows them to eight bits, so a new flag must fit into those
            // to affect the image.
            const quintptr flags =
                (active ? ITEM_ACTIVE : 0) | (entry.readOnly ? ITEM_READ_ONLY : 0) | (entry.locked ? ITEM_LOCKED : 0);
            const int row =
                list->InsertItem(list->GetItemCount(), entry.name, GetLibraryFileImageFromFlags(quint8(flags)));
            list->SetItemData(row, flags);
            list->SetItemText(row, 1, entry.sizeText);
            list->SetItemText(row, 2, entry.dateText);
            list->SetItemText(row, 3, entry.description);
        }
    } else {
        std::vector<CRiskSystemFileEntry> entries;
        for (CRiskSystemFileEntry entry; !noFolder && m_catalog.GetNextRiskSystem(index, entry);)
            entries.push_back(entry);
        std::sort(entries.begin(), entries.end(), byName);
        for (const CRiskSystemFileEntry &entry : entries) {
            const bool isDefault = marks && entry.fileName.compare(m_defaultRiskSystem, Qt::CaseInsensitive) == 0;
            // The item data holds the default mark alone here; the read-only and locked states go
            // into the image.
            const quintptr flags = isDefault ? ITEM_ACTIVE : 0;
            const int row = list->InsertItem(
                list->GetItemCount(), entry.name, GetLibraryItemImage(isDefault, false, entry.readOnly, entry.locked));
            list->SetItemData(row, flags);
            list->SetItemText(row, 1, entry.dimensions);
            list->SetItemText(row, 2, entry.dateText);
            list->SetItemText(row, 3, entry.description);
        }
    }
    const unsigned empty = m_operation == LibraryTransferOp::RESTORE
        ? (tab.checklists ? IDS_NO_CHECKLISTS_IN_BACKUP : IDS_NO_RISK_SYSTEMS_IN_BACKUP)
        : m_operation == LibraryTransferOp::DOWNLOAD
        ? (tab.checklists ? IDS_NO_CHECKLISTS_SHARED : IDS_NO_RISK_SYSTEMS_SHARED)
        : (tab.checklists ? IDS_NO_CHECKLISTS : IDS_NO_RISK_SYSTEMS);
    list->emptyText = LoadResString(empty);
    // Applies the mode to the new rows: mode 1 checks them, modes 0 and 2 start them unchecked.
    list->SetCheck(-1, tab.mode == 1 ? CHECK_CHECKED : CHECK_UNCHECKED);
    // Adds up the width the list needs without scrolling sideways: the frame on both sides, a
    // vertical scroll bar, the first three columns and a limited part of the descriptions.
    int width = 2 * list->frameWidth() + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int k = 0; k < 3; ++k) {
        list->setColumnWidth(k, ListCtrlContentWidth(*list, k, true));
        width += list->columnWidth(k);
    }
    // The descriptions show whole up to a sensible width; longer ones are elided.
    width += std::min(ListCtrlContentWidth(*list, 3, true), CharsWidth(list, 40));
    // The minimum width can grow but not shrink, so changing to a folder with shorter names does
    // not make the list narrower.
    list->setMinimumWidth(std::max(list->minimumWidth(), width));
    if (list->GetItemCount() > 0) {
        list->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        list->EnsureVisible(0);
    }
    list->viewport()->update();
    QApplication::restoreOverrideCursor();
}

// Going to mode 2 leaves the checks as they are. After "all" each row is still checked and the
// user unchecks the exceptions; after "none" the user starts from an empty choice.
void CLibraryTransferDlg::SetMode(STab &tab, int mode)
{
    tab.mode = mode;
    tab.radios[mode == 1 ? 0 : mode == 0 ? 1 : 2]->setChecked(true);
    if (mode == 1)
        tab.list->SetCheck(-1, CHECK_CHECKED);
    else if (mode == 0)
        tab.list->SetCheck(-1, CHECK_UNCHECKED);
    UpdateControls();
}

bool CLibraryTransferDlg::eventFilter(QObject *watched, QEvent *event)
{
    // A click on a list that is disabled (all or none chosen) switches it to the checked ones.
    if (event->type() == QEvent::MouseButtonPress) {
        for (STab *tab : {m_checklists.get(), m_risks.get()}) {
            // In mode 2 the list is enabled and handles the click itself, so the filter steps in
            // for the other two modes alone.
            if (watched == tab->list->viewport() && tab->mode != 2) {
                const QPoint point = static_cast<QMouseEvent *>(event)->position().toPoint();
                // The mode changes first because it enables the list, and a disabled widget cannot
                // take the focus given below.
                SetMode(*tab, 2);
                const int row = tab->list->indexAt(point).row();
                if (row >= 0) {
                    // The list allows several selected rows and FillList() has selected the first
                    // one. Without clearing, that row would stay selected beside the clicked one.
                    tab->list->clearSelection();
                    tab->list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
                }
                tab->list->setFocus(Qt::MouseFocusReason);
                UpdateControls();
                // The press is used up here: it selects the row and does not reach the list as a
                // second click. A press below the last row just changes the mode.
                return true;
            }
        }
    }
    return CHelpDialog::eventFilter(watched, event);
}

// Sets the enabled states from the modes, the selection and the chosen folder, without relying on
// what they were before. It can therefore be called after any change, even twice, but not before
// both tabs are built.
void CLibraryTransferDlg::UpdateControls()
{
    for (STab *tab : {m_checklists.get(), m_risks.get()}) {
        const bool some = tab->mode == 2;
        const bool selected = !tab->list->GetSelectedRows().empty();
        tab->list->setEnabled(some);
        tab->checkAll->setEnabled(some && tab->list->GetItemCount() > 0);
        tab->checkNone->setEnabled(some && tab->list->GetItemCount() > 0);
        if (tab->view)
            tab->view->setEnabled(some && selected);
        if (tab->remove)
            tab->remove->setEnabled(some && selected && !IsProgramLibraryChosen());
    }
    if (m_backupFolders) {
        const bool ordinary = m_backupFolders->currentIndex() >= 0 && !IsProgramLibraryChosen();
        // Restore has no radio buttons and always works with an existing folder. For a backup the
        // name field and the folder box exclude each other: with a new folder chosen, the box and
        // its two buttons are off.
        const bool existing = !m_existingBackup || m_existingBackup->isChecked();
        if (m_backupName)
            m_backupName->setEnabled(!existing);
        m_backupFolders->setEnabled(existing);
        m_renameBackup->setEnabled(ordinary && existing);
        m_deleteBackup->setEnabled(ordinary && existing);
    }
    UpdateLockButtons();
}

// Returns the shown names, not the file names, in the order of the rows. It needs no look at the
// mode, because SetMode() and FillList() keep the checks in line with "all" and "none".
QStringList CLibraryTransferDlg::CheckedNames(const STab &tab) const
{
    QStringList names;
    for (int row = 0; row < tab.list->GetItemCount(); ++row) {
        if (tab.list->GetCheck(row) == CHECK_CHECKED)
            names.append(tab.list->GetItemText(row, 0));
    }
    return names;
}

// Lists the backup folders afresh and chooses one: the name passed in, else the present choice,
// else the last one from the settings. If the name is not found, the first entry is taken.
void CLibraryTransferDlg::FillBackupFolders(const QString &select)
{
    QString name = select;
    if (name.isEmpty() && m_backupFolders->currentIndex() >= 0 && !IsProgramLibraryChosen())
        name = m_backupFolders->currentText();
    if (name.isEmpty())
        name = GetSettingsStore().GetText(LibraryTransferSettings::LAST_BACKUP_FOLDER);
    // Clearing and refilling would otherwise call OnBackupFolderChanged() and load the lists again
    // in between. A caller that needs the lists reloaded has to do so itself, as OnDeleteBackup()
    // does.
    const QSignalBlocker blocker(m_backupFolders);
    m_backupFolders->clear();
    // Only the address matters, as a mark that is not null. It is static so that the pointer kept
    // in the entry stays valid after the return.
    static int programLibraryMark = 0;
    if (m_operation == LibraryTransferOp::RESTORE && QFileInfo(GetProgramLibraryFolder()).isDir())
        m_backupFolders->AddItem(m_programLibraryTitle, 1, &programLibraryMark);
    for (const QString &folder : ListBackupFolders(GetLibraryBackupFolder()))
        m_backupFolders->AddItem(folder, 0);
    int chosen = 0;
    for (int k = 0; k < m_backupFolders->count(); ++k) {
        // The marked entry is passed over, so a backup folder named like the program library's
        // title is still found.
        if (m_backupFolders->GetItemObject(k) == nullptr && m_backupFolders->itemText(k) == name)
            chosen = k;
    }
    // With three entries and an unknown name this chooses entry 0; with no entries it chooses -1,
    // which the other methods take as no folder.
    m_backupFolders->setCurrentIndex(m_backupFolders->count() > 0 ? chosen : -1);
    UpdateControls();
}

// For a restore the folder decides what the lists show. Both tabs go back to mode 2 before
// loading, so that an "all" chosen for one folder does not carry over to the next.
void CLibraryTransferDlg::OnBackupFolderChanged()
{
    if (m_operation == LibraryTransferOp::RESTORE) {
        m_checklists->mode = 2;
        m_risks->mode = 2;
        for (STab *tab : {m_checklists.get(), m_risks.get()})
            tab->radios[2]->setChecked(true);
        LoadLists();
    }
    // LoadLists() has done this already for a restore; a backup gets here without it.
    UpdateControls();
}

void CLibraryTransferDlg::OnRenameBackup()
{
    const QString current = ChosenBackupFolder();
    if (current.isEmpty())
        return;
    const QStringList folders = ListBackupFolders(GetLibraryBackupFolder());
    CRenameBackupDlg dialog(current, folders, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString name = current;
    // A change of case alone, such as "Monday" to "monday", counts as a renaming. The same name
    // entered again leaves the disk untouched.
    if (dialog.GetName().compare(current, Qt::CaseInsensitive) != 0 || dialog.GetName() != current) {
        QString reason;
        if (RenameBackupFolder(GetLibraryBackupFolder(), current, dialog.GetName(), &reason))
            name = dialog.GetName();
        else
            ShowLibraryMessage(IDS_BACKUP_NOT_RENAMED, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING, {reason});
    }
    // After a failure name still holds the old folder, so the refilled box returns to it.
    FillBackupFolders(name);
}

void CLibraryTransferDlg::OnDeleteBackup()
{
    const QString name = ChosenBackupFolder();
    if (name.isEmpty())
        return;
    const QString folder = GetLibraryBackupFolder() + u'/' + name;
    // The result is the number of the message to show. 776 is a refusal with nothing but OK; the
    // others are questions, and the folder is deleted on Yes alone.
    const unsigned question = GetBackupFolderDeletion(folder);
    if (question == 776) {
        ShowLibraryMessage(question, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
        return;
    }
    if (ShowLibraryMessage(question, PromptButtons::MB_YESNO | PromptButtons::MB_ICONQUESTION) != PromptButtons::IDYES)
        return;
    QString reason;
    if (!DeleteBackupFolder(folder, &reason))
        ShowLibraryMessage(IDS_BACKUP_NOT_DELETED, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING, {reason});
    // Dropping the choice keeps FillBackupFolders() from taking the deleted folder's name as the
    // one to select again. The blocker keeps this step from loading the lists for no folder.
    const QSignalBlocker blocker(m_backupFolders);
    m_backupFolders->setCurrentIndex(-1);
    FillBackupFolders();
    // The change went unannounced while signals were blocked, so a restore loads the lists of the
    // newly chosen folder by this direct call.
    if (m_operation == LibraryTransferOp::RESTORE)
        OnBackupFolderChanged();
}

void CLibraryTransferDlg::OnBrowseExport()
{
    CFolderDialog dialog(LoadResString(IDS_EXPORT_FOLDER_TITLE), m_exportFolder, this);
    if (dialog.DoModal() != CFolderDialog::IDOK)
        return;
    // The member is the folder the next browsing starts from and the field shows it, so both
    // change together. Cancel leaves both as they were.
    m_exportFolder = dialog.GetFolderPath();
    m_exportEdit->setText(m_exportFolder);
}
