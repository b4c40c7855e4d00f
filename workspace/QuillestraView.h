#pragma once

#include <QStringList>
#include <QWidget>

#include "workspace/QuillestraPropertySheet.h"

class CDynamicChecklist;
class CQuillestraDoc;

// The view of an open analysis in the main window: it hosts the analysis sheet, which fills it, and
// takes files dropped on it as attachments of the analysis.
class CQuillestraView : public QWidget
{
    Q_OBJECT

public:
    CQuillestraView(CQuillestraDoc *document,
        CDynamicChecklist &checklist,
        QWidget *parent = nullptr,
        const CQuillestraPropertySheet::PageFactory &pages = {});

    CQuillestraPropertySheet &GetSheet() const { return *m_sheet; }
    CQuillestraDoc *GetDocument() const { return m_document; }

    // The analysis was created, opened, imported or closed (null): every page reloads, in page order,
    // and the Identify Hazards page is shown.
    void OnDocumentChanged(CQuillestraDoc *document);

    // Asks about each file in turn and adds those the user accepts as attachments; Cancel skips the
    // rest. Folders and files that cannot be read are named in a message and skipped.
    void AddDroppedFiles(const QStringList &paths);

    // The main window's commands: first the active page, then the view's own. Printing the view comes
    // with later work and stays disabled, and so does the spelling check on a page without one.
    bool OnCommand(int id) { return m_sheet->OnCommand(id); }
    bool UpdateCommand(int id, QAction &action);

protected:
    // The view is only the sheet's frame: the focus given to it (the main window gives it when it shows
    // an analysis) goes on to the control of the shown page that had it last, the tree after a load.
    void focusInEvent(QFocusEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    CQuillestraDoc *m_document;
    CQuillestraPropertySheet *m_sheet;
};
