#pragma once

#include <QList>
#include <QPointer>
#include <QRgb>
#include <QWidget>

#include <memory>
#include <vector>

// The palette of one top-level window (a dialog or the outermost window).
struct CPaletteEntry
{
    QPointer<QWidget> window;
    QList<QRgb> palette;
};

// Keeps one picture palette per top-level window, for screens of 256 colours or fewer where a palette
// has to be realised before pictures show their colours. Screens here are true colour (see the platform
// profile), where nothing needs realising: the entries are kept and Realize does nothing.
class CPaletteManager
{
public:
    // Creates or replaces the palette of window's top-level window; entry receives that window's entry.
    const QList<QRgb> &SetPalette(QWidget *window, const QList<QRgb> &palette, CPaletteEntry **entry);
    const QList<QRgb> &GetEntryPalette(const CPaletteEntry &entry) const { return entry.palette; }
    // Windows forward palette queries (foreground) and palette changes of other windows here.
    void Realize(bool /*foreground*/) { }

    const CPaletteEntry *GetCurrent() const { return m_current; }
    int GetEntryCount() const { return int(m_entries.size()); }

private:
    std::vector<std::unique_ptr<CPaletteEntry>> m_entries;
    CPaletteEntry *m_current = nullptr;
};

// The process-wide manager, made on first use.
CPaletteManager &GetPaletteManager();
