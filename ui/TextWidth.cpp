#include "ui/TextWidth.h"

#include <QFontMetrics>
#include <QLabel>

int CharsWidth(const QWidget *widget, int chars)
{
    return chars * widget->fontMetrics().averageCharWidth();
}

void SetLineLength(QLabel *label, int chars)
{
    label->setMinimumWidth(CharsWidth(label, chars));
}
