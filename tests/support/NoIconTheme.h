#pragma once

#include <QIcon>
#include <QStringList>
#include <QTemporaryDir>

// A desktop without an icon theme for the guard's lifetime: QIcon::fromTheme finds nothing, so only
// the program's own images show.
class CScopedNoIconTheme
{
public:
    CScopedNoIconTheme()
        : m_theme(QIcon::themeName())
        , m_paths(QIcon::themeSearchPaths())
        , m_fallback(QIcon::fallbackThemeName())
        , m_fallbackPaths(QIcon::fallbackSearchPaths())
    {
        QIcon::setThemeSearchPaths({m_empty.path()});
        QIcon::setFallbackSearchPaths({});
        QIcon::setThemeName(QStringLiteral("none"));
        QIcon::setFallbackThemeName(QStringLiteral("none"));
    }
    ~CScopedNoIconTheme()
    {
        QIcon::setThemeSearchPaths(m_paths);
        QIcon::setFallbackSearchPaths(m_fallbackPaths);
        QIcon::setThemeName(m_theme);
        QIcon::setFallbackThemeName(m_fallback);
    }
    CScopedNoIconTheme(const CScopedNoIconTheme &) = delete;
    CScopedNoIconTheme &operator=(const CScopedNoIconTheme &) = delete;

private:
    QTemporaryDir m_empty;
    QString m_theme;
    QStringList m_paths;
    QString m_fallback;
    QStringList m_fallbackPaths;
};
