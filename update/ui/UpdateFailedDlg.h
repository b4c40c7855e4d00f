#pragma once

#include "ui/HelpDialog.h"

// "Product Updates" after a failed download: the reason, as the connection gave it. OK closes.
class CUpdateFailedDlg final : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 297;
    static constexpr int IDC_DESCRIPTION = 1453;
    static constexpr int IDC_DESCRIPTION_LABEL = 1461;

    explicit CUpdateFailedDlg(const QString &description, QWidget *parent = nullptr);
};
