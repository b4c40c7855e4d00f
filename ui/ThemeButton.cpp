#include "ui/ThemeButton.h"

#include <QPainter>

#include "ui/UxTheme.h"

using namespace Qt::Literals::StringLiterals;

CThemeButton::CThemeButton(QWidget *parent)
    : CImageButton(parent)
{
    m_drawBorder = !ThemesInUse();
}

int CThemeButton::SetToolbarStyle(bool toolbarLook, bool repaint)
{
    m_toolbarLook = toolbarLook;
    if (repaint)
        update();
    return 0;
}

int CThemeButton::GetThemeState() const
{
    if (!isEnabled())
        return 4;
    if (IsDrawnPressed())
        return 3;
    if (IsHot())
        return 2;
    if (isDefault() && (!m_toolbarLook || m_drawBorder))
        return 5;
    return 1;
}

void CThemeButton::OnDrawBackground(QPainter &painter, QRect &rect)
{
    if (ThemesInUse()) {
        const auto theme = GetUxTheme().OpenThemeData(this, m_toolbarLook ? u"TOOLBAR"_s : u"BUTTON"_s);
        if (theme) {
            GetUxTheme().DrawThemeBackground(*theme, painter, 1, GetThemeState(), rect);
            return;
        }
    }
    CImageButton::OnDrawBackground(painter, rect);
}

void CThemeButton::OnDrawBorder(QPainter &painter, const QRect &rect)
{
    if (!ThemesInUse())
        CImageButton::OnDrawBorder(painter, rect);
}
