#include "ui/TipListCtrl.h"

#include <QHelpEvent>
#include <QToolTip>

#include "ui/UiHelpers.h"

namespace {

constexpr int MAX_TIP_WIDTH = 400;

} // namespace

CTipListCtrl::CTipListCtrl(QWidget *parent)
    : CEmptyTextListCtrl(parent)
{
}

int CTipListCtrl::TipRowAt(const QPoint &point) const
{
    const int top = GetTopIndex();
    const int last = std::min(GetItemCount() - 1, top + GetCountPerPage());
    for (int row = top; row <= last; ++row) {
        QRect bounds = GetRowRect(row);
        bounds.setRight(std::min(bounds.right(), viewport()->rect().right()));
        if (bounds.contains(point))
            return row;
    }
    return -1;
}

QString CTipListCtrl::TipTextAt(const QPoint &point) const
{
    const int row = TipRowAt(point);
    QString text;
    if (row < 0 || !provider || !provider->GetTipText(row, text) || text.isEmpty())
        return {};
    return PlainToolTip(text, font(), MAX_TIP_WIDTH);
}

bool CTipListCtrl::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return CEmptyTextListCtrl::viewportEvent(event);
    auto *help = static_cast<QHelpEvent *>(event);
    const QString tip = TipTextAt(help->pos());
    if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    QToolTip::showText(help->globalPos(), tip, viewport(), GetRowRect(TipRowAt(help->pos())));
    return true;
}
