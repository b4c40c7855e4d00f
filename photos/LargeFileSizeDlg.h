#pragma once

#include "ui/HelpDialog.h"

class QCheckBox;

// "Large File Size": warns, before photos are added, that the analysis file is getting large. Continue
// goes on, Cancel stops the adding; either way an unchecked "always show" box switches the alert off.
class CLargeFileSizeDlg final : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 25876;
    static constexpr int IDC_ALWAYS_SHOW = 2048;

    explicit CLargeFileSizeDlg(QWidget *parent = nullptr);

    void done(int result) override;

private:
    QCheckBox *m_alwaysShow;
};
