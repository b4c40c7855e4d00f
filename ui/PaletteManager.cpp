/*
 * Finds or creates the palette entry of a window's top-level window, in one list that the whole
 * process shares.
 */
#include "ui/PaletteManager.h"

#include <algorithm>

const QList<QRgb> &CPaletteManager::SetPalette(QWidget *window, const QList<QRgb> &palette, CPaletteEntry **entry)
{
    QWidget *topLevel = window ? window->window() : nullptr;
    auto found = std::find_if(m_entries.begin(), m_entries.end(), [topLevel](const auto &candidate) {
        return candidate->window == topLevel;
    });
    CPaletteEntry *target;
    if (found != m_entries.end()) {
        target = found->get();
    } else {
        // Each entry has its own allocation, so m_current and the pointers handed to callers stay
        // valid when the vector grows.
        m_entries.push_back(std::make_unique<CPaletteEntry>());
        target = m_entries.back().get();
        target->window = topLevel;
    }
    target->palette = palette;
    if (!m_current)
        m_current = target;
    if (entry)
        *entry = target;
    return target->palette;
}

CPaletteManager &GetPaletteManager()
{
    static CPaletteManager manager;
    return manager;
}
