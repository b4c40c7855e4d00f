#pragma once

class CSpellingManager;
class QString;
class QWidget;

// The spelling windows the manager opens: the check dialog over a text, the dictionaries dialog and
// the options dialog. The GUI installs them; without it every call answers that no window can be shown.
class ISpellingDialogs
{
public:
    virtual ~ISpellingDialogs() = default;
    // Checks text interactively; afterwards text holds the corrected text. SPELL_CANCELLED when the
    // user cancelled, a negative result for an error, else SPELL_OK.
    virtual int CheckText(QWidget *parent, CSpellingManager &manager, QString &text) = 0;
    virtual short EditUserDictionaries(QWidget *parent, CSpellingManager &manager) = 0;
    // The options dialog; true when the user confirmed it.
    virtual bool EditOptions(QWidget *parent, CSpellingManager &manager) = 0;
};

// No window can be shown: answered by the stand-in.
constexpr short SPELL_ERR_NO_WINDOW = -3;

ISpellingDialogs &GetSpellingDialogs();
// Installs dialogs (not owned; nullptr restores the stand-in) and returns the one it replaces.
ISpellingDialogs *InstallSpellingDialogs(ISpellingDialogs *dialogs);
