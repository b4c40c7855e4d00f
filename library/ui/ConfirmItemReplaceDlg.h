#pragma once

#include "ui/HelpDialog.h"

// "Confirm Item Replace": asked by the paste of analysis items when the target already has an item of
// the pasted item's name. Ends with 6 (Yes), 1093 (Yes to all), 7 (No) or 2 (Cancel, also Escape).
class CConfirmItemReplaceDlg : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 166;
    static constexpr int IDC_ICON = 1096;
    static constexpr int IDC_TEXT = 1095;
    static constexpr int IDC_YES_TO_ALL = 1093;

    // text is message 221 filled by the caller.
    explicit CConfirmItemReplaceDlg(const QString &text, QWidget *parent = nullptr);

    void reject() override;
};
