#pragma once

#include "assessment/panes/DetailsPaneDlg.h"

class QLineEdit;
class QPlainTextEdit;

// The pane of the descriptive hazard columns: the hazard's category, name and photo set, read-only,
// and its cause or failure mode, edited here like in the grid. Its links ask the page for the photo
// actions of the Photos column.
class CHazardInfoForm final : public CDetailsPaneDlg
{
    Q_OBJECT

public:
    static constexpr int IDD = 219;
    static constexpr int CAUSE_LIMIT = 250;

    // The page's requests behind the photo links.
    static constexpr int REQUEST_WORK_WITH_PHOTOS = -105;
    static constexpr int REQUEST_ADD_PHOTOS = -106;
    static constexpr int REQUEST_VIEW_PHOTOS = -107;

    explicit CHazardInfoForm(IDetailsPaneOwner &owner, QWidget *parent = nullptr);

    CPaneControlTable GetControlTable() const override;
    int GetPaneGroup() const override;
    void LoadFromItem(CHazardInfo *hazard) override;
    void ShowCause(const QString &text);
    void ShowPhotoSetName(const QString &text);

private:
    void OnCauseChanged();

    QLineEdit *m_category;
    QLineEdit *m_hazard;
    QPlainTextEdit *m_cause;
    QLineEdit *m_photos;
};
