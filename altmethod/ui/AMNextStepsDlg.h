#pragma once

#include "ui/HelpDialog.h"

// "Next Steps ...": shown by Next on the last topic of the alternative-method page. Its result is
// CLOSE, RETURN_TO_START or REPORTS.
class CAMNextStepsDlg final : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 427;
    static constexpr int IDC_REPORTS = 2025;
    enum Result
    {
        CLOSE = 0,
        RETURN_TO_START = 1,
        REPORTS = 2,
    };

    explicit CAMNextStepsDlg(QWidget *parent = nullptr);
};
