/*
 * Lists a document's attachments as icons, a list or details, and opens, saves, removes or adds
 * them. Both views read one model and share the list view's selection model, so the current row
 * survives a change of view. A command turns that row into an attachment index before it acts on
 * the document; after an addition or removal the model is refilled, a row is selected and the
 * buttons are updated. Files from the file dialog and from a drop both go through AddCopies and
 * then ReportNotAdded, while a form takes a path of its own.
 */
#include "analysisinfo/InfoTabAttachments.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeView>

#include "analysisinfo/AttachmentList.h"
#include "analysisinfo/AttachmentsModel.h"
#include "analysisinfo/FileNameDlg.h"
#include "analysisinfo/FormAttachment.h"
#include "analysisinfo/InfoTabSheet.h"
#include "analysisinfo/StringIds.h"
#include "analysisinfo/WizardStringIds.h"
#include "core/document/QuillestraDoc.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "platform/profile/RegularFile.h"
#include "ui/HelpServices.h"
#include "ui/UiHelpers.h"
#include "ui/AnyFileDialog.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Why path could not be attached, as the user can act on it: a file gone or no regular file, else
// a copy that failed (no room or no access in the temporary folder).
QString NotAddedReason(const QString &path)
{
    // Links are followed, so a link to a folder is judged by the folder it points to. An empty
    // answer lets the existence test below decide between a missing file and a failed copy.
    if (const QString kind = NotRegularFileReason(path, FileLinks::Follow); !kind.isEmpty())
        return kind;
    return LoadResString(QFileInfo::exists(path) ? IDS_ATTACHMENT_NOT_COPIED : IDS_ATTACHMENT_GONE);
}

// Keeps the URLs that name local files, in their order, so a web address in a mixed drop is left
// out. Null data or data without URLs gives an empty list, which both drag handlers take as
// nothing to attach.
QStringList LocalFilesOf(const QMimeData *data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    return paths;
}

} // namespace

