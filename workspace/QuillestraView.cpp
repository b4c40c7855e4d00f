#include "workspace/QuillestraView.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QMimeData>
#include <QUrl>
#include <QVBoxLayout>

#include "core/document/QuillestraDoc.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "ui/FocusChain.h"

namespace {

constexpr unsigned IDS_ADD_DROPPED_ATTACHMENT = 392;
constexpr unsigned IDS_DROPPED_NOT_READABLE = 62400;
constexpr unsigned IDS_DROPPED_NOT_COPIED = 62401;
constexpr int ID_FILE_PRINT = 57607;
constexpr int ID_FILE_PRINT_DIRECT = 57608;
constexpr int ID_FILE_PRINT_PREVIEW = 57609;
constexpr int ID_SPELLING = 33211;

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

CQuillestraView::CQuillestraView(CQuillestraDoc *document,
    CDynamicChecklist &checklist,
    QWidget *parent,
    const CQuillestraPropertySheet::PageFactory &pages)
    : QWidget(parent)
    , m_document(document)
{
    setAcceptDrops(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_sheet = new CQuillestraPropertySheet(checklist, this, pages);
    layout->addWidget(m_sheet);
}

void CQuillestraView::OnDocumentChanged(CQuillestraDoc *document)
{
    m_document = document;
    m_sheet->OnDocumentChanged(document);
    if (m_sheet->currentIndex() != 0)
        m_sheet->setCurrentIndex(0);
}

bool CQuillestraView::UpdateCommand(int id, QAction &action)
{
    if (m_sheet->UpdateCommand(id, action))
        return true;
    switch (id) {
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_DIRECT:
    case ID_FILE_PRINT_PREVIEW:
    case ID_SPELLING:
        action.setEnabled(false);
        return true;
    default:
        return false;
    }
}

void CQuillestraView::AddDroppedFiles(const QStringList &paths)
{
    if (!m_document)
        return;
    for (const QString &path : paths) {
        const QFileInfo file(path);
        if (!file.isFile() || !file.isReadable()) {
            GetPromptService().MessageBox(FillPrintfFields(LoadResString(IDS_DROPPED_NOT_READABLE), {path}),
                PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
            continue;
        }
        const int answer =
            GetPromptService().MessageBox(FillPrintfFields(LoadResString(IDS_ADD_DROPPED_ATTACHMENT), {path}),
                PromptButtons::MB_YESNOCANCEL | PromptButtons::MB_ICONQUESTION);
        if (answer == PromptButtons::IDCANCEL)
            break;
        // The file is read when it is copied in: it may have gone or become unreadable since it was
        // dropped, and the user who answered Yes must not believe it attached.
        if (answer == PromptButtons::IDYES && !m_document->AddAttachment(path, true, file.fileName(), false)) {
            GetPromptService().MessageBox(FillPrintfFields(LoadResString(IDS_DROPPED_NOT_COPIED), {path}),
                PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
        }
    }
}

void CQuillestraView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    QWidget *page = m_sheet->currentWidget();
    if (!page)
        return;
    QWidget *target = page->focusWidget();
    if (!target || !target->isVisible() || !target->isEnabled())
        target = FirstTabStop(page);
    if (target)
        target->setFocus(event->reason());
}

void CQuillestraView::dragEnterEvent(QDragEnterEvent *event)
{
    if (m_document && !LocalFilesOf(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CQuillestraView::dragMoveEvent(QDragMoveEvent *event)
{
    if (m_document && !LocalFilesOf(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CQuillestraView::dropEvent(QDropEvent *event)
{
    const QStringList paths = LocalFilesOf(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    AddDroppedFiles(paths);
}
