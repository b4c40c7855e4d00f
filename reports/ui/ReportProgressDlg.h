#pragma once

#include <QDialog>

#include "reports/ReportProgress.h"

class QLabel;

// The small "Please wait..." window shown while a report job's steps run, with the step running.
class CReportProgressDlg final : public QDialog, public IReportProgressView
{
public:
    static constexpr int IDC_STEP = 1148;

    explicit CReportProgressDlg(QWidget *parent);
    void ShowStep(const QString &text) override;

private:
    QLabel *m_text;
};
