#pragma once

#include <vector>

#include "app/options/HelpViewerChoices.h"
#include "app/options/ui/OptionsPage.h"

// Help (621): the viewer of help pages (the browsers the HTML opener found) and how it is driven.
class COptionsHelpPage final : public COptionsPage
{
public:
    static constexpr unsigned IDD = 621;
    static constexpr int IDC_HELP_VIEWER = 1269;
    static constexpr int IDC_SIMPLE_INTERFACE = 1271;
    static constexpr int IDC_DISABLE_SUB_TOPICS = 1289;

    COptionsHelpPage(SOptionsValues &values, bool ieFound, bool netscapeFound, QWidget *parent = nullptr);

protected:
    void DoDataExchange(CDataExchange &dx) override;

private:
    std::vector<SHelpViewerChoice> m_choices;
};
