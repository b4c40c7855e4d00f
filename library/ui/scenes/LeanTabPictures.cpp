#include "library/ui/scenes/LeanTabPictures.h"

#include <QTabWidget>

#include "core/settings/SettingsStore.h"
#include "library/ui/ItemLeanTabs.h"
#include "scenes/SceneRegistry.h"
#include "ui/HelpDialog.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_LEAN_ENABLED = 77;

} // namespace

QImage GrabLeanTabs(bool leanEnabled, const std::function<std::unique_ptr<CHelpDialog>()> &makeDialog)
{
    const int lean = leanEnabled ? 1 : 0;
    GetSettingsStore().SetValue(SETTING_LEAN_ENABLED, &lean, nullptr, -1, true);
    const std::unique_ptr<CHelpDialog> dialog = makeDialog();
    dialog->EnsureInitialized();
    std::vector<std::pair<QString, QImage>> pictures;
    pictures.emplace_back(u"Properties"_s, GrabWidget(*dialog));
    if (leanEnabled) {
        static_cast<QTabWidget *>(FindControlById(dialog.get(), ItemLeanIds::IDC_TABS))->setCurrentIndex(1);
        pictures.emplace_back(u"Lean Analysis"_s, GrabWidget(*dialog));
    }
    GetSettingsStore().SetOverride(SETTING_LEAN_ENABLED, nullptr, nullptr);
    return ComposeRow(pictures);
}
