#pragma once

#include <QRect>
#include <QString>

#include <memory>

#include "core/services/PlatformProfile.h"

class QPainter;
class QWidget;

// Themed drawing of buttons, toolbar buttons and tab panes. Callers keep the two ways of drawing the
// design has (themed and classic) and ask here whether themes are in use; on this platform the answer
// comes from the platform profile, and the themed drawing is the application style's.
//
// Theme classes, parts and states served:
//   "BUTTON"  part 1 (push button): state 1 normal, 2 hot, 3 pressed, 4 disabled, 5 default
//   "TOOLBAR" part 1 (button): the same states
//   "TAB"     part 9 (pane): state 1

// An open theme of one class for one window; closed by destroying it.
class CThemeData
{
public:
    CThemeData(const QWidget *window, const QString &className);
    const QWidget *GetWindow() const { return m_window; }
    const QString &GetClassName() const { return m_className; }

private:
    const QWidget *m_window;
    QString m_className;
};

class CUxTheme
{
public:
    // Themes are active on a system of the profile from XP on that offers visual styles.
    explicit CUxTheme(const SPlatformProfile &profile = GetPlatformProfile());
    virtual ~CUxTheme();
    CUxTheme(const CUxTheme &) = delete;
    CUxTheme &operator=(const CUxTheme &) = delete;

    // A theme for the first class of the ";"-separated list that is served; null when themes are off
    // or no class is served.
    std::unique_ptr<CThemeData> OpenThemeData(const QWidget *window, const QString &classList) const;
    // Draws part in state into rect; the parent's background first when the theme has a window.
    // False when the part is not served.
    bool DrawThemeBackground(const CThemeData &theme, QPainter &painter, int part, int state, const QRect &rect) const;
    // The area inside the part's border where content goes; false when the part is not served.
    bool GetThemeBackgroundContentRect(
        const CThemeData &theme, int part, int state, const QRect &bounds, QRect &content) const;
    bool ThemeIsThemeActive() const;
    bool ThemeIsAppThemed() const;

private:
    bool m_active;
};

CUxTheme &GetUxTheme();

// Themes are in use when the theme is active and the application themed, asked in that order.
bool ThemesInUse();
