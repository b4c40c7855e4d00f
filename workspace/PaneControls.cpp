#include "workspace/PaneControls.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>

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
    // Where the pane has little room (a small screen, a wide tree) its buttons narrow to their text
    // rather than push the last ones of a row out of sight; with room they keep the style's width.
    const QStyle *style = button->style();
    const int margins = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button)
        + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    const QFontMetrics metrics = button->fontMetrics();
    button->setMinimumWidth(metrics.size(Qt::TextShowMnemonic, text).width() + margins + metrics.height() / 2);
    layout->addWidget(button);
    return button;
}

void ScrollToCell(QTreeView &list, const QModelIndex &index)
{
    list.scrollTo(index);
    // The view scrolls a partly hidden cell just far enough to show its right edge, which leaves the
    // name in the first column cut mid-word.
    const QHeaderView *header = list.header();
    if (!index.isValid())
        return;
    const int left = header->sectionPosition(index.column());
    list.horizontalScrollBar()->setValue(left < list.viewport()->width() ? 0 : left);
}