CInfoTabAttachments::CInfoTabAttachments(CQuillestraDoc *document, bool hidePhotos, QWidget *parent)
    : CInfoTabPage(IDD, u"Attachments"_s, parent)
    , m_document(document)
    , m_hidePhotos(hidePhotos)
    , m_model(new CAttachmentsModel(this))
    , m_viewCombo(new QComboBox(this))
    , m_views(new QStackedWidget(this))
    , m_listView(new QListView(m_views))
    , m_detailsView(new QTreeView(m_views))
    , m_remove(new QPushButton(u"&Remove..."_s, this))
    , m_save(new QPushButton(u"&Save..."_s, this))
    , m_open(new QPushButton(u"O&pen"_s, this))
    , m_addFiles(new QPushButton(u"&Add File(s)..."_s, this))
    , m_addFromForm(new QPushButton(u"Add From &Form..."_s, this))
{
    SetControlId(m_viewCombo, IDC_VIEW);
    SetControlId(m_views, IDC_LIST);
    SetControlId(m_remove, IDC_REMOVE);
    SetControlId(m_save, IDC_SAVE);
    SetControlId(m_open, IDC_OPEN);
    SetControlId(m_addFiles, IDC_ADD_FILES);
    SetControlId(m_addFromForm, IDC_ADD_FROM_FORM);
    // A push button in a dialog is auto-default, so Enter would press the focused one, Remove
    // included. With that off, Enter stays with the sheet's own default button.
    for (QPushButton *button : {m_remove, m_save, m_open, m_addFiles, m_addFromForm})
        button->setAutoDefault(false);
    // Attaching a new document made from a form needs the word-processor link, which is not there yet.
    m_viewCombo->addItems({u"Icons"_s, u"List"_s, u"Details"_s});

    // The three views show one model and share one selection.
    m_listView->setModel(m_model);
    m_detailsView->setModel(m_model);
    // The sharing has to come after setModel on both views, since setModel gives a view a new
    // selection model of its own. It also lets the selection signals below be connected once for
    // both views.
    m_detailsView->setSelectionModel(m_listView->selectionModel());
    m_listView->setUniformItemSizes(true);
    m_listView->setResizeMode(QListView::Adjust);
    m_detailsView->setRootIsDecorated(false);
    m_detailsView->setUniformRowHeights(true);
    m_detailsView->setAllColumnsShowFocus(true);
    m_detailsView->header()->setStretchLastSection(true);
    m_detailsView->setColumnWidth(CAttachmentsModel::NAME, 200);
    m_detailsView->setColumnWidth(CAttachmentsModel::SIZE, 70);
    for (QAbstractItemView *view :
        {static_cast<QAbstractItemView *>(m_listView), static_cast<QAbstractItemView *>(m_detailsView)}) {
        // With single selection the current index is enough to find the chosen attachment, which
        // is how GetSelectedAttachment reads it.
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        // A double click runs OnOpen, so it must not start editing the name as well.
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        connect(view, &QAbstractItemView::doubleClicked, this, &CInfoTabAttachments::OnOpen);
    }
    m_views->addWidget(m_listView);
    m_views->addWidget(m_detailsView);

    auto *group = new QGroupBox(u"File Attachments"_s, this);
    auto *grid = new QGridLayout(group);
    auto *viewLabel = new QLabel(u"Vie&w:"_s, group);
    viewLabel->setBuddy(m_viewCombo);
    auto *viewRow = new QHBoxLayout;
    viewRow->addWidget(viewLabel);
    viewRow->addWidget(m_viewCombo);
    viewRow->addStretch(1);
    grid->addLayout(viewRow, 0, 0, 1, 2);
    // The views span rows 1 to 6 beside the buttons. Row 4 holds no button and takes the spare
    // height, which keeps Remove, Save and Open at the top and the two Add buttons at the bottom.
    grid->addWidget(m_views, 1, 0, 6, 1);
    grid->addWidget(m_remove, 1, 1);
    grid->addWidget(m_save, 2, 1);
    grid->addWidget(m_open, 3, 1);
    grid->setRowStretch(4, 1);
    grid->addWidget(m_addFiles, 5, 1);
    grid->addWidget(m_addFromForm, 6, 1);
    grid->setColumnStretch(0, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);

    // Connected after the items went in: the first item added to an empty combo becomes current,
    // and that signal would run SetView during construction.
    connect(m_viewCombo, &QComboBox::currentIndexChanged, this, &CInfoTabAttachments::SetView);
    // A mouse press moves the current row before it selects it: the buttons follow both steps.
    connect(m_listView->selectionModel(),
        &QItemSelectionModel::currentRowChanged,
        this,
        &CInfoTabAttachments::UpdateButtons);
    connect(m_listView->selectionModel(),
        &QItemSelectionModel::selectionChanged,
        this,
        &CInfoTabAttachments::UpdateButtons);
    connect(m_remove, &QPushButton::clicked, this, &CInfoTabAttachments::OnRemove);
    connect(m_save, &QPushButton::clicked, this, &CInfoTabAttachments::OnSave);
    connect(m_open, &QPushButton::clicked, this, &CInfoTabAttachments::OnOpen);
    connect(m_addFiles, &QPushButton::clicked, this, &CInfoTabAttachments::OnAddFiles);
    connect(m_addFromForm, &QPushButton::clicked, this, &CInfoTabAttachments::OnAddFromForm);
}

void CInfoTabAttachments::OnInitDialog()
{
    CInfoTabPage::OnInitDialog();
    m_viewCombo->setCurrentIndex(DETAILS);
    // The combo signals only when its index changes. The direct call brings up the details view
    // even if DETAILS was already current.
    SetView(DETAILS);
    // No attachment has index -1, so this selects the first row, or nothing in an empty list.
    Refill(-1);
    // Qt sends the page no drag or drop events until this is on.
    setAcceptDrops(true);
    if (auto *sheet = dynamic_cast<CInfoTabSheet *>(GetSheet()))
        sheet->AddHelpButton();
    // Put off until control returns to the event loop, so that it comes after the rest of the
    // dialog's set-up. With the page as context the call is dropped if the page is destroyed
    // first.
    QTimer::singleShot(0, this, [this] { GetCurrentView()->setFocus(); });
}

QItemSelectionModel *CInfoTabAttachments::GetSelectionModel() const
{
    return m_listView->selectionModel();
}

QAbstractItemView *CInfoTabAttachments::GetCurrentView() const
{
    return m_views->currentWidget() == m_detailsView ? static_cast<QAbstractItemView *>(m_detailsView)
                                                     : static_cast<QAbstractItemView *>(m_listView);
}

