#pragma once

#include "ui/HelpDialog.h"

class QRadioButton;

// "Library Management" (359) and "Shared Library Management" (703): the user picks the library
// operation to run; "Co&ntinue" ends with OK and the operation's code.
class CLibraryMgmtDlg : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD_LIBRARY = 359;
    static constexpr unsigned IDD_SHARED = 703;
    static constexpr int IDC_CONTINUE = 1;

    // The operation codes.
    enum Operation : int
    {
        BACKUP = 0,
        RESTORE = 1,
        IMPORT = 2,
        EXPORT = 3,
        DOWNLOAD = 4,
        UPLOAD = 5,
        MARK = 6,
    };

    explicit CLibraryMgmtDlg(unsigned templateId, QWidget *parent = nullptr);

    int GetOperation() const { return m_operation; }

    void accept() override;

private:
    QList<QRadioButton *> m_radios;
    int m_operation = -1;
};
