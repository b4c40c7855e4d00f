#include "library/ui/DynamicChecklistsDlg.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <vector>

#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "core/settings/SettingsStore.h"
#include "library/ActiveChecklist.h"
#include "library/DynamicChecklist.h"
#include "library/LibraryCatalog.h"
#include "library/LibraryConfig.h"
#include "library/LibraryCopy.h"
#include "library/LibraryFileCreation.h"
#include "library/LibraryFileCopy.h"
#include "library/LibraryFileEntry.h"
#include "library/LibraryImages.h"
#include "library/LibraryMessages.h"
#include "library/LibraryPaths.h"
#include "library/LibrarySecurity.h"
#include "library/SharedLibrary.h"
#include "library/ui/ChecklistPropertiesDlg.h"
#include "library/ui/ChecklistUnlockDlg.h"
#include "library/ui/CreateChecklistDlg.h"
#include "library/ui/LibraryCopyUi.h"
#include "library/ui/LockChecklistDlg.h"
#include "library/ui/ViewChecklistDlg.h"
#include "platform/profile/Profile.h"
#include "platform/shell/ShellOpen.h"
#include "ui/FolderDialog.h"
#include "ui/ImageListManager.h"
#include "ui/LibraryDialogParts.h"
#include "ui/ListHelpers.h"
#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"
#include "ui/XPMenuButton.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int CHECKLIST_IMAGE_LIST = 10;
constexpr int MANAGE_MENU = 1230;
constexpr int SHARING_MENU = 1233;
constexpr int VISIBLE_ROWS = 12;

constexpr unsigned IDS_CONFIRM_SET_ACTIVE = 402;
constexpr unsigned IDS_CONFIRM_DELETE = 403;
constexpr unsigned IDS_NOT_CREATED = 405;
constexpr unsigned IDS_NOT_RENAMED = 406;
constexpr unsigned IDS_NOT_DELETED = 407;
constexpr unsigned IDS_LOCK = 757;
constexpr unsigned IDS_UNLOCK = 758;
constexpr unsigned IDS_SET_READ_ONLY = 759;
constexpr unsigned IDS_CLEAR_READ_ONLY = 760;
constexpr unsigned IDS_UNLOCK_MISMATCH = 763;
constexpr unsigned IDS_CONFIRM_DELETE_LOCKED = 956;
constexpr unsigned IDS_CONFIRM_DELETE_LOCKED_SEVERAL = 957;
constexpr unsigned IDS_CHECKLIST_FILTER = 958;

enum Column
{
    NAME,
    LAST_MODIFIED,
    DESCRIPTION,
};

enum Command : int
{
    IMPORT = 32985,
    EXPORT = 32986,
    MARK_SHARED = 33027,
};

int RowImage(quintptr flags)
{
    return GetLibraryFileImageFromFlags(quint8(flags));
}

} // namespace