// The current row counts only when it is selected too, because the two can differ for a moment or
// after a deselection. The model then maps the row, as a row number need not be the attachment's
// index in the document.
int CInfoTabAttachments::GetSelectedAttachment() const
{
    const QModelIndex current = GetSelectionModel()->currentIndex();
    if (!current.isValid() || !GetSelectionModel()->isRowSelected(current.row()))
        return -1;
    return m_model->AttachmentAt(current.row());
}

void CInfoTabAttachments::SelectRow(int row)
{
    const QModelIndex index = m_model->index(row, 0);
    // A row outside the model, such as row 0 of an empty list, clears both the current row and the
    // selection.
    if (!index.isValid()) {
        GetSelectionModel()->clear();
        return;
    }
    // Sets the current row and the selection in one step, because GetSelectedAttachment asks for
    // both. Only the visible view scrolls; the other one catches up in SetView.
    GetSelectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    GetCurrentView()->scrollTo(index);
}

void CInfoTabAttachments::Refill(int attachmentIndex, int fallbackRow)
{
    // Row numbers can shift here, so callers that want to keep an attachment selected pass its
    // document index and not the row it had before.
    m_model->Refill(m_document, m_hidePhotos);
    const int row = m_model->RowOfAttachment(attachmentIndex);
    SelectRow(row >= 0 ? row : std::max(fallbackRow, 0));
    // Called outright, since the selection model need not signal when the refilled list ends up
    // empty.
    UpdateButtons();
}

void CInfoTabAttachments::RefillSelectingLast()
{
    // The newest attachment is taken to be the last: with 3 in the document, index 2 is selected.
    // With no document or no attachments the index is -1 and Refill falls back to row 0.
    Refill(m_document ? m_document->GetAttachmentCount() - 1 : -1);
}

// The combo's index arrives here unchanged, so the order of its items has to match the View enum.
void CInfoTabAttachments::SetView(int view)
{
    if (view == DETAILS) {
        m_views->setCurrentWidget(m_detailsView);
    } else {
        m_listView->setViewMode(view == ICONS ? QListView::IconMode : QListView::ListMode);
        m_listView->setFlow(view == ICONS ? QListView::LeftToRight : QListView::TopToBottom);
        m_listView->setWrapping(true);
        m_listView->setIconSize(view == ICONS ? QSize(32, 32) : QSize(16, 16));
        // An empty size turns the grid off, so the 96 by 64 cells of the icons do not spread out
        // the list.
        m_listView->setGridSize(view == ICONS ? QSize(96, 64) : QSize());
        m_views->setCurrentWidget(m_listView);
    }
    // The row chosen in the view just left may lie out of sight in this one.
    const QModelIndex current = GetSelectionModel()->currentIndex();
    if (current.isValid())
        GetCurrentView()->scrollTo(current);
}

void CInfoTabAttachments::UpdateButtons()
{
    const bool selected = GetSelectedAttachment() >= 0;
    m_open->setEnabled(selected);
    m_save->setEnabled(selected);
    m_remove->setEnabled(selected);
    // Adding files needs a document but no selected row.
    m_addFiles->setEnabled(m_document != nullptr);
}

void CInfoTabAttachments::OnOpen()
{
    const int index = GetSelectedAttachment();
    if (index < 0 || !m_document)
        return;
    // An empty path leads to the same question as a copy that the shell cannot open.
    const QString copy = m_document->GetAttachmentTempPath(index);
    if (!copy.isEmpty() && GetHelpServices().OpenWithShell(copy))
        return;
    // Nothing here can open it: offer to put a copy where the user can open it by hand.
    if (PromptMessage(IDS_NO_ASSOCIATED_APPLICATION, PromptButtons::MB_YESNO | PromptButtons::MB_ICONQUESTION)
        == PromptButtons::IDYES)
        m_document->SaveAttachmentAs(index);
}

void CInfoTabAttachments::OnRemove()
{
    const int index = GetSelectedAttachment();
    if (index < 0 || !m_document)
        return;
    if (PromptMessage(IDS_REMOVE_ATTACHMENT, PromptButtons::MB_YESNO | PromptButtons::MB_ICONQUESTION)
        != PromptButtons::IDYES)
        return;
    // The row is read before the removal, because the refill below would lose it. Refill is not
    // used here, as it finds its row by attachment index and that attachment is gone; what counts
    // is the old position in the shorter list.
    const int row = GetSelectionModel()->currentIndex().row();
    m_document->RemoveAttachment(index);
    m_model->Refill(m_document, m_hidePhotos);
    SelectRow(RowAfterRemoval(row, m_model->rowCount()));
    UpdateButtons();
}

