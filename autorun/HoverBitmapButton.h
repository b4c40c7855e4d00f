#pragma once

#include "autorun/DIBmpBtn.h"

// The launcher's picture button: while the launcher is the active window, the button under the mouse
// holds the mouse, takes the focus (so its focused picture follows the mouse and Enter acts on it) and
// shows the hand cursor; leaving it gives the mouse back and restores the arrow. A press of the left
// button plays the click sound. A click on the inactive launcher only activates it.
class CHoverBitmapButton final : public CDIBmpBtn
{
    Q_OBJECT

public:
    CHoverBitmapButton(int id, const QString &windowText, QWidget *parent);

    // Whether the button holds the mouse.
    bool HoldsMouse() const;

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void ReleaseMouse();
};
