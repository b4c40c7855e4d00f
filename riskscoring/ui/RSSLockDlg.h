#pragma once

#include "library/ui/LockChecklistDlg.h"

// "Lock Risk Scoring System": the library's lock dialog under the risk scoring system's texts. After
// OK the caller reads the password, in upper case.
class CRSSLockDlg : public CLockChecklistDlg
{
public:
    static constexpr unsigned IDD = 25841;

    explicit CRSSLockDlg(QWidget *parent = nullptr);
};
