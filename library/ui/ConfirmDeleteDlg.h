#pragma once

#include "library/ui/ConfirmDeleteBase.h"

// "Delete %s": confirms deleting a hazard, sub-process, task, user, risk reduction method or safety
// function, and whether it leaves the checklist or only this analysis.
class CConfirmDeleteDlg : public CConfirmDeleteBase
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 238;
    static constexpr int IDC_FROM_CHECKLIST = 1340;

    CConfirmDeleteDlg(
        unsigned kindStringId, const QString &name, bool temporary, bool hidden, QWidget *parent = nullptr);

    // For entries that cannot be hidden: set before running the dialog.
    void SetPermanentOnly(bool permanentOnly) { m_permanentOnly = permanentOnly; }

protected:
    void OnInitDialog() override;
    bool IsPermanentOnly() const override;

private:
    QString m_kind;
    bool m_permanentOnly = false;
};
