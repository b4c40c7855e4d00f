#pragma once

#include "app/options/ui/OptionsPage.h"

// Lean Analysis (692): the default field configuration and distance units of a lean analysis, and what
// happens when a Delay sub-process is added.
class COptionsLeanPage final : public COptionsPage
{
public:
    static constexpr unsigned IDD = 692;
    static constexpr int IDC_DATA_CONFIG = 1635;
    static constexpr int IDC_DISTANCE_UNITS = 1636;
    static constexpr int IDC_DELAY_AUTO_ADD = 1416;
    static constexpr int IDC_DELAY_INFO_ALERT = 1697;

    explicit COptionsLeanPage(SOptionsValues &values, QWidget *parent = nullptr);

protected:
    void DoDataExchange(CDataExchange &dx) override;
};
