#include "workspace/PaneControls.h"

#include <QBoxLayout>
#include <QPushButton>

#include "core/settings/SettingsStore.h"
#include "ui/ImageListManager.h"
#include "ui/UiHelpers.h"

namespace {

constexpr int SETTING_SHOW_HIDDEN_ITEMS = 29;

} // namespace

int EntryImage(int base, bool temporary, bool hidden)
{
    return base + (temporary ? ITEM_IMAGES_PER_SET : 0) + (hidden ? 2 * ITEM_IMAGES_PER_SET : 0);
}

bool ShowHiddenItems()
{
    return GetSettingsStore().GetNumber(SETTING_SHOW_HIDDEN_ITEMS) != 0;
}

QPushButton *AddPaneButton(QWidget *parent, QBoxLayout *layout, const QString &text, int id)
{
    auto *button = new QPushButton(text, parent);
    SetControlId(button, id);
    layout->addWidget(button);
    return button;
}
