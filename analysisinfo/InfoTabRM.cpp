/*
 * Shows an analysis's active risk scoring system above a library of stored ones, and lets the user
 * activate, revert, lock, edit, save or delete them. Changes to the active system are made on
 * m_working, which OnInitDialog starts from the document's system, and the active row is redrawn
 * from it. Save and Delete act on files of the library folder at once, whatever becomes of the
 * working copy. A save rebuilds the library list from the folder, while a deletion only takes out
 * its row.
 */
#include "analysisinfo/InfoTabRM.h"

#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

#include "analysisinfo/InfoTabSheet.h"
#include "analysisinfo/SaveRiskSystemAsDlg.h"
#include "analysisinfo/SavingRiskSystemDlg.h"
#include "analysisinfo/StringIds.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "core/settings/SettingsStore.h"
#include "library/LibraryCatalog.h"
#include "library/LibraryFileEntry.h"
#include "library/LibraryImages.h"
#include "library/LibraryPassword.h"
#include "library/LibraryPaths.h"
#include "riskscoring/FileTime.h"
#include "riskscoring/ui/PasswordUnlockDlg.h"
#include "riskscoring/ui/RSSLockDlg.h"
#include "riskscoring/ui/RiskModelConvertDlg.h"
#include "riskscoring/ui/RiskModelEditor.h"
#include "riskscoring/ui/RiskScoringUiStrings.h"
#include "ui/ImageListManager.h"
#include "ui/KeepSelListCtrl.h"
#include "ui/ListHelpers.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_DEFAULT_RISK_MODEL = 104;
constexpr int LIBRARY_IMAGE_LIST = 11;
constexpr int INFO_DIMENSIONS = 2;
constexpr int INFO_DESCRIPTION = 3;
// Item data that marks the default system's row; the other rows hold 0. Deletion is refused for a
// marked row.
constexpr quintptr DEFAULT_SYSTEM = 1;

enum Column
{
    NAME,
    FACTOR_LEVELS,
    LAST_MODIFIED,
    DESCRIPTION,
};

// A template because the two lists are of different classes. Both get the same columns in the
// order of Column, so one set of column numbers serves either list.
template <typename List>
List *MakeSystemList(QWidget *parent, int id)
{
    auto *list = new List(parent);
    SetControlId(list, id);
    list->SetTwoLineRows(false);
    list->InsertColumn(NAME, u"Name"_s);
    list->InsertColumn(FACTOR_LEVELS, u"Factor Levels"_s);
    list->InsertColumn(LAST_MODIFIED, u"Last Modified"_s);
    list->InsertColumn(DESCRIPTION, u"Description"_s);
    list->SetImageList(GetImageListManager().GetImageList(LIBRARY_IMAGE_LIST), LVSIL_SMALL);
    return list;
}

// Name and date fitted to their contents, the other two to their headers. The list asks for room for
// the first three columns and the start of the description, so that the page opens wide enough to read them.
void FitColumns(CListCtrlOD &list)
{
    for (const int column : {NAME, FACTOR_LEVELS, LAST_MODIFIED, DESCRIPTION})
        list.setColumnWidth(column, ListCtrlContentWidth(list, column, column == NAME || column == LAST_MODIFIED));
    // The description is given twice its header's width. With columns of 200, 90 and 120, a header
    // of 80, a frame of 1 and a scroll bar of 16, wanted is 200 + 90 + 120 + 160 + 2 + 16 = 588.
    const int description = ListCtrlContentWidth(list, DESCRIPTION, false);
    const int wanted = list.columnWidth(NAME) + list.columnWidth(FACTOR_LEVELS) + list.columnWidth(LAST_MODIFIED)
        + 2 * description + 2 * list.frameWidth() + list.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The minimum only grows: a later fit to shorter names or a smaller font does not lower it.
    list.setMinimumWidth(std::max(list.minimumWidth(), wanted));
}

QPushButton *MakeButton(QWidget *parent, int id, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    SetControlId(button, id);
    return button;
}

} // namespace

