#include "spelling/SpellingDialogsUi.h"

#include "core/services/Prompt.h"
#include "spelling/CheckSpellingDlg.h"
#include "spelling/SpellingDictionariesDlg.h"
#include "spelling/SpellingManager.h"
#include "spelling/SpellingOptionsDlg.h"
#include "spelling/StringIds.h"

int CSpellingDialogsUi::CheckText(QWidget *parent, CSpellingManager &manager, QString &text)
{
    CCheckSpellingDlg dialog(manager, text, parent);
    if (!dialog.Start())
        return dialog.GetError() < 0 ? int(dialog.GetError()) : int(SPELL_OK);
    if (dialog.exec() != QDialog::Accepted)
        return dialog.GetError() < 0 ? int(dialog.GetError()) : int(SPELL_CANCELLED);
    text = dialog.GetText();
    PromptMessage(IDS_SPELLING_COMPLETE, PromptButtons::MB_OK | PromptButtons::MB_ICONINFORMATION);
    return SPELL_OK;
}

short CSpellingDialogsUi::EditUserDictionaries(QWidget *parent, CSpellingManager &manager)
{
    CSpellingDictionariesDlg dialog(manager, parent);
    dialog.exec();
    return SPELL_OK;
}

bool CSpellingDialogsUi::EditOptions(QWidget *parent, CSpellingManager &manager)
{
    CSpellingOptionsDlg dialog(manager, parent);
    return dialog.exec() == QDialog::Accepted;
}

CScopedSpellingDialogs::CScopedSpellingDialogs()
    : m_previous(InstallSpellingDialogs(&m_dialogs))
{
}

CScopedSpellingDialogs::~CScopedSpellingDialogs()
{
    InstallSpellingDialogs(m_previous);
}
