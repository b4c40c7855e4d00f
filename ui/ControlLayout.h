#pragma once

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <vector>

// Keeps the controls of a resizable dialog, page or pane in place when the window changes size: each
// registered control follows the window's right or bottom edge by a share of the size change. Controls
// are found by their "id" property; unregistered controls stay where they were placed.

// Anchor flags of AddControl.
constexpr int CL_KEEP_LEFT = 0x01; // with CL_STRETCH_H: the left edge stays, the width grows
constexpr int CL_MOVE_H = 0x02;
constexpr int CL_KEEP_TOP = 0x04; // with CL_STRETCH_V: the top edge stays, the height grows
constexpr int CL_MOVE_V = 0x08;
constexpr int CL_STRETCH_V = 0x10;
constexpr int CL_STRETCH_H = 0x20;

struct SLayoutEntry
{
    int controlId = 0;
    int flags = 0;
    QRect registered; // in the window's client coordinates
    int verticalPercent = 0;
    int horizontalPercent = 0;
    QSize registeredClient;
};

// Where entry's control goes for a client of width x height. Integer arithmetic, division truncating
// toward zero; a size that would turn negative is 0.
QRect ApplyLayoutEntry(const SLayoutEntry &entry, int width, int height);

class CControlLayout
{
public:
    CControlLayout(QWidget *window, int options, bool minimumSize);

    void Attach(QWidget *window, int options, bool minimumSize);
    // Flags 5 (both edges fixed) are refused, as is a control the window lacks; registering a control
    // again replaces its entry.
    void AddControl(int controlId, int flags, int verticalPercent, int horizontalPercent);
    void RemoveControl(int controlId);
    void Resize(int width, int height);
    void DeleteAllEntries() { m_entries.clear(); }

    int GetCount() const { return int(m_entries.size()); }

private:
    QPointer<QWidget> m_window;
    int m_options = 0;
    bool m_minimumSize = false;
    std::vector<SLayoutEntry> m_entries;
};
