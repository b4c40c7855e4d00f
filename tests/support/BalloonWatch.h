#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QString>

#include "ui/BalloonTip.h"

// Counts the balloons fields show while it lives (a balloon that takes in more of a burst is still one),
// and reads the one that is up.
class CBalloonWatch final : public QObject
{
public:
    CBalloonWatch()
    {
        if (CBalloonTip *up = CBalloonTip::Current())
            up->Dismiss();
        qApp->installEventFilter(this);
    }
    ~CBalloonWatch() override
    {
        if (CBalloonTip *up = CBalloonTip::Current())
            up->Dismiss();
    }

    int Shown() const { return m_shown; }
    static CBalloonTip *Up() { return CBalloonTip::Current(); }
    static QString Text() { return Up() ? Up()->GetText() : QString(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && dynamic_cast<CBalloonTip *>(watched))
            ++m_shown;
        return false;
    }

private:
    int m_shown = 0;
};
