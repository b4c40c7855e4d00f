#include "ui/ToolBarEx.h"

#include <QActionEvent>
#include <QApplication>
#include <QBitmap>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

constexpr int MAX_SEPARATOR_WIDTH = 8;
constexpr int GRIPPER_INSET = 4;
constexpr int GRIPPER_BAR = 3;

// The flat look, as a style over the application's own.
class CFlatToolBarStyle final : public QProxyStyle
{
public:
    CFlatToolBarStyle()
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
    {
    }

    void drawPrimitive(
        PrimitiveElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const override
    {
        switch (element) {
        case PE_PanelButtonTool:
            DrawButtonFace(option, painter);
            return;
        case PE_IndicatorToolBarSeparator:
            DrawSeparator(option, painter);
            return;
        case PE_IndicatorToolBarHandle:
            DrawGripper(option, painter);
            return;
        case PE_PanelToolBar:
            painter->fillRect(option->rect, option->palette.color(QPalette::Button));
            return;
        default:
            QProxyStyle::drawPrimitive(element, option, painter, widget);
        }
    }

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        switch (metric) {
        case PM_ToolBarHandleExtent:
            return GRIPPER_INSET + 2 * GRIPPER_BAR + 1;
        case PM_ToolBarSeparatorExtent:
            return 6;
        case PM_ToolBarFrameWidth:
            return 1;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    // Disabled images are embossed: the image's shape in the highlight colour one pixel down and right,
    // then in the shadow colour in place.
    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap &pixmap, const QStyleOption *option) const override
    {
        if (mode != QIcon::Disabled || pixmap.isNull())
            return QProxyStyle::generatedIconPixmap(mode, pixmap, option);
        const QPalette palette = option ? option->palette : QApplication::palette();
        const QBitmap mask = pixmap.createMaskFromColor(Qt::transparent, Qt::MaskInColor);
        QPixmap embossed(pixmap.size());
        embossed.setDevicePixelRatio(pixmap.devicePixelRatio());
        embossed.fill(Qt::transparent);
        QPainter painter(&embossed);
        painter.setPen(palette.color(QPalette::Light));
        painter.drawPixmap(1, 1, mask);
        painter.setPen(palette.color(QPalette::Dark));
        painter.drawPixmap(0, 0, mask);
        return embossed;
    }

private:
    static void DrawButtonFace(const QStyleOption *option, QPainter *painter)
    {
        const bool enabled = option->state.testFlag(State_Enabled);
        const bool hot = enabled && option->state.testFlag(State_MouseOver);
        const bool down = option->state.testFlag(State_Sunken) || option->state.testFlag(State_On);
        const QPalette &palette = option->palette;
        const QColor face = palette.color(QPalette::Button);
        const QColor light = palette.color(QPalette::Midlight);
        const QColor highlight = palette.color(QPalette::Light);
        const QColor shadow = palette.color(QPalette::Dark);
        const QRect r = option->rect.adjusted(0, 0, -1, -1);
        painter->fillRect(option->rect, down && !hot ? light : face);
        if (!down && !hot)
            return;
        const QColor topLeft = down ? shadow : highlight;
        const QColor bottomRight = down ? highlight : shadow;
        painter->setPen(topLeft);
        painter->drawLine(r.topLeft(), r.topRight());
        painter->drawLine(r.topLeft(), r.bottomLeft());
        painter->setPen(bottomRight);
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->drawLine(r.topRight(), r.bottomRight());
    }

    static void DrawSeparator(const QStyleOption *option, QPainter *painter)
    {
        const QRect r = option->rect;
        const bool horizontal = option->state.testFlag(State_Horizontal);
        // Wider gaps hold embedded controls.
        if ((horizontal ? r.width() : r.height()) > MAX_SEPARATOR_WIDTH)
            return;
        const QColor shadow = option->palette.color(QPalette::Dark);
        const QColor highlight = option->palette.color(QPalette::Light);
        if (horizontal) {
            const int x = r.center().x();
            painter->setPen(shadow);
            painter->drawLine(x, r.top() + 1, x, r.bottom() - 1);
            painter->setPen(highlight);
            painter->drawLine(x + 1, r.top() + 1, x + 1, r.bottom() - 1);
        } else {
            const int y = r.center().y();
            painter->setPen(shadow);
            painter->drawLine(r.left() + 1, y, r.right() - 1, y);
            painter->setPen(highlight);
            painter->drawLine(r.left() + 1, y + 1, r.right() - 1, y + 1);
        }
    }

    static void DrawGripper(const QStyleOption *option, QPainter *painter)
    {
        const QRect r = option->rect;
        const bool horizontal = option->state.testFlag(State_Horizontal);
        const QColor highlight = option->palette.color(QPalette::Light);
        const QColor shadow = option->palette.color(QPalette::Dark);
        for (int bar = 0; bar < 2; ++bar) {
            const int offset = GRIPPER_INSET - 2 + bar * GRIPPER_BAR;
            const QRect b = horizontal ? QRect(r.left() + offset, r.top() + 2, GRIPPER_BAR - 1, r.height() - 4)
                                       : QRect(r.left() + 2, r.top() + offset, r.width() - 4, GRIPPER_BAR - 1);
            painter->setPen(highlight);
            painter->drawLine(b.topLeft(), b.topRight());
            painter->drawLine(b.topLeft(), b.bottomLeft());
            painter->setPen(shadow);
            painter->drawLine(b.bottomLeft(), b.bottomRight());
            painter->drawLine(b.topRight(), b.bottomRight());
        }
    }
};

} // namespace

CToolBarEx::CToolBarEx(const QString &title, QWidget *parent)
    : QToolBar(title, parent)
{
}

void CToolBarEx::SetFlatMode(bool flat)
{
    if (flat == m_flatMode)
        return;
    m_flatMode = flat;
    if (flat) {
        auto *style = new CFlatToolBarStyle;
        style->setParent(this);
        setStyle(style);
    } else {
        QStyle *own = style();
        setStyle(nullptr);
        if (own && own->parent() == this)
            own->deleteLater();
    }
    ApplyStyleToItems();
    update();
}

void CToolBarEx::actionEvent(QActionEvent *event)
{
    QToolBar::actionEvent(event);
    if (event->type() == QEvent::ActionAdded)
        ApplyStyleToItems();
}

void CToolBarEx::ApplyStyleToItems()
{
    for (QAction *action : actions()) {
        if (QWidget *item = widgetForAction(action))
            item->setStyle(m_flatMode ? style() : nullptr);
    }
}
