#pragma once

#include <QDialog>

#include "reports/ReportProgress.h"

class QLabel;

// The small "Please wait..." window shown while a report job's steps run, with the step running;
// Escape cancels the steps not yet run.
class CReportProgressDlg final : public QDialog, public IReportProgressView
{
public:
    static constexpr int IDC_STEP = 1148;

    explicit CReportProgressDlg(QWidget *parent);
    void ShowStep(const QString &text) override;
    void SetCancel(std::function<void()> cancel) override { m_cancel = std::move(cancel); }
    void reject() override;
    // Whether the user stopped the steps with Escape.
    bool WasCancelled() const { return m_cancelled; }

private:
    QLabel *m_text;
    std::function<void()> m_cancel;
    bool m_cancelled = false;
};
