/*
 * Builds a label with one of the style's standard icons at message-box size, aligned to the top so
 * that it stays beside the first line of a longer text.
 */
#include "library/ui/MessageIcon.h"

#include <QLabel>

QLabel *CreateMessageIcon(QWidget *parent, QStyle::StandardPixmap icon)
{
    auto *label = new QLabel(parent);
    QStyle *style = parent->style();
    const int size = style->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, parent);
    label->setPixmap(style->standardIcon(icon, nullptr, parent).pixmap(size, size));
    label->setAlignment(Qt::AlignTop);
    return label;
}
