#pragma once

#include "app/help/HtmlBrowserDlg.h"

constexpr unsigned IDD_FLOWCHART = 390;

// One of the Help folder's three flowcharts (see Flowcharts.h) under its own caption.
class CFlowchartDlg : public CHtmlBrowserDlg
{
    Q_OBJECT

public:
    explicit CFlowchartDlg(QWidget *parent = nullptr);

    // 0 process (the default), 1 alternative method, 2 hazardous energy; before the dialog runs.
    void SetKind(int kind) { m_kind = kind; }

protected:
    void OnInitDialog() override;

private:
    int m_kind = 0;
};
