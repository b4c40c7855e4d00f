#include "assessment/panes/SectionBar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QVBoxLayout>

#include "ui/ThemeButton.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const PaneControlEntry kControls[] = {
    {CSectionBar::IDC_TOGGLE, true, false, false, false, PaneEditKind::NONE},
};

// Two etched lines, one above the other, that fill the bar's width on one side of the button.
QLayout *MakeLines(QWidget *parent, int upperId, int lowerId)
{
    auto *lines = new QVBoxLayout;
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(1);
    lines->addStretch(1);
    for (const int id : {upperId, lowerId}) {
        auto *line = new QFrame(parent);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        SetControlId(line, id);
        lines->addWidget(line);
    }
    lines->addStretch(1);
    return lines;
}

} // namespace

CSectionBar::CSectionBar(IDetailsPaneOwner &owner, bool detailsHidden, QWidget *parent)
    : CDetailsPaneDlg(IDD, owner, parent)
    , m_detailsHidden(detailsHidden)
{
    setObjectName(u"SectionBar"_s);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 1, 0, 1);
    // The lines stop two pixels short of the button on either side.
    layout->setSpacing(2);
    layout->addLayout(MakeLines(this, 1510, 1512), 1);
    m_toggle = new CThemeButton(this);
    SetControlId(m_toggle, IDC_TOGGLE);
    m_toggle->setObjectName(u"DetailsPaneToggle"_s);
    m_toggle->SetAlign(2);
    m_toggle->setFocusPolicy(Qt::NoFocus);
    const int height = fontMetrics().height();
    m_toggle->setFixedSize(height * 4, height);
    layout->addWidget(m_toggle);
    layout->addLayout(MakeLines(this, 1511, 1513), 1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    SetExpanded(detailsHidden);
    connect(m_toggle, &CThemeButton::clicked, this, &CSectionBar::DetailsPaneToggleRequested);
}

CPaneControlTable CSectionBar::GetControlTable() const
{
    return kControls;
}

void CSectionBar::SetExpanded(bool detailsHidden)
{
    m_detailsHidden = detailsHidden;
    // A triangle in the button's text colour: up while the pane is hidden (it opens upwards), down
    // while it shows.
    const int size = m_toggle->height() - 4;
    QPixmap arrow(size * 2, size);
    arrow.fill(Qt::transparent);
    QPainter painter(&arrow);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::ButtonText));
    const qreal top = size * 0.2;
    const qreal bottom = size * 0.8;
    const qreal left = size * 0.4;
    const qreal right = size * 1.6;
    painter.drawPolygon(detailsHidden ? QPolygonF({QPointF(left, bottom), QPointF(right, bottom), QPointF(size, top)})
                                      : QPolygonF({QPointF(left, top), QPointF(right, top), QPointF(size, bottom)}));
    painter.end();
    m_toggle->SetBitmaps(arrow, QColor(255, 0, 255));
}

void CSectionBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT DetailsPaneToggleRequested();
    CDetailsPaneDlg::mouseDoubleClickEvent(event);
}
