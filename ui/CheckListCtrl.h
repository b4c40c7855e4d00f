#pragma once

#include "ui/ListCtrlEx.h"

// Check-box states kept as the row's state image.
constexpr int CHECK_NONE = 0;
constexpr int CHECK_UNCHECKED = 1;
constexpr int CHECK_UNCHECKED_PRESSED = 2;
constexpr int CHECK_CHECKED = 3;
constexpr int CHECK_CHECKED_PRESSED = 4;

// A list with a check box per row (the row's state image): a click on the box, or Space on the
// selected rows, toggles it and reports CheckToggled once. The owner installs the check-box images
// (image list 2 or 4) as the state image list.
class CCheckListCtrl : public CListCtrlEx
{
    Q_OBJECT

public:
    explicit CCheckListCtrl(QWidget *parent = nullptr);

    // The state image index; -1 for a row that does not exist.
    int GetCheck(int row) const;
    bool SetCheck(int row, int index);
    // index -> (index + 1) mod 4; false for a row that does not exist.
    virtual bool ToggleCheck(int row);
    int GetPressedItem() const { return m_pressedItem; }

Q_SIGNALS:
    // A check box changed through the mouse or the Space key.
    void CheckToggled(int controlId);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool IsOnPressedCheckBox(const QPoint &point) const;
    void ReleasePress();

    int m_pressedItem = -1;
    int m_pressedLook = 0;
    int m_lookBefore = 0;
};
