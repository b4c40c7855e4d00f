#pragma once

#include <QWidget>

#include "spelling/SpellingOptions.h"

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

// The engine's options as controls: what to ignore, doubled words, case, suggestions, auto-correct,
// how hard to look for suggestions and the main dictionary's language (installed languages only). The
// Spelling Options dialog and the Options sheet's Spelling page show the same set.
class CSpellingOptionsPanel final : public QWidget
{
public:
    explicit CSpellingOptionsPanel(QWidget *parent = nullptr);

    // Shows options; the language list holds the manager's installed languages by name, with
    // options.language selected (nothing when it is null).
    void Load(const SSpellingOptions &options, const CSpellingManager &manager);
    // Reads the controls back; no depth chosen leaves the depth, no language the language.
    void Save(SSpellingOptions &options) const;

private:
    QCheckBox *m_bits[SSpellingOptions::kBits.size()];
    QCheckBox *m_autoCorrect;
    QRadioButton *m_depth[3];
    QComboBox *m_language;
};
