#pragma once

#include "app/options/ui/OptionsPage.h"

class CSpellingManager;
class CSpellingOptionsPanel;

// Spelling (744): the spelling engine's own options and main dictionary language, and its user
// dictionaries (opened at once, outside the sheet's OK and Cancel).
class COptionsSpellingPage final : public COptionsPage
{
public:
    static constexpr unsigned IDD = 744;
    static constexpr int IDC_USER_DICTIONARIES = 1816;

    COptionsSpellingPage(SOptionsValues &values, CSpellingManager &manager, QWidget *parent = nullptr);

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange &dx) override;

private:
    CSpellingManager &m_manager;
    CSpellingOptionsPanel *m_panel;
};
