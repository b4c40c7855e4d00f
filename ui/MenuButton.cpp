/*
 * Draws a push button with an arrow in place of its text and icon, and runs a popup menu for the
 * owner. The menu work is left to the helpers of MenuResources.
 */
#include "ui/MenuButton.h"

#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

#include <memory>

#include "ui/MenuResources.h"

CMenuButton::CMenuButton(QWidget *parent)
    : QPushButton(parent)
{
}

QPoint CMenuButton::GetMenuPoint(int mode) const
{
    return MenuPointOf(this, mode);
}

int CMenuButton::TrackMenu(int id, int mode, QMenu *menu, int x, int y)
{
    // Owns a menu loaded here until the choice has been made; a menu passed in stays the caller's.
    // An unknown id leaves menu null, which ends as command 0.
    std::unique_ptr<QMenu> loaded;
    if (!menu) {
        loaded = LoadMenuResource(id, this);
        menu = loaded.get();
    }
    return TrackMenuReturnCommand(GetSubMenu(menu, 0), x == -1 ? GetMenuPoint(mode) : QPoint(x, y));
}

void CMenuButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    // A right-pointing triangle of four vertical lines.
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    const int cx = width() / 2;
    const int cy = height() / 2;
    // Each line is two pixels shorter than the last: k = 0 spans cy - 3 to cy + 3, and k = 3 is
    // the single point at cy.
    for (int k = 0; k < 4; ++k)
        painter.drawLine(cx - 2 + k, cy - 3 + k, cx - 2 + k, cy + 3 - k);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
