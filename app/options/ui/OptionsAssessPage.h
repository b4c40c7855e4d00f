#pragma once

#include "app/options/ui/OptionsPage.h"

// Assessment (207): the text shown for an unspecified item, how hyperlinks are opened, and which
// factors' choices before risk reduction are copied to the factors after it.
class COptionsAssessPage final : public COptionsPage
{
public:
    static constexpr unsigned IDD = 207;
    static constexpr int IDC_UNSPECIFIED_TEXT = 1030;
    static constexpr int IDC_HYPERLINK_NO_PRE_PROCESSING = 1869;
    static constexpr int IDC_FACTOR1_AUTO_FILL = 1422;
    static constexpr int IDC_FACTOR2_AUTO_FILL = 1423;
    static constexpr int IDC_FACTOR3_AUTO_FILL = 1424;
    static constexpr int MAX_UNSPECIFIED_TEXT = 250;

    explicit COptionsAssessPage(SOptionsValues &values, QWidget *parent = nullptr);

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange &dx) override;
};
