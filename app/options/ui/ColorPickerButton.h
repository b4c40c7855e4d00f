#pragma once

#include <QColor>
#include <QPushButton>

#include "ui/core/LogFontText.h"

// A button that shows one colour as a swatch and lets the user choose another with the colour dialog.
class CColorPickerButton final : public QPushButton
{
    Q_OBJECT

public:
    explicit CColorPickerButton(QWidget *parent = nullptr);

    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_color; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void OnClicked();

    COLORREF m_color = 0;
};

QColor ColorOfColorRef(COLORREF color);
COLORREF ColorRefOfColor(const QColor &color);
