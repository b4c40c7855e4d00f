/*
 * Keeps the single slot through which the spelling windows are reached, and fills it at first with
 * an object that opens nothing and answers at once.
 */
#include "spelling/SpellingDialogs.h"

#include "core/services/ServiceSlot.h"

namespace {

class CNoSpellingDialogs final : public ISpellingDialogs
{
public:
    int CheckText(QWidget *, CSpellingManager &, QString &) override { return SPELL_ERR_NO_WINDOW; }
    short EditUserDictionaries(QWidget *, CSpellingManager &) override { return SPELL_ERR_NO_WINDOW; }
    bool EditOptions(QWidget *, CSpellingManager &) override { return false; }
};

CNoSpellingDialogs g_none;
// With constinit the slot needs no run-time construction, so code run during static initialisation
// can already use it.
constinit CServiceSlot<ISpellingDialogs> g_slot(g_none);

} // namespace

ISpellingDialogs &GetSpellingDialogs()
{
    return g_slot.Get();
}

ISpellingDialogs *InstallSpellingDialogs(ISpellingDialogs *dialogs)
{
    return g_slot.Install(dialogs);
}
