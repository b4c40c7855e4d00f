/*
 * Paints a push button by hand from a caption and up to two images, and tracks whether the mouse
 * makes it hot. paintEvent() runs the stages in a fixed order: background, border, image, caption,
 * focus rectangle. Both rectangles handed along are changed on the way: the background may shrink
 * the face for the border, and GetImageRect() cuts the image's share out of the caption area. The
 * enter, move, leave and focus handlers maintain m_hot, which is set only for flat buttons and,
 * with the pressed state, selects image and border.
 */
#include "ui/ImageButton.h"

#include <QApplication>
#include <QBitmap>
#include <QEnterEvent>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <memory>

#include "ui/ImageListManager.h"
#include "ui/MenuResources.h"
#include "ui/UiHelpers.h"

namespace {

// A null bitmap or an invalid colour returns the bitmap unchanged. A bitmap without alpha gets a
// mask; one with alpha is rewritten pixel by pixel so that its other pixels keep their own
// transparency.
QPixmap WithTransparentColour(const QPixmap &bitmap, const QColor &transparent)
{
    if (bitmap.isNull() || !transparent.isValid())
        return bitmap;
    QPixmap result = bitmap;
    const QBitmap mask = result.createMaskFromColor(transparent, Qt::MaskInColor);
    if (result.hasAlphaChannel()) {
        // Colours in this format are not multiplied by alpha, so a half-transparent pixel still
        // compares equal to the key.
        QImage image = result.toImage().convertToFormat(QImage::Format_ARGB32);
        const QRgb key = transparent.rgb() & 0xFFFFFF;
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // Alpha is left out of the comparison: with key 0xFF00FF, pixel 0x80FF00FF is
                // cleared to 0, while 0xFFFF00FE stays.
                if ((line[x] & 0xFFFFFF) == key)
                    line[x] = 0;
            }
        }
        return QPixmap::fromImage(image);
    }
    result.setMask(mask);
    return result;
}

} // namespace

CImageButton::CImageButton(QWidget *parent)
    : QPushButton(parent)
{
    // Tracking delivers moves without a held button, which mouseMoveEvent() needs to light the
    // button up.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
}

int CImageButton::SetFlat(bool flat, bool repaint)
{
    m_flat = flat;
    if (repaint)
        update();
    return 0;
}

int CImageButton::SetAlign(int align, bool repaint)
{
    // Negative values are refused in the same way as those above ALIGN_NONE.
    if (align < ALIGN_LEFT || align > ALIGN_NONE)
        return ALIGN_NONE;
    m_align = align;
    if (repaint)
        update();
    return 0;
}

// The old images are dropped before the check, so a failed call does not keep them. A null second
// bitmap is fine: GetShownImage() then stays with image 0 in every state.
int CImageButton::SetBitmaps(const QPixmap &bitmap0, QColor transparent0, const QPixmap &bitmap1, QColor transparent1)
{
    m_images[0] = QPixmap();
    m_images[1] = QPixmap();
    if (bitmap0.isNull())
        return 1;
    m_images[0] = WithTransparentColour(bitmap0, transparent0);
    m_images[1] = WithTransparentColour(bitmap1, transparent1);
    update();
    return 0;
}

int CImageButton::LoadBitmaps(int id0, QColor transparent0, int id1, QColor transparent1)
{
    return SetBitmaps(LoadBitmapResource(id0), transparent0, id1 ? LoadBitmapResource(id1) : QPixmap(), transparent1);
}

void CImageButton::SetTooltipText(const QString &text, bool activate)
{
    setToolTip(activate ? PlainToolTip(text) : QString());
}

// Qt's checkable flag has to follow the mode, since IsDrawnPressed() relies on isChecked().
void CImageButton::SetCheckBoxMode(bool on)
{
    m_checkBoxMode = on;
    setCheckable(on);
    update();
}

QPoint CImageButton::GetMenuPoint(int mode) const
{
    return MenuPointOf(this, mode);
}

// Returns 0 as well when the menu has no first submenu. Only x is tested for -1; y is then
// ignored.
int CImageButton::TrackMenu(int menuId, int mode, QMenu *menu, int x, int y)
{
    // Owns a menu loaded here until the function returns. The popup is part of that menu, so it
    // must live until the command has been chosen.
    std::unique_ptr<QMenu> loaded;
    if (!menu) {
        loaded = LoadMenuResource(menuId, this);
        menu = loaded.get();
    }
    QMenu *popup = GetSubMenu(menu, 0);
    if (!popup)
        return 0;
    const QPoint point = x == -1 ? GetMenuPoint(mode) : QPoint(x, y);
    return TrackMenuReturnCommand(popup, point);
}