// The default system's file name is read from the settings once, so each fill of the library
// compares against the same value. The lists stay empty until OnInitDialog.
CInfoTabRM::CInfoTabRM(const CRiskModel &documentSystem, const QString &libraryFolder, QWidget *parent)
    : CInfoTabPage(IDD, u"Risk Scoring System"_s, parent)
    , m_documentSystem(documentSystem)
    , m_libraryFolder(libraryFolder)
    , m_defaultFile(GetSettingsStore().GetText(SETTING_DEFAULT_RISK_MODEL))
    , m_active(MakeSystemList<CListCtrlEx>(this, IDC_ACTIVE_LIST))
    , m_library(MakeSystemList<CKeepSelListCtrl>(this, IDC_LIBRARY_LIST))
    , m_revert(MakeButton(this, IDC_REVERT, u"Rever&t"_s))
    , m_lock(MakeButton(this, IDC_LOCK, LoadResString(IDS_LOCK)))
    , m_readOnly(MakeButton(this, IDC_READ_ONLY, LoadResString(IDS_SET_READ_ONLY)))
    , m_edit(MakeButton(this, IDC_EDIT, u"&Edit..."_s))
    , m_save(MakeButton(this, IDC_SAVE, u"Sa&ve >>"_s))
    , m_setActive(MakeButton(this, IDC_SET_ACTIVE, u"<< &Set Active"_s))
    , m_delete(MakeButton(this, IDC_DELETE, u"De&lete"_s))
{
    // The active list shows one row and never a selection.
    m_active->setSelectionMode(QAbstractItemView::NoSelection);
    m_active->setFocusPolicy(Qt::NoFocus);
    // The header plus two text heights leaves room for one row with its padding; the rest of the
    // page goes to the library list.
    m_active->setFixedHeight(m_active->header()->sizeHint().height() + m_active->fontMetrics().height() * 2);
    m_library->setSelectionMode(QAbstractItemView::SingleSelection);

    auto *layout = new QVBoxLayout(this);
    auto *activeLabel = new QLabel(u"Active Risk Scoring System:"_s, this);
    layout->addWidget(activeLabel);
    layout->addWidget(m_active);
    auto *activeButtons = new QHBoxLayout;
    for (QPushButton *button : {m_revert, m_lock, m_readOnly, m_edit, m_save})
        activeButtons->addWidget(button);
    activeButtons->addStretch();
    layout->addLayout(activeButtons);
    auto *libraryLabel = new QLabel(u"Risk Scoring System Library:"_s, this);
    layout->addWidget(libraryLabel);
    layout->addWidget(m_library, 1);
    auto *libraryButtons = new QHBoxLayout;
    libraryButtons->addWidget(m_setActive);
    libraryButtons->addWidget(m_delete);
    libraryButtons->addStretch();
    layout->addLayout(libraryButtons);
    // The library list is created with the active one, but its place is below the active row's buttons.
    QWidget *previous = m_revert;
    // setTabOrder links just one pair, so the chain is built from front to back, each control
    // after the one before it.
    for (QWidget *next :
        std::initializer_list<QWidget *>{m_lock, m_readOnly, m_edit, m_save, m_library, m_setActive, m_delete}) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    }

    // Revert stays off until a system has been activated, and Delete until a row that may be
    // deleted is selected.
    m_revert->setEnabled(false);
    m_delete->setEnabled(false);

    connect(m_setActive, &QPushButton::clicked, this, &CInfoTabRM::OnSetActiveSystem);
    connect(m_revert, &QPushButton::clicked, this, &CInfoTabRM::OnRevert);
    connect(m_lock, &QPushButton::clicked, this, &CInfoTabRM::OnLock);
    connect(m_readOnly, &QPushButton::clicked, this, &CInfoTabRM::OnReadOnly);
    connect(m_edit, &QPushButton::clicked, this, &CInfoTabRM::OnEdit);
    connect(m_save, &QPushButton::clicked, this, &CInfoTabRM::OnSave);
    connect(m_delete, &QPushButton::clicked, this, &CInfoTabRM::OnDelete);
    // The current row and the selection can change in separate steps, so the button is set again
    // after either one.
    connect(m_library->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { UpdateDeleteButton(); });
    connect(
        m_library->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateDeleteButton(); });
}