CDynamicChecklistsDlg::CDynamicChecklistsDlg(QWidget *parent)
    : CHelpDialog(IDD, parent)
    , m_libraryFolder(GetLibraryFolder())
    , m_activeFile(GetSettingsStore().GetText(LibrarySettings::ACTIVE_DICTIONARY))
    , m_list(new CLibraryFileListCtrl(this))
    , m_setActive(MakeLibraryDialogButton(this, IDC_SET_ACTIVE, u"&Set Active"_s))
    , m_lock(MakeLibraryDialogButton(this, IDC_LOCK, LoadResString(IDS_LOCK)))
    , m_readOnly(MakeLibraryDialogButton(this, IDC_READ_ONLY, LoadResString(IDS_SET_READ_ONLY)))
    , m_create(MakeLibraryDialogButton(this, IDC_CREATE, u"Create &New..."_s))
    // "l" belongs to Delete and "p" to Properties.
    , m_spelling(MakeLibraryDialogButton(this, IDC_SPELLING, u"Spell&ing..."_s))
    , m_view(MakeLibraryDialogButton(this, IDC_VIEW, u"&View..."_s))
    , m_properties(MakeLibraryDialogButton(this, IDC_PROPERTIES, u"&Properties..."_s))
    , m_delete(MakeLibraryDialogButton(this, IDC_DELETE, u"De&lete"_s))
    , m_explorer(MakeLibraryDialogButton(this, IDC_EXPLORER, u"E&xplorer..."_s))
    , m_help(MakeLibraryDialogButton(this, IDC_HELP, u"&Help"_s))
    , m_sharing(MakeLibraryDialogMenuButton(this, IDC_SHARING, u"Sh&aring..."_s, SHARING_MENU))
    , m_manage(MakeLibraryDialogMenuButton(this, IDC_MANAGE, u"&Manage..."_s, MANAGE_MENU))
    , m_close(MakeLibraryDialogButton(this, IDC_CLOSE, u"&Close"_s))
{
    setWindowTitle(u"Dynamic Checklists"_s);
    setSizeGripEnabled(true);

    SetControlId(m_list, IDC_LIST);
    m_list->setObjectName(u"Checklists"_s);
    m_list->SetTwoLineRows(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->SetShowSelAlways(true);
    m_list->header()->setSectionsClickable(false);
    m_list->header()->setStretchLastSection(true);
    m_list->SetImageList(GetImageListManager().GetImageList(CHECKLIST_IMAGE_LIST), LVSIL_SMALL);
    m_list->InsertColumn(NAME, u"Name"_s);
    m_list->InsertColumn(LAST_MODIFIED, u"Last Modified"_s);
    m_list->InsertColumn(DESCRIPTION, u"Description"_s);
    static_cast<CLibraryFileListCtrl *>(m_list)->onDoubleClick = [this] { OnProperties(); };

    auto *intro = new QLabel(u"The dynamic checklists of your library. New analyses take their pick lists from the "
                             "active dynamic checklist; a read-only or locked checklist cannot be changed."_s,
        this);
    SetControlId(intro, IDC_INTRO);
    intro->setWordWrap(true);
    intro->setTextFormat(Qt::PlainText);

    // Opening the library folder is for those who know to hold Shift.
    m_explorer->hide();
    m_explorer->setEnabled(false);

    auto *layout = new QGridLayout(this);
    layout->addWidget(intro, 0, 0, 1, 2);
    layout->addWidget(m_list, 1, 0);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *button :
        {m_setActive, m_lock, m_readOnly, m_create, m_spelling, m_view, m_properties, m_delete, m_explorer, m_help})
        buttons->addWidget(button);
    buttons->addStretch();
    for (QPushButton *button : std::initializer_list<QPushButton *>{m_sharing, m_manage, m_close})
        buttons->addWidget(button);
    layout->addLayout(buttons, 1, 1);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(1, 1);

    connect(m_setActive, &QPushButton::clicked, this, &CDynamicChecklistsDlg::OnSetActive);
    connect(m_lock, &QPushButton::clicked, this, &CDynamicChecklistsDlg::OnLock);
    connect(m_readOnly, &QPushButton::clicked, this, &CDynamicChecklistsDlg::OnSetReadOnly);
    connect(m_create, &QPushButton::clicked, this, &CDynamicChecklistsDlg::OnCreate);
    connect(m_spelling, &QPushButton::clicked, this, [this] { OnView(true); });
    connect(m_view, &QPushButton::clicked, this, [this] { OnView(false); });
    connect(m_properties, &QPushButton::clicked, this, &CDynamicChecklistsDlg::OnProperties);
    connect(m_delete, &QPushButton::clicked, this, &CDynamicChecklistsDlg::OnDelete);
    connect(m_explorer, &QPushButton::clicked, this, &CDynamicChecklistsDlg::OnExplorer);
    connect(m_close, &QPushButton::clicked, this, &CDynamicChecklistsDlg::OnCancel);
    for (CXPMenuButton *button : {m_sharing, m_manage}) {
        connect(button, &QPushButton::clicked, button, [button] { button->DropMenu(); });
        connect(button, &CXPMenuButton::CommandChosen, this, &CDynamicChecklistsDlg::OnManage);
    }
    // The library's backup and restore, and the shared library's transfers, come with later work: their
    // entries stay in the menus, disabled.
    for (QAction *action : m_manage->findChildren<QAction *>()) {
        const int command = action->data().toInt();
        action->setEnabled(command == 0 || command == IMPORT || command == EXPORT || command == MARK_SHARED);
    }
    m_sharing->setEnabled(IsSharedLibraryEnabled());
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { UpdateButtons(); });
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateButtons(); });
}

void CDynamicChecklistsDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    FillList(true);
    if (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) {
        m_explorer->show();
        m_explorer->setEnabled(true);
    }
    UpdateButtons();
    m_list->setFocus();
}

bool CDynamicChecklistsDlg::FillList(bool selectActive, QString name)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!selectActive && name.isEmpty())
        name = RowName(m_list->GetNextSelectedItem());
    m_list->DeleteAllItems();
    CLibraryCatalog catalog(m_libraryFolder);
    std::vector<CChecklistFileEntry> entries;
    CChecklistFileEntry entry;
    for (int index = -1; catalog.GetNextChecklist(index, entry, index == -1);)
        entries.push_back(entry);
    std::sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });

    bool filled = true;
    int selected = -1;
    for (const CChecklistFileEntry &checklist : entries) {
        const bool active = checklist.fileName.compare(m_activeFile, Qt::CaseInsensitive) == 0;
        const quintptr flags =
            (active ? ROW_ACTIVE : 0) | (checklist.readOnly ? ROW_READ_ONLY : 0) | (checklist.locked ? ROW_LOCKED : 0);
        const int row = m_list->InsertItem(m_list->GetItemCount(), checklist.name, RowImage(flags));
        if (row < 0) {
            filled = false;
            break;
        }
        m_list->SetItemData(row, flags);
        m_list->SetItemText(row, LAST_MODIFIED, checklist.dateText);
        m_list->SetItemText(row, DESCRIPTION, checklist.description);
        if (selected < 0 && (selectActive ? active : checklist.name.compare(name, Qt::CaseInsensitive) == 0))
            selected = row;
    }
    for (const int column : {NAME, LAST_MODIFIED})
        m_list->setColumnWidth(column, ListCtrlContentWidth(*m_list, column, true));
    m_list->setColumnWidth(DESCRIPTION, ListCtrlContentWidth(*m_list, DESCRIPTION, false));
    const int description = std::min(ListCtrlContentWidth(*m_list, DESCRIPTION, true), CharsWidth(m_list, 45));
    const int width = m_list->columnWidth(NAME) + m_list->columnWidth(LAST_MODIFIED) + description
        + 2 * m_list->frameWidth() + m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_list->setMinimumWidth(std::max(m_list->minimumWidth(), width));
    m_list->setMinimumHeight(
        m_list->header()->sizeHint().height() + VISIBLE_ROWS * m_list->fontMetrics().height() * 3 / 2);
    if (selected >= 0)
        SelectRow(selected);
    QApplication::restoreOverrideCursor();
    UpdateButtons();
    return filled;
}

void CDynamicChecklistsDlg::SelectRow(int row)
{
    m_list->clearSelection();
    m_list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list->EnsureVisible(row);
}

int CDynamicChecklistsDlg::FocusedRow() const
{
    const int focused = m_list->GetFocusedItem();
    return focused >= 0 ? focused : m_list->GetNextSelectedItem();
}

QString CDynamicChecklistsDlg::RowName(int row) const
{
    return row < 0 ? QString() : m_list->GetItemText(row, NAME);
}

QString CDynamicChecklistsDlg::RowPath(int row) const
{
    const QString name = RowName(row);
    return name.isEmpty() ? QString() : GetChecklistPath(name, m_libraryFolder);
}

void CDynamicChecklistsDlg::SetRowFlags(int row, quintptr flags)
{
    m_list->SetItemData(row, flags);
    m_list->SetItemImage(row, RowImage(flags));
}

