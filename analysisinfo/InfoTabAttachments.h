#pragma once

#include <QStringList>

#include "analysisinfo/InfoTabPage.h"

class CAttachmentsModel;
class CQuillestraDoc;
class QAbstractItemView;
class QComboBox;
class QItemSelectionModel;
class QListView;
class QPushButton;
class QStackedWidget;
class QTreeView;

// The Attachments tab (217): the files attached to the open analysis, shown as icons, a list or
// details. Its commands act on the document at once, whatever button ends the sheet.
class CInfoTabAttachments : public CInfoTabPage
{
public:
    static constexpr unsigned IDD = 217;
    static constexpr int IDC_LIST = 1023;
    static constexpr int IDC_VIEW = 1497;
    static constexpr int IDC_REMOVE = 1293;
    static constexpr int IDC_SAVE = 1294;
    static constexpr int IDC_OPEN = 1292;
    static constexpr int IDC_ADD_FILES = 1291;
    static constexpr int IDC_ADD_FROM_FORM = 1311;
    enum View
    {
        ICONS,
        LIST,
        DETAILS,
    };

    CInfoTabAttachments(CQuillestraDoc *document, bool hidePhotos, QWidget *parent = nullptr);

    CAttachmentsModel *GetModel() const { return m_model; }
    QItemSelectionModel *GetSelectionModel() const;
    QAbstractItemView *GetCurrentView() const;
    // The selected attachment's index in the document; -1 with nothing selected.
    int GetSelectedAttachment() const;
    void SelectRow(int row);

    // Asks for each file in order whether to add it: Yes adds, No skips, Cancel stops.
    void AddDroppedFiles(const QStringList &paths);

protected:
    void OnInitDialog() override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Reads the attachments again and selects the row of attachmentIndex, or fallbackRow (row 0 when
    // negative) when it is not listed.
    void Refill(int attachmentIndex, int fallbackRow = 0);
    void RefillSelectingLast();
    void SetView(int view);
    void UpdateButtons();
    void OnOpen();
    void OnRemove();
    void OnSave();
    void OnAddFiles();
    // A document made from a form of the Forms folder, under a name the user confirms.
    void OnAddFromForm();
    // Adds each file as a copy and lists the attachments again selecting the last; returns the files
    // that could not be added, which ReportNotAdded names in one message.
    QStringList AddCopies(const QStringList &paths);
    void ReportNotAdded(const QStringList &failed);

    CQuillestraDoc *m_document;
    bool m_hidePhotos;
    CAttachmentsModel *m_model;
    QComboBox *m_viewCombo;
    QStackedWidget *m_views;
    QListView *m_listView;
    QTreeView *m_detailsView;
    QPushButton *m_remove;
    QPushButton *m_save;
    QPushButton *m_open;
    QPushButton *m_addFiles;
    QPushButton *m_addFromForm;
};
