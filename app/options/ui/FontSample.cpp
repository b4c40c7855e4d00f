/*
 * Paints a preview of the font and colour of a holder that belongs to someone else. The holder is
 * read again at each size query and each paint, so it must outlive its use here, and SetFont has
 * to be called again after its font changes.
 */
#include "app/options/ui/FontSample.h"

#include <QFontMetrics>
#include <QPainter>

#include "ui/LogFont.h"
#include "ui/TextDrawing.h"

using namespace Qt::Literals::StringLiterals;

CFontSample::CFontSample(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CFontSample::SetFont(const CLogFont *holder)
{
    // There is no early return for the same pointer: the owner passes it again after changing the
    // font behind it.
    m_holder = holder;
    updateGeometry();
    update();
}

QSize CFontSample::sizeHint() const
{
    const QFontMetrics metrics(m_holder ? m_holder->GetFont() : font());
    return {metrics.horizontalAdvance(u"Sample"_s) * 3, std::max(metrics.height(), fontMetrics().height()) * 2};
}

void CFontSample::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Filling all in black and then the inside in white leaves a frame one pixel wide.
    painter.fillRect(rect(), Qt::black);
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    painter.fillRect(inside, Qt::white);
    if (!m_holder)
        return;
    painter.setBackground(Qt::white);
    painter.setFont(m_holder->GetFont());
    painter.setPen(m_holder->GetQColor());
    // A font larger than the frame is cut off with "..." rather than in the middle of a letter.
    DrawTextWithEllipsis(painter, u"Sample"_s, inside, DTE_ALIGN_CENTER);
}
