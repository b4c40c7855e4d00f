#pragma once

#include <QHash>

#include "photos/PhotoImageCache.h"
#include "ui/HelpDialog.h"

class CAnalysisInfo;
class CEmptyTextListCtrl;
class CHyperLink;
class CPhotoCanvas;
class CPhotoSetInfo;
class IPhotoAttachments;
class QLabel;
class QLineEdit;
class QPushButton;

// "Photo Management": the analysis's photo sets by name on the left; the current set's name,
// description and the hazards that use it, and its photos one at a time, on the right. Sets are
// created, renamed and deleted and photos added, opened, viewed and deleted at once, on the analysis
// itself: there is nothing to cancel, and Esc closes as "&Close" does. On closing, every hazard that
// uses a set takes a fresh copy of it.
class CPhotoManagementDlg final : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 25834;
    static constexpr int IDC_LINK = 1863;
    static constexpr int IDC_NAME = 1867;
    static constexpr int IDC_DESCRIPTION = 1868;
    static constexpr int IDC_SETS = 1870;
    static constexpr int IDC_CREATE = 1871;
    static constexpr int IDC_DELETE_SET = 1872;
    static constexpr int IDC_CLOSE = 1873;
    static constexpr int IDC_DELETE_PHOTO = 1874;
    static constexpr int IDC_ADD = 1875;
    static constexpr int IDC_PREVIOUS = 1876;
    static constexpr int IDC_NEXT = 1877;
    static constexpr int IDC_SET_ID = 1869;
    static constexpr int IDC_COUNTER = 1879;
    static constexpr int IDC_VIEW = 1880;
    static constexpr int IDC_EDIT = 1881;
    static constexpr int IDC_PICTURE_NAME = 1882;
    static constexpr int MAX_NAME = 64;
    static constexpr int MAX_DESCRIPTION = 250;

    CPhotoManagementDlg(CAnalysisInfo &analysis, IPhotoAttachments &attachments, QWidget *parent = nullptr);
    ~CPhotoManagementDlg() override;

    // Runs the dialog on the set of that name (the first set when empty) and returns the id of the set
    // current when it closed, 0 for none. A change of the sets' ids, names or descriptions is told to
    // the program (change kind 512).
    qint32 Run(const QString &setName = {});
    // The same on the set of that id: names may repeat, an id names one set (the first set when no set
    // has it).
    qint32 RunOnSet(qint32 setId);
    // Diagnostics mode (Shift held while the dialog opens) also shows the current set's id and the
    // attachment name of the photo on view. Set before Run.
    void SetDiagnostics(bool diagnostics) { m_diagnostics = diagnostics; }
    // The set whose hazards the user asked to see (through the link), 0 when not asked.
    qint32 GetViewHazardsRequest() const { return m_viewHazards; }

    CPhotoSetInfo *GetCurrentSet() const;
    int GetCurrentPhotoIndex() const { return m_index; }
    const CPhotoCanvas &GetCanvas() const { return *m_canvas; }

    void done(int result) override;

protected:
    void OnInitDialog() override;

private:
    void FillSets(qint32 selectId);
    void OnSetChosen();
    void OnNameEdited(const QString &name);
    void OnDescriptionEdited(const QString &description);
    void OnCreate();
    void OnDeleteSet();
    void OnAdd();
    void OnDeletePhoto();
    void OnEditPhoto();
    void OnViewPhotos();
    void OnLinkClicked();
    void ShowPhoto(int index);
    void UpdateButtons();
    void UpdateLink();

    CAnalysisInfo &m_analysis;
    IPhotoAttachments &m_attachments;
    CPhotoImageCache m_cache;
    QHash<qint32, int> m_hazardCounts;
    qint32 m_wantedId = 0;
    qint32 m_currentId = 0;
    qint32 m_viewHazards = 0;
    int m_index = 0;
    bool m_filling = false;
    bool m_diagnostics = false;

    CEmptyTextListCtrl *m_sets;
    QPushButton *m_create;
    QPushButton *m_deleteSet;
    QLineEdit *m_name;
    QLineEdit *m_description;
    CHyperLink *m_link;
    CPhotoCanvas *m_canvas;
    QPushButton *m_previous;
    QLabel *m_counter;
    QLineEdit *m_setId;
    QLabel *m_pictureName;
    QPushButton *m_next;
    QPushButton *m_edit;
    QPushButton *m_view;
    QPushButton *m_add;
    QPushButton *m_deletePhoto;
    QPushButton *m_close;
};
