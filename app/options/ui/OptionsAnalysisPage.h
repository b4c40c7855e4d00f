#pragma once

#include "app/options/ui/OptionsPage.h"

// Analysis (627): item numbering, where new items are kept, and the Speeding The Assessment and
// Over-Analysis Caution dialogs with their thresholds; two links show those dialogs for viewing.
class COptionsAnalysisPage final : public COptionsPage
{
public:
    static constexpr unsigned IDD = 627;
    static constexpr int IDC_NUMBERED_ITEMS = 1415;
    static constexpr int IDC_NEW_ITEM_STORAGE = 1819;
    static constexpr int IDC_SPEEDING = 1503;
    static constexpr int IDC_SPEEDING_LABEL = 1504;
    static constexpr int IDC_SPEEDING_COUNT = 1505;
    static constexpr int IDC_SPEEDING_SPIN = 1506;
    static constexpr int IDC_SPEEDING_UNIT = 1507;
    static constexpr int IDC_OVER_ANALYSIS = 1498;
    static constexpr int IDC_OVER_ANALYSIS_COUNT = 1499;
    static constexpr int IDC_OVER_ANALYSIS_SPIN = 1500;
    static constexpr int IDC_OVER_ANALYSIS_LABEL = 1501;
    static constexpr int IDC_OVER_ANALYSIS_UNIT = 1502;
    static constexpr int IDC_VIEW_SPEEDING = 1852;
    static constexpr int IDC_VIEW_OVER_ANALYSIS = 1853;

    explicit COptionsAnalysisPage(SOptionsValues &values, QWidget *parent = nullptr);

protected:
    void DoDataExchange(CDataExchange &dx) override;

private:
    void AddThreshold(QBoxLayout *layout, const QString &label, const int (&ids)[4]);
    void AddLink(QBoxLayout *layout, int id, const QString &text, int (*show)(bool, QWidget *));
};