void CInfoTabRM::OnInitDialog()
{
    CInfoTabPage::OnInitDialog();
    FillLibraryList(true);
    // The working copy has to be started before FillActiveList and UpdateLockButtons read it.
    m_working.Start(m_documentSystem);
    FillActiveList();
    if (auto *sheet = dynamic_cast<CInfoTabSheet *>(GetSheet()))
        sheet->AddHelpButton();
    UpdateLockButtons();
}

int CInfoTabRM::ActiveImage() const
{
    const CRiskModel &copy = m_working.Get();
    // The active row is never marked as the default. Its read-only and locked marks come from the
    // working copy, so the image has to be set again after either changes, as OnLock and
    // OnReadOnly do.
    return GetLibraryItemImage(false, true, copy.IsReadOnly(), copy.IsLocked());
}

void CInfoTabRM::FillActiveList()
{
    const CRiskModel &copy = m_working.Get();
    m_active->DeleteAllItems();
    const int row = m_active->InsertItem(0, copy.GetName(), ActiveImage());
    QString text;
    copy.GetInfo(INFO_DIMENSIONS, 0, 0, 0, &text);
    m_active->SetItemText(row, FACTOR_LEVELS, text);
    m_active->SetItemText(row, LAST_MODIFIED, FormatFileTimeText(copy.GetLastModified()));
    // Cleared so that the factor levels cannot show up as the description if GetInfo leaves the
    // text as it was.
    text.clear();
    copy.GetInfo(INFO_DESCRIPTION, 0, 0, 0, &text);
    m_active->SetItemText(row, DESCRIPTION, text);
    FitColumns(*m_active);
}

