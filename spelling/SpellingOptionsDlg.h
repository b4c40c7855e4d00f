#pragma once

#include "spelling/SpellingOptions.h"
#include "spelling/SpellingOptionsPanel.h"
#include "ui/HelpDialog.h"

class CSpellingManager;

// The engine's options in a dialog of their own, written to the engine at OK.
class CSpellingOptionsDlg final : public CHelpDialog
{
    Q_OBJECT

public:
    CSpellingOptionsDlg(CSpellingManager &manager, QWidget *parent = nullptr);

    // Writes the choices to the engine.
    void accept() override;

private:
    CSpellingManager &m_manager;
    SSpellingOptions m_options;
    CSpellingOptionsPanel *m_panel;
};
