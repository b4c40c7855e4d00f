#pragma once

#include "library/ui/ConfirmDeleteBase.h"

// "Delete Category": confirms deleting a hazard category with all its hazards.
class CConfirmDeleteCategoryDlg : public CConfirmDeleteBase
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 239;
    static constexpr int IDC_FROM_CHECKLIST = 1432;

    CConfirmDeleteCategoryDlg(const QString &name, bool temporary, bool hidden, QWidget *parent = nullptr);
};
