#pragma once

#include <QPointer>
#include <QTest>
#include <QWindow>

// Shift held down, as the window system reports it to whoever asks for the keyboard's state, until
// released or destroyed. The key goes to window, which must be shown.
class CShiftHeld
{
public:
    explicit CShiftHeld(QWindow *window)
        : m_window(window)
    {
        QTest::keyPress(window, Qt::Key_Shift, Qt::ShiftModifier);
    }
    ~CShiftHeld() { Release(); }
    CShiftHeld(const CShiftHeld &) = delete;
    CShiftHeld &operator=(const CShiftHeld &) = delete;

    void Release()
    {
        if (m_window)
            QTest::keyRelease(m_window, Qt::Key_Shift, Qt::ShiftModifier);
        m_window = nullptr;
    }

private:
    QPointer<QWindow> m_window;
};
