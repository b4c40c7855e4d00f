#pragma once

#include "library/ui/LibraryTransferDlg.h"

// The controls of one tab of the transfer dialog and the list's selection mode (0 none, 1 all, 2 the
// checked ones).
struct CLibraryTransferDlg::STab
{
    bool checklists = true;
    int mode = 2;
    QRadioButton *radios[3] = {}; // all, none, the checked ones
    CEmptyTextListCtrl *list = nullptr;
    QPushButton *checkAll = nullptr;
    QPushButton *checkNone = nullptr;
    QPushButton *view = nullptr;
    QPushButton *remove = nullptr;
    QPushButton *lock = nullptr;
    QPushButton *readOnly = nullptr;
};