void CDynamicChecklistsDlg::UpdateButtons(int row)
{
    if (row < 0)
        row = FocusedRow();
    const bool hasRow = row >= 0;
    const quintptr flags = hasRow ? m_list->GetItemData(row) : 0;
    m_setReadOnlyMode = !(flags & ROW_READ_ONLY);
    m_lockMode = !(flags & ROW_LOCKED);
    const QString readOnly = LoadResString(m_setReadOnlyMode ? IDS_SET_READ_ONLY : IDS_CLEAR_READ_ONLY);
    const QString lock = LoadResString(m_lockMode ? IDS_LOCK : IDS_UNLOCK);
    if (m_readOnly->text() != readOnly)
        m_readOnly->setText(readOnly);
    if (m_lock->text() != lock)
        m_lock->setText(lock);
    bool anyActive = false;
    bool anyLocked = false;
    const std::vector<int> selected = m_list->GetSelectedRows();
    for (const int k : selected) {
        anyActive = anyActive || (m_list->GetItemData(k) & ROW_ACTIVE);
        anyLocked = anyLocked || (m_list->GetItemData(k) & ROW_LOCKED);
    }
    const bool any = hasRow && !selected.empty();
    m_setActive->setEnabled(any && !(flags & ROW_ACTIVE));
    m_delete->setEnabled(any && !(flags & ROW_ACTIVE) && !anyActive);
    m_lock->setEnabled(any && ((flags & ROW_LOCKED) || !anyLocked));
    m_readOnly->setEnabled(any && !(flags & ROW_LOCKED) && !anyLocked);
    m_view->setEnabled(hasRow);
    m_spelling->setEnabled(hasRow);
    m_properties->setEnabled(hasRow);
}

void CDynamicChecklistsDlg::MarkLibraryChanged()
{
    m_libraryChanged = true;
    GetLibraryCatalog().SetChecklistsStale();
}

void CDynamicChecklistsDlg::WriteActiveFile(const QString &file)
{
    GetSettingsStore().SetValue(LibrarySettings::ACTIVE_DICTIONARY, nullptr, &file);
    m_activeFile = GetSettingsStore().GetText(LibrarySettings::ACTIVE_DICTIONARY);
}

void CDynamicChecklistsDlg::OnSetActive()
{
    if (ShowLibraryMessage(IDS_CONFIRM_SET_ACTIVE, PromptButtons::MB_YESNO | PromptButtons::MB_ICONQUESTION)
        != PromptButtons::IDYES)
        return;
    const int row = FocusedRow();
    if (row < 0 || (m_list->GetItemData(row) & ROW_ACTIVE))
        return;
    GetActiveChecklist().SetReloadPending();
    for (int k = 0; k < m_list->GetItemCount(); ++k) {
        const quintptr flags = m_list->GetItemData(k) & ~ROW_ACTIVE;
        SetRowFlags(k, k == row ? flags | ROW_ACTIVE : flags);
    }
    WriteActiveFile(RowName(row) + u".qvd"_s);
    m_list->setFocus();
    MarkLibraryChanged();
    UpdateButtons();
}

void CDynamicChecklistsDlg::OnDelete()
{
    std::vector<int> rows = m_list->GetSelectedRows();
    if (rows.empty())
        return;
    if (ShowLibraryMessage(IDS_CONFIRM_DELETE, PromptButtons::MB_YESNO | PromptButtons::MB_ICONQUESTION)
        != PromptButtons::IDYES)
        return;
    const auto locked = std::count_if(
        rows.begin(), rows.end(), [this](int row) { return m_list->GetItemData(row) & ROW_LOCKED; });
    if (locked > 0
        && ShowLibraryMessage(rows.size() == 1 ? IDS_CONFIRM_DELETE_LOCKED : IDS_CONFIRM_DELETE_LOCKED_SEVERAL,
               PromptButtons::MB_YESNO | PromptButtons::MB_ICONWARNING)
            != PromptButtons::IDYES)
        return;
    const int focused = FocusedRow();
    std::sort(rows.begin(), rows.end());
    for (const int row : rows) {
        if (m_list->GetItemData(row) & ROW_ACTIVE)
            continue;
        const QString path = RowPath(row);
        if (!path.isEmpty())
            ClearReadOnlyAttribute(path);
        if (path.isEmpty() || !QFile::remove(path)) {
            // The rows of files already deleted stay until the list is refreshed (F5).
            ShowLibraryMessage(IDS_NOT_DELETED, PromptButtons::MB_OK | PromptButtons::MB_ICONERROR);
            return;
        }
        MarkLibraryChanged();
    }
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        m_list->DeleteItem(*it);
    const int next = std::min(focused, m_list->GetItemCount() - 1);
    if (next >= 0)
        SelectRow(next);
    UpdateButtons();
}

