#include "platform/grid/CellEditorStyle.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStyleOptionComplex>

QRect CCellEditorStyle::subControlRect(
    ComplexControl control, const QStyleOptionComplex *option, SubControl subControl, const QWidget *widget) const
{
    QRect rect = QProxyStyle::subControlRect(control, option, subControl, widget);
    if (control == CC_ComboBox && subControl == SC_ComboBoxEditField) {
        rect.setTop(option->rect.top());
        rect.setBottom(option->rect.bottom());
    }
    return rect;
}

CCellEditorStyle &GetCellEditorStyle()
{
    // Made on first use, once the application and its style exist, and owned by the application.
    static QPointer<CCellEditorStyle> style;
    if (!style) {
        style = new CCellEditorStyle;
        style->setParent(QCoreApplication::instance());
    }
    return *style;
}
