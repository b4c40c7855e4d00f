#pragma once

#include <QCursor>
#include <QLabel>

// A static that shows a cursor of its own over itself and, when clicked, sends its owner a chosen
// message number (notified). Owners call SetCursor and SetNotifyMessage first; both start disabled.
class CCursorStatic : public QLabel
{
    Q_OBJECT

public:
    explicit CCursorStatic(QWidget *parent = nullptr);

    // Loads the cursor image of that number from the program's images and enables it; false (and the
    // default cursor) when the program has no such image.
    bool SetCursor(int resourceId);
    void SetNotifyMessage(unsigned message);
    void EnableCursor(bool enable);
    void EnableNotify(bool enable);
    bool IsHover() const { return m_hover; }

Q_SIGNALS:
    // A left press with notifying enabled: the message and this control's id.
    void notified(unsigned message, int controlId);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void SetHover(bool hover);
    void UpdateCursor();

    QCursor m_cursor;
    bool m_cursorLoaded = false;
    unsigned m_notifyMessage = 0;
    bool m_cursorEnabled = false;
    bool m_notifyEnabled = false;
    bool m_hover = false;
};