void CDynamicChecklistsDlg::OnCreate()
{
    CCreateChecklistDlg dialog(this);
    dialog.m_source = RowName(FocusedRow());
    dialog.m_seed = {true, true, true, true, true};
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!CreateChecklistFile(dialog.m_name, dialog.m_description, dialog.m_source, dialog.m_seed)) {
        ShowLibraryMessage(IDS_NOT_CREATED, PromptButtons::MB_OK | PromptButtons::MB_ICONERROR);
        return;
    }
    if (dialog.m_makeActive) {
        GetActiveChecklist().SetReloadPending();
        WriteActiveFile(dialog.m_name + u".qvd"_s);
    }
    MarkLibraryChanged();
    FillList(false, dialog.m_name);
}

void CDynamicChecklistsDlg::OnProperties()
{
    const int row = FocusedRow();
    const QString path = RowPath(row);
    if (path.isEmpty())
        return;
    const quintptr flags = m_list->GetItemData(row);
    const SLibraryFileSecurity security = ReadLibraryFileSecurity(path);
    CChecklistPropertiesDlg dialog(this);
    dialog.m_folder = m_libraryFolder;
    dialog.m_originalName = RowName(row);
    dialog.m_name = dialog.m_originalName;
    dialog.m_description = m_list->GetItemText(row, DESCRIPTION);
    dialog.m_readOnly = security.readOnly;
    dialog.m_locked = security.locked;
    dialog.m_password = security.password;
    if (dialog.exec() != QDialog::Accepted)
        return;

    if (dialog.m_readOnly != security.readOnly || dialog.m_locked != security.locked
        || dialog.m_password.compare(security.password, Qt::CaseInsensitive) != 0) {
        const QString *password = dialog.m_locked ? &dialog.m_password : nullptr;
        if (WriteLibraryFileSecurity(path, dialog.m_readOnly || dialog.m_locked, password)
            && (flags & ROW_ACTIVE))
            GetActiveChecklist().SetReloadPending();
    }
    QString current = path;
    if (dialog.m_name != dialog.m_originalName) {
        // A change of case alone renames the file too.
        const QString renamed = QFileInfo(path).absolutePath() + u'/' + dialog.m_name + u".qvd"_s;
        if (!IsSafeLibraryFileName(dialog.m_name + u".qvd"_s) || !QFile::rename(path, renamed)) {
            ShowLibraryMessage(IDS_NOT_RENAMED, PromptButtons::MB_OK | PromptButtons::MB_ICONERROR);
            return;
        }
        current = renamed;
        if (flags & ROW_ACTIVE) {
            GetActiveChecklist().SetReloadPending();
            WriteActiveFile(dialog.m_name + u".qvd"_s);
        }
    }
    WriteProfileString(current, u"General"_s, u"Description"_s, dialog.m_description);
    MarkLibraryChanged();
    FillList(false, dialog.m_name);
}

