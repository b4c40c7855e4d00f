#pragma once

#include "assessment/panes/DetailsPaneDlg.h"

class QPlainTextEdit;

// The pane of the Comments, Reference and Hyperlink columns.
class CReferencesPane final : public CDetailsPaneDlg
{
    Q_OBJECT

public:
    static constexpr int IDD = 624;
    static constexpr int TEXT_LIMIT = 250;

    explicit CReferencesPane(IDetailsPaneOwner &owner, QWidget *parent = nullptr);

    CPaneControlTable GetControlTable() const override;
    int GetPaneGroup() const override;
    void LoadFromItem(CHazardInfo *hazard) override;
    void ShowComments(const QString &text);
    void ShowReference(const QString &text);
    void ShowHyperlink(const QString &text);

private:
    void Show(QPlainTextEdit *edit, const QString &text);
    void OnEdited(QPlainTextEdit *edit, int fieldCode);

    QPlainTextEdit *m_comments;
    QPlainTextEdit *m_reference;
    QPlainTextEdit *m_hyperlink;
};
