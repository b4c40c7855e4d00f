#pragma once

#include "app/options/ui/OptionsPage.h"

// Colors (25828): the colours of the assessment grid's cells and indicators, each with a Reset to its
// built-in colour.
class COptionsGridColors final : public COptionsPage
{
public:
    static constexpr unsigned IDD = 25828;
    // Picker ids run from 1821 and their Reset buttons from 1826, in the order of kSettings.
    static constexpr int IDC_FIRST_PICKER = 1821;
    static constexpr int IDC_FIRST_RESET = 1826;
    static constexpr int COLOR_COUNT = 5;

    explicit COptionsGridColors(SOptionsValues &values, QWidget *parent = nullptr);

protected:
    void DoDataExchange(CDataExchange &dx) override;

private:
    void OnReset(int index);
};
