#include "ui/ToolBarEx.h"

#include <QActionEvent>
#include <QApplication>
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

    // Disabled images are embossed. The toolkit asks the application's style, not ours, for the disabled
    // image, so the label is drawn here with an icon that already holds it.
    void drawControl(
        ControlElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const override
    {
        const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option);
        if (element != CE_ToolButtonLabel || !button || button->state.testFlag(State_Enabled)
            || button->icon.isNull()) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        const qreal ratio = painter->device()->devicePixelRatio();
        const QImage image = button->icon.pixmap(button->iconSize, ratio, QIcon::Normal).toImage();
        QPixmap embossed = QPixmap::fromImage(
            EmbossedImage(image, button->palette.color(QPalette::Light), button->palette.color(QPalette::Dark)));
        embossed.setDevicePixelRatio(ratio);
        QStyleOptionToolButton copy = *button;
        copy.icon = QIcon();
        copy.icon.addPixmap(embossed, QIcon::Disabled);
        QProxyStyle::drawControl(element, &copy, painter, widget);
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

QImage EmbossedImage(const QImage &image, const QColor &highlight, const QColor &shadow)
{
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    QImage result(source.size(), QImage::Format_ARGB32);
    result.setDevicePixelRatio(image.devicePixelRatio());
    result.fill(Qt::transparent);
    // Light pixels count as background, as the face and highlight colours did on the classic toolbar.
    auto isShape = [&source](int x, int y) {
        const QRgb pixel = source.pixel(x, y);
        return qAlpha(pixel) >= 128 && qGray(pixel) < 192;
    };
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            if (!isShape(x, y))
                continue;
            if (x + 1 < source.width() && y + 1 < source.height())
                result.setPixel(x + 1, y + 1, highlight.rgba());
        }
    }
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            if (isShape(x, y))
                result.setPixel(x, y, shadow.rgba());
        }
    }
    return result;
}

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