// With selectDefault the default system's row is selected and name is not used. Otherwise the row
// called name is selected, and an empty name stands for the one selected now.
void CInfoTabRM::FillLibraryList(bool selectDefault, QString name)
{
    // Has to be read before DeleteAllItems takes the selection away.
    if (!selectDefault && name.isEmpty())
        name = SelectedLibraryName();
    m_library->DeleteAllItems();
    CLibraryCatalog catalog(m_libraryFolder);
    CRiskSystemFileEntry entry;
    int selected = -1;
    // The loop has no step of its own and leaves it to GetNextRiskSystem to move index on. The
    // last argument is true on the first pass, while index is still -1.
    for (int index = -1; catalog.GetNextRiskSystem(index, entry, index == -1);) {
        // Compared without regard to case, so a setting that differs from the file's name only in
        // case still finds the default.
        const bool isDefault = entry.fileName.compare(m_defaultFile, Qt::CaseInsensitive) == 0;
        const int row = m_library->InsertItem(
            m_library->GetItemCount(), entry.name, GetLibraryItemImage(isDefault, false, entry.readOnly, entry.locked));
        if (row < 0)
            break;
        m_library->SetItemData(row, isDefault ? DEFAULT_SYSTEM : 0);
        m_library->SetItemText(row, FACTOR_LEVELS, entry.dimensions);
        m_library->SetItemText(row, LAST_MODIFIED, entry.dateText);
        m_library->SetItemText(row, DESCRIPTION, entry.description);
        // If two rows match, the later one wins. If none does, nothing is selected and Delete
        // stays off.
        if (selectDefault ? isDefault : entry.name.compare(name, Qt::CaseInsensitive) == 0)
            selected = row;
    }
    FitColumns(*m_library);
    if (selected >= 0) {
        m_library->SetItemState(selected, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_library->EnsureVisible(selected);
    }
    FitLibraryDescriptions();
    UpdateDeleteButton();
}

// Widens the description to its texts. It has to run after FitColumns, which sets that column to
// its header's width, and it leaves the list's minimum width alone, so a long description scrolls
// and does not stretch the page.
void CInfoTabRM::FitLibraryDescriptions()
{
    m_library->setColumnWidth(DESCRIPTION, ListCtrlContentWidth(*m_library, DESCRIPTION, true));
}

void CInfoTabRM::changeEvent(QEvent *event)
{
    CInfoTabPage::changeEvent(event);
    // The widths were measured in the font of the moment.
    if (event->type() == QEvent::FontChange && IsInitialized()) {
        // Font changes before initialization are passed over, since OnInitDialog measures the
        // columns anyway.
        FitColumns(*m_active);
        FitColumns(*m_library);
        FitLibraryDescriptions();
    }
}

QString CInfoTabRM::SelectedLibraryName() const
{
    const int row = m_library->GetNextSelectedItem();
    // An empty name stands for no selection, which OnSetActiveSystem tests for.
    return row < 0 ? QString() : m_library->GetItemText(row, NAME);
}

void CInfoTabRM::UpdateDeleteButton()
{
    const int row = m_library->GetNextSelectedItem();
    m_delete->setEnabled(row >= 0 && m_library->GetItemData(row) != DEFAULT_SYSTEM);
}

void CInfoTabRM::UpdateLockButtons()
{
    const SRiskSystemLockButtons buttons = m_working.GetLockButtons();
    const QString readOnly = LoadResString(buttons.readOnlyCaption);
    const QString lock = LoadResString(buttons.lockCaption);
    // A caption that differs from the new one only in case is left as it is.
    if (m_readOnly->text().compare(readOnly, Qt::CaseInsensitive) != 0)
        m_readOnly->setText(readOnly);
    if (m_lock->text().compare(lock, Qt::CaseInsensitive) != 0)
        m_lock->setText(lock);
    m_readOnly->setEnabled(buttons.readOnlyEnabled);
}

// Message 0 means that the working copy may be changed. Otherwise the user is told why not and the
// result is false, so a caller only has to stop.
bool CInfoTabRM::CheckNotProtected() const
{
    const unsigned message = ProtectedRiskSystemMessage(m_working.Get());
    if (message == 0)
        return true;
    PromptTitledMessage(
        IDS_RSS_PROTECTED_CAPTION, message, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
    return false;
}

// The protection check, the question, the loading and the conversion all come before Activate.
// Leaving at one of them keeps the working copy as it was.
void CInfoTabRM::OnSetActiveSystem()
{
    const QString name = SelectedLibraryName();
    if (name.isEmpty() || !CheckNotProtected())
        return;
    if (PromptMessage(IDS_CHANGE_ACTIVE_RISK_SYSTEM, PromptButtons::MB_YESNO | PromptButtons::MB_ICONQUESTION)
        != PromptButtons::IDYES)
        return;
    CRiskModel loaded;
    if (!LoadRiskSystemToActivate(m_libraryFolder, name, loaded))
        return;
    // The conversion is always chosen against the analysis's system as it was when the sheet opened.
    CRiskModel existing;
    // The dialog works with a copy, which keeps it away from the document's own system.
    existing.Copy(m_documentSystem);
    QList<quint32> mapping;
    CRiskModelConvertDlg convert(this);
    // A result other than 1 counts as cancelled. The mapping goes to Activate together with the
    // system it was made for.
    if (convert.Run(existing, loaded, mapping) != 1)
        return;
    m_working.Activate(loaded, mapping);
    FillActiveList();
    m_revert->setEnabled(m_working.CanRevert());
    UpdateLockButtons();
}

void CInfoTabRM::OnRevert()
{
    if (PromptMessage(IDS_REVERT_RISK_SYSTEM, PromptButtons::MB_YESNO | PromptButtons::MB_ICONQUESTION)
        != PromptButtons::IDYES)
        return;
    m_working.Revert();
    FillActiveList();
    UpdateLockButtons();
    // Asked again after the revert, so the button follows what the working copy can still go back
    // to.
    m_revert->setEnabled(m_working.CanRevert());
}

void CInfoTabRM::OnLock()
{
    CRiskModel &copy = m_working.Get();
    // One button serves both ways. The same GetLockButtons answer supplies its caption and the
    // direction taken here, so the two agree.
    if (m_working.GetLockButtons().nextLocks) {
        CRSSLockDlg dialog(this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        LockRiskSystem(copy, dialog.GetPassword());
    } else {
        // The dialog is given the stored password in decoded form, and the system is unlocked only
        // after the dialog was accepted. Whether the read-only mark goes too is the user's choice
        // there.
        CPasswordUnlockDlg dialog(
            CPasswordUnlockDlg::IDD_UNLOCK, DecodeLibraryPassword(copy.GetStoredPassword()), true, true, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        UnlockRiskSystem(copy, dialog.GetClearReadOnly());
    }
    // Row 0 is the list's only row, and just its picture is set again; the texts stay as they are.
    m_active->SetItemImage(0, ActiveImage());
    UpdateLockButtons();
}

void CInfoTabRM::OnReadOnly()
{
    m_working.ToggleReadOnly();
    m_active->SetItemImage(0, ActiveImage());
    UpdateLockButtons();
}

void CInfoTabRM::OnEdit()
{
    if (!CheckNotProtected())
        return;
    // The editor works on the working copy itself: what it saves reaches the analysis on OK.
    if (RiskModelEditor::EditAnalysisSystem(this, m_working.Get()) == RiskModelEditor::RESULT_SAVED)
        FillActiveList();
}

void CInfoTabRM::OnSave()
{
    QString name = m_working.Get().GetName();
    const SRiskSystemSaveTarget target = RiskSystemSaveTarget(m_libraryFolder, name);
    QString path = target.path;
    // There are three ways on: ask for a name, ask whether to overwrite, or write straight to
    // target.path.
    bool askName = target.step == SRiskSystemSaveTarget::Step::AskName;
    if (target.step == SRiskSystemSaveTarget::Step::AskOverwrite) {
        CSavingRiskSystemDlg ask(name, this);
        const int answer = ask.exec();
        // Save As goes on to the name dialog and Overwrite keeps target.path. Another answer, such
        // as closing the dialog, ends the save with nothing written.
        if (answer == CSavingRiskSystemDlg::IDC_SAVE_AS)
            askName = true;
        else if (answer != CSavingRiskSystemDlg::IDC_OVERWRITE)
            return;
    }
    if (askName) {
        // A name that cannot name a file is not offered as it stands.
        CSaveRiskSystemAsDlg dialog(
            m_libraryFolder, target.step == SRiskSystemSaveTarget::Step::AskName ? QString() : name, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        // Name and path are replaced together, so the row selected after the refill is that of the
        // file just written.
        name = dialog.GetName();
        path = dialog.GetPath();
    }
    // If the copy could not be saved, the library list and its selection stay as they were.
    if (!SaveRiskSystemCopy(m_working.Get(), path))
        return;
    FillLibraryList(false, name);
}

void CInfoTabRM::OnDelete()
{
    const int row = m_library->GetNextSelectedItem();
    // Repeats the test of UpdateDeleteButton, so the default system is kept even if the button's
    // state lags behind.
    if (row < 0 || m_library->GetItemData(row) == DEFAULT_SYSTEM)
        return;
    if (PromptMessage(IDS_DELETE_RISK_SYSTEM, PromptButtons::MB_YESNO | PromptButtons::MB_ICONQUESTION)
        != PromptButtons::IDYES)
        return;
    // The rows keep no path, so the file is looked up by the name shown. An empty path is reported
    // like a failed removal, and the row stays listed.
    const QString path = GetRiskSystemPath(m_library->GetItemText(row, NAME), m_libraryFolder);
    if (path.isEmpty() || !QFile::remove(path)) {
        PromptMessage(IDS_RISK_SYSTEM_NOT_DELETED, PromptButtons::MB_OK | PromptButtons::MB_ICONERROR);
        return;
    }
    m_library->DeleteItem(row);
    // The row that moves up takes the selection, or else the new last row. Deleting row 4 of five
    // gives min(4, 3) = 3, deleting row 1 gives 1, and deleting the only row gives -1, which
    // selects nothing.
    const int next = std::min(row, m_library->GetItemCount() - 1);
    if (next >= 0)
        m_library->SetItemState(next, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    UpdateDeleteButton();
}
