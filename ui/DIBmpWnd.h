#pragma once

#include <QColor>
#include <QWidget>

#include "ui/Dib.h"

// A child window that shows a bitmap centred on a background colour, in place of a placeholder control
// of a dialog; light grey while it has no picture.
class CDIBmpWnd : public QWidget
{
    Q_OBJECT

public:
    // Loads the FILE resource id unless it is 0.
    explicit CDIBmpWnd(unsigned id = 0, QWidget *parent = nullptr);

    bool LoadBitmapResource(unsigned id) { return m_dib.LoadResource(id); }
    bool LoadResourceReplaceColor(unsigned id, QRgb from, QRgb to)
    {
        return m_dib.LoadResourceReplaceColor(id, from, to);
    }
    void SetBackgroundColor(const QColor &color);
    // The window takes the picture's size; centred on its old rectangle or keeping its top-left corner.
    void SizeToBitmap(bool centre);
    CDib &GetDib() { return m_dib; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    CDib m_dib;
    QColor m_backgroundColor = Qt::white;
};
