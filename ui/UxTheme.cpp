#include "ui/UxTheme.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionTabWidgetFrame>
#include <QStyleOptionToolButton>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int PART_BUTTON = 1;
constexpr int PART_TAB_PANE = 9;

constexpr int STATE_HOT = 2;
constexpr int STATE_PRESSED = 3;
constexpr int STATE_DISABLED = 4;
constexpr int STATE_DEFAULT = 5;

bool IsServedClass(const QString &name)
{
    return name == u"BUTTON"_s || name == u"TOOLBAR"_s || name == u"TAB"_s;
}

QStyle *StyleOf(const QWidget *window)
{
    return window ? window->style() : QApplication::style();
}

QStyle::State StateFlags(int state)
{
    QStyle::State flags = QStyle::State_None;
    if (state != STATE_DISABLED)
        flags |= QStyle::State_Enabled;
    if (state == STATE_HOT)
        flags |= QStyle::State_MouseOver;
    if (state == STATE_PRESSED)
        flags |= QStyle::State_Sunken;
    else
        flags |= QStyle::State_Raised;
    return flags;
}

} // namespace

CThemeData::CThemeData(const QWidget *window, const QString &className)
    : m_window(window)
    , m_className(className)
{
}

CUxTheme::CUxTheme(const SPlatformProfile &profile)
    : m_active(IsWindowsXPOrLater(profile) && profile.visualStylesAvailable)
{
}
CUxTheme::~CUxTheme() = default;

std::unique_ptr<CThemeData> CUxTheme::OpenThemeData(const QWidget *window, const QString &classList) const
{
    if (!m_active)
        return nullptr;
    const QStringList names = classList.split(u';', Qt::SkipEmptyParts);
    for (const QString &name : names) {
        const QString trimmed = name.trimmed().toUpper();
        if (IsServedClass(trimmed))
            return std::make_unique<CThemeData>(window, trimmed);
    }
    return nullptr;
}

bool CUxTheme::DrawThemeBackground(
    const CThemeData &theme, QPainter &painter, int part, int state, const QRect &rect) const
{
    const QWidget *window = theme.GetWindow();
    QStyle *style = StyleOf(window);
    const bool tabPane = theme.GetClassName() == u"TAB"_s;
    if ((tabPane && part != PART_TAB_PANE) || (!tabPane && part != PART_BUTTON))
        return false;
    if (window && window->parentWidget())
        painter.fillRect(rect, window->parentWidget()->palette().color(QPalette::Window));
    if (tabPane) {
        QStyleOptionTabWidgetFrame option;
        option.rect = rect;
        option.state = QStyle::State_Enabled;
        option.palette = window ? window->palette() : QApplication::palette();
        style->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter, window);
        return true;
    }
    if (theme.GetClassName() == u"TOOLBAR"_s) {
        QStyleOptionToolButton option;
        option.rect = rect;
        option.state = StateFlags(state) | QStyle::State_AutoRaise;
        option.palette = window ? window->palette() : QApplication::palette();
        if (state == STATE_HOT || state == STATE_PRESSED)
            style->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter, window);
        return true;
    }
    QStyleOptionButton option;
    option.rect = rect;
    option.state = StateFlags(state);
    option.palette = window ? window->palette() : QApplication::palette();
    if (state == STATE_DEFAULT)
        option.features |= QStyleOptionButton::DefaultButton;
    style->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, window);
    return true;
}

bool CUxTheme::GetThemeBackgroundContentRect(
    const CThemeData &theme, int part, int state, const QRect &bounds, QRect &content) const
{
    if (theme.GetClassName() == u"TAB"_s ? part != PART_TAB_PANE : part != PART_BUTTON)
        return false;
    QStyle *style = StyleOf(theme.GetWindow());
    QStyleOptionButton option;
    option.rect = bounds;
    option.state = StateFlags(state);
    const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, &option, theme.GetWindow()) / 2
        + style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, theme.GetWindow());
    content = bounds.adjusted(margin, margin, -margin, -margin);
    return true;
}

bool CUxTheme::ThemeIsThemeActive() const
{
    return m_active;
}

bool CUxTheme::ThemeIsAppThemed() const
{
    return m_active;
}

CUxTheme &GetUxTheme()
{
    static CUxTheme theme;
    return theme;
}

bool ThemesInUse()
{
    return GetUxTheme().ThemeIsThemeActive() && GetUxTheme().ThemeIsAppThemed();
}