bool CImageButton::IsDrawnPressed() const
{
    return m_checkBoxMode ? (isDown() || isChecked()) : isDown();
}

// With both images set, a flat button shows image 1 at rest and image 0 under the mouse. In
// check-box mode hovering changes nothing; only pressed or checked selects image 0.
int CImageButton::GetShownImage() const
{
    if (m_images[0].isNull())
        return -1;
    const bool active = m_checkBoxMode ? IsDrawnPressed() : (m_hot || isDown());
    return active || m_images[1].isNull() ? 0 : 1;
}

QPixmap CImageButton::ShownPixmap() const
{
    const int shown = GetShownImage();
    return shown < 0 ? QPixmap() : m_images[shown];
}

// The caller passes caption as the full area and gets back what is left for the text. The size
// comes from the image shown now, so two images of different sizes can move the caption when the
// state changes.
QRect CImageButton::GetImageRect(const QRect &item, bool hasCaption, bool pressed, QRect &caption) const
{
    const QSize size = m_images[0].isNull() ? QSize() : ShownPixmap().size();
    const int w = size.width();
    const int h = size.height();
    QRect image = item;
    const int centredLeft = item.left() + (item.width() - w) / 2;
    const int centredTop = item.top() + (item.height() - h) / 2;
    switch (m_align) {
    case ALIGN_LEFT:
        // A fixed column centres the image in it and starts the caption behind it: with margin 3,
        // column 20 and image width 16, the image starts at 5 and the caption at 23. The larger of
        // column and image width counts, so a wide image pushes the caption further right.
        if (m_imageColumnWidth > 0) {
            image = QRect(item.left() + m_marginX + (m_imageColumnWidth - w) / 2, centredTop + 1, w, h);
            caption.setLeft(caption.left() + m_marginX + std::max(m_imageColumnWidth, w));
        } else if (!hasCaption) {
            image = QRect(centredLeft, centredTop + 1, w, h);
        } else {
            image = QRect(item.left() + m_marginX + 2, centredTop + 1, w, h);
            caption.setLeft(caption.left() + m_marginX + w);
        }
        break;
    case ALIGN_RIGHT:
        if (!hasCaption) {
            image = QRect(centredLeft, item.top(), w, h);
        } else {
            // For an item 100 wide and an image 16 wide, the caption ends at 99 - 19 = 80 and the
            // image covers 81 to 96, leaving the margin of 3.
            caption.setRight(caption.right() - (m_marginX + w));
            caption.setLeft(caption.left() + m_marginX);
            image = QRect(item.right() + 1 - m_marginX - w, centredTop, w, h);
        }
        break;
    case ALIGN_TOP:
        if (!hasCaption) {
            image = QRect(centredLeft, centredTop, w, h);
        } else {
            image = QRect(centredLeft, item.top() + m_marginY, w, h);
            caption.setTop(caption.top() + h);
        }
        break;
    case ALIGN_BOTTOM:
        if (!hasCaption) {
            image = QRect(centredLeft, centredTop, w, h);
        } else {
            image = QRect(centredLeft, item.bottom() + 1 - m_marginY - h, w, h);
            caption.setBottom(caption.bottom() - h);
        }
        break;
    default:
        // The image keeps its own size in the top-left corner and the caption area stays whole, so
        // the text is painted over it.
        image = QRect(item.topLeft(), size);
        break;
    }
    // DrawText() applies the same offset, so image and caption move together. Check-box mode skips
    // it, or a checked button would stay shifted.
    if (pressed && !m_checkBoxMode)
        image.translate(m_pressedOffset);
    return image;
}

// Shrinks rect by one pixel per side after drawing the black frame, so that the border, drawn next
// with the same rectangle, lands inside it.
void CImageButton::OnDrawBackground(QPainter &painter, QRect &rect)
{
    if (!m_flat && (hasFocus() || isDefault())) {
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen paints one pixel beyond the given width and height, hence the -1.
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        rect.adjust(1, 1, -1, -1);
    }
    const QPalette &colours = palette();
    painter.fillRect(rect, colours.color(QPalette::Button));
}

