#pragma once

#include <QString>

class CQVInfo;

// What the sheet asks of its Assess and Reduce Risk page (page 1): a filter criterion applied at once
// while the page is active, or kept until its next activation; an item whose row the page selects on
// activation; and its floating risk scoring system window.
class IAssessmentPage
{
public:
    virtual ~IAssessmentPage() = default;

    virtual void SetFilterCriterion(int code, const QString &value) = 0;
    virtual void SetPendingCriterion(int code, const QString &value) = 0;
    virtual void SetItemToLocate(CQVInfo *item) = 0;
    virtual bool IsRiskScoringWindowVisible() const = 0;
    virtual bool IsRiskScoringWindowShown() const = 0;
    // mode 1 shows the window, -1 toggles it.
    virtual void ShowRiskScoringWindow(int mode) = 0;
};
