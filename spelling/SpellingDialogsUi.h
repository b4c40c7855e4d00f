#pragma once

#include "spelling/SpellingDialogs.h"

// The spelling windows on widgets; the GUI installs one for the program's run.
class CSpellingDialogsUi final : public ISpellingDialogs
{
public:
    int CheckText(QWidget *parent, CSpellingManager &manager, QString &text) override;
    short EditUserDictionaries(QWidget *parent, CSpellingManager &manager) override;
    bool EditOptions(QWidget *parent, CSpellingManager &manager) override;
};

// Installs the spelling windows for the guard's lifetime.
class CScopedSpellingDialogs
{
public:
    CScopedSpellingDialogs();
    ~CScopedSpellingDialogs();
    CScopedSpellingDialogs(const CScopedSpellingDialogs &) = delete;
    CScopedSpellingDialogs &operator=(const CScopedSpellingDialogs &) = delete;

private:
    CSpellingDialogsUi m_dialogs;
    ISpellingDialogs *m_previous;
};
