#pragma once

#include <QString>

#include <functional>

class CReportJob;
class QEventLoop;

// What the "Please wait..." window shows while a job's steps run: the text of the step about to
// run. While they run the window holds the runner's cancel, which it calls when the user presses
// Escape.
class IReportProgressView
{
public:
    virtual ~IReportProgressView() = default;
    virtual void ShowStep(const QString &text) = 0;
    // The cancel of the steps running; an empty function once they have ended.
    virtual void SetCancel(std::function<void()> cancel) = 0;
};

// Runs a job's preparation steps one per queued call, in the fixed order cover page, printer check,
// tables, template, attachment, printer formatting, so the window repaints between steps and Escape
// is seen. A failed step stops the run with the mask holding that step's bit alone; a cancel leaves
// the steps not yet run.
class CReportStepRunner final
{
public:
    CReportStepRunner(CReportJob &job, unsigned mask, IReportProgressView *view);

    // Runs the steps in a local event loop; true when every step ran.
    bool Run();
    void Cancel();
    unsigned GetRemainingMask() const { return m_mask; }

    // The text shown for a step bit; empty for another value.
    static QString StepText(unsigned step);

    // Prints the document's first cover attachment through Word (copies, printer text); the
    // document installs it, and until Word printing exists the step does nothing.
    using CoverPrinter = std::function<void(int copies, const QString &printer)>;
    static CoverPrinter InstallCoverPrinter(CoverPrinter printer);

private:
    void RunNextStep();
    bool RunStep(unsigned step);
    void Finish(bool ok);

    CReportJob &m_job;
    unsigned m_mask;
    IReportProgressView *m_view;
    bool m_done = false;
    bool m_ok = false;
    QEventLoop *m_loop = nullptr;
};
