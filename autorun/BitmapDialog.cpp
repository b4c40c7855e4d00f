/*
 * Shows a frameless dialog that is one picture, loaded in the constructor so that sizing and
 * painting can count on it. A press first offers the move to the window manager. Only when that is
 * refused do the mouse handlers share m_dragOffset: the press sets it, moves read it and the
 * release clears it.
 */
#include "autorun/BitmapDialog.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "base/Exceptions.h"
#include "core/util/ResourceMemFile.h"

CBitmapDialog::CBitmapDialog(int templateId, const QString &pictureName, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_templateId(templateId)
{
    CResourceMemFile file(pictureName);
    if (!m_picture.Load(file))
        throw CResourceException(pictureName);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CBitmapDialog::SizeToPicture()
{
    setFixedSize(m_picture.GetWidth(), m_picture.GetHeight());
}

QSize CBitmapDialog::sizeHint() const
{
    return {m_picture.GetWidth(), m_picture.GetHeight()};
}

void CBitmapDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect whole = rect();
    m_picture.Draw(painter, &whole, true, 0, 0);
}

void CBitmapDialog::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QDialog::mousePressEvent(event);
    // The window manager moves the window where it can; elsewhere the window follows the mouse itself.
    if (windowHandle() && windowHandle()->startSystemMove())
        return;
    m_dragOffset = event->position().toPoint();
}

void CBitmapDialog::mouseMoveEvent(QMouseEvent *event)
{
    // Keeps the pressed point under the mouse: pressed at (30, 20) in the window, a mouse at (530,
    // 320) on the screen puts the window's corner at (500, 300).
    if (m_dragOffset && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - *m_dragOffset);
    QDialog::mouseMoveEvent(event);
}

void CBitmapDialog::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragOffset.reset();
    QDialog::mouseReleaseEvent(event);
}
