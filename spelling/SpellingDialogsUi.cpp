/*
 * Opens the spelling windows as modal dialogs and turns the way they end into the result codes of
 * the interface. The check dialog also takes its position from the settings store and writes it
 * back after closing.
 */
#include "spelling/SpellingDialogsUi.h"

#include <QGuiApplication>
#include <QPoint>

#include "core/settings/SettingsStore.h"
#include "spelling/CheckSpellingDlg.h"
#include "spelling/SpellingDictionariesDlg.h"
#include "spelling/SpellingManager.h"
#include "spelling/SpellingOptionsDlg.h"

namespace {

constexpr int SETTING_SET_DIALOG_ORIGIN = 138;
constexpr int SETTING_DIALOG_ORIGIN_X = 139;
constexpr int SETTING_DIALOG_ORIGIN_Y = 140;

// The check dialog opens where the user last left it, as long as that place is on a screen.
void PlaceAtStoredOrigin(QWidget &dialog)
{
    CSettingsStore &store = GetSettingsStore();
    // Without this flag the coordinates were never stored, and the dialog keeps its default
    // position.
    if (!store.GetNumber(SETTING_SET_DIALOG_ORIGIN))
        return;
    const QPoint origin(store.GetNumber(SETTING_DIALOG_ORIGIN_X), store.GetNumber(SETTING_DIALOG_ORIGIN_Y));
    // Only the top left corner is tested. If it lay on a monitor that is now gone, no screen is
    // found and the dialog is not moved.
    if (QGuiApplication::screenAt(origin))
        dialog.move(origin);
}

void StoreOrigin(const QWidget &dialog)
{
    CSettingsStore &store = GetSettingsStore();
    const int set = 1, x = dialog.pos().x(), y = dialog.pos().y();
    store.SetValue(SETTING_DIALOG_ORIGIN_X, &x, nullptr);
    store.SetValue(SETTING_DIALOG_ORIGIN_Y, &y, nullptr);
    store.SetValue(SETTING_SET_DIALOG_ORIGIN, &set, nullptr);
}

} // namespace

int CSpellingDialogsUi::CheckText(QWidget *parent, CSpellingManager &manager, QString &text)
{
    CCheckSpellingDlg dialog(manager, text, parent);
    // No window opens when Start returns false: a negative error is passed on, and anything else
    // counts as a finished check with text unchanged.
    if (!dialog.Start())
        return dialog.GetError() < 0 ? int(dialog.GetError()) : int(SPELL_OK);
    PlaceAtStoredOrigin(dialog);
    const int result = dialog.exec();
    // The position is kept after a cancelled check too, so this comes before the result is looked
    // at.
    StoreOrigin(dialog);
    // An error outranks the cancel, and in both cases the caller's text stays as it was.
    if (result != QDialog::Accepted)
        return dialog.GetError() < 0 ? int(dialog.GetError()) : int(SPELL_CANCELLED);
    // One text of a longer check: the page or dialog that runs the check says when all of it is done.
    text = dialog.GetText();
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

// m_dialogs is declared before m_previous, so it is already constructed when its address is
// installed here.
CScopedSpellingDialogs::CScopedSpellingDialogs()
    : m_previous(InstallSpellingDialogs(&m_dialogs))
{
}

// Puts back what was installed before, so nested guards must end in the reverse order of their
// creation.
CScopedSpellingDialogs::~CScopedSpellingDialogs()
{
    InstallSpellingDialogs(m_previous);
}
