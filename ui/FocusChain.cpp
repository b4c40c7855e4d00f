#include "ui/FocusChain.h"

#include <QWidget>

namespace {

// A widget that passes its focus on to another is no stop of its own: Tab stops at the other.
bool TakesTab(const QWidget *widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !widget->focusProxy();
}

} // namespace

QList<QWidget *> TabStopsOf(QWidget *block)
{
    QList<QWidget *> stops;
    if (TakesTab(block))
        stops.append(block);
    for (QWidget *next = block->nextInFocusChain(); next != block; next = next->nextInFocusChain()) {
        if (block->isAncestorOf(next) && TakesTab(next))
            stops.append(next);
    }
    return stops;
}

QWidget *FirstTabStop(QWidget *block)
{
    for (QWidget *stop : TabStopsOf(block)) {
        if (stop->isVisible() && stop->isEnabled())
            return stop;
    }
    return nullptr;
}

void ChainFocus(std::initializer_list<QWidget *> blocks)
{
    QList<QWidget *> stops;
    for (QWidget *block : blocks) {
        if (block)
            stops += TabStopsOf(block);
    }
    for (qsizetype k = 1; k < stops.size(); ++k)
        QWidget::setTabOrder(stops[k - 1], stops[k]);
}
