#pragma once

#include "spelling/SpellingOptions.h"
#include "ui/HelpDialog.h"

class CSpellingManager;
class QCheckBox;
class QComboBox;
class QRadioButton;

enum : int
{
    IDC_SPELLOPT_AUTO_CORRECT = 1050,
    IDC_SPELLOPT_FAST = 1051,
    IDC_SPELLOPT_MODERATE = 1052,
    IDC_SPELLOPT_ACCURATE = 1053,
    IDC_SPELLOPT_LANGUAGE = 1059,
};

// The engine's options: what to ignore, doubled words, case, suggestions, auto-correct, how hard to
// look for suggestions and the main dictionary's language (installed languages only).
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
    QCheckBox *m_bits[SSpellingOptions::kBits.size()];
    QCheckBox *m_autoCorrect;
    QRadioButton *m_depth[3];
    QComboBox *m_language;
};
