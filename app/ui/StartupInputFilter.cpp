/*
 * Swallows keys and mouse presses while a callback says that start-up runs. The callback is asked
 * again at each such event, so the installed filter lets input through by itself once start-up has
 * ended.
 */
#include "app/ui/StartupInputFilter.h"

#include <QEvent>

CStartupInputFilter::CStartupInputFilter(std::function<bool()> startupInProgress, QObject *parent)
    : QObject(parent)
    , m_startupInProgress(std::move(startupInProgress))
{
}

bool CStartupInputFilter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Taken by "the focus widget", so that no shortcut fires either.
        if (m_startupInProgress()) {
            // The key press that follows is dropped by the next case.
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (m_startupInProgress())
            return true;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