void CDynamicChecklistsDlg::OnLock()
{
    const std::vector<int> rows = m_list->GetSelectedRows();
    if (rows.empty())
        return;
    QString password;
    bool clearReadOnly = false;
    const bool lock = m_lockMode;
    if (lock) {
        CLockChecklistDlg dialog(this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        password = dialog.GetPassword();
    } else {
        std::optional<QString> expected;
        if (rows.size() < 2) {
            QString stored;
            GetLibraryFilePassword(RowPath(rows.front()), stored);
            expected = stored;
        }
        CChecklistUnlockDlg dialog(CChecklistUnlockDlg::IDD, expected, false, true, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        password = dialog.GetPassword();
        clearReadOnly = dialog.GetClearReadOnly();
    }
    int mismatches = 0;
    for (const int row : rows) {
        const QString path = RowPath(row);
        quintptr flags = m_list->GetItemData(row);
        bool written = false;
        if (lock) {
            written = WriteLibraryFileSecurity(path, true, &password);
            flags |= ROW_READ_ONLY | ROW_LOCKED;
        } else {
            QString stored;
            if (rows.size() > 1 && GetLibraryFilePassword(path, stored)
                && stored.compare(password, Qt::CaseInsensitive) != 0) {
                ++mismatches;
                continue;
            }
            const bool readOnly = (flags & ROW_READ_ONLY) && !clearReadOnly;
            written = WriteLibraryFileSecurity(path, readOnly, nullptr);
            flags = (flags & ~(ROW_LOCKED | ROW_READ_ONLY)) | (readOnly ? ROW_READ_ONLY : 0);
        }
        if (!written)
            continue;
        SetRowFlags(row, flags);
        if (flags & ROW_ACTIVE)
            GetActiveChecklist().SetReloadPending();
    }
    if (mismatches > 0)
        ShowLibraryMessage(IDS_UNLOCK_MISMATCH, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
    MarkLibraryChanged();
    UpdateButtons();
}

void CDynamicChecklistsDlg::OnSetReadOnly()
{
    const bool readOnly = m_setReadOnlyMode;
    for (const int row : m_list->GetSelectedRows()) {
        quintptr flags = m_list->GetItemData(row);
        if ((flags & ROW_LOCKED) || !WriteLibraryFileSecurity(RowPath(row), readOnly, nullptr))
            continue;
        flags = readOnly ? flags | ROW_READ_ONLY : flags & ~ROW_READ_ONLY;
        SetRowFlags(row, flags);
        if (flags & ROW_ACTIVE)
            GetActiveChecklist().SetReloadPending();
    }
    MarkLibraryChanged();
    UpdateButtons();
}

void CDynamicChecklistsDlg::OnView(bool spelling)
{
    const int row = FocusedRow();
    const QString path = RowPath(row);
    if (path.isEmpty())
        return;
    CDynamicChecklist checklist;
    checklist.Load(3, path);
    CViewChecklistDlg dialog(checklist,
        RowName(row),
        spelling ? CViewChecklistDlg::SPELLING_AT_ONCE : CViewChecklistDlg::NORMAL,
        this);
    dialog.exec();
    if (dialog.IsChanged()) {
        if (m_list->GetItemData(row) & ROW_ACTIVE)
            GetActiveChecklist().SetReloadPending();
        MarkLibraryChanged();
        FillList(false, QFileInfo(checklist.GetFilePath()).completeBaseName());
    }
}

void CDynamicChecklistsDlg::OnExplorer()
{
    GetShellOpener().Open(m_libraryFolder, [](const QString &) { return true; });
}

void CDynamicChecklistsDlg::OnManage(int command)
{
    if (command == MARK_SHARED)
        OnMarkShared();
    else if (command == IMPORT)
        OnImport();
    else if (command == EXPORT)
        OnExport();
}

void CDynamicChecklistsDlg::OnMarkShared()
{
    CSharedLibrary *library = CreateSharedLibrary();
    library->MarkForUpdate(m_sharedPassword);
    ReleaseSharedLibrary(library);
}

void CDynamicChecklistsDlg::OnImport()
{
    const QStringList files = QFileDialog::getOpenFileNames(
        this, u"Select files for import"_s, QString(), LoadResString(IDS_CHECKLIST_FILTER).section(u'|', 0, 0));
    int imported = 0;
    for (const QString &file : files) {
        const QFileInfo info(file);
        const unsigned result = CopyLibraryItemsWithDialog(info.absolutePath(),
            LibraryLocation::OTHER_FOLDER,
            m_libraryFolder,
            LibraryLocation::LIBRARY,
            {info.completeBaseName()},
            {},
            LibraryCopyOptions::NO_PROGRESS,
            nullptr);
        if ((result & LibraryCopyResult::FINISHED) && LibraryCopyResult::Copied(result) > 0)
            ++imported;
    }
    if (imported > 0) {
        MarkLibraryChanged();
        FillList(false);
    }
}

void CDynamicChecklistsDlg::OnExport()
{
    QStringList names;
    for (const int row : m_list->GetSelectedRows())
        names.append(RowName(row));
    if (names.isEmpty())
        return;
    const QString folder = QFileDialog::getExistingDirectory(this, u"Export Dynamic Checklists"_s);
    if (folder.isEmpty())
        return;
    CopyLibraryItemsWithDialog(m_libraryFolder,
        LibraryLocation::LIBRARY,
        folder,
        LibraryLocation::OTHER_FOLDER,
        names,
        {},
        0,
        this);
}

void CDynamicChecklistsDlg::accept()
{
    OnProperties();
}

void CDynamicChecklistsDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
        FillList(false);
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && !qobject_cast<QPushButton *>(focusWidget())) {
        accept();
        return;
    }
    CHelpDialog::keyPressEvent(event);
}
