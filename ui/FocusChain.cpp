#include "ui/FocusChain.h"

#include <QWidget>

namespace {

bool TakesTab(const QWidget *widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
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
