/*
 * Turns a press on a row's check box into a two-step change of its state image, the way a push
 * button behaves. The press shows the pressed look, moves switch between that look and the earlier
 * one, and the release either toggles or restores. m_pressedItem links these handlers: while it is
 * negative, moves and releases go to the base list. Space runs the same pressed-then-toggle
 * sequence at once on the selected rows.
 */
#include "ui/CheckListCtrl.h"

#include <QKeyEvent>
#include <QMouseEvent>

CCheckListCtrl::CCheckListCtrl(QWidget *parent)
    : CListCtrlEx(parent)
{
}

int CCheckListCtrl::GetCheck(int row) const
{
    return GetModel()->GetStateImage(row);
}

bool CCheckListCtrl::SetCheck(int row, int index)
{
    return GetModel()->SetStateImage(row, index);
}

bool CCheckListCtrl::ToggleCheck(int row)
{
    // Meant to start from a pressed look: 2 gives 3, and 4 gives 5 % 4 = 1. That is why callers
    // set the pressed look first.
    const int index = GetModel()->GetStateImage(row);
    if (index < 0)
        return false;
    return GetModel()->SetStateImage(row, (index + 1) % 4);
}

bool CCheckListCtrl::IsOnPressedCheckBox(const QPoint &point) const
{
    const SListHitTest hit = HitTest(point);
    return hit.row == m_pressedItem && hit.flags == LVHT_ONITEMSTATEICON;
}

void CCheckListCtrl::ReleasePress()
{
    m_pressedItem = -1;
}

void CCheckListCtrl::mousePressEvent(QMouseEvent *event)
{
    // The base list handles the press first, whatever the button or place.
    CListCtrlEx::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || (event->modifiers() & Qt::AltModifier))
        return;
    const SListHitTest hit = HitTest(event->position().toPoint());
    if (hit.row < 0 || hit.flags != LVHT_ONITEMSTATEICON)
        return;
    const int look = GetCheck(hit.row);
    // State 0 is a row without a box and -1 a missing row; neither can be pressed.
    if (look <= 0)
        return;
    m_pressedItem = hit.row;
    m_lookBefore = look;
    m_pressedLook = look + 1;
    SetCheck(hit.row, m_pressedLook);
}

void CCheckListCtrl::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressedItem < 0) {
        CListCtrlEx::mouseMoveEvent(event);
        return;
    }
    // The button came up without a release reaching the list, so the press is finished here.
    if (!(event->buttons() & Qt::LeftButton)) {
        mouseReleaseEvent(event);
        return;
    }
    SetCheck(m_pressedItem, IsOnPressedCheckBox(event->position().toPoint()) ? m_pressedLook : m_lookBefore);
    // The press is the check box's: the list does not drag a selection meanwhile.
    event->accept();
}

void CCheckListCtrl::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressedItem < 0) {
        CListCtrlEx::mouseReleaseEvent(event);
        return;
    }
    const int row = m_pressedItem;
    // Tested before ReleasePress, which clears the row it compares with.
    const bool onBox = IsOnPressedCheckBox(event->position().toPoint());
    ReleasePress();
    if (onBox) {
        SetCheck(row, m_pressedLook);
        // An unchecked row goes 1, 2, 3; a checked one 3, 4, 1.
        ToggleCheck(row);
    } else {
        SetCheck(row, m_lookBefore);
    }
    CListCtrlEx::mouseReleaseEvent(event);
    if (onBox)
        Q_EMIT CheckToggled(ControlId());
}

void CCheckListCtrl::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        bool changed = false;
        for (int row : GetSelectedRows()) {
            const int before = GetCheck(row);
            if (before <= 0)
                continue;
            SetCheck(row, before + 1);
            ToggleCheck(row);
            // ToggleCheck is virtual, so the result is compared instead of assumed.
            changed = changed || GetCheck(row) != before;
        }
        ReleasePress();
        if (changed)
            Q_EMIT CheckToggled(ControlId());
        // Space only toggles: the selection stays as it is.
        event->accept();
        Q_EMIT SelectionMayHaveChanged(ControlId());
        return;
    }
    ReleasePress();
    CListCtrlEx::keyPressEvent(event);
}
