#pragma once

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QPushButton>

class QMenu;

// A push button that shows an image with a transparent colour beside, above or below its caption,
// lights up while the mouse is over it (flat look), can keep a checked state (check-box mode) and can
// drop a popup menu below itself. Image 0 shows while the button is hot or pressed (in check-box mode:
// pressed or checked), image 1, when set, otherwise.
class CImageButton : public QPushButton
{
    Q_OBJECT

public:
    // Image placement of SetAlign.
    enum Align : int
    {
        ALIGN_LEFT = 0,
        ALIGN_RIGHT = 1,
        ALIGN_TOP = 2,
        ALIGN_BOTTOM = 3,
        ALIGN_NONE = 4, // the image rectangle is the whole button
    };

    explicit CImageButton(QWidget *parent = nullptr);

    int SetFlat(bool flat, bool repaint = true);
    // 4 (and nothing changed) for a value above 4.
    int SetAlign(int align, bool repaint = true);
    // 0 on success, 1 when bitmap 0 is null (then no image is kept). Pixels of the transparent colour
    // become transparent.
    int SetBitmaps(const QPixmap &bitmap0, QColor transparent0, const QPixmap &bitmap1 = {}, QColor transparent1 = {});
    int LoadBitmaps(int id0, QColor transparent0, int id1 = 0, QColor transparent1 = {});
    void SetTooltipText(const QString &text, bool activate = true);
    void SetCheckBoxMode(bool on);
    void SetImageColumnWidth(int width) { m_imageColumnWidth = width; }
    // The button's menu point for mode: 0 right of the button, 1 below it, any other at its top-left.
    QPoint GetMenuPoint(int mode) const;
    // Drops the first submenu of menu (or of menu resource menuId when menu is null) at (x, y) in
    // screen coordinates, or at the mode's point when x is -1; returns the chosen command, 0 when dismissed.
    int TrackMenu(int menuId, int mode, QMenu *menu = nullptr, int x = -1, int y = -1);

    bool IsFlat() const { return m_flat; }
    bool IsHot() const { return m_hot; }
    int GetAlign() const { return m_align; }
    bool IsCheckBoxMode() const { return m_checkBoxMode; }
    // The image the current state shows; -1 without images.
    int GetShownImage() const;
    // Where the image goes in a button of size with the given caption state; pressed moves it by the
    // pressed offset (outside check-box mode).
    QRect GetImageRect(const QRect &item, bool hasCaption, bool pressed, QRect &caption) const;

protected:
    virtual void OnDrawBackground(QPainter &painter, QRect &rect);
    virtual void OnDrawBorder(QPainter &painter, const QRect &rect);
    void DrawBitmap(QPainter &painter, bool hasCaption, const QRect &item, QRect &caption, bool pressed, bool disabled);
    void DrawText(
        QPainter &painter, const QString &text, const QRect &item, QRect caption, bool pressed, bool disabled);
    bool IsDrawnPressed() const;
    bool m_drawBorder = true;

    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void EndHover();
    QPixmap ShownPixmap() const;

    bool m_flat = true;
    bool m_hot = false;
    bool m_checkBoxMode = false;
    bool m_drawFlatFocus = false;
    bool m_showDisabledBitmap = true;
    int m_align = ALIGN_LEFT;
    int m_marginX = 3;
    int m_marginY = 3;
    int m_imageColumnWidth = 0;
    QPoint m_pressedOffset{1, 1};
    QPixmap m_images[2];
};
