/*
 * Converts between COLORREF and QColor and paints a push button with a swatch of its current
 * colour. The button keeps the colour as a COLORREF and converts it for the tooltip, the painting
 * and the dialog. A click leads through the dialog back to SetColor, which is the one place that
 * changes the colour.
 */
#include "app/options/ui/ColorPickerButton.h"

#include <QColorDialog>
#include <QPainter>
#include <QStyleOptionButton>

#include "ui/TextWidth.h"

QColor ColorOfColorRef(COLORREF color)
{
    // The lowest byte is red: 0xFF8000 gives red 0, green 128, blue 255, and the tooltip #0080FF.
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

COLORREF ColorRefOfColor(const QColor &color)
{
    return COLORREF(color.red()) | COLORREF(color.green()) << 8 | COLORREF(color.blue()) << 16;
}

CColorPickerButton::CColorPickerButton(QWidget *parent)
    : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, &CColorPickerButton::OnClicked);
}

void CColorPickerButton::SetColor(COLORREF color)
{
    // Drops the top byte, so GetColor returns nothing but the three colour bytes.
    m_color = color & 0xFFFFFF;
    setToolTip(ColorOfColorRef(m_color).name(QColor::HexRgb).toUpper());
    update();
}

QSize CColorPickerButton::sizeHint() const
{
    return {CharsWidth(this, 12), QPushButton::sizeHint().height()};
}

void CColorPickerButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect swatch = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).adjusted(3, 3, -3, -3);
    QPainter painter(this);
    painter.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : palette().color(QPalette::Mid));
    painter.setBrush(ColorOfColorRef(m_color));
    // The outline is drawn one pixel beyond a rectangle's width and height, hence the smaller
    // size.
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}

void CColorPickerButton::OnClicked()
{
    const QColor chosen = QColorDialog::getColor(ColorOfColorRef(m_color), this);
    // A cancelled dialog returns an invalid colour, and the old one stays.
    if (chosen.isValid())
        SetColor(ColorRefOfColor(chosen));
}