void CInfoTabAttachments::OnSave()
{
    const int index = GetSelectedAttachment();
    if (index >= 0 && m_document)
        m_document->SaveAttachmentAs(index);
}

void CInfoTabAttachments::OnAddFiles()
{
    const QStringList paths =
        GetOpenFilesOfAnyName(this, LoadResString(IDS_ADD_FILE_ATTACHMENT));
    if (paths.isEmpty())
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QStringList failed = AddCopies(paths);
    // Override cursors stack, so the one set above needs its own restore. It comes before the
    // report, so that the message does not appear under a wait cursor.
    QGuiApplication::restoreOverrideCursor();
    ReportNotAdded(failed);
}

void CInfoTabAttachments::OnAddFromForm()
{
    if (!m_document)
        return;
    const QString form = QFileDialog::getOpenFileName(this,
        LoadResString(IDS_ADD_FROM_FORMS),
        GetFormsFolder(),
        u"Word Documents (*.doc);;Document Templates (*.dot)"_s);
    if (form.isEmpty())
        return;
    // Both dialogs can be cancelled before the document is touched. The name left in the field
    // goes through CompleteFormDocumentName before it is used.
    CFileNameDlg names(ProposedFormDocumentName(form), this);
    if (names.exec() != QDialog::Accepted)
        return;
    // What the user had selected stays selected when nothing was attached.
    if (AttachFromForm(*m_document, form, CompleteFormDocumentName(names.m_name), false, false))
        RefillSelectingLast();
    else
        Refill(GetSelectedAttachment());
    UpdateButtons();
}

QStringList CInfoTabAttachments::AddCopies(const QStringList &paths)
{
    QStringList failed;
    if (!m_document)
        return failed;
    // Kept as a document index and read before the additions, so that it can be selected again
    // after the refill.
    const int selected = GetSelectedAttachment();
    for (const QString &path : paths) {
        // A failure does not stop the rest. Of three files with a bad second one, two are
        // attached, failed holds one line, and 1 < 3 selects the last one added. An empty list
        // gives 0 < 0, which keeps the old selection.
        if (!m_document->AddAttachment(path, true, QFileInfo(path).fileName(), false))
            failed << FormatResString(
                IDS_ATTACHMENT_NOT_ADDED_LINE, {QDir::toNativeSeparators(path), NotAddedReason(path)});
    }
    // The last one added is selected; when none was, what the user had selected stays selected.
    if (failed.size() < paths.size())
        RefillSelectingLast();
    else
        Refill(selected);
    return failed;
}

// An empty list shows no message, so callers can pass on the result of AddCopies untested.
void CInfoTabAttachments::ReportNotAdded(const QStringList &failed)
{
    if (!failed.isEmpty())
        PromptMessage(
            IDS_ATTACHMENTS_NOT_ADDED, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING, {failed.join(u'\n')});
}

void CInfoTabAttachments::AddDroppedFiles(const QStringList &paths)
{
    QStringList chosen;
    for (const QString &path : paths) {
        const int answer = GetPromptService().MessageBox(
            FillPrintfFields(LoadResString(IDS_ADD_DROPPED_ATTACHMENT), {QDir::toNativeSeparators(path)}),
            PromptButtons::MB_YESNOCANCEL | PromptButtons::MB_ICONQUESTION);
        // Cancel ends the questions but keeps the files already agreed to: Yes and then Cancel on
        // three files still attaches the first.
        if (answer == PromptButtons::IDCANCEL)
            break;
        if (answer == PromptButtons::IDYES)
            chosen << path;
    }
    // Nothing is copied until the questions are over, so the failures can be told in one message.
    ReportNotAdded(AddCopies(chosen));
}

void CInfoTabAttachments::dragEnterEvent(QDragEnterEvent *event)
{
    // Qt delivers a drop only after the drag was accepted, so plain text or web links are turned
    // away here.
    if (m_document && !LocalFilesOf(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CInfoTabAttachments::dropEvent(QDropEvent *event)
{
    const QStringList paths = LocalFilesOf(event->mimeData());
    if (!m_document || paths.isEmpty())
        return;
    event->acceptProposedAction();
    AddDroppedFiles(paths);
}
