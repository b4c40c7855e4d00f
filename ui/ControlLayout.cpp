/*
 * Moves and stretches registered controls when their window is resized. AddControl records a
 * control's rectangle and the window's size at that moment, and Resize works out each new
 * rectangle from that record, not from the current position, so rounding does not build up over
 * repeated resizes. Both axes share the same edge arithmetic.
 */
#include "ui/ControlLayout.h"

#include <algorithm>

#include "ui/UiHelpers.h"

namespace {

// One axis: the edges of a control along it after a change of delta.
void ApplyAxis(int &low, int &high, int delta, int percent, bool stretch, bool keepLow, bool move)
{
    // Stretching takes precedence over moving. For edges 10 and 110, delta 50 and 50 percent, the
    // share is 25: keeping the low edge gives 10 to 135, not keeping it gives 35 to 160, and
    // moving gives 35 to 135. A delta of -5 gives a share of -2.
    if (stretch) {
        const int share = delta * percent / 100;
        if (keepLow) {
            high += share;
        } else {
            high += delta;
            low += delta - share;
        }
    } else if (move) {
        const int share = delta * percent / 100;
        low += share;
        high += share;
    }
}

} // namespace

QRect ApplyLayoutEntry(const SLayoutEntry &entry, int width, int height)
{
    int left = entry.registered.left();
    int top = entry.registered.top();
    // Exclusive edges: QRect::right() would be one pixel less and lose a pixel of width.
    int right = left + entry.registered.width();
    int bottom = top + entry.registered.height();
    ApplyAxis(left,
        right,
        width - entry.registeredClient.width(),
        entry.horizontalPercent,
        entry.flags & CL_STRETCH_H,
        entry.flags & CL_KEEP_LEFT,
        entry.flags & CL_MOVE_H);
    ApplyAxis(top,
        bottom,
        height - entry.registeredClient.height(),
        entry.verticalPercent,
        entry.flags & CL_STRETCH_V,
        entry.flags & CL_KEEP_TOP,
        entry.flags & CL_MOVE_V);
    // A window shrunk below the registered size must not hand a control a negative extent.
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

CControlLayout::CControlLayout(QWidget *window, int options, bool minimumSize)
    : m_window(window)
    , m_options(options)
    , m_minimumSize(minimumSize)
{
}

void CControlLayout::Attach(QWidget *window, int options, bool minimumSize)
{
    m_window = window;
    m_options = options;
    m_minimumSize = minimumSize;
}

void CControlLayout::AddControl(int controlId, int flags, int verticalPercent, int horizontalPercent)
{
    if (flags == (CL_KEEP_LEFT | CL_KEEP_TOP))
        return;
    // Dropped before the lookup, so the old entry goes even when the control is no longer found.
    RemoveControl(controlId);
    QWidget *control = FindControlById(m_window, controlId);
    if (!control)
        return;
    SLayoutEntry entry;
    entry.controlId = controlId;
    entry.flags = flags;
    entry.verticalPercent = verticalPercent;
    entry.horizontalPercent = horizontalPercent;
    // Mapped to the window because the control may sit inside a nested parent.
    entry.registered = QRect(control->mapTo(m_window, QPoint(0, 0)), control->size());
    entry.registeredClient = m_window->size();
    m_entries.push_back(entry);
}

void CControlLayout::RemoveControl(int controlId)
{
    const auto found = std::find_if(
        m_entries.begin(), m_entries.end(), [controlId](const SLayoutEntry &e) { return e.controlId == controlId; });
    if (found != m_entries.end())
        m_entries.erase(found);
}

void CControlLayout::Resize(int width, int height)
{
    if (!m_window)
        return;
    for (const SLayoutEntry &entry : m_entries) {
        // With this option, a window smaller than at registration is laid out as if it still had
        // the registered size.
        if (m_minimumSize) {
            width = std::max(width, entry.registeredClient.width());
            height = std::max(height, entry.registeredClient.height());
        }
        QWidget *control = FindControlById(m_window, entry.controlId);
        if (!control)
            continue;
        const QRect target = ApplyLayoutEntry(entry, width, height);
        QWidget *parent = control->parentWidget();
        // setGeometry expects the parent's coordinates, while entries hold the window's.
        const QPoint origin = parent == m_window ? target.topLeft() : parent->mapFrom(m_window, target.topLeft());
        control->setGeometry(QRect(origin, target.size()));
    }
    m_window->update();
}