// Non-flat buttons have an edge in each state; flat ones only while pressed or hot, and then only
// with m_drawBorder set.
void CImageButton::OnDrawBorder(QPainter &painter, const QRect &rect)
{
    const QPalette &colours = palette();
    const int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    // Light on the left and top looks raised; passing the two colours swapped gives the sunken
    // look of a pressed flat button.
    auto raised = [&](const QColor &light, const QColor &dark) {
        painter.setPen(light);
        painter.drawLine(l, b, l, t);
        painter.drawLine(l, t, r, t);
        painter.setPen(dark);
        painter.drawLine(r, t, r, b);
        painter.drawLine(r, b, l, b);
    };
    if (IsDrawnPressed()) {
        if (!m_flat) {
            painter.setPen(colours.color(QPalette::Dark));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(rect.adjusted(0, 0, -1, -1));
        } else if (m_drawBorder) {
            raised(colours.color(QPalette::Dark), colours.color(QPalette::Light));
        }
        return;
    }
    if (!m_flat) {
        raised(colours.color(QPalette::Light), colours.color(QPalette::Shadow));
        painter.setPen(colours.color(QPalette::Dark));
        painter.drawLine(l + 1, b - 1, r - 1, b - 1);
        painter.drawLine(r - 1, b - 1, r - 1, t + 1);
        return;
    }
    if (m_hot && m_drawBorder)
        raised(colours.color(QPalette::Light), colours.color(QPalette::Dark));
}

void CImageButton::DrawBitmap(
    QPainter &painter, bool hasCaption, const QRect &item, QRect &caption, bool pressed, bool disabled)
{
    const QPixmap pixmap = ShownPixmap();
    const QRect image = GetImageRect(item, hasCaption, pressed, caption);
    if (disabled && m_showDisabledBitmap) {
        painter.drawPixmap(image.topLeft(), QIcon(pixmap).pixmap(pixmap.size(), QIcon::Disabled));
        return;
    }
    painter.drawPixmap(image.topLeft(), pixmap);
}

void CImageButton::DrawText(
    QPainter &painter, const QString &text, const QRect &, QRect caption, bool pressed, bool disabled)
{
    if (pressed && !m_checkBoxMode)
        caption.translate(m_pressedOffset);
    const QPalette &colours = palette();
    painter.setPen(
        disabled ? colours.color(QPalette::Disabled, QPalette::ButtonText) : colours.color(QPalette::ButtonText));
    // Without an image column the caption is centred; with one it is left-aligned, so it starts
    // right behind the column.
    const int alignment = (m_imageColumnWidth == 0 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter
        | Qt::TextWordWrap | Qt::TextShowMnemonic;
    painter.drawText(caption, alignment, text);
}

void CImageButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QRect item = rect();
    const bool pressed = IsDrawnPressed();
    const bool disabled = !isEnabled();
    QRect face = item;
    OnDrawBackground(painter, face);
    OnDrawBorder(painter, face);
    QRect caption = item;
    const QString caption_text = text();
    // Must come before the caption, because this call narrows the rectangle the text is drawn in.
    if (!m_images[0].isNull())
        DrawBitmap(painter, !caption_text.isEmpty(), item, caption, pressed, disabled);
    if (!caption_text.isEmpty())
        DrawText(painter, caption_text, item, caption, pressed, disabled);
    if ((!m_flat || m_drawFlatFocus) && hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = item.adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void CImageButton::enterEvent(QEnterEvent *event)
{
    QPushButton::enterEvent(event);
    // A press that started elsewhere and is dragged over the button does not light it up.
    if (!m_flat || (QApplication::mouseButtons() & Qt::LeftButton && !m_hot))
        return;
    if (!m_hot) {
        m_hot = true;
        update();
    }
}

// A drag that leaves the button ends the hover, and coming back with the left button still held
// does not restore it; until the release, isDown() alone decides the image.
void CImageButton::mouseMoveEvent(QMouseEvent *event)
{
    QPushButton::mouseMoveEvent(event);
    if (!m_flat || ((event->buttons() & Qt::LeftButton) && !m_hot))
        return;
    if (rect().contains(event->position().toPoint())) {
        if (!m_hot) {
            m_hot = true;
            update();
        }
    } else {
        EndHover();
    }
}

void CImageButton::leaveEvent(QEvent *event)
{
    QPushButton::leaveEvent(event);
    EndHover();
}

// Ends the hover even if the pointer is still over the button; the next move without the left
// button lights it again.
void CImageButton::focusOutEvent(QFocusEvent *event)
{
    QPushButton::focusOutEvent(event);
    EndHover();
}

void CImageButton::EndHover()
{
    if (m_flat && m_hot) {
        m_hot = false;
        update();
    }
}
