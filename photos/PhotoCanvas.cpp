/*
 * Paints one picture or a substitute text and turns left clicks into a signal. The setters only
 * store state; painting works out the picture's rectangle from the widget's current size, so it
 * follows every resize.
 */
#include "photos/PhotoCanvas.h"

#include <QMouseEvent>
#include <QPainter>

#include "photos/PhotoBrowse.h"
#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Room for the placeholder texts, and for a picture of 400 x 200 pixels at its natural size.
constexpr int HINT_CHARS = 60;
constexpr int MIN_CHARS = 30;
constexpr int TEXT_MARGIN = 10;

} // namespace

CPhotoCanvas::CPhotoCanvas(QWidget *parent)
    : QWidget(parent)
{
    SetControlId(this, IDC_CANVAS);
    setObjectName(u"PhotoCanvas"_s);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void CPhotoCanvas::SetPicture(const QImage &picture, const QString &text)
{
    m_picture = picture;
    m_text = text;
    update();
}

void CPhotoCanvas::SetClickable(bool clickable)
{
    m_clickable = clickable;
    if (clickable)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

QRect CPhotoCanvas::GetPictureRect() const
{
    return m_picture.isNull() ? QRect() : FitPhotoRect(m_picture.size(), rect());
}

QSize CPhotoCanvas::sizeHint() const
{
    // A 420 pixel width less the margin of 10 on both sides leaves 400. Half of 420 is only 210,
    // so the lower bound of 220 is what leaves 200 for the height.
    const int width = std::max(CharsWidth(this, HINT_CHARS), 420);
    return {width, std::max(width / 2, 220)};
}

QSize CPhotoCanvas::minimumSizeHint() const
{
    const int width = CharsWidth(this, MIN_CHARS);
    return {width, width / 2};
}

void CPhotoCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!m_picture.isNull()) {
        // The picture is usually scaled down, and without this hint the scaling would look jagged.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(GetPictureRect(), m_picture);
    } else if (!m_text.isEmpty()) {
        painter.setPen(Qt::black);
        painter.drawText(rect().adjusted(TEXT_MARGIN, TEXT_MARGIN, -TEXT_MARGIN, -TEXT_MARGIN),
            Qt::AlignCenter | Qt::TextWordWrap,
            m_text);
    }
    // The frame is drawn last so that it lies over the background and picture. A one-pixel outline
    // reaches one pixel past the rectangle's size, hence the cut at the right and bottom.
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CPhotoCanvas::mousePressEvent(QMouseEvent *event)
{
    // A click that is reported stops here; other presses get QWidget's usual handling.
    if (m_clickable && event->button() == Qt::LeftButton) {
        Q_EMIT Clicked();
        return;
    }
    QWidget::mousePressEvent(event);
}
